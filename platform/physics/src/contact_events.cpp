#include "contact_events.h"

#include <exception>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/physics/collider.h"
#include "wf/physics/collision.h"
#include "wf/physics/rigid_body.h"

namespace wf::physics_detail {
namespace {

template <typename T>
T* resolve(Handle h) {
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
  std::vector<Handle> handles;
  handles.reserve(object.components().size());
  for (const auto& c : object.components()) handles.push_back(c->handle());
  for (const Handle h : handles) {
    Component* c = Engine::current().resolve_component(h);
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
  const ObjectRef carrier(body != nullptr && &body->object() != &side.object() ? &body->object()
                                                                               : nullptr);
  if (Object* o = own.get()) call_components(*o, name, handler);
  if (Object* o = carrier.get()) call_components(*o, name, handler);
}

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

Collision describe_party(const ColliderRef& party, float relative_speed) {
  Collision out;
  out.collider = resolve<Collider>(party.user_id);
  out.rigid_body = party.body != BodyId::none ? resolve<RigidBody>(party.body_user_id) : nullptr;
  if (out.rigid_body != nullptr) {
    out.object = &out.rigid_body->object();
  } else if (out.collider != nullptr) {
    out.object = &out.collider->object();
  }
  out.relative_speed = relative_speed;
  return out;
}

void send_collision(const CollisionEvent& event) {
  for (int side = 0; side < 2; ++side) {
    const ColliderRef& self_ref = side == 0 ? event.first : event.second;
    const ColliderRef& seen_ref = side == 0 ? event.second : event.first;
    const Collider* self = resolve<Collider>(self_ref.user_id);
    const Collision collision = describe_party(seen_ref, event.relative_speed);
    if (self == nullptr || collision.collider == nullptr) return;
    tell(*self, "on_collision", [&](Component& c) {
      // Handlers may destroy the other party: pass it on only while it lives.
      if (resolve<Collider>(seen_ref.user_id) != nullptr) c.on_collision(collision);
    });
  }
}

}  // namespace

void ContactEvents::deliver(const std::vector<PhysicsEvent>& events) {
  std::set<Pair> now;
  std::vector<std::pair<Pair, TriggerPhase>> overlaps;
  std::vector<const CollisionEvent*> collisions;
  for (const PhysicsEvent& e : events) {
    if (const auto* t = std::get_if<TriggerEvent>(&e)) {
      if (t->phase == TriggerPhase::exit) continue;  // absence from `now` says it
      const Pair pair{Handle::unpack(t->trigger.user_id), Handle::unpack(t->other.user_id)};
      if (now.insert(pair).second) {
        overlaps.emplace_back(pair,
                              touching_.contains(pair) ? TriggerPhase::stay : TriggerPhase::enter);
      }
    } else {
      collisions.push_back(&std::get<CollisionEvent>(e));
    }
  }
  std::vector<Pair> exits;
  for (const Pair& pair : touching_) {
    if (!now.contains(pair)) exits.push_back(pair);
  }
  touching_ = std::move(now);

  for (const Pair& pair : exits) send_trigger(TriggerPhase::exit, pair.first, pair.second);
  for (const auto& [pair, phase] : overlaps) {
    // A handler may have taken a party out, sending this pair's exit.
    if (touching_.contains(pair)) send_trigger(phase, pair.first, pair.second);
  }
  for (const CollisionEvent* c : collisions) send_collision(*c);
}

void ContactEvents::forget(const Collider& collider) {
  const Handle h = collider.handle();
  std::vector<Pair> exits;
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first == h || it->second == h) {
      exits.push_back(*it);
      it = touching_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pair& pair : exits) send_trigger(TriggerPhase::exit, pair.first, pair.second);
}

}  // namespace wf::physics_detail
