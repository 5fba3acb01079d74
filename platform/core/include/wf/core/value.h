#pragma once
// A constant argument for an entry point called by name: from a button's
// callback list, an animation event, or the scripted input of the host.

#include <string>
#include <variant>

#include "wf/core/ref.h"

namespace wf {

using Value = std::variant<std::monostate, int, float, std::string, bool, ObjectRef>;

enum class ValueKind { none, integer, real, text, boolean, object };

inline ValueKind kind_of(const Value& v) {
  return static_cast<ValueKind>(v.index());
}
const char* to_string(ValueKind kind);

}  // namespace wf
