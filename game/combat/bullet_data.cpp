/*
 * Flies projectiles and settles the damage, deaths and drops that follow. Init launches one and
 * registers Flight, which turns elapsed time into distance for Advance to move and sweep. Swept
 * hits and trigger events meet in Meet, which sends scenery to ImpactTail and enemies to HitEnemy.
 * Dying bodies go through StartDying and, after a delay, DestroyRole. The steps share three
 * members: move says whether it flies, isAttack whether it is spent, and met_ which colliders it
 * has already met.
 */
#include "combat/bullet_data.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/bezier_utils.h"
#include "core/game_instance.h"
#include "core/game_utils.h"
#include "combat/ceshi.h"
#include "combat/item_data.h"
#include "combat/role_data.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/tick.h"
#include "resources/scene_object_pool.h"

HX_REGISTER_COMPONENT(BulletData);

namespace {

constexpr float kBaozaLinger = 2.0f;
constexpr float kDropOffsetX = 2.0f;
constexpr float kGoreHeight = 2.0f;
constexpr float kGoreScatter = 0.3f;
const glm::vec3 kChest(0, 1.5f, 0);

// Both ends can come up, so a caller that picks from a list passes its size minus one.
int RandomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(GameUtils::Random()); }

float RandomReal(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(GameUtils::Random());
}

// Destroys `go` after `seconds` of real time, if it still exists then.
void DestroyLater(hx::GameObject* go, float seconds) {
    const hx::Ref<hx::GameObject> ref = go;
    Tick::AddCallback(hx::Action<>::Lambda(
                          [ref] {
                              if (ref) ref->scene()->Destroy(ref.get());
                          },
                          go),
                      seconds, 1, true);
}

// A copy of `original` placed under `container`, shown, at the size the arena gives the original: the
// containers sit under the scaled scene root, which would otherwise shrink every effect.
hx::GameObject* Spawn(const hx::GameObject& original, hx::GameObject* container) {
    hx::GameObject* go = original.scene()->Instantiate(original);
    GameUtils::SetParent(go, container, true);
    if (container) {
        // Dividing by the container's world scale cancels it: an original of scale 1 under a
        // container of 0.5 gets local scale 2 and appears as 1. A container with a zero axis
        // cannot be divided by, and the copy keeps its scale.
        const glm::vec3 under = container->transform()->lossyScale();
        if (under.x != 0 && under.y != 0 && under.z != 0)
            go->transform()->SetLocalScale(original.transform()->lossyScale() / under);
    }
    return go;
}

}  // namespace

void BulletData::Fields(hx::FieldVisitor& v) {
    v.Visit("key", key);
    v.Visit("isSingle", isSingle);
    v.Visit("effect1", effect1);
    v.Visit("tuowei1", tuowei1);
    v.Visit("baoza", baoza);
    v.Visit("isPenetrate", isPenetrate);
    v.Visit("isExplosion", isExplosion);
    v.Visit("isPenhuoqiang", isPenhuoqiang);
    v.Visit("isJitui", isJitui);
    v.Visit("speed", speed);
}

// The flight is a per-frame action only while the projectile flies: a stopped one lingers a second while its blast
// plays, and a crowd stops them by the dozen a frame.
void BulletData::OnEnable() {
    // Covers a projectile launched while inactive: Init then only sets move, and the flight begins
    // here.
    if (move) Tick::AddUpdate(hx::Action<>(this, &BulletData::Flight));
}
void BulletData::OnDisable() { Tick::RemoveUpdate(hx::Action<>(this, &BulletData::Flight)); }

// Read at the moment of the hit, so a change of the shooter's attack during the flight counts;
// without a shooter the damage is 0.
int BulletData::damage() const { return src ? src->attack : 0; }

