/*
 * Converts typed field values to and from JSON. The read() functions return an empty string on
 * success, or a message that quotes the JSON they could not accept. Plain values and vectors are
 * assigned on the spot, while object references go to the FieldReader with a callback that fills
 * them in once the target is known, so the field must stay at the same address until then.
 * Callback lists combine both and check their component and method names against the type
 * registry. The remap tables swap the object handles a callback list holds for others.
 */
#include "wf/core/field_codec.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "wf/core/reflect.h"

namespace wf {

using nlohmann::json;

// A handle without an entry comes back unchanged, so references to objects the table doesn't cover
// survive a remap.
Handle RemapTable::object(Handle h) const {
  const auto it = objects.find(h);
  return it != objects.end() ? it->second : h;
}

Handle RemapTable::component(Handle h) const {
  const auto it = components.find(h);
  return it != components.end() ? it->second : h;
}

json reference_json(const Object* object) {
  return object != nullptr ? json(object->path()) : json(nullptr);
}

std::string describe_json(const json& j) {
  std::string text = j.dump();
  // 37 bytes plus the three dots make 40, so a quoted value takes at most 40 bytes of a message.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

namespace {
std::string expected(const char* what, const json& j) {
  return std::string("expected ") + what + ", got " + describe_json(j);
}

// Writes one float per JSON element and leaves later slots alone, so a caller can preset defaults
// for optional trailing elements. A bad element returns after earlier slots were written; callers
// therefore pass a local buffer with room for max_count floats and copy it to the field only when
// the result is empty.
std::string read_floats(const json& j, float* out, std::size_t min_count, std::size_t max_count,
                        const char* what) {
  if (!j.is_array() || j.size() < min_count || j.size() > max_count) return expected(what, j);
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return expected(what, j);
    const double v = j[i].get<double>();
    if (!std::isfinite(v)) return expected(what, j);
    out[i] = static_cast<float>(v);
  }
  return {};
}
}  // namespace

std::string FieldCodec<bool>::read(const json& j, bool& out, FieldReader&) {
  if (!j.is_boolean()) return expected("true or false", j);
  out = j.get<bool>();
  return {};
}

std::string FieldCodec<int>::read(const json& j, int& out, FieldReader&) {
  // The JSON type decides, not the value: 3 is accepted, while 3.0 is a floating-point number and
  // is refused.
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    // An unsigned value past the int64 range wraps when read as signed: 18446744073709551615 would
    // become -1 and pass the range test below. Comparing the unsigned form first rejects it.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t{INT32_MAX}) {
      return expected("a 32-bit integer", j);
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      return expected("a 32-bit integer", j);
    }
    out = static_cast<int>(v);
    return {};
  }
  return expected("an integer", j);
}

std::string FieldCodec<float>::read(const json& j, float& out, FieldReader&) {
  if (!j.is_number()) return expected("a number", j);
  const double v = j.get<double>();
  if (!std::isfinite(v)) return expected("a finite number", j);
  out = static_cast<float>(v);
  return {};
}

std::string FieldCodec<std::string>::read(const json& j, std::string& out, FieldReader&) {
  if (!j.is_string()) return expected("a string", j);
  out = j.get<std::string>();
  return {};
}

std::string FieldCodec<vec2>::read(const json& j, vec2& out, FieldReader&) {
  float v[2];
  std::string problem = read_floats(j, v, 2, 2, "[x, y]");
  if (problem.empty()) out = vec2(v[0], v[1]);
  return problem;
}

std::string FieldCodec<vec3>::read(const json& j, vec3& out, FieldReader&) {
  float v[3];
  std::string problem = read_floats(j, v, 3, 3, "[x, y, z]");
  if (problem.empty()) out = vec3(v[0], v[1], v[2]);
  return problem;
}

// Writes Euler angles in degrees, the form read() converts back, rather than the four quaternion
// components.
json FieldCodec<quat>::write(quat v) {
  const vec3 e = to_euler_degrees(v);
  return {e.x, e.y, e.z};
}

std::string FieldCodec<quat>::read(const json& j, quat& out, FieldReader&) {
  float v[3];
  std::string problem = read_floats(j, v, 3, 3, "Euler degrees [x, y, z]");
  if (problem.empty()) out = euler_degrees(vec3(v[0], v[1], v[2]));
  return problem;
}

