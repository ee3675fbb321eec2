/*
 * Awake publishes this driver in the static ceshiClass, and Start arms the hero and subscribes to
 * the joystick, so the hero's own Awake must have filled rolde by then or no weapon is set.
 * Joystick events pass through InputDragDirection to RoleData::move. The enemy list is only
 * searched, trimmed and cleared here, never filled.
 */
#include "combat/ceshi.h"

#include <algorithm>

#include "combat/box_data.h"
#include "combat/bullet_controller.h"
#include "combat/item_data.h"
#include "combat/role_data.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "framework/event_center.h"
#include "puzzle/camera_manager.h"

HX_REGISTER_COMPONENT(ceshi);

void ceshi::Fields(hx::FieldVisitor& v) {
    v.Visit("g1", g1);
    v.Visit("g2", g2);
    v.Visit("target", target);
    v.Visit("AnimationClip1", AnimationClip1);
    v.Visit("AnimationClip2", AnimationClip2);
    v.Visit("AnimationClip3", AnimationClip3);
    v.Visit("wuqiGo", wuqiGo);
    v.Visit("yifuGo", yifuGo);
    v.Visit("diaoxueDixia", diaoxueDixia);
    v.Visit("ceshiRig", ceshiRig);
    v.Visit("suirou", suirou);
    v.Visit("targetsInView", targetsInView);
}

void ceshi::Awake() {
    ceshiClass = this;
    suirouList.clear();
    if (suirou)
        for (hx::Transform* child : suirou->transform()->children()) suirouList.emplace_back(child->gameObject());
}

void ceshi::Start() {
    BulletController::instance()->Init();
    EventCenter::AddListener(EGameEvent::InputJoystickDirection,
                             Callback<int, glm::vec2>(this, &ceshi::InputDragDirection));
    if (rolde) rolde->SetWuqi(0);
}

void ceshi::OnDestroy() {
    // The callback built here has to name the same object and method as the one in Start, or the
    // subscription would outlive the driver.
    if (EventCenter::ListenerCount(EGameEvent::InputJoystickDirection) > 0)
        EventCenter::RemoveListener(EGameEvent::InputJoystickDirection,
                                    Callback<int, glm::vec2>(this, &ceshi::InputDragDirection));
}

// Stick x and y become world x and z, so a stick at (3, 4) gives (0.6, 0, 0.8). A centred stick
// stays zero, because normalising it would divide by zero. State 1 moves the hero, 2 halts it, and
// other states are ignored.
void ceshi::InputDragDirection(int zhuangtai, glm::vec2 stick) {
    glm::vec3 direction(stick.x, 0, stick.y);
    if (glm::length(direction) > 0) direction = glm::normalize(direction);
    if (!rolde) return;
    if (zhuangtai == 1)
        rolde->move(true, direction);
    else if (zhuangtai == 2)
        rolde->move(false, direction);
}

RoleData* ceshi::NearestEnemy(const glm::vec3& from) {
    RoleData* best = nullptr;
    float bestDistance = kTargetRange;
    for (const auto& enemy : jiangshiList) {
        if (!enemy || !InTargetView(enemy->transform()->position())) continue;
        const float d = glm::distance(enemy->transform()->position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy.get();
        }
    }
    return best;
}

bool ceshi::InTargetView(const glm::vec3& at) {
    // With no driver or no camera everything counts as in view, so aiming still works.
    if (!ceshiClass || !ceshiClass->targetsInView) return true;
    const hx::Camera* camera = CameraManager::instance()->MainCamera();
    if (!camera) return true;
    const glm::vec3 v = camera->WorldToViewportPoint(at);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

bool ceshi::IsListed(const RoleData* role) {
    return role && std::find(jiangshiList.begin(), jiangshiList.end(), role) != jiangshiList.end();
}

// Erasing keeps the order that NearestEnemy's tie rule depends on, but it invalidates iterators:
// do not call this while looping over jiangshiList.
void ceshi::Unlist(const RoleData* role) {
    auto it = std::find(jiangshiList.begin(), jiangshiList.end(), role);
    if (it != jiangshiList.end()) jiangshiList.erase(it);
}

void ceshi::ReleaseAllVolumes(hx::Collider* hero) {
    hx::Scene* scene = hero ? hero->scene() : nullptr;
    if (!scene) return;
    // Volumes are collected first so that their callbacks run after the scene walk has ended.
    std::vector<hx::Ref<BoxData>> volumes;
    scene->ForEachObject([&](hx::GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (BoxData* box : go.GetComponents<BoxData>()) volumes.emplace_back(box);
    });
    for (const auto& volume : volumes)
        if (volume) volume->OnTriggerEnter(hero);
}

void ceshi::ResetShared() {
    jiangshiList.clear();
    rolde = nullptr;
    ceshiClass = nullptr;
    aaaaaa = 0;
}
