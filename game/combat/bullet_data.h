// BulletData: a projectile. It flies `speed` units a second along its direction, swept so that it meets
// every solid on its way at any frame rate; colliders tagged "scene" stop it, enemies take its source's attack
// and die with knock-back or gore, drop their loot and sink. Template flags: passing through enemies, area
// damage, flame jets parked after half a second, knock-back.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"

class RoleData;

class BulletData final : public hx::ComponentOf<BulletData>, public hx::TriggerListener {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    static constexpr float kFlameLife = 0.5f;
    static constexpr float kAreaRadius = 5.0f;
    static constexpr float kStopLinger = 1.0f;  // a stopped projectile is destroyed this much later
    static constexpr float kSinkDelay = 3.0f;   // a dead enemy sinks this much later
    static constexpr float kSinkDepth = 2.0f;   // units, over kSinkTime seconds
    static constexpr float kSinkTime = 2.0f;
    static constexpr float kKnockBackTime = 0.3f;
    static constexpr float kGoreFlightDelay = 2.0f;
    static constexpr float kGoreFlightTime = 0.75f;

    std::string key;
    bool isSingle = false;
    hx::Ref<RoleData> src;
    hx::Ref<RoleData> target;
    hx::Tween tween;
    glm::vec3 direction{0.0f};
    std::vector<hx::Ref<RoleData>> list;
    hx::Ref<hx::GameObject> effect1;
    hx::Ref<hx::ParticleSystem> tuowei1;
    hx::Ref<hx::GameObject> baoza;
    bool isPenetrate = false;
    bool move = false;
    bool isAttack = false;
    bool isExplosion = false;
    bool isPenhuoqiang = false;
    bool isJitui = false;
    float time = 0;
    float speed = 60;  // units a second: one a frame at 60 frames a second

    void Init(const std::string& _key, RoleData* _src, const glm::vec3& _direction);
    void baozaShanghai();
    static void suirou(RoleData* rd);
    static void DestroyRole(RoleData* roleData);
    static void BloodDecal(RoleData* rd);
    void OnTriggerEnter(hx::Collider* other) override;
    void OnTriggerExit(hx::Collider* other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Flight();
    void Advance(float distance);
    // One contact, from the physics step or from the flight's sweep: each collider once while it touches.
    void Meet(hx::Collider* other);
    void HitEnemy(RoleData* rd);
    void Kill(RoleData* rd);
    void ImpactTail();
    // The local move of a body knocked `reach` units away from this projectile across the ground, stopped
    // by the arena's walls and cover.
    glm::vec3 KnockBack(RoleData* rd, float reach) const;
    int damage() const;

    float flownFor_ = 0;  // seconds of flight already flown
    float sweptAt_ = 0;   // the fixed step of the last sweep
    float unswept_ = 0;   // how far it has flown since
    std::vector<hx::Ref<hx::Collider>> met_;
};

// Marks a fallen enemy as dying: clip 4, body collider off, agent held, waitDie; then it sinks later.
void StartDying(RoleData* rd);
