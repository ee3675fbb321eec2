/*
 * Builds the arena's part of the dump in one walk over the scene, sorting objects by component or
 * name into a hero, a gun and four lists. The tests do not exclude each other, so one object can
 * appear under several keys. The projectile counter and the released flag come from ceshi's shared
 * state, the pause flag and the debug lines from the current engine, not from the scene passed in.
 */
#include "app/automation_arena.h"

#include "app/automation_dump.h"
#include "combat/box_data.h"
#include "combat/ceshi.h"
#include "combat/gatling_gun.h"
#include "combat/item_data.h"
#include "combat/role_data.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/debug_lines.h"

std::optional<nlohmann::ordered_json> ArenaDumpJson(const hx::Scene& scene) {
    // A set ceshiClass is what counts as being in the arena; otherwise the caller gets no value
    // and leaves the key out.
    if (!ceshi::ceshiClass) return std::nullopt;
    using Json = nlohmann::ordered_json;
    auto position = [](const hx::GameObject& go) { return AutomationDump::Vector(go.transform()->position()); };
    // Null is written to the dump when no hero is found, and the is_null test below uses it to
    // keep the first match.
    Json hero = nullptr;
    Json enemies = Json::array(), volumes = Json::array(), pickups = Json::array(), clothing = Json::array();
    Json gun = nullptr;
    scene.ForEachObject([&](hx::GameObject& go) {
        if (go.IsDestroyRequested()) return;
        // Roles are taken whether active or not, so an inactive enemy is still listed; volumes,
        // pickups and clothing must be active in the hierarchy.
        if (const RoleData* role = go.GetComponent<RoleData>()) {
            if (role->type == 1 && hero.is_null())
                hero = {{"position", position(go)},
                        {"hp", role->hp},
                        {"wuqiId", role->wuqiId},
                        {"isCanMove", role->isCanMove}};
            else if (role->type == 0)
                enemies.push_back({{"path", go.Path()},
                                   {"position", position(go)},
                                   {"hp", role->hp},
                                   {"waitDie", role->waitDie},
                                   {"direnType", role->direnType},
                                   {"released", ceshi::IsListed(role)}});
        }
        if (go.GetComponent<BoxData>() && go.activeInHierarchy())
            volumes.push_back(
                {{"path", go.Path()}, {"position", position(go)}, {"isAdd", go.GetComponent<BoxData>()->isAdd}});
        if (const ItemData* item = go.GetComponent<ItemData>(); item && go.activeInHierarchy())
            pickups.push_back({{"path", go.Path()}, {"position", position(go)}, {"wuqiId", item->wuqiId}});
        if (go.name() == "yifu" && go.activeInHierarchy())
            clothing.push_back({{"path", go.Path()}, {"position", position(go)}});
        if (const GatlingGun* g = go.GetComponent<GatlingGun>(); g && gun.is_null())
            gun = {{"position", position(go)}, {"isAttack", g->isAttack}};
    });
    const hx::DebugLines* lines = hx::Engine::current() ? hx::Engine::current()->Service<hx::DebugLines>() : nullptr;
    return Json{{"hero", hero},
                {"enemies", enemies},
                {"volumes", volumes},
                {"pickups", pickups},
                {"clothing", clothing},
                {"gun", gun},
                {"projectiles", ceshi::aaaaaa},
                {"paused", hx::Engine::current() && hx::Engine::current()->paused()},
                {"debugLines", lines ? lines->lastFrame().size() : 0}};
}
