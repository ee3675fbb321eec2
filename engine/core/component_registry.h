// Component types register by name so that scene and template files can create them.
//   HX_REGISTER_COMPONENT(BoxData);            registers under "BoxData"
//   HX_REGISTER_COMPONENT_AS(Foo, "Bar");
// The executable and the tests link the engine and game libraries whole, so these registrations run.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace hx {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(std::string name, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

namespace detail {

// A hook named through the type whose pointer still names Component is one the type does not override.
template <class Update, class LateUpdate, class FixedUpdate>
constexpr unsigned OverriddenPasses() {
    using Plain = void (Component::*)();
    return (std::is_same_v<Update, Plain> ? 0u : kUpdatePass) |
           (std::is_same_v<LateUpdate, Plain> ? 0u : kLateUpdatePass) |
           (std::is_same_v<FixedUpdate, Plain> ? 0u : kFixedUpdatePass);
}

}  // namespace detail
}  // namespace hx

// framePasses() is defined in the type's own scope, where its hooks may be named whatever their access; a type
// derived from it that does not register itself is taken to override every hook.
#define HX_REGISTER_COMPONENT_AS(Type, Name)                                                        \
    const char* Type::TypeName() const { return Name; }                                             \
    unsigned Type::framePasses() const {                                                            \
        if (typeid(*this) != typeid(Type)) return ::hx::kEveryPass;                                 \
        return ::hx::detail::OverriddenPasses<decltype(&Type::Update), decltype(&Type::LateUpdate), \
                                              decltype(&Type::FixedUpdate)>();                      \
    }                                                                                               \
    static const bool hx_registered_##Type [[maybe_unused]] =                                       \
        ::hx::ComponentRegistry::Register(Name, [] { return std::make_unique<Type>(); })

#define HX_REGISTER_COMPONENT(Type) HX_REGISTER_COMPONENT_AS(Type, #Type)

// In the class body of a registered component.
#define HX_COMPONENT_TYPE                  \
    unsigned framePasses() const override; \
    const char* TypeName() const override
