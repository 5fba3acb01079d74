#pragma once
// Reflection of component types: their name as scene files spell it, their
// editor-set fields, and the entry points and routines callable by name.
//
// Each component class names itself with WF_COMPONENT_TYPE, describes its
// fields, methods and routines in `describe`, and registers in its .cpp:
//
//   class Splash : public wf::Component {
//    public:
//     WF_COMPONENT_TYPE(Splash)
//     float waitTime = 1.0f;
//     ...
//    private:
//     wf::Routine LoadNewScene(int sceneName);
//   };
//   void Splash::describe(wf::TypeBuilder<Splash>& t) {
//     t.field("waitTime", &Splash::waitTime);
//     t.routine("LoadNewScene", &Splash::LoadNewScene);
//   }
//   WF_REGISTER_COMPONENT(Splash);   // in the .cpp
//
// (t.method("Name", &Type::Name) adds an entry point the same way.)
//
// The compiler checks every member pointer; a field's codec (field_codec.h)
// decides how it is written to and read from scene JSON.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/object.h"
#include "wf/core/routine.h"
#include "wf/core/value.h"

namespace wf {

struct FieldInfo {
  std::string name;
  std::string kind;  // for messages: "number", "object reference", ...
  // For fields naming assets (or lists of them): what they name, "sound",
  // "picture", ...; empty otherwise.
  std::string_view asset_kind;
  std::function<nlohmann::json(const Component&)> write;
  std::function<std::string(Component&, const nlohmann::json&, FieldReader&)> read;
  std::function<void(const Component& from, Component& to)> copy;
  std::function<void(Component&, const RemapTable&)> remap;
};

struct MethodInfo {
  std::string name;
  ValueKind argument = ValueKind::none;
  std::function<void(Component&, const Value&)> call;
};

struct RoutineInfo {
  std::string name;
  ValueKind argument = ValueKind::none;
  std::function<Routine(Component&, const Value&)> start;
};

enum HandlerSlot : std::uint32_t {
  kPhysicsSlot = 0,
  kUpdateSlot = 1,
  kAfterUpdateSlot = 2,
  kGuiSlot = 3
};

struct ComponentType {
  std::string name;
  std::type_index id = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  std::uint32_t handler_mask = 0;  // bit per HandlerSlot the type overrides
  std::uint32_t index = 0;         // place in the registry
  // This type, then the registered bases it inherits from, nearest first.
  std::vector<const ComponentType*> lineage;
  static constexpr std::size_t kMaxLineage = 4;

  const FieldInfo* find_field(std::string_view field) const;
  const MethodInfo* find_method(std::string_view method) const;
  const RoutineInfo* find_routine(std::string_view routine) const;
  bool handles(HandlerSlot slot) const { return (handler_mask & (1U << slot)) != 0; }
};

class TypeRegistry {
 public:
  static TypeRegistry& global();
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index id) const;
  const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }
  ComponentType& add(std::unique_ptr<ComponentType> type);

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
};

// Converts a call's argument to what the entry point takes (an int literal
// may feed a float parameter). False when it cannot.
bool coerce_value(const Value& in, ValueKind wanted, Value& out);

template <typename A>
constexpr ValueKind value_kind_of() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>)
    return ValueKind::integer;
  else if constexpr (std::is_same_v<D, float>)
    return ValueKind::real;
  else if constexpr (std::is_same_v<D, std::string>)
    return ValueKind::text;
  else if constexpr (std::is_same_v<D, bool>)
    return ValueKind::boolean;
  else if constexpr (std::is_same_v<D, ObjectRef>)
    return ValueKind::object;
  else
    static_assert(sizeof(D) == 0, "entry points take int, float, string, bool or ObjectRef");
}

