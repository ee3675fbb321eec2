/*
 * Copies a projectile template and launches the copy through BulletData::Init. Init here looks
 * bulletRoot up once, so it must run when the scene already holds that object; without it
 * projectiles are still made, but with no common parent.
 */
#include "combat/bullet_controller.h"

#include "core/game_utils.h"
#include "combat/bullet_data.h"
#include "combat/ceshi.h"
#include "combat/role_data.h"
#include "engine/core/engine.h"
#include "engine/core/saturating.h"
#include "engine/core/scene.h"

void BulletController::Init() {
    hx::Engine* engine = hx::Engine::current();
    bulletRoot = engine ? engine->scene().Find("bulletRoot") : nullptr;
}

BulletData* BulletController::CreateBullet(RoleData* src, const glm::vec3& direction, BulletData* bulletData) {
    if (!src || direction == glm::vec3(0.0f) || !bulletData) return nullptr;
    hx::Scene* scene = src->scene();
    hx::GameObject* go = scene->Instantiate(*bulletData->gameObject());
    if (bulletRoot)
        GameUtils::SetParent(go, bulletRoot.get(), true);
    else
        go->SetActive(true);
    // Numbers the projectiles for their names; at its limit the counter stays put instead of
    // overflowing.
    ceshi::aaaaaa = hx::SaturatingAdd(ceshi::aaaaaa, 1);
    go->SetName(std::to_string(ceshi::aaaaaa));
    BulletData* bullet = go->GetComponent<BulletData>();
    bullet->Init("arrowBullet", src, direction);
    return bullet;
}
