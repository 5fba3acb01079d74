/*
 * Converts typed field values to JSON and back through one compile-time interface: the field's
 * type selects a FieldCodec specialisation, which supplies a name for the kind, a write, a read
 * and a remap. The list codec calls its element's codec for each of these, so lists can nest.
 * Reading a component reference only empties the field and hands the FieldReader a closure that
 * fills it later, so the field must stay at the same address until that closure has run. Remapping
 * swaps handles through a RemapTable and leaves plain values alone.
 */
#pragma once
// How each kind of editor-set field is written to and read from scene JSON,
// and how references inside it are remapped when an object is copied.
//
// Readers return an empty string on success, else what is wrong (the loader
// adds the file, the object path and the field). References are resolved in
// a second pass, once every object of the file exists.

#include <fmt/format.h>

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "wf/core/asset.h"
#include "wf/core/callback_list.h"
#include "wf/core/math.h"
#include "wf/core/object.h"
#include "wf/core/ref.h"

namespace wf {

// Old-to-new handles of the objects and components of a copied hierarchy.
struct RemapTable {
  // Objects and components have separate maps because the codecs look them up separately:
  // ObjectRef goes through object(), Ref<T> through component().
  std::unordered_map<Handle, Handle> objects;
  std::unordered_map<Handle, Handle> components;
  Handle object(Handle h) const;
  Handle component(Handle h) const;
};

// The codecs' only link to the loader. An Assign can run long after the read that queued it has
// returned, so whatever it captures by reference must still be alive and in place then.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // Called once the reference names an object; returns an error or "".
  using Assign = std::function<std::string(Object&)>;
  // Queues `value` (an object id or "/path") for resolution.
  virtual void defer_reference(const nlohmann::json& value, Assign assign) = 0;
};

// Text of a reference to `object` in a dump or a written scene: its path.
nlohmann::json reference_json(const Object* object);
std::string describe_json(const nlohmann::json& j);

// Left undefined on purpose of the specialisations below: using a field type that has none fails
// to compile instead of being skipped at run time.
template <typename T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static const char* kind() { return "boolean"; }
  static nlohmann::json write(bool v) { return v; }
  static std::string read(const nlohmann::json& j, bool& out, FieldReader&);
  static void remap(bool&, const RemapTable&) {}
};

template <>
struct FieldCodec<int> {
  static const char* kind() { return "integer"; }
  static nlohmann::json write(int v) { return v; }
  static std::string read(const nlohmann::json& j, int& out, FieldReader&);
  static void remap(int&, const RemapTable&) {}
};

