/*
 * Looks up component types and their members by name or type id, and converts loosely typed values
 * to the kind a member wants. Types enter the registry through add() and are then found by linear
 * search, where the first match wins and a miss gives null.
 */
#include "wf/core/reflect.h"

#include <cassert>
#include <cmath>

namespace wf {

const FieldInfo* ComponentType::find_field(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const MethodInfo* ComponentType::find_method(std::string_view method) const {
  for (const MethodInfo& m : methods) {
    if (m.name == method) return &m;
  }
  return nullptr;
}

const RoutineInfo* ComponentType::find_routine(std::string_view routine) const {
  for (const RoutineInfo& r : routines) {
    if (r.name == routine) return &r;
  }
  return nullptr;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : types_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

const ComponentType* TypeRegistry::find(std::type_index id) const {
  for (const auto& t : types_) {
    if (t->id == id) return t.get();
  }
  return nullptr;
}

// Takes ownership and returns the stored type. The registry holds pointers, so a type keeps its
// address as more are added, and its index equals its position in types_, starting at 0.
ComponentType& TypeRegistry::add(std::unique_ptr<ComponentType> type) {
  assert(find(type->name) == nullptr && "two component types share a name");
  assert(type->lineage.size() <= ComponentType::kMaxLineage && "component types nest too deep");
  type->index = static_cast<std::uint32_t>(types_.size());
  types_.push_back(std::move(type));
  return *types_.back();
}

bool coerce_value(const Value& in, ValueKind wanted, Value& out) {
  const ValueKind have = kind_of(in);
  if (have == wanted) {
    out = in;
    return true;
  }
  if (wanted == ValueKind::none) {
    out = {};
    return true;  // an argument given to an entry point that takes none is ignored
  }
  if (wanted == ValueKind::real && have == ValueKind::integer) {
    out = static_cast<float>(std::get<int>(in));
    return true;
  }
  // Only whole numbers convert: 3.0 becomes 3, while 3.5 is refused. The 2.0e9 bound keeps the
  // cast within a 32-bit int and also refuses infinity; NaN fails the floor comparison. On refusal
  // `out` is left untouched.
  if (wanted == ValueKind::integer && have == ValueKind::real) {
    const float f = std::get<float>(in);
    if (std::floor(f) == f && std::abs(f) < 2.0e9f) {
      out = static_cast<int>(f);
      return true;
    }
  }
  return false;
}

}  // namespace wf
