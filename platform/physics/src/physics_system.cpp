/*
 * Keeps a physics world and the engine's components in step. The add methods enter colliders,
 * controllers, bodies and joints, which are kept by component handle beside their world ids.
 * Bodies and colliders also remember the pose last exchanged, which is how a move made by other
 * code is told from the system's own writes. Each physics_step rebuilds changed shapes, copies
 * moved objects in, makes waiting joints, runs the world, writes dynamic bodies back and then
 * delivers events. Ray and line queries ask the world directly and turn the ids in its answer back
 * into components.
 */
#include "wf/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "contact_events.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/physics/body_joint.h"
#include "wf/physics/character_controller.h"
#include "wf/physics/collider.h"
#include "wf/physics/rigid_body.h"

namespace wf::physics {
namespace {

// The system only keeps handles of the type they are looked up as.
template <typename T>
T* resolve(Handle h) {
  return static_cast<T*>(Engine::current().resolve_component(h));
}

// The comparison is exact, with no tolerance: the remembered pose is a copy of one read earlier,
// so an untouched object compares equal and the smallest edit counts as a move.
bool same(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

Pose world_pose(const Transform& t) {
  return {t.position(), t.rotation()};
}

// Counts the ancestors, so a root object is 0 and its grandchild 2. write_back_bodies sorts by
// this to write parents before children.
int depth_of(const Object& object) {
  int depth = 0;
  for (const Object* o = object.parent(); o != nullptr; o = o->parent()) ++depth;
  return depth;
}

// `frame` as seen from `origin`.
Pose relative_to(const Pose& origin, const Pose& frame) {
  // Undoes the origin's translation, then its rotation. With the origin at (10, 0, 0) turned 90
  // degrees about y, a frame at (10, 0, -2) is offset by (0, 0, -2), which becomes (2, 0, 0) in
  // the origin's space.
  const quat inverse = glm::inverse(origin.rotation);
  return {inverse * (frame.position - origin.position), inverse * frame.rotation};
}

// Callers catch what the world refuses and log it here with the object's path, so one badly set up
// component does not stop the rest.
void report(const Component& c, const std::exception& e) {
  log::error("\"{}\": {}: {}", c.object().path(), c.type().name, e.what());
}

}  // namespace

WF_REGISTER_SYSTEM(PhysicsSystem, system_rank::physics);

PhysicsSystem::PhysicsSystem() : events_(std::make_unique<detail::ContactEvents>()) {}
// Defined here, where ContactEvents is a complete type, because unique_ptr needs that to delete
// it.
PhysicsSystem::~PhysicsSystem() = default;

// --- Components in the world ------------------------------------------------

bool PhysicsSystem::insert(Collider& collider, ColliderRecord& record) {
  // The packed handle travels through the world as the user id, and to_hit unpacks it to find the
  // component again.
  const std::uint64_t user_id = collider.handle().packed();
  try {
    // A controller is tested for first because it takes another route into the world: it gets a
    // controller id as well as a collider id, and neither a signature nor an owning body is
    // recorded for it.
    if (auto* character = dynamic_cast<CharacterController*>(&collider)) {
      const auto capsule = std::get<CapsuleShape>(character->shape());
      ControllerDesc desc;
      desc.position = collider.transform().position();
      // The world takes the capsule's centre as an offset from the object's position, so the
      // position is subtracted from the collider's frame.
      desc.center = collider.frame().position - desc.position;
      desc.radius = capsule.radius;
      desc.height = capsule.height;
      desc.step_offset = character->stepOffset;
      desc.slope_limit_degrees = character->slopeLimit;
      desc.skin_width = character->skinWidth;
      desc.layer = collider.layer;
      for (const int layer : character->passLayers) {
        // Checked before the shift, since shifting a 32-bit value by 32 or more, or by a negative
        // count, is undefined. The throw lands in the catch below, so the controller is reported
        // and stays out of the world.
        if (layer < 0 || layer > 31) throw std::invalid_argument("pass layers must be 0..31");
        // Each layer sets one bit: layers 0 and 3 give 1 | 8 = 9.
        desc.pass_layers |= 1u << static_cast<unsigned>(layer);
      }
      desc.user_id = user_id;
      record.controller = world_.add_controller(desc);
      record.id = world_.controller_collider(record.controller);
      record.seen.position = desc.position;
      // Watching starts only once the world has accepted the shape, so a refused one leaves no
      // watch behind.
      watch(collider, record);
      return true;
    }
    ColliderDesc desc;
    desc.shape = collider.shape();
    // Taken along with the shape handed to the world. Later comparisons with the component's
    // current signature show whether that shape is out of date.
    record.signature = collider.shape_signature();
    desc.trigger = collider.trigger;
    desc.layer = collider.layer;
    desc.user_id = user_id;
    const Pose frame = collider.frame();
    BodyId owner = BodyId::none;
    const RigidBody* body = collider.attached_rigid_body();
    // A body counts as owner only if it is already in bodies_. Otherwise the collider goes in on
    // its own at its world pose, and add(RigidBody&) moves it over through regroup when the body
    // arrives.
    const auto carrier = body != nullptr ? bodies_.find(body->handle()) : bodies_.end();
    if (carrier != bodies_.end()) {
      owner = carrier->second.id;
      record.body = body->handle();
      desc.pose = relative_to(world_pose(body->transform()), frame);
    } else {
      desc.pose = frame;
      record.seen = frame;
    }
    record.id = world_.add_collider(owner, desc);
    // A collider on a body moves with that body, so only free-standing ones need their object
    // watched.
    if (record.body.empty()) watch(collider, record);
    return true;
  } catch (const std::invalid_argument& e) {
    // On false the record holds no usable id, so callers must not store it.
    report(collider, e);
    return false;
  }
}

// Several colliders may sit on one object. They form a linked list: watching_ holds the newest,
// and each record's next_watching names the one added before it, with an empty handle at the end.
void PhysicsSystem::watch(Collider& collider, ColliderRecord& record) {
  Engine::current().watch_moves(collider.object());
  record.watched = collider.object().ref();
  record.collider = collider.handle();
  Handle* newest = watching_.find(record.watched.handle());
  record.next_watching = newest != nullptr ? *newest : Handle{};
  watching_.insert_or_assign(record.watched.handle(), record.collider);
}

// Follows the links until one names this collider, then points that link past it. With C, B, A in
// the list, removing B makes C's next_watching A. The same write works for the head, because the
// link is then the entry in watching_ itself.
void PhysicsSystem::unwatch(const ColliderRecord& record) {
  const Handle object = record.watched.handle();
  Handle* link = watching_.find(object);
  while (link != nullptr && *link != record.collider) {
    ColliderRecord* before = colliders_.find(*link);
    link = before != nullptr ? &before->next_watching : nullptr;
  }
  if (link == nullptr) return;
  *link = record.next_watching;
  // An empty head means the last collider on this object has gone, so the entry goes too.
  if (const Handle* newest = watching_.find(object); newest != nullptr && newest->empty()) {
    watching_.erase(object);
  }
}

// Removes the collider from the world and from the watch list but leaves its entry in colliders_
// to the caller. Call it before erasing that entry, since the record passed in may live there and
// unwatch reads its next link.
void PhysicsSystem::take_out(const ColliderRecord& record) {
  if (!record.watched.handle().empty()) unwatch(record);
  // The list is keyed by handle and can be mended after the object is gone, but the engine's watch
  // can be released only on an object that still resolves.
  if (Object* o = record.watched.get()) Engine::current().unwatch_moves(*o);
  if (record.controller != ControllerId::none) {
    world_.remove_controller(record.controller);
  } else {
    world_.remove_collider(record.id);
  }
}

void PhysicsSystem::add(Collider& collider) {
  if (colliders_.contains(collider.handle())) return;
  // A ground is listed even if insert then refuses its shape, so a later change of signature gets
  // it tried again. The old entry is erased first to keep one per collider.
  if (const auto* ground = dynamic_cast<const GroundCollider*>(&collider)) {
    std::erase_if(grounds_, [&](const GroundWatch& g) { return g.collider == collider.handle(); });
    grounds_.push_back({collider.handle(), ground->shape_signature()});
  }
  ColliderRecord record;
  if (insert(collider, record)) {
    colliders_.insert_or_assign(collider.handle(), record);
    // Controllers are left out because they record no signature to compare at the next step.
    if (record.controller == ControllerId::none) added_since_step_.push_back(collider.handle());
  }
}

void PhysicsSystem::remove(Collider& collider) {
  std::erase_if(grounds_, [&](const GroundWatch& g) { return g.collider == collider.handle(); });
  const ColliderRecord* record = colliders_.find(collider.handle());
  if (record == nullptr) return;
  take_out(*record);
  colliders_.erase(collider.handle());
  // Sends the exits of the collider's trigger pairs at once. A rebuild comes through here too, so
  // it also ends those pairs.
  events_->forget(collider);
}

void PhysicsSystem::rebuild(Collider& collider) {
  if (!collider.active_and_enabled()) return;
  remove(collider);
  add(collider);
}

// Does nothing for a controller, for a collider not in the world, or when the signature still
// matches.
void PhysicsSystem::reshape(Collider& collider) {
  const ColliderRecord* record = colliders_.find(collider.handle());
  if (record != nullptr && record->controller == ControllerId::none &&
      record->signature != collider.shape_signature()) {
    rebuild(collider);
  }
}

void PhysicsSystem::rebuild_changed_shapes() {
  // Changed colliders are gathered first and rebuilt afterwards, because a rebuild erases from and
  // appends to both grounds_ and added_since_step_, the lists being walked.
  reshaped_.clear();
  for (const GroundWatch& watch : grounds_) {
    auto* ground = resolve<GroundCollider>(watch.collider);
    if (ground != nullptr && ground->shape_signature() != watch.signature) {
      reshaped_.push_back(ground);
    }
  }
  for (const Handle h : added_since_step_) {
    auto* collider = resolve<Collider>(h);
    const ColliderRecord* record = colliders_.find(h);
    if (collider != nullptr && record != nullptr &&
        record->signature != collider->shape_signature()) {
      reshaped_.push_back(collider);
    }
  }
  for (Collider* collider : reshaped_) rebuild(*collider);
  added_since_step_.clear();  // the rebuilt ones included
}

void PhysicsSystem::add(RigidBody& body) {
  if (bodies_.contains(body.handle())) return;
  const Transform& t = body.transform();
  BodyDesc desc;
  desc.pose = world_pose(t);
  desc.mass = body.mass;
  desc.kinematic = body.kinematic;
  desc.freeze_rotation = body.freezeRotation;
  desc.user_id = body.handle().packed();
  BodyRecord record;
  try {
    record.id = world_.add_body(desc);
  } catch (const std::invalid_argument& e) {
    report(body, e);
    return;
  }
  // The local pose is remembered beside the world pose because sync_from_objects compares dynamic
  // bodies by the local one.
  record.depth = depth_of(body.object());
  record.seen = desc.pose;
  record.local_position = t.local_position();
  record.local_rotation = t.local_rotation();
  bodies_.emplace(body.handle(), record);
  write_order_dirty_ = true;
  // Must follow the emplace: regroup and insert accept a body as owner only when they find it in
  // bodies_.
  regroup(body.object());
}

void PhysicsSystem::remove(RigidBody& body) {
  const auto it = bodies_.find(body.handle());
  if (it == bodies_.end()) return;
  // The world would drop the body's colliders with it; they move on instead.
  std::vector<Handle> carried;
  // Handles are only collected here. Inserting again at this point would change watching_ and
  // needs the body gone from bodies_ first.
  colliders_.for_each([&](Handle handle, const ColliderRecord& record) {
    if (record.body != body.handle()) return;
    world_.remove_collider(record.id);
    carried.push_back(handle);
  });
  std::sort(carried.begin(), carried.end());  // back in handle order
  // The world drops the body's joints with it; they wait to be made again.
  world_.remove_body(it->second.id);
  // Asks the world which joints went with the body. Those keep their entry with no id, so
  // make_waiting_joints can build them again if the body returns.
  for (auto& [handle, joint] : joints_) {
    if (joint != JointId::none && !world_.has_joint(joint)) {
      joint = JointId::none;
      joints_waiting_ = true;
    }
  }
  // Erased before the colliders go back in, or insert would attach them to the body just removed.
  bodies_.erase(it);
  write_order_dirty_ = true;
  for (const Handle h : carried) {
    Collider* collider = resolve<Collider>(h);
    ColliderRecord fresh;
    if (collider != nullptr && insert(*collider, fresh)) {
      colliders_.insert_or_assign(h, fresh);
    } else {
      colliders_.erase(h);
    }
  }
}

void PhysicsSystem::add(BodyJoint& joint) {
  if (joints_.contains(joint.handle())) return;
  // Only noted here. The world joint is made in the next step, when both bodies have had the
  // chance to be added.
  joints_.emplace(joint.handle(), JointId::none);
  joints_waiting_ = true;
}

void PhysicsSystem::remove(BodyJoint& joint) {
  const auto it = joints_.find(joint.handle());
  if (it == joints_.end()) return;
  if (it->second != JointId::none) world_.remove_joint(it->second);
  joints_.erase(it);
}

JointId PhysicsSystem::joint_id(const BodyJoint& joint) const {
  const auto it = joints_.find(joint.handle());
  return it == joints_.end() ? JointId::none : it->second;
}

void PhysicsSystem::make_waiting_joints() {
  if (!joints_waiting_) return;
  // Cleared first and set again below if a joint still lacks a body. A joint the world refuses
  // does not set it, so it is not retried and logged every step, only when something else raises
  // the flag.
  joints_waiting_ = false;
  for (auto& [handle, id] : joints_) {
    if (id != JointId::none) continue;
    const BodyJoint* joint = resolve<BodyJoint>(handle);
    const RigidBody* own = joint != nullptr ? joint->get_component<RigidBody>() : nullptr;
    const RigidBody* other = joint != nullptr ? joint->connectedBody.get() : nullptr;
    const BodyId body = own != nullptr ? body_id(*own) : BodyId::none;
    const BodyId connected = other != nullptr ? body_id(*other) : BodyId::none;
    if (body == BodyId::none || connected == BodyId::none) {
      joints_waiting_ = true;
      continue;
    }
    const Transform& t = joint->transform();
    JointDesc desc;
    desc.body = body;
    desc.connected = connected;
    desc.kind = joint->kind;
    // Anchor and axis are turned from the joint object's space into world space, using the
    // transform as it stands when the joint is made.
    desc.anchor = t.transform_point(joint->anchor);
    desc.axis = t.transform_direction(joint->axis);
    desc.swing_limit_degrees = joint->swingLimit;
    desc.twist_limit_degrees = joint->twistLimit;
    desc.low_limit_degrees = joint->lowLimit;
    desc.high_limit_degrees = joint->highLimit;
    try {
      id = world_.add_joint(desc);
    } catch (const std::invalid_argument& e) {
      report(*joint, e);
    }
  }
}

void PhysicsSystem::regroup(const Object& root) {
  for (Collider* collider : root.get_components_in_children<Collider>()) {
    const ColliderRecord* record = colliders_.find(collider->handle());
    if (record == nullptr) continue;
    const RigidBody* body = collider->attached_rigid_body();
    // An empty handle means the collider should stand alone. Comparing it with the recorded body
    // skips the colliders whose owner has not changed.
    const Handle wanted =
        body != nullptr && bodies_.contains(body->handle()) ? body->handle() : Handle{};
    if (record->body == wanted) continue;
    // The collider gets a new world id but events_->forget is not called, so its trigger pairs
    // carry over, unlike in rebuild.
    take_out(*record);
    ColliderRecord fresh;
    if (insert(*collider, fresh)) {
      colliders_.insert_or_assign(collider->handle(), fresh);
    } else {
      colliders_.erase(collider->handle());
    }
  }
}

ColliderId PhysicsSystem::collider_id(const Collider& collider) const {
  const ColliderRecord* record = colliders_.find(collider.handle());
  return record == nullptr ? ColliderId::none : record->id;
}

BodyId PhysicsSystem::body_id(const RigidBody& body) const {
  const auto it = bodies_.find(body.handle());
  return it == bodies_.end() ? BodyId::none : it->second.id;
}

ControllerId PhysicsSystem::controller_id(const CharacterController& controller) const {
  const ColliderRecord* record = colliders_.find(controller.handle());
  return record == nullptr ? ControllerId::none : record->controller;
}

MoveResult PhysicsSystem::move(CharacterController& controller, vec3 motion) {
  ColliderRecord* found = colliders_.find(controller.handle());
  if (found == nullptr) return {};
  ColliderRecord& record = *found;
  Transform& t = controller.transform();
  // If other code has moved the object since the last exchange, the world's controller is brought
  // there first, so the sweep starts from where the object is.
  if (t.position() != record.seen.position)
    world_.set_controller_position(record.controller, t.position());
  MoveResult result;
  try {
    result = world_.move(record.controller, motion);
  } catch (const std::invalid_argument& e) {
    report(controller, e);
    // A refused motion leaves the transform alone and returns an empty result.
    return {};
  }
  t.set_position(world_.controller_position(record.controller));
  // Read back from the transform rather than copied from the world, as the trip through a parent's
  // space may round it. The next sync then sees no move.
  record.seen.position = t.position();
  return result;
}

// --- The step ------------------------------------------------------------------

void PhysicsSystem::physics_step(float step) {
  // The order matters. Joints follow the sync so that their anchors meet up-to-date bodies, and
  // events follow the write-back so that handlers see the poses the step ended with.
  rebuild_changed_shapes();
  sync_from_objects();
  make_waiting_joints();
  world_.step(step);
  write_back_bodies();
  world_.take_events(step_events_);
  events_->deliver(step_events_);
}

void PhysicsSystem::sync_from_objects() {
  for (auto& [handle, record] : bodies_) {
    const RigidBody* body = resolve<RigidBody>(handle);
    if (body == nullptr) continue;
    const Transform& t = body->transform();
    if (world_.is_kinematic(record.id)) {
      // Kinematic bodies are compared by world pose, so one also follows a parent that moves.
      const Pose pose = world_pose(t);
      if (same(pose, record.seen)) continue;
      world_.set_body_pose(record.id, pose);
      record.seen = pose;
    } else if (t.local_position() != record.local_position ||
               t.local_rotation() != record.local_rotation) {
      // Dynamic bodies are compared by local pose, so only a change to the object itself teleports
      // one. If a parent moves from x = 0 to 5 while the child's local x stays 1, the body stays
      // at 1 in the world and write_back_bodies makes its local x -4, given an unrotated, unscaled
      // parent.
      record.seen = world_pose(t);
      world_.set_body_pose(record.id, record.seen);
      record.local_position = t.local_position();
      record.local_rotation = t.local_rotation();
    }
  }
  // Static colliders and controllers whose objects have moved; the others
  // cost nothing here.
  Engine::current().take_moved(moved_);
  reshaped_.clear();
  for (const ObjectRef& ref : moved_) {
    const Handle* watcher = watching_.find(ref.handle());
    while (watcher != nullptr && !watcher->empty()) {
      ColliderRecord* record = colliders_.find(*watcher);
      Collider* collider = resolve<Collider>(*watcher);
      if (record == nullptr) break;
      // Advanced before the checks below, so that skipping a collider still moves on along the
      // list.
      watcher = &record->next_watching;
      if (collider == nullptr) continue;
      // A new scale is a new shape.
      if (record->controller == ControllerId::none && record->body.empty() &&
          record->signature != collider->shape_signature()) {
        // Put off until the walk is over, since a rebuild changes the linked list and the table
        // that watcher points into.
        reshaped_.push_back(collider);
      } else {
        sync_collider(*collider, *record);
      }
    }
  }
  for (Collider* collider : reshaped_) rebuild(*collider);
  // Rebuilding put these colliders on the list again with fresh signatures, so there is nothing
  // left to compare.
  added_since_step_.clear();
}

// Passes a moved object's pose to the world if it differs from the one last seen. For a controller
// only the position counts, so turning its object does nothing here.
void PhysicsSystem::sync_collider(const Collider& collider, ColliderRecord& record) {
  if (!record.body.empty()) return;  // carried by its body
  if (record.controller != ControllerId::none) {
    const vec3 position = collider.transform().position();
    if (position == record.seen.position) return;
    world_.set_controller_position(record.controller, position);
    record.seen.position = position;
  } else {
    const Pose frame = collider.frame();
    if (same(frame, record.seen)) return;
    world_.set_collider_pose(record.id, frame);
    record.seen = frame;
  }
}

void PhysicsSystem::write_back_bodies() {
  // The sorted list holds pointers to the records in bodies_, so it must be rebuilt after each
  // body added or removed, which is when the flag is set.
  if (write_order_dirty_) {
    write_order_.clear();
    for (auto& [handle, record] : bodies_) write_order_.emplace_back(handle, &record);
    // Parents come first: a child's world pose is set against its parent, and a parent written
    // later would carry the child away from it. The stable sort keeps the order of bodies_ within
    // one depth.
    std::stable_sort(write_order_.begin(), write_order_.end(), [](const auto& a, const auto& b) {
      return a.second->depth < b.second->depth;
    });
    write_order_dirty_ = false;
  }
  for (const auto& [h, record_pointer] : write_order_) {
    BodyRecord& record = *record_pointer;
    // A kinematic body is driven by its object, so nothing is written back to it.
    if (world_.is_kinematic(record.id)) continue;
    RigidBody* body = resolve<RigidBody>(h);
    if (body == nullptr) continue;
    const Pose pose = world_.body_pose(record.id);
    Transform& t = body->transform();
    t.set_position(pose.position);
    t.set_rotation(pose.rotation);
    // Remembering what was just written keeps the next sync from taking the simulation's own
    // motion for an outside edit.
    record.seen = pose;
    record.local_position = t.local_position();
    record.local_rotation = t.local_rotation();
  }
}

// --- Queries ---------------------------------------------------------------------

std::optional<RaycastHit> PhysicsSystem::to_hit(const std::optional<RayHit>& hit) const {
  if (!hit) return std::nullopt;
  RaycastHit out;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  out.collider = resolve<Collider>(Handle::unpack(hit->hit.user_id));
  // A hit whose collider no longer resolves counts as a miss.
  if (out.collider == nullptr) return std::nullopt;
  if (hit->hit.body != BodyId::none)
    out.rigid_body = resolve<RigidBody>(Handle::unpack(hit->hit.body_user_id));
  // The hit object is the body's when there is one, so striking a collider on a child reports the
  // object that moves as a whole.
  out.object = out.rigid_body != nullptr ? &out.rigid_body->object() : &out.collider->object();
  return out;
}

std::optional<RaycastHit> PhysicsSystem::raycast(vec3 origin, vec3 direction, float max_distance,
                                                 std::uint32_t layer_mask) const {
  const float length = glm::length(direction);
  // A zero or non-finite direction and a NaN distance find nothing, while an infinite distance is
  // passed on.
  if (!std::isfinite(length) || length <= 0.0f || std::isnan(max_distance)) return std::nullopt;
  return to_hit(world_.raycast(origin, direction, max_distance, layer_mask));
}

std::optional<RaycastHit> PhysicsSystem::linecast(vec3 from, vec3 to,
                                                  std::uint32_t layer_mask) const {
  const float length = glm::length(to - from);
  if (!std::isfinite(length)) return std::nullopt;
  return to_hit(world_.linecast(from, to, layer_mask));
}

std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float max_distance,
                                  std::uint32_t layer_mask) {
  // With no engine running, the free functions report a miss instead of reaching for a system.
  if (!Engine::exists()) return std::nullopt;
  return Engine::current().system<PhysicsSystem>().raycast(origin, direction, max_distance,
                                                           layer_mask);
}

std::optional<RaycastHit> linecast(vec3 from, vec3 to, std::uint32_t layer_mask) {
  if (!Engine::exists()) return std::nullopt;
  return Engine::current().system<PhysicsSystem>().linecast(from, to, layer_mask);
}

}  // namespace wf::physics
