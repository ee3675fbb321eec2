/*
 * Drives a fighter from an update callback that is registered only while the component is enabled;
 * waitDie overrides both roles. The hero publishes itself in ceshi::rolde, which enemies read to
 * chase and hurt it, while the hero takes its own target from the driver's list through
 * NearestEnemy. SetWuqi fills the muzzle effect and projectile template that Attack needs before
 * it can fire. Mounting the gun disables this component, which ends the hero's own updates.
 */
#include "combat/role_data.h"

#include <algorithm>
#include <random>

#include "core/game_utils.h"
#include "combat/box_data.h"
#include "combat/bullet_controller.h"
#include "combat/bullet_data.h"
#include "combat/ceshi.h"
#include "combat/gatling_gun.h"
#include "combat/item_data.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"

HX_REGISTER_COMPONENT(RoleData);

namespace {

// The last field is subtracted from the speed to get the agent's acceleration: 10 - 4 = 6 for
// fast, 14 - 4 = 10 for fastest, and 4 for slow.
struct EnemyKind {
    int hp;
    float speed;
    float accelerationLessThanSpeed;
};

// Kinds 0, 4 and above 7 keep the template's values.
const EnemyKind* KindOf(int direnType) {
    static const EnemyKind slow{150, 4, 0}, fast{100, 10, 4}, fastest{50, 14, 4};
    switch (direnType) {
        case 1:
        case 2: return &slow;
        case 3:
        case 5: return &fast;
        case 6:
        case 7: return &fastest;
        default: return nullptr;
    }
}

struct WeaponStats {
    float attackCd;
    int attack;
    int clipList;  // 1, 2 or 3: the scene driver's AnimationClip1 … 3
};

// Ids outside 0 to 3 give null, and SetWuqi then keeps the previous cooldown, attack and clips.
const WeaponStats* WeaponOf(int id) {
    static const WeaponStats table[] = {{0.1f, 50, 1}, {0.3f, 100, 1}, {0.1f, 50, 2}, {0.1f, 50, 3}};
    return id >= 0 && id < 4 ? &table[id] : nullptr;
}

constexpr int kFanWeapon = 1;
constexpr int kGunWeapon = 3;
const glm::vec3 kSeatOffset(0, 0, -1.7f);

}  // namespace

void RoleData::Fields(hx::FieldVisitor& v) {
    v.Visit("key", key);
    v.Visit("roleType", type);  // a scene file's "type" names the component itself
    v.Visit("attackCd", attackCd);
    v.Visit("attackEffect", attackEffect);
    v.Visit("hp", hp);
    v.Visit("attack", attack);
    v.Visit("waitDie", waitDie);
    v.Visit("enemyList", enemyList);
    v.Visit("wuqiId", wuqiId);
    v.Visit("isCanMove", isCanMove);
    v.Visit("shengjiTexiao", shengjiTexiao);
    v.Visit("diaoluoWuqiId", diaoluoWuqiId);
    v.Visit("diaoluoYifuId", diaoluoYifuId);
    v.Visit("direnType", direnType);
    v.Visit("yifuList1", yifuList1);
    v.Visit("yifuList2", yifuList2);
    v.Visit("wuqiList", wuqiList);
}

void RoleData::Awake() { Init("", 0, 0, 0); }

// The three numbers are ignored: hit points come from the kind table or stay as the template set
// them.
void RoleData::Init(const std::string& _key, int, int, int) {
    key = _key;
    cc = GetComponent<hx::CharacterController>();
    capsuleCollider = nullptr;
    // A CharacterController is itself a capsule collider, so it is skipped; otherwise
    // SetBodyCollider could switch off the hero's controller instead of the body.
    for (hx::CapsuleCollider* c : gameObject()->GetComponents<hx::CapsuleCollider>())
        if (!dynamic_cast<hx::CharacterController*>(c)) {
            capsuleCollider = c;
            break;
        }
    nac = GetComponent<hx::AnimationPlayer>();
    nma = GetComponent<hx::NavMeshAgent>();
    rigidbody = GetComponent<hx::Rigidbody>();
    if (type == 1) ceshi::rolde = this;
    if (const EnemyKind* kind = KindOf(direnType)) {
        hp = kind->hp;
        if (nma) {
            nma->SetSpeed(kind->speed);
            // The speed is read back from the agent, so SetSpeed has to come first.
            nma->SetAcceleration(nma->speed - kind->accelerationLessThanSpeed);
        }
    }
}