void BulletData::Init(const std::string& _key, RoleData* _src, const glm::vec3& _direction) {
    tween.Kill();
    key = _key;
    src = _src;
    direction = _direction;
    if (_src) {
        const hx::GameObject* start = _src->BulletStartTra.get();
        transform()->SetPosition(start ? start->transform()->position() : _src->transform()->position());
    }
    transform()->LookAt(transform()->position() + direction);
    if (tuowei1) tuowei1->Clear();
    // Clock, distance and contacts start afresh, so that nothing of an earlier launch carries
    // over.
    time = hx::Time::time();
    flownFor_ = 0;
    // Treats the current physics step as swept, so the way flown gathers in unswept_ until the
    // next one.
    sweptAt_ = hx::Time::fixedTime();
    unswept_ = 0;
    met_.clear();
    move = true;
    if (isActiveAndEnabled()) Tick::AddUpdate(hx::Action<>(this, &BulletData::Flight));
    if (auto* box = GetComponent<hx::BoxCollider>()) box->SetEnabled(true);
    if (baoza) baoza->SetActive(false);
    isAttack = false;
}

void BulletData::Flight() {
    if (!move) return;
    // Where it is follows from the time since launch, so neither its speed nor a flame's reach depends on
    // the frame rate.
    const float age = hx::Time::time() - time;
    // Capping the age makes a flame fly speed × kFlameLife in all, even if a long frame oversteps
    // its end.
    const float until = isPenhuoqiang ? std::min(age, kFlameLife) : age;
    // Only the part not yet flown is added: at age 0.50 with 0.48 already flown, it moves by 0.02
    // × speed.
    if (until > flownFor_) Advance(speed * (until - flownFor_));
    flownFor_ = std::max(flownFor_, until);
    // move is tested again because Advance may have stopped the projectile, and ImpactTail has
    // then already scheduled its destruction.
    if (move && isPenhuoqiang && age > kFlameLife) SceneObjectPoolMangger::instance()->Recycle(key, gameObject());
}

void BulletData::Advance(float distance) {
    const glm::vec3 to = transform()->position() + direction * distance;
    unswept_ += distance;
    // Swept: whatever solid lies on the way is met where it is touched, however far it flew. The way is swept
    // once a physics step, as the triggers are tested: a frame drawn between two steps only moves it, and the
    // next step's sweep covers the way flown meanwhile.
    const float step = hx::Time::fixedTime();
    const hx::PhysicsWorld* physics = hx::PhysicsWorld::current();
    if (physics && step != sweptAt_) {
        sweptAt_ = step;
        // Three frames of 0.3 units with a new physics step on the third give one sweep of 0.9,
        // which starts 0.9 behind the new position.
        const float length = unswept_;
        unswept_ = 0;
        const glm::vec3 from = to - direction * length;
        const hx::BoxCollider* box = GetComponent<hx::BoxCollider>();
        const glm::vec3 scale = transform()->lossyScale();
        // Half the smaller of the box's scaled width and height: 0.6 by 0.4 gives 0.2. Without a
        // box it is 0.1.
        const float radius = box ? 0.5f * std::min(box->size.x * scale.x, box->size.y * scale.y) : 0.1f;
        for (const hx::RaycastHit& hit : physics->SphereCastAll(from, radius, direction, length)) {
            // Moved to the contact before Meet, since effects, area damage and knock-back are all
            // measured from the projectile's position. The loop relies on hits coming nearest
            // first, or a far one could stop it before a near one was met.
            transform()->SetPosition(from + direction * hit.distance);
            Meet(hit.collider);
            if (!move) return;  // stopped there
        }
    }
    // A projectile that pierced what it met goes on from the last contact to the end of its way.
    transform()->SetPosition(to);
}

void BulletData::OnTriggerEnter(hx::Collider* other) { Meet(other); }

void BulletData::OnTriggerExit(hx::Collider* other) {
    // Once left, a collider is forgotten and can be met again.
    met_.erase(std::remove(met_.begin(), met_.end(), other), met_.end());
}

