/*
 * Fires the hero's projectile from a mounted gun. OnUpdate idles until RoleData::MountGun sets
 * isAttack; after that it looks for the nearest listed enemy once per attackCd, turns the base
 * towards it and calls Fire when the turn ends. The projectile template and damage come from the
 * hero, so he must stay alive and armed.
 */
#include "combat/gatling_gun.h"

#include "combat/bullet_controller.h"
#include "combat/ceshi.h"
#include "combat/role_data.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "framework/tick.h"

HX_REGISTER_COMPONENT(GatlingGun);

void GatlingGun::Fields(hx::FieldVisitor& v) {
    v.Visit("go_target", go_target);
    v.Visit("go_baseRotation", go_baseRotation);
    v.Visit("go_GunBody", go_GunBody);
    v.Visit("go_barrel", go_barrel);
    v.Visit("barrelRotationSpeed", barrelRotationSpeed);
    v.Visit("firingRange", firingRange);
    v.Visit("muzzelFlash", muzzelFlash);
    v.Visit("cube", cube);
    v.Visit("quan", quan);
    v.Visit("qiangkou", qiangkou);
    v.Visit("isAttack", isAttack);
    v.Visit("attackCd", attackCd);
}

void GatlingGun::Start() {
    if (auto* sphere = GetComponent<hx::SphereCollider>()) sphere->SetRadius(firingRange);
    if (muzzelFlash) muzzelFlash->Stop();
    currentRotationSpeed = barrelRotationSpeed;
}

void GatlingGun::OnEnable() { Tick::AddUpdate(hx::Action<>(this, &GatlingGun::OnUpdate)); }
void GatlingGun::OnDisable() { Tick::RemoveUpdate(hx::Action<>(this, &GatlingGun::OnUpdate)); }

void GatlingGun::OnUpdate() {
    if (!isAttack) return;
    const float now = hx::Time::time();
    if (now - attackTime > attackCd) {
        RoleData* enemy = ceshi::NearestEnemy(transform()->position());
        // Stamped even when no enemy is found, so the next search also waits a full attackCd.
        attackTime = now;
        if (enemy) {
            if (muzzelFlash && !muzzelFlash->isPlaying()) muzzelFlash->Play();
            if (go_baseRotation) {
                // The gun may be destroyed while the base is still turning, so the callback checks
                // before firing.
                const hx::Ref<GatlingGun> self = this;
                // The aim goes to where the enemy stood when the turn began and does not follow it
                // during those 0.1 seconds.
                hx::Tweens::LookAt(go_baseRotation.get(), enemy->transform()->position(), kAimTime).OnComplete([self] {
                    if (self) self->Fire();
                });
            } else {
                Fire();
            }
        } else if (muzzelFlash) {
            muzzelFlash->Stop();
        }
    }
    // Multiplying on the right spins the barrel about its own z axis, by an angle scaled to the
    // frame time: 360 degrees a second over a 0.02 second frame gives 7.2 degrees.
    if (go_barrel)
        go_barrel->SetLocalRotation(
            go_barrel->localRotation() *
            glm::angleAxis(glm::radians(currentRotationSpeed * hx::Time::deltaTime()), glm::vec3(0, 0, 1)));
}

void GatlingGun::Fire() {
    RoleData* hero = ceshi::rolde.get();
    if (!hero) return;
    // The heading is the hero's forward; MountGun has parented him to the gun's cube and made
    // qiangkou his muzzle.
    BulletController::instance()->CreateBullet(hero, glm::normalize(hero->transform()->forward()),
                                               hero->bulletGo.get());
}