namespace detail {
template <typename... A>
struct FirstArgument {
  using type = void;
};
template <typename A>
struct FirstArgument<A> {
  using type = std::remove_cvref_t<A>;
};
}  // namespace detail

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <typename M, typename C>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    using Codec = FieldCodec<M>;
    FieldInfo info;
    info.name = std::move(name);
    info.kind = Codec::kind();
    info.asset_kind = AssetKindOf<M>::value;
    info.write = [member](const Component& c) { return Codec::write(cast(c).*member); };
    info.read = [member](Component& c, const nlohmann::json& j, FieldReader& reader) {
      return Codec::read(j, cast(c).*member, reader);
    };
    info.copy = [member](const Component& from, Component& to) {
      cast(to).*member = cast(from).*member;
    };
    info.remap = [member](Component& c, const RemapTable& table) {
      Codec::remap(cast(c).*member, table);
    };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  // Entry point with no argument or one constant argument; results are ignored.
  template <typename R, typename C, typename... A>
  TypeBuilder& method(std::string name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T> && sizeof...(A) <= 1);
    MethodInfo info;
    info.name = std::move(name);
    if constexpr (sizeof...(A) == 1) {
      info.argument = value_kind_of<typename detail::FirstArgument<A...>::type>();
      info.call = [fn](Component& c, const Value& v) {
        using D = typename detail::FirstArgument<A...>::type;
        (cast(c).*fn)(std::get<D>(v));
      };
    } else {
      info.call = [fn](Component& c, const Value&) { (cast(c).*fn)(); };
    }
    type_.methods.push_back(std::move(info));
    return *this;
  }

  template <typename C, typename... A>
  TypeBuilder& routine(std::string name, Routine (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T> && sizeof...(A) <= 1);
    RoutineInfo info;
    info.name = std::move(name);
    if constexpr (sizeof...(A) == 1) {
      info.argument = value_kind_of<typename detail::FirstArgument<A...>::type>();
      info.start = [fn](Component& c, const Value& v) {
        using D = typename detail::FirstArgument<A...>::type;
        return (cast(c).*fn)(std::get<D>(v));
      };
    } else {
      info.start = [fn](Component& c, const Value&) { return (cast(c).*fn)(); };
    }
    type_.routines.push_back(std::move(info));
    return *this;
  }

  // Takes over the fields, entry points and routines of a registered base.
  template <typename B>
  TypeBuilder& inherit();

 private:
  static T& cast(Component& c) { return static_cast<T&>(c); }
  static const T& cast(const Component& c) { return static_cast<const T&>(c); }
  ComponentType& type_;
};

namespace detail {

template <typename T>
std::uint32_t handler_mask_of() {
  std::uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>)
    mask |= 1U << kPhysicsSlot;
  if constexpr (!std::is_same_v<decltype(&T::on_update), void (Component::*)()>)
    mask |= 1U << kUpdateSlot;
  if constexpr (!std::is_same_v<decltype(&T::on_after_update), void (Component::*)()>)
    mask |= 1U << kAfterUpdateSlot;
  if constexpr (!std::is_same_v<decltype(&T::on_gui), void (Component::*)()>)
    mask |= 1U << kGuiSlot;
  return mask;
}

template <typename T>
const ComponentType& build_component_type() {
  auto type = std::make_unique<ComponentType>();
  type->name = std::string(T::kTypeName);
  type->id = typeid(T);
  if constexpr (!std::is_abstract_v<T>) {
    type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  type->handler_mask = handler_mask_of<T>();
  TypeBuilder<T> builder(*type);
  T::describe(builder);
  type->lineage.insert(type->lineage.begin(), type.get());
  return TypeRegistry::global().add(std::move(type));
}

}  // namespace detail

// The registered type of T, registering it on first use.
template <typename T>
const ComponentType& component_type() {
  static const ComponentType& type = detail::build_component_type<T>();
  return type;
}

template <typename T>
template <typename B>
TypeBuilder<T>& TypeBuilder<T>::inherit() {
  static_assert(std::is_base_of_v<B, T>);
  const ComponentType& base = component_type<B>();
  type_.fields.insert(type_.fields.end(), base.fields.begin(), base.fields.end());
  type_.methods.insert(type_.methods.end(), base.methods.begin(), base.methods.end());
  type_.routines.insert(type_.routines.end(), base.routines.begin(), base.routines.end());
  type_.lineage.insert(type_.lineage.end(), base.lineage.begin(), base.lineage.end());
  return *this;
}

template <typename T>
T& Object::add_component() {
  return static_cast<T&>(add_component(component_type<T>()));
}

}  // namespace wf

// Inside the class body: the name scene files use, and the describe hook.
#define WF_COMPONENT_TYPE(Type)                        \
  static constexpr std::string_view kTypeName = #Type; \
  static void describe(::wf::TypeBuilder<Type>& type);

// In the class's .cpp: registers the type before main runs.
#define WF_REGISTER_COMPONENT(Type)                                         \
  [[maybe_unused]] static const ::wf::ComponentType& wf_registered_##Type = \
      ::wf::component_type<Type>()
