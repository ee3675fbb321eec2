// Component types register by name so that scene and template files can create them.
//   HX_REGISTER_COMPONENT(BoxData);            registers under "BoxData"
//   HX_REGISTER_COMPONENT_AS(Foo, "Bar");
// The executable and the tests link the engine and game libraries whole, so these registrations run.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

}  // namespace hx

#define HX_REGISTER_COMPONENT_AS(Type, Name)                  \
    const char* Type::TypeName() const { return Name; }       \
    static const bool hx_registered_##Type [[maybe_unused]] = \
        ::hx::ComponentRegistry::Register(Name, [] { return std::make_unique<Type>(); })

#define HX_REGISTER_COMPONENT(Type) HX_REGISTER_COMPONENT_AS(Type, #Type)

// In the class body of a registered component.
#define HX_COMPONENT_TYPE const char* TypeName() const override