void BulletData::Meet(hx::Collider* other) {
    // The sweep and the trigger event can both report one contact; met_ lets it count once.
    if (!other || std::find(met_.begin(), met_.end(), other) != met_.end()) return;
    met_.emplace_back(other);
    // Scenery stops every projectile, a piercing one too, and takes no damage itself; an explosive
    // one still hurts the enemies around it through ImpactTail.
    if (other->gameObject()->CompareTag("scene")) {
        ImpactTail();
        return;
    }
    // A spent projectile may still receive trigger events, which must not hurt anyone else.
    if (isAttack) return;
    RoleData* rd = other->gameObject()->GetComponent<RoleData>();
    if (!rd || rd->type != 0) return;
    HitEnemy(rd);
}

void BulletData::HitEnemy(RoleData* rd) {
    rd->hp = hx::SaturatingSub(rd->hp, damage());
    // Kill comes before ImpactTail: it takes the enemy off the shared list, so the blast does not
    // kill the same one again.
    if (rd->hp <= 0) Kill(rd);
    if (isPenetrate) {
        // The projectile flies on, so a copy of the effect is left at the point of impact instead
        // of showing its own, which would travel with it.
        if (baoza) {
            hx::GameObject* copy = Spawn(*baoza, GameInstance::instance()->EffectContainer());
            copy->transform()->SetPosition(transform()->position());
            DestroyLater(copy, kBaozaLinger);
        }
        return;
    }
    if (baoza) baoza->SetActive(true);
    ImpactTail();
}

// Takes a body out of the fight but leaves it in the scene until kSinkDelay has passed. Removing
// it from ceshi::jiangshiList is left to the callers, and both do so.
void StartDying(RoleData* rd) {
    rd->PlayClip(4);
    rd->SetBodyCollider(false);
    rd->HoldAgent();
    rd->waitDie = true;
    const hx::Ref<RoleData> ref = rd;
    Tick::AddCallback(hx::Action<>::Lambda([ref] { BulletData::DestroyRole(ref.get()); }, rd), BulletData::kSinkDelay,
                      1, true);
}

void BulletData::Kill(RoleData* rd) {
    StartDying(rd);
    if (isJitui) {
        // Ends whatever tween still moves the body, so that it does not mix with the knock-back.
        hx::Tweens::Kill(rd->transform());
        // Decal and gore wait for the slide to end, so that they appear where the body comes to
        // rest. The body may be gone by then, hence the reference.
        const hx::Ref<RoleData> ref = rd;
        hx::Tweens::BlendableLocalMoveBy(rd->transform(), KnockBack(rd, static_cast<float>(RandomInt(10, 14))),
                                         kKnockBackTime)
            .OnComplete([ref] {
                if (!ref) return;
                BloodDecal(ref.get());
                suirou(ref.get());
            });
        hx::Log::Error("击退");
    } else {
        BloodDecal(rd);
        for (int spilled = 0; spilled < RandomInt(3, 5); ++spilled) suirou(rd);
    }
    ceshi::Unlist(rd);
    ceshi* driver = ceshi::ceshiClass.get();
    // Only the drops remain, and their templates come from the driver.
    if (!driver) return;
    const glm::vec3 at = rd->transform()->position();
    // Drops lie on height 0, two units along x from the body: a death at (5, 1, 3) puts them at
    // (7, 0, 3).
    const glm::vec3 dropAt(at.x + kDropOffsetX, 0, at.z);
    hx::GameObject* effects = GameInstance::instance()->EffectContainer();
    // An id of 0 means that the enemy drops nothing of this kind.
    if (rd->diaoluoWuqiId != 0 && driver->wuqiGo) {
        hx::GameObject* drop = Spawn(*driver->wuqiGo->gameObject(), effects);
        drop->transform()->SetPosition(dropAt);
        drop->GetComponent<ItemData>()->SetWuqiId(rd->diaoluoWuqiId);
    }
    if (rd->diaoluoYifuId != 0 && driver->yifuGo) {
        hx::GameObject* drop = Spawn(*driver->yifuGo, effects);
        drop->SetName("yifu");
        drop->transform()->SetPosition(dropAt);
    }
}

