/*
 * Turns one step's world events into calls on the components of both parties. deliver() sorts the
 * events into lists and brings the set of touching pairs up to date before the first handler runs;
 * forget() may then be called from inside a handler and still see the current set. Handlers can
 * destroy or disable anything, so parties are carried as handles or refs and looked up again
 * before use.
 */
#include "contact_events.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iterator>

#include "room.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/physics/collider.h"
#include "wf/physics/collision.h"
#include "wf/physics/rigid_body.h"

namespace wf::physics::detail {
namespace {

template <typename T>
T* resolve(Handle h) {
  // dynamic_cast passes null through, so a dead handle and a component of another type both give
  // nullptr.
  return dynamic_cast<T*>(Engine::current().resolve_component(h));
}

template <typename T>
T* resolve(std::uint64_t user_id) {
  return resolve<T>(Handle::unpack(user_id));
}

// Calls `handler` on every live component of `object`, as the list stood
// before the first call. A handler that throws is reported; the rest run.
template <typename F>
void call_components(const Object& object, const char* name, F&& handler) {
  // On the stack for the usual few components, so events allocate nothing.
  constexpr std::size_t kOnStack = 16;
  std::array<Handle, kOnStack> few;
  std::vector<Handle> many;
  const std::size_t count = object.components().size();
  if (count > kOnStack) many.resize(count);
  Handle* handles = count > kOnStack ? many.data() : few.data();
  // Handles are copied up front because a handler may add or remove components and so shift the
  // list. One added meanwhile is not called for this event.
  for (std::size_t i = 0; i < count; ++i) handles[i] = object.components()[i]->handle();
  for (std::size_t i = 0; i < count; ++i) {
    const Handle h = handles[i];
    Component* c = Engine::current().resolve_component(h);
    // Checked just before the call, so a component that an earlier handler destroyed or disabled
    // is skipped.
    if (c == nullptr || !c->active_and_enabled()) continue;
    try {
      handler(*c);
    } catch (const std::exception& e) {
      log::error("{}.{} on \"{}\" threw: {}", c->type().name, name, c->object().path(), e.what());
    }
  }
}

// The objects told about a contact of `side`: its own, and its body's when
// the body sits on another object.
template <typename F>
void tell(const Collider& side, const char* name, F&& handler) {
  const ObjectRef own(&side.object());
  const RigidBody* body = side.attached_rigid_body();
  // Left empty when the body sits on the collider's own object, which would otherwise hear of the
  // contact twice. Both refs are taken before any handler runs, since the first round may destroy
  // the second object.
  const ObjectRef carrier(body != nullptr && &body->object() != &side.object() ? &body->object()
                                                                               : nullptr);
  if (Object* o = own.get()) call_components(*o, name, handler);
  if (Object* o = carrier.get()) call_components(*o, name, handler);
}

// Side 0 tells the trigger about the other collider, side 1 the reverse.
void send_trigger(TriggerPhase phase, Handle trigger, Handle other) {
  // Either side may go while the other side's handlers run.
  for (int side = 0; side < 2; ++side) {
    Collider* self = resolve<Collider>(side == 0 ? trigger : other);
    Collider* seen = resolve<Collider>(side == 0 ? other : trigger);
    if (self == nullptr || seen == nullptr) return;
    const Ref<Collider> seen_ref(seen);
    switch (phase) {
      case TriggerPhase::enter:
        tell(*self, "on_trigger_enter", [&](Component& c) {
          if (Collider* s = seen_ref.get()) c.on_trigger_enter(*s);
        });
        break;
      case TriggerPhase::stay:
        tell(*self, "on_trigger_stay", [&](Component& c) {
          if (Collider* s = seen_ref.get()) c.on_trigger_stay(*s);
        });
        break;
      case TriggerPhase::exit:
        tell(*self, "on_trigger_exit", [&](Component& c) {
          if (Collider* s = seen_ref.get()) c.on_trigger_exit(*s);
        });
        break;
    }
  }
}

Collision describe_party(const ColliderRef& party, const CollisionEvent& event, bool party_first) {
  Collision out;
  out.collider = resolve<Collider>(party.user_id);
  out.rigid_body = party.body != BodyId::none ? resolve<RigidBody>(party.body_user_id) : nullptr;
  if (out.rigid_body != nullptr) {
    out.object = &out.rigid_body->object();
  } else if (out.collider != nullptr) {
    out.object = &out.collider->object();
  }
  out.relative_speed = event.relative_speed;
  // The event holds the first party's velocity minus the second's, and a handler gets the other
  // party's velocity relative to itself. If the first moves at (3, 0, 0) and the second rests, the
  // second is told (3, 0, 0) and the first (-3, 0, 0).
  out.relative_velocity = party_first ? event.relative_velocity : -event.relative_velocity;
  return out;
}

void send_collision(const CollisionEvent& event) {
  for (int side = 0; side < 2; ++side) {
    const ColliderRef& self_ref = side == 0 ? event.first : event.second;
    const ColliderRef& seen_ref = side == 0 ? event.second : event.first;
    const Collider* self = resolve<Collider>(self_ref.user_id);
    // Described anew for each side, because the first side's handlers may have destroyed what the
    // pointers refer to.
    const Collision collision = describe_party(seen_ref, event, side == 1);
    if (self == nullptr || collision.collider == nullptr) return;
    tell(*self, "on_collision", [&](Component& c) {
      // Handlers may destroy the other party: pass it on only while it lives.
      if (resolve<Collider>(seen_ref.user_id) != nullptr) c.on_collision(collision);
    });
  }
}

}  // namespace

// Relies on `touching_` being sorted, which deliver() ensures by inserting in order and forget()
// keeps by only erasing.
bool ContactEvents::touching(const Pair& pair) const {
  return std::binary_search(touching_.begin(), touching_.end(), pair);
}

// `collisions_` points into `events`, so the vector must stay unchanged until the last handler
// returns.
void ContactEvents::deliver(const std::vector<PhysicsEvent>& events) {
  now_.clear();
  overlaps_.clear();
  collisions_.clear();
  make_room(now_, events.size());
  make_room(overlaps_, events.size());
  make_room(collisions_, events.size());
  for (const PhysicsEvent& e : events) {
    if (const auto* t = std::get_if<TriggerEvent>(&e)) {
      if (t->phase == TriggerPhase::exit) continue;  // absence from `now_` says it
      const Pair pair{Handle::unpack(t->trigger.user_id), Handle::unpack(t->other.user_id)};
      const auto at = std::lower_bound(now_.begin(), now_.end(), pair);
      if (at != now_.end() && *at == pair) continue;
      now_.insert(at, pair);
      // Judged by component, whatever phase the world reported. A collider re-added under a new id
      // can arrive as an exit plus an enter; the exit is skipped, the pair is still in
      // `touching_`, and handlers get a stay.
      overlaps_.emplace_back(pair, touching(pair) ? TriggerPhase::stay : TriggerPhase::enter);
    } else {
      collisions_.push_back(&std::get<CollisionEvent>(e));
    }
  }
  exits_.clear();
  make_room(exits_, touching_.size());
  // Both ranges must be sorted. With A and B touching before and B and C now, only A exits.
  std::set_difference(touching_.begin(), touching_.end(), now_.begin(), now_.end(),
                      std::back_inserter(exits_));
  // Swapped before any handler runs, so a forget() from a handler works on this step's pairs and
  // cannot repeat an exit listed in `exits_`.
  touching_.swap(now_);

  for (const Pair& pair : exits_) send_trigger(TriggerPhase::exit, pair.first, pair.second);
  for (const auto& [pair, phase] : overlaps_) {
    // A handler may have taken a party out, sending this pair's exit.
    if (touching(pair)) send_trigger(phase, pair.first, pair.second);
  }
  for (const CollisionEvent* c : collisions_) send_collision(*c);
}

// Call this while the collider still resolves: send_trigger() gives up silently when either party
// is gone.
void ContactEvents::forget(const Collider& collider) {
  const Handle h = collider.handle();
  // A local list, since a handler may cause another forget() or deliver() may be walking its own
  // lists. Pairs leave `touching_` before the first call, so a nested forget() cannot send them
  // again.
  std::vector<Pair> exits;
  std::erase_if(touching_, [&](const Pair& pair) {
    const bool gone = pair.first == h || pair.second == h;
    if (gone) exits.push_back(pair);
    return gone;
  });
  for (const Pair& pair : exits) send_trigger(TriggerPhase::exit, pair.first, pair.second);
}

}  // namespace wf::physics::detail
