// RoleData: a fighter of the combat arena. type 1 is the hero (moved by the stick, turns to the nearest
// released enemy and fires its weapon), type 0 an enemy (chases the hero with its navigation agent and
// strikes at close range). Trigger contacts give the hero weapons, clothing and the mounted gun.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation_player.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"

class BulletData;

class RoleData final : public hx::ComponentOf<RoleData>, public hx::TriggerListener {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    static constexpr float kHeroSpeed = 10.0f;
    static constexpr float kChaseDistance = 150.0f;
    static constexpr float kStrikeDistance = 3.0f;
    static constexpr int kStrikeDamage = 100;

    std::string key;
    hx::Ref<hx::CharacterController> cc;
    hx::Ref<hx::CapsuleCollider> capsuleCollider;
    hx::Ref<hx::AnimationPlayer> nac;
    hx::Ref<hx::NavMeshAgent> nma;
    int type = 0;
    hx::Ref<RoleData> target;
    bool isMove = false;
    glm::vec3 dir{0.0f};
    float attackTime = 0;
    float attackCd = 0.1f;
    hx::Ref<hx::GameObject> attackEffect;
    int hp = 0;
    int attack = 0;
    bool waitDie = false;
    hx::Ref<hx::ParticleSystem> qiangkouTexiao;
    hx::Ref<hx::GameObject> BulletStartTra;
    std::vector<hx::Ref<RoleData>> enemyList;
    hx::Ref<BulletData> bulletGo;
    int wuqiId = 0;
    bool isCanMove = true;
    hx::Ref<hx::GameObject> shengjiTexiao;
    int diaoluoWuqiId = 0;
    int diaoluoYifuId = 0;
    hx::Ref<hx::Rigidbody> rigidbody;
    int direnType = 0;
    std::vector<hx::Ref<hx::GameObject>> yifuList1;
    std::vector<hx::Ref<hx::GameObject>> yifuList2;
    std::vector<hx::Ref<hx::GameObject>> wuqiList;

    void Init(const std::string& _key, int _hp, int _attack, int _duilie);
    void Attack(RoleData* target);
    void move(bool _isMove, glm::vec3 _dir);
    void SetWuqi(int value);
    void SetYifu();
    void OnTriggerEnter(hx::Collider* other) override;

    // Plays clip `index` of the animation player, if there is one.
    void PlayClip(int index, bool restart = false);
    // Switches the body collider, if there is one.
    void SetBodyCollider(bool on);
    // Sends the navigation agent nowhere: its destination becomes the actor's own position and it stops.
    void HoldAgent();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdate();
    void HeroUpdate();
    void EnemyUpdate();
    void MountGun(class GatlingGun* gun);
    void RestartShengji();
};