// Works in world space and returns an offset in the parent's space, because the tween it feeds
// moves the local position.
glm::vec3 BulletData::KnockBack(RoleData* rd, float reach) const {
    hx::Transform* body = rd->transform();
    glm::vec3 away = body->position() - transform()->position();
    away.y = 0;  // along the ground: a shot from above must not drive the body into the floor
    // A body straight above or below the projectile gives no sideways direction, so the flight's
    // own is used; if that is vertical as well, there is no push.
    if (glm::length(away) < 1e-4f) away = glm::vec3(direction.x, 0, direction.z);
    if (glm::length(away) < 1e-4f) return glm::vec3(0.0f);
    const glm::vec3 push = glm::normalize(away);
    // The body stops at the arena's walls and cover, short of them by a skin.
    constexpr float kSkin = 0.05f;
    const hx::CapsuleCollider* capsule = rd->capsuleCollider.get();
    const glm::vec3 scale = body->lossyScale();
    // The wider horizontal scale counts, so a stretched body does not sink into a wall: radius 0.5
    // at scale (1, 1, 2) gives 1.0.
    const float radius = capsule ? capsule->radius * std::max(scale.x, scale.z) : 0.5f;
    const glm::vec3 centre = body->TransformPoint(capsule ? capsule->center : glm::vec3(0.0f));
    if (const hx::PhysicsWorld* physics = hx::PhysicsWorld::current()) {
        const auto walls = [](const hx::Collider& c) { return c.gameObject()->CompareTag("scene"); };
        for (const hx::RaycastHit& hit : physics->SphereCastAll(centre, radius, push, reach, walls)) {
            // 0.7 is about the cosine of 45 degrees, so surfaces flatter than that do not stop the
            // slide.
            if (std::abs(hit.normal.y) > 0.7f) continue;  // the ground it slides over
            // A wall met after 3 units cuts a push of 12 to 2.95. One closer than the skin gives
            // 0, never a pull backwards.
            reach = std::max(0.0f, hit.distance - kSkin);
            break;
        }
    }
    const hx::Transform* parent = body->parent();
    const glm::vec3 to = body->position() + push * reach;
    // Converting the target, not the push, takes the parent's scale into account: under a parent
    // of scale 0.5, four world units become eight local ones.
    return (parent ? parent->InverseTransformPoint(to) : to) - body->localPosition();
}

void BulletData::ImpactTail() {
    if (tuowei1) tuowei1->gameObject()->SetActive(false);
    // Ends the loop in Advance and the work in Flight; the object itself stays for kStopLinger
    // seconds so that its effect can be seen.
    move = false;
    Tick::RemoveUpdate(hx::Action<>(this, &BulletData::Flight));
    // A stopped projectile meets nothing more while its blast plays out: out of the physics world, it is no
    // trigger that every body of a crowd around it is tested against each step.
    if (auto* box = GetComponent<hx::BoxCollider>()) box->SetEnabled(false);
    DestroyLater(gameObject(), kStopLinger);
    isAttack = true;
    baozaShanghai();
}

void BulletData::baozaShanghai() {
    if (!isExplosion) return;
    const glm::vec3 here = transform()->position();
    // A copy, because Unlist changes the shared list while the loop runs.
    const std::vector<hx::Ref<RoleData>> listed = ceshi::jiangshiList;
    for (const auto& enemy : listed) {
        // Only listed enemies are reached, so those still held by a volume are spared. One at
        // exactly kAreaRadius is outside.
        if (!enemy || GameUtils::XOZDistance(enemy->transform()->position(), here) >= kAreaRadius || enemy->type != 0)
            continue;
        enemy->hp = hx::SaturatingSub(enemy->hp, damage());
        if (enemy->hp > 0) continue;
        // A death by area damage does not go through Kill, so it brings no knock-back, decal, gore
        // or drops.
        StartDying(enemy.get());
        ceshi::Unlist(enemy.get());
    }
}