template <>
struct FieldCodec<float> {
  static const char* kind() { return "number"; }
  static nlohmann::json write(float v) { return v; }
  static std::string read(const nlohmann::json& j, float& out, FieldReader&);
  static void remap(float&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
  static const char* kind() { return "string"; }
  static nlohmann::json write(const std::string& v) { return v; }
  static std::string read(const nlohmann::json& j, std::string& out, FieldReader&);
  static void remap(std::string&, const RemapTable&) {}
};

template <>
struct FieldCodec<vec2> {
  static const char* kind() { return "2D vector [x, y]"; }
  // A braced list of numbers becomes a JSON array, so (1, 2) is written as [1.0, 2.0].
  static nlohmann::json write(vec2 v) { return {v.x, v.y}; }
  static std::string read(const nlohmann::json& j, vec2& out, FieldReader&);
  static void remap(vec2&, const RemapTable&) {}
};

template <>
struct FieldCodec<vec3> {
  static const char* kind() { return "3D vector [x, y, z]"; }
  static nlohmann::json write(vec3 v) { return {v.x, v.y, v.z}; }
  static std::string read(const nlohmann::json& j, vec3& out, FieldReader&);
  static void remap(vec3&, const RemapTable&) {}
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<quat> {
  static const char* kind() { return "rotation [x, y, z] in degrees"; }
  static nlohmann::json write(quat v);
  static std::string read(const nlohmann::json& j, quat& out, FieldReader&);
  static void remap(quat&, const RemapTable&) {}
};

template <>
struct FieldCodec<Color> {
  static const char* kind() { return "colour [r, g, b] or [r, g, b, a]"; }
  static nlohmann::json write(Color c) { return {c.r, c.g, c.b, c.a}; }
  static std::string read(const nlohmann::json& j, Color& out, FieldReader&);
  static void remap(Color&, const RemapTable&) {}
};

template <>
struct FieldCodec<ObjectRef> {
  static const char* kind() { return "object reference"; }
  static nlohmann::json write(const ObjectRef& r) { return reference_json(r.get()); }
  static std::string read(const nlohmann::json& j, ObjectRef& out, FieldReader& reader);
  static void remap(ObjectRef& r, const RemapTable& t) { r = ObjectRef(t.object(r.handle())); }
};

template <typename T>
struct FieldCodec<Ref<T>> {
  static const char* kind() { return "component reference"; }
  // The JSON names the object that holds the component, not the component itself; the field's type
  // T is what selects the component again on reading. The test of r comes first because an empty
  // reference has no object to ask for.
  static nlohmann::json write(const Ref<T>& r) {
    return reference_json(r ? &r->object() : nullptr);
  }
  static std::string read(const nlohmann::json& j, Ref<T>& out, FieldReader& reader) {
    // Emptied before any check, so null, a value of the wrong type or a failed lookup leaves no
    // earlier target behind.
    out.reset();
    if (j.is_null()) return {};
    if (!j.is_string()) return "expected an object id or \"/path\", got " + describe_json(j);
    // The component is looked up inside the closure because the target may not exist yet. The
    // closure holds the address of out, not a copy of the field.
    reader.defer_reference(j, [&out](Object& target) -> std::string {
      T* component = target.get_component<T>();
      if (component == nullptr) {
        return fmt::format("\"{}\" has no {} component", target.path(), T::kTypeName);
      }
      out = Ref<T>(component);
      return {};
    });
    return {};
  }
  static void remap(Ref<T>& r, const RemapTable& t) { r = Ref<T>(t.component(r.handle())); }
};

template <typename K>
struct FieldCodec<Asset<K>> {
  static const char* kind() { return "asset name"; }
  static nlohmann::json write(const Asset<K>& a) {
    return a.empty() ? nlohmann::json(nullptr) : nlohmann::json(a.name);
  }
  // The name is stored only after check_asset_name accepts it; null and every error leave it
  // empty. Null is also what write gives for an empty asset, so the two agree.
  static std::string read(const nlohmann::json& j, Asset<K>& out, FieldReader&) {
    out.name.clear();
    if (j.is_null()) return {};
    if (!j.is_string()) return "expected an asset name, got " + describe_json(j);
    std::string problem = check_asset_name(j.get<std::string>());
    if (!problem.empty()) return problem;
    out.name = j.get<std::string>();
    return {};
  }
  static void remap(Asset<K>&, const RemapTable&) {}
};

// Enumerations declare their names in order with WF_ENUM_NAMES beside
// them; the codec finds the list by argument-dependent lookup.
template <typename E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static const char* kind() { return "enumeration name"; }
  static nlohmann::json write(E v) {
    // The enumerator's value is its index into the names, so the enumerators must count up from 0
    // without gaps. A value outside the list is written as a number: -1 converts to a huge index,
    // fails the bound, and int(i) turns it back into -1.
    constexpr auto names = wf_enum_names(E{});
    const auto i = static_cast<std::size_t>(v);
    return i < names.size() ? nlohmann::json(std::string(names[i])) : nlohmann::json(int(i));
  }
  static std::string read(const nlohmann::json& j, E& out, FieldReader&) {
    constexpr auto names = wf_enum_names(E{});
    if (j.is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == j.get<std::string>()) {
          out = static_cast<E>(i);
          return {};
        }
      }
    }
    // Reached by an unknown name and by JSON that is not a string; out keeps its value in both
    // cases. With names "off" and "on" the message starts "expected one of off, on, got ".
    std::string list;
    for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return "expected one of " + list + ", got " + describe_json(j);
  }
  static void remap(E&, const RemapTable&) {}
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  // Returns a std::string, unlike the other codecs, because the text is composed: a list of lists
  // of int gives "list of list of integer".
  static std::string kind() { return std::string("list of ") + FieldCodec<T>::kind(); }
  static nlohmann::json write(const std::vector<T>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& item : v) out.push_back(FieldCodec<T>::write(item));
    return out;
  }
  static std::string read(const nlohmann::json& j, std::vector<T>& out, FieldReader& reader) {
    if (!j.is_array()) return "expected a list, got " + describe_json(j);
    out.clear();
    out.resize(j.size());  // sized first: deferred references point into it
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Stops at the first bad item and puts its zero-based position in front, so nested lists
      // read like a path: "item 1: item 0: ...". Items before it stay filled and their references
      // stay queued, while later ones keep their default values.
      std::string problem = FieldCodec<T>::read(j[i], out[i], reader);
      if (!problem.empty()) return "item " + std::to_string(i) + ": " + problem;
    }
    return {};
  }
  // Items are changed in place through T&, and a nested list recurses until it reaches the
  // handles.
  static void remap(std::vector<T>& v, const RemapTable& t) {
    for (T& item : v) FieldCodec<T>::remap(item, t);
  }
};

template <>
struct FieldCodec<CallbackList> {
  static const char* kind() { return "callback list"; }
  static nlohmann::json write(const CallbackList& list);
  static std::string read(const nlohmann::json& j, CallbackList& out, FieldReader& reader);
  static void remap(CallbackList& list, const RemapTable& t);
};

}  // namespace wf

// Use it in the enum's own namespace, or argument-dependent lookup will not find the function. The
// Enum parameter is unnamed because only its type matters: it picks the overload. The array's size
// is counted from the arguments, so two names give an array of two, and at least one name is
// needed.
#define WF_ENUM_NAMES(Enum, ...)                                                \
  constexpr auto wf_enum_names(Enum) {                                          \
    return std::array<std::string_view, std::size({__VA_ARGS__})>{__VA_ARGS__}; \
  }
