// GatlingGun: the mounted gun. The hero walking into its sphere mans it; from then on it aims at the nearest
// released enemy every attackCd seconds and fires the hero's projectile once the aim has turned, while its
// barrel spins.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

class GatlingGun final : public hx::ComponentOf<GatlingGun> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    static constexpr float kAimTime = 0.1f;

    hx::Ref<hx::Transform> go_target;
    hx::Ref<hx::Transform> go_baseRotation;
    hx::Ref<hx::Transform> go_GunBody;
    hx::Ref<hx::Transform> go_barrel;
    float barrelRotationSpeed = 0;
    float currentRotationSpeed = 0;
    float firingRange = 3.0f;
    hx::Ref<hx::ParticleSystem> muzzelFlash;
    bool canFire = false;
    hx::Ref<hx::GameObject> cube;
    hx::Ref<hx::GameObject> quan;
    hx::Ref<hx::GameObject> qiangkou;
    bool isAttack = false;
    float attackTime = 0;
    float attackCd = 0.5f;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdate();
    void Fire();
};