void BulletData::BloodDecal(RoleData* rd) {
    ceshi* driver = ceshi::ceshiClass.get();
    if (!driver || !driver->diaoxueDixia) return;
    hx::GameObject* decal = Spawn(*driver->diaoxueDixia, GameInstance::instance()->EffectContainer());
    decal->transform()->SetLocalEulerAngles({90, 0, 0});
    decal->transform()->SetPosition(rd->transform()->position());
    // The height is zeroed in the container's space, so the decal lies in the container's plane
    // however high the body was.
    glm::vec3 local = decal->transform()->localPosition();
    local.y = 0;
    decal->transform()->SetLocalPosition(local);
}

void BulletData::suirou(RoleData* rd) {
    ceshi* driver = ceshi::ceshiClass.get();
    if (!driver || driver->suirouList.empty()) return;
    const auto& pick = driver->suirouList[RandomInt(0, static_cast<int>(driver->suirouList.size()) - 1)];
    if (!pick) return;
    hx::GameObject* piece = Spawn(*pick, GameInstance::instance()->CharacterContainer());
    const glm::vec3 at = rd->transform()->position();
    // Starts at a fixed height with a small scatter: a body at (5, 1, 3) gives x from 5 to 5.3, y
    // 2 and z from 3 to 3.3.
    piece->transform()->SetPosition(glm::vec3(at.x, kGoreHeight, at.z) +
                                    glm::vec3(RandomReal(0, kGoreScatter), 0, RandomReal(0, kGoreScatter)));
    const hx::Ref<hx::GameObject> ref = piece;
    auto flight = [ref] {
        if (!ref) return;
        // As a trigger the piece no longer bumps into solid things on its way to the hero.
        if (auto* box = ref->GetComponent<hx::BoxCollider>()) box->SetTrigger(true);
        hx::Tweens::Float(
            0, 1, kGoreFlightTime,
            [ref](float t) {
                // The hero is looked up at each step, so the piece follows one that moves. Without
                // a hero it stays where it is and is still destroyed at the end.
                RoleData* hero = ceshi::rolde.get();
                if (!ref || !hero) return;
                const glm::vec3 end = hero->transform()->position() + kChest;
                // The curve starts from the piece's present position each time, so every step
                // closes part of the way still left.
                ref->transform()->SetPosition(
                    BezierUtils::CalculateCubicBezierPoint(t, ref->transform()->position(), end, end));
            },
            ref.get())
            .SetEase(hx::Ease::Linear)
            .OnComplete([ref] {
                if (ref) ref->scene()->Destroy(ref.get());
            });
    };
    // Two timers in a row: the first, after 0.001 s, only sets the second, which starts the flight
    // kGoreFlightDelay later.
    Tick::AddCallback(
        hx::Action<>::Lambda(
            [ref, flight] { Tick::AddCallback(hx::Action<>::Lambda(flight, ref.get()), kGoreFlightDelay, 1, true); },
            piece),
        0.001f, 1, true);
}

void BulletData::DestroyRole(RoleData* roleData) {
    // The body may have been destroyed during the delay, as a restart of the arena does.
    if (!roleData) return;
    hx::Transform* t = roleData->transform();
    const hx::Ref<hx::GameObject> go = roleData->gameObject();
    // Destroyed only after it has sunk by kSinkDepth, so that the body does not vanish in plain
    // view.
    hx::Tweens::LocalMoveY(t, t->localPosition().y - kSinkDepth, kSinkTime).OnComplete([go] {
        if (go) go->scene()->Destroy(go.get());
    });
}