void RoleData::OnEnable() { Tick::AddUpdate(hx::Action<>(this, &RoleData::OnUpdate)); }
void RoleData::OnDisable() { Tick::RemoveUpdate(hx::Action<>(this, &RoleData::OnUpdate)); }

void RoleData::PlayClip(int index, bool restart) {
    if (nac) nac->Play(index, restart);
}

void RoleData::SetBodyCollider(bool on) {
    if (capsuleCollider) capsuleCollider->SetEnabled(on);
}

void RoleData::HoldAgent() {
    if (!nma || !nma->enabled()) return;
    nma->SetDestination(transform()->position());
    nma->SetIsStopped(true);
}

void RoleData::OnUpdate() {
    // A dying fighter neither targets nor strikes, and its agent is held again on each update,
    // which overrides a destination set in the meantime.
    if (waitDie) {
        HoldAgent();
        return;
    }
    if (type == 1)
        HeroUpdate();
    else if (type == 0)
        EnemyUpdate();
}

void RoleData::HeroUpdate() {
    if (isMove) {
        if (cc) cc->SimpleMove(dir * kHeroSpeed);
        PlayClip(1);
        transform()->SetLocalEulerAngles({0, GameUtils::GetAngle(glm::vec2(dir.x, dir.z)), 0});
    } else {
        PlayClip(0);
    }
    enemyList.clear();
    // The list ends up with exactly one entry, the nearest enemy or null. That entry keeps size()
    // - 1 at 0 instead of wrapping round, so the pick below takes index 0, and a target that is no
    // longer the nearest is replaced at once.
    enemyList.emplace_back(ceshi::NearestEnemy(transform()->position()));
    const bool listed = target && std::find(enemyList.begin(), enemyList.end(), target) != enemyList.end();
    if (!listed) {
        std::uniform_int_distribution<size_t> pick(0, enemyList.size() - 1);
        target = enemyList[pick(GameUtils::Random())];
    }
    if (!target) {
        if (qiangkouTexiao) qiangkouTexiao->Stop();
        return;
    }
    // This comes after the movement turn and overrides it, so a moving hero faces its target, and
    // Attack can fire along the actor's forward.
    transform()->LookAt(target->transform()->position());
    Attack(target.get());
}

void RoleData::EnemyUpdate() {
    const float now = hx::Time::time();
    // After a strike this early return leaves the agent stopped for attackCd seconds; the chase
    // resumes at the end of the method.
    if (now - attackTime < attackCd) return;
    RoleData* hero = ceshi::rolde.get();
    if (!hero) return;
    const glm::vec3 heroPos = hero->transform()->position();
    const float distance = glm::distance(heroPos, transform()->position());
    if (distance >= kChaseDistance) {
        PlayClip(0);
        return;
    }
    if (nma) nma->SetDestination(heroPos);
    // At a distance of exactly 3 the enemy still chases; at 2.9 it strikes, once the cooldown has
    // fully passed.
    if (distance < kStrikeDistance && now - attackTime > attackCd) {
        PlayClip(2, true);
        attackTime = now;
        // Hit points may go below zero: 50 - 100 leaves -50.
        hero->hp = hx::SaturatingSub(hero->hp, kStrikeDamage);
        if (nma) {
            nma->SetDestination(transform()->position());
            nma->SetIsStopped(true);
        }
        return;
    }
    if (nma) nma->SetIsStopped(false);
    PlayClip(1);
}

// The argument is unused, since shots follow the actor's heading. The cooldown starts even when
// nothing can be fired, and a weapon without a muzzle effect fires no projectile.
void RoleData::Attack(RoleData*) {
    const float now = hx::Time::time();
    if (!(now - attackTime > attackCd)) return;
    attackTime = now;
    if (!qiangkouTexiao) return;
    qiangkouTexiao->Play();
    if (!bulletGo) return;
    const glm::vec3 forward = transform()->forward();
    BulletController& bullets = *BulletController::instance();
    if (wuqiId == kFanWeapon) {
        // The offsets turn with the actor (its right and forward), so the fan opens at every heading.
        const glm::vec3 offset = transform()->right() + forward;
        // Nine shots: i = -4 gives 0.6 forward and 0.4 to the left, i = 0 straight ahead, and i =
        // 4 gives 1.4 forward and 0.4 to the right, so the left side spreads wider than the right.
        for (int i = -4; i <= 4; ++i)
            bullets.CreateBullet(this, glm::normalize(forward + offset * (0.1f * static_cast<float>(i))),
                                 bulletGo.get());
    } else {
        bullets.CreateBullet(this, glm::normalize(forward), bulletGo.get());
    }
}

