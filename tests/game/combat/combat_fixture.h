// A small arena built in code on the headless engine: a floor closed by walls tagged "scene", the scene
// driver with its clip lists and drop, blood and gore templates, "bulletRoot", a hero with four weapon models,
// and enemies made on demand. Frame() runs one engine frame and the scheduler's passes, as the application
// root does; every shared state the combat code touches starts fresh.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/game_instance.h"
#include "core/game_utils.h"
#include "combat/box_data.h"
#include "combat/bullet_controller.h"
#include "combat/bullet_data.h"
#include "combat/ceshi.h"
#include "combat/gatling_gun.h"
#include "combat/item_data.h"
#include "combat/role_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "engine/tween/tween.h"
#include "framework/event_center.h"
#include "framework/queue_action.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "resources/scene_object_pool.h"

struct BulletFlags {
    bool penetrate = false, explosion = false, flame = false, knockBack = false;
};

class CombatTest : public ::testing::Test {
protected:
    CombatTest();
    ~CombatTest() override;

    void Frame();
    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    hx::GameObject* Obj(const std::string& name, hx::GameObject* parent = nullptr, glm::vec3 at = glm::vec3(0.0f));
    // A floor of 200 × 200 closed by walls tagged "scene", and the navigation mesh on it.
    void Floor();
    // An enemy of `direnType` at `at`; `setup` runs before it wakes (fields from the template).
    RoleData* Enemy(glm::vec3 at, int direnType = 1, const std::function<void(RoleData&)>& setup = {},
                    hx::GameObject* parent = nullptr);
    // Weapon `id`'s projectile template of the hero.
    BulletData* Template(int id);
    void SetFlags(int weapon, BulletFlags flags);
    // A mounted gun at `at`: base, barrel, seat, ring, muzzle and its flash.
    GatlingGun* MakeGun(glm::vec3 at, float firingRange, float barrelSpeed);
    // The projectiles under "bulletRoot".
    std::vector<BulletData*> Projectiles();
    std::vector<hx::GameObject*> Under(hx::GameObject* container, const std::string& name = "");
    // Lists an enemy as released, as its spawn volume would.
    void Release(RoleData* enemy) {
        ceshi::jiangshiList.emplace_back(enemy);
        enemy->waitDie = false;
    }

    hx::Engine engine;
    hx::LogCapture log;
    hx::GameObject* effects = nullptr;
    hx::GameObject* characters = nullptr;
    hx::GameObject* bulletRoot = nullptr;
    ceshi* driver = nullptr;
    RoleData* hero = nullptr;
    ItemData* pickupTemplate = nullptr;
};
