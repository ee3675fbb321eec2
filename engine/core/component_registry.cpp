/*
 * Keeps one table from type name to factory for the whole program; registration fills it and
 * components are created from it by name.
 */
#include "engine/core/component_registry.h"

#include <map>

#include "engine/core/log.h"

namespace hx {
namespace {
// Being a function-local static, the table is built on first use, so registrations that run during
// static initialisation find it ready whatever their order.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(std::string name, Factory factory) {
    auto [it, inserted] = Table().emplace(std::move(name), std::move(factory));
    // A duplicate leaves the first factory in place, and `it` points at that earlier entry.
    if (!inserted) Log::Error("component type registered twice: " + it->first);
    return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, _] : Table()) names.push_back(name);
    return names;
}

}  // namespace hx