// Only stores the request; HeroUpdate applies it on its next run.
void RoleData::move(bool _isMove, glm::vec3 _dir) {
    if (!isCanMove) return;
    isMove = _isMove;
    dir = _dir;
}

// The model and the stats are looked up separately. With no model for the id, the old muzzle and
// projectile stay while the stats of a valid id still apply.
void RoleData::SetWuqi(int value) {
    wuqiId = value;
    if (!ShowOnlyModel(wuqiList, value)) {
        hx::Log::Error("RoleData: no weapon model " + std::to_string(value));
    } else {
        hx::Transform* model = wuqiList[value]->transform();
        hx::Transform* flare = GameUtils::FindChildByName(model, "MuzzleFlare");
        qiangkouTexiao = flare ? flare->gameObject()->GetComponent<hx::ParticleSystem>() : nullptr;
        if (qiangkouTexiao) qiangkouTexiao->Stop();
        hx::Transform* muzzle = GameUtils::FindChildByName(model, "qiangkou");
        BulletStartTra = muzzle ? muzzle->gameObject() : nullptr;
        hx::Transform* bullet = GameUtils::FindChildByName(model, "Bullet");
        bulletGo = bullet ? bullet->gameObject()->GetComponent<BulletData>() : nullptr;
    }
    const WeaponStats* stats = WeaponOf(value);
    if (!stats) return;
    attackCd = stats->attackCd;
    attack = stats->attack;
    ceshi* driver = ceshi::ceshiClass.get();
    if (nac && driver) {
        const std::vector<std::string>* lists[] = {&driver->AnimationClip1, &driver->AnimationClip2,
                                                   &driver->AnimationClip3};
        // clipList counts from 1, hence the - 1.
        nac->SetClips(*lists[stats->clipList - 1]);
    }
}

void RoleData::SetYifu() {
    for (const auto& part : yifuList1)
        if (part) part->SetActive(false);
    for (const auto& part : yifuList2)
        if (part) part->SetActive(true);
}

void RoleData::RestartShengji() {
    if (!shengjiTexiao) return;
    // Switching off first makes the effect go through a fresh enable even if it is still active
    // from an earlier pickup.
    shengjiTexiao->SetActive(false);
    shengjiTexiao->SetActive(true);
}

void RoleData::OnTriggerEnter(hx::Collider* other) {
    if (type != 1 || !other) return;
    hx::GameObject* go = other->gameObject();
    if (ItemData* item = go->GetComponent<ItemData>()) {
        SetWuqi(item->wuqiId);
        scene()->Destroy(go);
        // Taking a weapon also sets off every active spawn volume in the scene, with the
        // controller standing in as the collider that entered.
        ceshi::ReleaseAllVolumes(cc.get());
        RestartShengji();
    }
    if (go->name() == "yifu") {
        SetYifu();
        scene()->Destroy(go);
        RestartShengji();
    }
    if (GatlingGun* gun = go->GetComponent<GatlingGun>()) MountGun(gun);
}

// Order matters here: SetWuqi shows a hand-held model and sets the muzzle, so hiding the models
// and pointing BulletStartTra at the gun must follow it.
void RoleData::MountGun(GatlingGun* gun) {
    SetWuqi(kGunWeapon);
    if (gun->cube) {
        transform()->SetParent(gun->cube->transform(), false);
        transform()->SetLocalPosition(kSeatOffset);
        // glm takes w first, so this is the identity: the hero faces the way the cube does, 1.7
        // units behind its origin.
        transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // The halt has to precede isCanMove = false, because move ignores calls after that.
    move(false, glm::vec3(0.0f));
    isCanMove = false;
    PlayClip(0);
    SetEnabled(false);
    for (const auto& model : wuqiList)
        if (model) model->SetActive(false);
    BulletStartTra = gun->qiangkou;
    ceshi::ReleaseAllVolumes(cc.get());
    gun->isAttack = true;
    if (gun->quan) gun->quan->SetActive(false);
    if (CameraRig* rig = CameraManager::instance()->cameraController.get()) rig->SetEnabled(false);
}