std::string FieldCodec<Color>::read(const json& j, Color& out, FieldReader&) {
  // The preset alpha survives when only three numbers are given: [0.2, 0.4, 0.6] becomes an opaque
  // colour with alpha 1.
  float v[4] = {1, 1, 1, 1};
  std::string problem = read_floats(j, v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  if (problem.empty()) out = Color{v[0], v[1], v[2], v[3]};
  return problem;
}

std::string FieldCodec<ObjectRef>::read(const json& j, ObjectRef& out, FieldReader& reader) {
  // Cleared before anything else, so null, a rejected value or an unresolved target can't leave
  // the previous reference in place.
  out.reset();
  if (j.is_null()) return {};
  if (!j.is_string()) return expected("an object id or \"/path\"", j);
  // The lambda holds a reference to the field itself, so the field must neither move nor be
  // destroyed before the reader resolves the target.
  reader.defer_reference(j, [&out](Object& target) {
    out = ObjectRef(&target);
    return std::string();
  });
  return {};
}

// --- Callback lists --------------------------------------------------------

namespace {
json value_json(const Value& v) {
  switch (kind_of(v)) {
    case ValueKind::none:
      return nullptr;
    case ValueKind::integer:
      return std::get<int>(v);
    case ValueKind::real:
      return std::get<float>(v);
    case ValueKind::text:
      return std::get<std::string>(v);
    case ValueKind::boolean:
      return std::get<bool>(v);
    case ValueKind::object:
      return reference_json(std::get<ObjectRef>(v).get());
  }
  return nullptr;
}
}  // namespace

json FieldCodec<CallbackList>::write(const CallbackList& list) {
  json out = json::array();
  for (const CallbackEntry& e : list.entries) {
    json entry = {{"target", reference_json(e.target.get())},
                  {"component", e.component},
                  {"method", e.method}};
    // The key is left out when there is no argument; read() treats a missing key as null.
    if (kind_of(e.argument) != ValueKind::none) entry["argument"] = value_json(e.argument);
    out.push_back(std::move(entry));
  }
  return out;
}

std::string FieldCodec<CallbackList>::read(const json& j, CallbackList& out, FieldReader& reader) {
  if (!j.is_array()) return expected("a list of {target, component, method, argument}", j);
  out.entries.clear();
  // Sized once, before the loop, because the deferred lambdas below keep references to individual
  // entries. Appending one at a time could reallocate the vector and leave those references
  // dangling. An error return leaves the list at full size but only partly filled.
  out.entries.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const json& e = j[i];
    const std::string at = "entry " + std::to_string(i) + ": ";
    if (!e.is_object()) return at + expected("an object", e);
    // Unknown keys are errors, so a misspelt "argument" is reported instead of being read as a
    // missing one.
    for (const auto& [key, unused] : e.items()) {
      if (key != "target" && key != "component" && key != "method" && key != "argument") {
        return at + "unknown key \"" + key + "\"";
      }
    }
    if (!e.contains("component") || !e["component"].is_string())
      return at + "needs a \"component\" name";
    if (!e.contains("method") || !e["method"].is_string()) return at + "needs a \"method\" name";
    if (!e.contains("target")) return at + "needs a \"target\"";
    CallbackEntry& entry = out.entries[i];
    entry.component = e["component"].get<std::string>();
    entry.method = e["method"].get<std::string>();
    // The registered method says which kind of argument to expect, so both names have to resolve
    // before the argument can be checked.
    const ComponentType* type = TypeRegistry::global().find(entry.component);
    if (type == nullptr) return at + "unknown component type \"" + entry.component + "\"";
    const MethodInfo* method = type->find_method(entry.method);
    if (method == nullptr)
      return at + entry.component + " has no entry point \"" + entry.method + "\"";

    // From here a missing argument and an explicit null look the same. Null suits methods that
    // take nothing or an object, but fails the integer, real, text and boolean checks, so those
    // kinds must be given.
    const json arg = e.value("argument", json(nullptr));
    switch (method->argument) {
      case ValueKind::none:
        if (!arg.is_null()) return at + entry.method + " takes no argument";
        break;
      case ValueKind::integer: {
        // Read into a local first: the argument is a variant, which holds no int to bind a
        // reference to until one is assigned.
        int v = 0;
        if (std::string p = FieldCodec<int>::read(arg, v, reader); !p.empty())
          return at + "argument: " + p;
        entry.argument = v;
        break;
      }
      case ValueKind::real: {
        float v = 0;
        if (std::string p = FieldCodec<float>::read(arg, v, reader); !p.empty())
          return at + "argument: " + p;
        entry.argument = v;
        break;
      }
      case ValueKind::text:
        if (!arg.is_string()) return at + "argument: " + expected("a string", arg);
        entry.argument = arg.get<std::string>();
        break;
      case ValueKind::boolean:
        if (!arg.is_boolean()) return at + "argument: " + expected("true or false", arg);
        entry.argument = arg.get<bool>();
        break;
      case ValueKind::object:
        // Sets the variant to an empty reference now, so the argument already has the right kind
        // when it is null or not yet resolved.
        entry.argument = ObjectRef();
        if (!arg.is_null()) {
          if (!arg.is_string())
            return at + "argument: " + expected("an object id or \"/path\"", arg);
          reader.defer_reference(arg, [&entry](Object& target) {
            entry.argument = ObjectRef(&target);
            return std::string();
          });
        }
        break;
    }
    const std::string component = entry.component;
    const json& target = e["target"];
    if (!target.is_string()) return at + "target: " + expected("an object id or \"/path\"", target);
    // Whether the object carries the component can only be checked once the object is known, so
    // the check runs inside the callback. On failure the target stays unset and the message goes
    // back to the reader. The type pointer and the name are captured by value because the loop's
    // locals are gone by then.
    reader.defer_reference(target, [&entry, type, component](Object& object) -> std::string {
      if (object.get_component(*type) == nullptr) {
        return fmt::format("\"{}\" has no {} component", object.path(), component);
      }
      entry.target = ObjectRef(&object);
      return {};
    });
  }
  return {};
}

// Swaps object handles only. Components are stored by type name, so they need no translation, and
// arguments of other kinds are skipped.
void FieldCodec<CallbackList>::remap(CallbackList& list, const RemapTable& t) {
  for (CallbackEntry& e : list.entries) {
    e.target = ObjectRef(t.object(e.target.handle()));
    if (auto* ref = std::get_if<ObjectRef>(&e.argument)) *ref = ObjectRef(t.object(ref->handle()));
  }
}

}  // namespace wf
