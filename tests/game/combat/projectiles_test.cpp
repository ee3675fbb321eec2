/*
 * Follows projectiles from launch through flight and contact to what a kill leaves behind: decals,
 * gore, drops, knock-back and the removal of the body. Shoot launches from the hero, and flags are
 * set on the weapon's template before that or on the single projectile after it. Listed puts an
 * enemy on the driver's list, which area damage works from. Some tests let the shot fly frame by
 * frame; others place it and call OnTriggerEnter or baozaShanghai directly, so that exact numbers
 * can be checked.
 */
#include "combat_fixture.h"

#include <limits>

namespace {

class Projectiles_ : public CombatTest {
protected:
    Projectiles_() { hero->SetEnabled(false); }  // it neither turns nor fires by itself
    BulletData* Shoot(glm::vec3 dir = {0, 0, 1}, int weapon = 0) {
        return BulletController::instance()->CreateBullet(hero, dir, Template(weapon));
    }
    RoleData* Listed(glm::vec3 at, int direnType = 1) {
        RoleData* e = Enemy(at, direnType);
        Release(e);
        return e;
    }
    // Gore pieces land among the characters and have no type of their own to search for, so they
    // are what remains after the hero and the enemies are taken away: 7 children with 2 enemies
    // leave 7 - 1 - 2 = 4 pieces. A container without the hero would make the unsigned result
    // wrong.
    size_t Gore() { return Under(characters).size() - 1 - enemiesInCharacters(); }
    size_t enemiesInCharacters() {
        size_t n = 0;
        for (hx::GameObject* go : Under(characters))
            if (go->GetComponent<RoleData>() && go != hero->gameObject()) ++n;
        return n;
    }
};

TEST_F(Projectiles_, AHitTakesTheAttackAndStopsTheProjectile) {
    RoleData* e = Listed({0, 0, 10});
    // Held by hx::Ref because the projectile is destroyed during the test, and the last check asks
    // whether it is gone.
    const hx::Ref<BulletData> shot = Shoot();
    EXPECT_EQ(shot->key, "arrowBullet");
    EXPECT_EQ(shot->src.get(), hero);
    EXPECT_EQ(shot->transform()->position(), glm::vec3(0, 1, 1));  // the muzzle
    EXPECT_FALSE(shot->baoza->activeSelf());
    // At one unit a frame the 9 units to the enemy take fewer than 12 frames.
    Frames(12);
    // One hit takes 50 from the 150.
    EXPECT_EQ(e->hp, 100);
    ASSERT_TRUE(shot);
    // A spent projectile stays in the scene for about a second with its trail off and its burst
    // showing; move and isAttack tell it from one in flight.
    EXPECT_FALSE(shot->move);
    EXPECT_TRUE(shot->isAttack);
    EXPECT_TRUE(shot->baoza->activeSelf());
    EXPECT_FALSE(shot->tuowei1->gameObject()->activeSelf());
    const float stoppedZ = shot->transform()->position().z;
    Frames(10);
    EXPECT_FLOAT_EQ(shot->transform()->position().z, stoppedZ);
    Seconds(1);
    EXPECT_FALSE(shot);
}

TEST_F(Projectiles_, TheThirdHitKillsAndTheBodySinksThenGoes) {
    RoleData* e = Listed({0, 0, 10});
    const hx::Ref<hx::GameObject> body = e->gameObject();
    // Two hits bring 150 down to 50. The pause lets each shot land before the next is fired.
    for (int i = 0; i < 2; ++i) {
        Shoot();
        Seconds(0.3f);
    }
    ASSERT_EQ(e->hp, 50);
    Shoot();
    int frames = 0;
    // Steps up to the very frame of the kill, since the times below are counted from there.
    while (e->hp > 0 && frames < 60) {
        Frame();
        ++frames;
    }
    ASSERT_LE(e->hp, 0);
    EXPECT_EQ(e->nac->current(), 4);
    EXPECT_FALSE(e->capsuleCollider->enabled());
    EXPECT_TRUE(e->waitDie);
    EXPECT_FALSE(ceshi::IsListed(e));
    const float y = e->transform()->localPosition().y;
    // The checks fall at 2.95 s (still in place), 3.95 s (sinking), 4.85 s (still existing) and
    // 5.05 s (gone) after the kill.
    Seconds(2.95f);
    EXPECT_FLOAT_EQ(e->transform()->localPosition().y, y);  // still lying there
    Seconds(1.0f);
    EXPECT_LT(e->transform()->localPosition().y, y - 0.1f);  // sinking
    Seconds(0.9f);
    ASSERT_TRUE(body);
    Seconds(0.2f);
    EXPECT_FALSE(body);  // 5 s after the kill
}

// An id of 0 stands for no drop, so the table covers nothing, weapon only, clothing only and both.
struct DropCase {
    int weapon, clothing;
    size_t pickups, clothes;
};

class Drops : public Projectiles_, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, AKilledEnemyDropsItsLootTwoUnitsAlongX) {
    const DropCase& c = GetParam();
    // This enemy is not put on the driver's list: a direct hit works through contact and does not
    // need it.
    RoleData* e = Enemy({3, 0, 10}, 6);  // 50 hp: one hit
    e->diaoluoWuqiId = c.weapon;
    e->diaoluoYifuId = c.clothing;
    // The vector from the muzzle at (0, 1, 1) to the enemy's feet at (3, 0, 10).
    Shoot(glm::normalize(glm::vec3(3, -1, 9)));
    Frames(15);
    ASSERT_LE(e->hp, 0);
    std::vector<hx::GameObject*> pickups, clothes;
    for (hx::GameObject* go : Under(effects)) {
        if (go->GetComponent<ItemData>()) pickups.push_back(go);
        if (go->name() == "yifu") clothes.push_back(go);
    }
    ASSERT_EQ(pickups.size(), c.pickups);
    ASSERT_EQ(clothes.size(), c.clothes);
    const glm::vec3 at = e->transform()->position();
    for (hx::GameObject* go : pickups) {
        EXPECT_EQ(go->transform()->position(), glm::vec3(at.x + 2, 0, at.z));
        const auto* item = go->GetComponent<ItemData>();
        EXPECT_EQ(item->wuqiId, c.weapon);
        for (int id = 0; id < 4; ++id) EXPECT_EQ(item->wuqiList[id]->activeSelf(), id == c.weapon);
    }
    for (hx::GameObject* go : clothes) EXPECT_EQ(go->transform()->position(), glm::vec3(at.x + 2, 0, at.z));
}

INSTANTIATE_TEST_SUITE_P(Table, Drops,
                         ::testing::Values(DropCase{0, 0, 0, 0}, DropCase{2, 0, 1, 0}, DropCase{0, 1, 0, 1},
                                           DropCase{1, 1, 1, 1}));

// Parking makes the projectile inactive under the hide root without destroying it, so the
// reference stays valid. Half a second is 30 frames; two more allow for the frame in which the
// timer runs out.
TEST_F(Projectiles_, AFlameJetIsParkedHalfASecondAfterLaunch) {
    SetFlags(0, {.flame = true});
    const hx::Ref<BulletData> shot = Shoot({1, 0, 0});
    Seconds(0.5f);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    Frames(2);
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(shot->transform()->parent(), GameInstance::instance()->HideRootContainer()->transform());
    const glm::vec3 parkedAt = shot->transform()->position();
    Frames(5);
    EXPECT_EQ(shot->transform()->position(), parkedAt);
}

// A jet that hits something follows the course of any stopped projectile. If the half-second
// parking still applied, the object would survive inactive and the last check would fail.
TEST_F(Projectiles_, AStoppedFlameJetIsDestroyedNotParked) {
    SetFlags(0, {.flame = true});
    Listed({0, 0, 4});
    const hx::Ref<BulletData> shot = Shoot();
    Frames(5);
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->move);
    Seconds(1.05f);
    EXPECT_FALSE(shot);
}

TEST_F(Projectiles_, AnExplosionKillsNeighboursInTheSameImpact) {
    SetFlags(0, {.explosion = true});
    RoleData* a = Listed({0, 0, 10}, 6);
    // Stands 1.4 units from the enemy that is hit, inside the blast, and its 50 hp are just what
    // one blast takes. The third enemy, 6 units to the side, is out of reach.
    RoleData* b = Listed({1, 0, 11}, 6);
    RoleData* far = Listed({6, 0, 10}, 6);
    Shoot();
    Frames(12);
    EXPECT_LE(a->hp, 0);
    EXPECT_LE(b->hp, 0);
    EXPECT_EQ(far->hp, 50);
    EXPECT_EQ(b->nac->current(), 4);
    EXPECT_FALSE(b->capsuleCollider->enabled());
    // Only the distant enemy is left on the list.
    EXPECT_EQ(ceshi::jiangshiList.size(), 1u);
    // Area kills spill nothing: the one blood decal is the direct hit's.
    EXPECT_EQ(Under(effects, "Blood(Clone)").size(), 1u);
}

struct AreaCase {
    const char* name;
    glm::vec3 enemy;
    int type;
    bool damaged;
};

class AreaDamage : public Projectiles_, public ::testing::WithParamInterface<AreaCase> {};

// Calls the blast directly with the shot at x = z = 0. Only x and z count: the enemy 10 units up
// at x = 4.9 is hit, and so is the one at (3.5, 3.5), which is 4.95 away. Exactly 5 is already
// outside, and a character whose type is not 0 is spared even at 1 unit.
TEST_P(AreaDamage, ReachesFiveUnitsAcrossTheGroundWhateverTheHeight) {
    const AreaCase& c = GetParam();
    RoleData* e = Listed(c.enemy);
    e->type = c.type;
    BulletData* shot = Shoot();
    // Set on this projectile alone, so the weapon's template stays as it was.
    shot->isExplosion = true;
    shot->move = false;
    shot->transform()->SetPosition({0, 1, 0});
    shot->baozaShanghai();
    EXPECT_EQ(e->hp, c.damaged ? 100 : 150) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, AreaDamage,
                         ::testing::Values(AreaCase{"near", {3, 0, 0}, 0, true},
                                           AreaCase{"far_above", {4.9f, 10, 0}, 0, true},
                                           AreaCase{"diagonal_inside", {3.5f, 0, 3.5f}, 0, true},
                                           AreaCase{"at_five", {5, 0, 0}, 0, false},
                                           AreaCase{"not_an_enemy", {1, 0, 0}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles_, AreaDamageSkipsDestroyedAndCountsEachOnce) {
    RoleData* a = Listed({1, 0, 0});
    RoleData* gone = Listed({2, 0, 0});
    ceshi::jiangshiList.emplace_back(a);  // listed twice: examined twice
    // Destroyed at once and not at the end of the frame, so the blast runs when the enemy no
    // longer exists.
    engine.scene().DestroyImmediate(gone->gameObject());
    BulletData* shot = Shoot();
    shot->isExplosion = true;
    shot->transform()->SetPosition({0, 1, 0});
    shot->baozaShanghai();
    // Each of the two entries costs 50: 150 - 50 - 50 = 50.
    EXPECT_EQ(a->hp, 50);
}

// The shot starts one unit in front of the hero that fired it. After five frames it must still be
// flying and unspent, with the hero's hp untouched.
TEST_F(Projectiles_, APassingProjectileLeavesTheHeroAlone) {
    const hx::Ref<BulletData> shot = Shoot();
    Frames(5);
    EXPECT_EQ(hero->hp, 1000);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->move);
    EXPECT_FALSE(shot->isAttack);
}

// Contacts are made by hand, so the wall's position is irrelevant and each blast is centred on the
// shot at z = 10. The first enemy goes 150, 100 by the hit, 50 by the blast, and 0 by the second
// blast at the wall. The other one takes only the two blasts and ends at 50.
TEST_F(Projectiles_, AfterItsHitAnExplosiveIgnoresEnemiesButASceneWallBlastsAgain) {
    SetFlags(0, {.explosion = true});
    RoleData* a = Listed({0, 0, 10});
    RoleData* b = Listed({2, 0, 10});
    hx::GameObject* wall = Obj("Wall", nullptr, {0, 0, 30});
    wall->SetTag("scene");
    auto* wallBox = wall->AddComponent<hx::BoxCollider>();
    BulletData* shot = Shoot();
    shot->transform()->SetPosition({0, 1, 10});
    shot->OnTriggerEnter(a->capsuleCollider.get());
    EXPECT_EQ(a->hp, 50);   // hit, then the blast
    EXPECT_EQ(b->hp, 100);  // the blast
    shot->OnTriggerEnter(b->capsuleCollider.get());
    EXPECT_EQ(b->hp, 100);  // ignored
    shot->OnTriggerEnter(wallBox);
    EXPECT_EQ(a->hp, 0);
    EXPECT_EQ(b->hp, 50);
    EXPECT_FALSE(ceshi::IsListed(a));
}

TEST_F(Projectiles_, APenetratingProjectileHurtsEveryEnemyItPasses) {
    SetFlags(0, {.penetrate = true});
    RoleData* a = Listed({0, 0, 8});
    RoleData* b = Listed({0, 0, 14});
    const hx::Ref<BulletData> shot = Shoot();
    // Twenty frames carry the shot past both enemies, the farther of which stands at z = 14.
    Frames(20);
    EXPECT_EQ(a->hp, 100);
    EXPECT_EQ(b->hp, 100);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->move);
    // The projectile flies on, so its own burst stays off and each enemy hit gets a separate copy
    // in the effects container. The copies are gone about two seconds later.
    EXPECT_FALSE(shot->baoza->activeSelf());
    EXPECT_EQ(Under(effects, "baoza(Clone)").size(), 2u);
    Seconds(2.1f);
    EXPECT_TRUE(Under(effects, "baoza(Clone)").empty());
}

TEST_F(Projectiles_, AKnockBackKillLogsOnceAndSpillsOnePieceLater) {
    SetFlags(0, {.knockBack = true});
    RoleData* e = Listed({0, 0, 10}, 6);
    Shoot();
    int frames = 0;
    while (e->hp > 0 && frames < 30) {
        Frame();
        ++frames;
    }
    ASSERT_LE(e->hp, 0);
    // Taken in the frame of the kill, so that the whole push is measured.
    const glm::vec3 hitAt = e->transform()->position();
    EXPECT_EQ(log.Lines(hx::LogLevel::Error), std::vector<std::string>{"击退"});
    EXPECT_EQ(Gore(), 0u);
    // An ordinary kill spills its pieces at once; here a single piece comes between 0.25 and 0.35
    // s after the kill.
    Seconds(0.25f);
    EXPECT_EQ(Gore(), 0u);
    Seconds(0.1f);
    EXPECT_EQ(Gore(), 1u);
    EXPECT_EQ(Under(effects, "Blood(Clone)").size(), 1u);
    const float pushed = glm::distance(e->transform()->position(), hitAt);
    // The push covers 10 to 14 units, with 0.01 of tolerance at either end, and is complete by
    // this time.
    EXPECT_GE(pushed, 9.99f);
    EXPECT_LE(pushed, 14.01f);
}

TEST_F(Projectiles_, NineProjectilesReachingOneEnemyInOneStepKillItOnce) {
    SetFlags(1, {.knockBack = true});
    RoleData* e = Listed({0, 0, 10}, 6);
    e->diaoluoWuqiId = 2;
    // The directions differ by so little that after 9 units the outermost shots are only about
    // 0.07 off centre, so all nine touch the enemy in the same step.
    for (int i = -4; i <= 4; ++i) Shoot(glm::normalize(glm::vec3(0.002f * i, 0, 1)), 1);
    Seconds(1);
    ASSERT_LE(e->hp, 0);
    // If each of the nine counted, hp would end at 50 - 450 = -400. The enemy is dead after the
    // first, and the others must add no damage, log line, decal, piece or drop.
    EXPECT_EQ(e->hp, 0) << "one hit of 50 on 50 hp";
    EXPECT_EQ(log.Lines(hx::LogLevel::Error), std::vector<std::string>{"击退"});
    EXPECT_EQ(Under(effects, "Blood(Clone)").size(), 1u);
    EXPECT_EQ(Gore(), 1u);
    size_t drops = 0;
    for (hx::GameObject* go : Under(effects)) drops += go->GetComponent<ItemData>() != nullptr;
    EXPECT_EQ(drops, 1u);
}

// Copies placed under a parent scaled by 0.58 would shrink with it: a decal of 2.4 would show at
// about 1.39. The test demands that the world scale equals the template's, for decal, gore and
// pickup alike.
TEST_F(Projectiles_, DecalsGoreAndDropsKeepTheirSizeUnderTheScaledSceneRoot) {
    hx::GameObject* root = Obj("ScenesRoot");
    root->transform()->SetLocalScale(glm::vec3(0.58f));
    // Reparented before the enemy is made, so its local z of 10 lies at 5.8 in the world.
    effects->transform()->SetParent(root->transform(), false);
    characters->transform()->SetParent(root->transform(), false);
    driver->diaoxueDixia->transform()->SetLocalScale({2.4f, 2.4f, 1});
    driver->suirouList[0]->transform()->SetLocalScale(glm::vec3(0.3f));
    driver->suirouList[1]->transform()->SetLocalScale(glm::vec3(0.3f));
    RoleData* e = Listed({0, 0, 10}, 6);
    e->diaoluoWuqiId = 1;
    Shoot();
    Frames(12);
    ASSERT_LE(e->hp, 0);
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-4f; };
    ASSERT_EQ(Under(effects, "Blood(Clone)").size(), 1u);
    EXPECT_TRUE(near(Under(effects, "Blood(Clone)")[0]->transform()->lossyScale(), {2.4f, 2.4f, 1}));
    // Guards the loop below, which would pass without checking anything if no piece had been
    // spilled.
    ASSERT_GE(Gore(), 3u);
    for (hx::GameObject* go : Under(characters)) {
        if (go->GetComponent<RoleData>()) continue;
        EXPECT_TRUE(near(go->transform()->lossyScale(), glm::vec3(0.3f)));
    }
    ASSERT_EQ(Under(effects, "Pickup(Clone)").size(), 1u);
    EXPECT_TRUE(near(Under(effects, "Pickup(Clone)")[0]->transform()->lossyScale(), glm::vec3(1)));
}

struct KnockBackCase {
    const char* name;
    friend void PrintTo(const KnockBackCase& c, std::ostream* os) { *os << c.name; }
    glm::vec3 shotFrom;  // where the killing projectile is when it hits
    float wallZ;         // a wall tagged "scene" across the way (0: none)
};

class KnockBack : public Projectiles_, public ::testing::WithParamInterface<KnockBackCase> {};

TEST_P(KnockBack, PushesAlongTheGroundAndStopsAtWalls) {
    const KnockBackCase& c = GetParam();
    SetFlags(0, {.knockBack = true});
    if (c.wallZ != 0) {
        // Half a unit is added because the wall is 1 deep, so its near face lies exactly at wallZ.
        hx::GameObject* wall = Obj("Wall", nullptr, {0, 2, c.wallZ + 0.5f});
        wall->SetTag("scene");
        auto* box = wall->AddComponent<hx::BoxCollider>();
        box->size = {20, 4, 1};
        box->Refresh();
    }
    RoleData* e = Listed({0, 0, 10}, 6);
    const glm::vec3 start = e->transform()->position();
    BulletData* shot = Shoot();
    // The push leads away from this position. In the cases from above and below, the line to the
    // enemy is steep, and the vertical part must not lift the body or drive it into the ground.
    shot->transform()->SetPosition(c.shotFrom);
    shot->OnTriggerEnter(e->capsuleCollider.get());
    ASSERT_LE(e->hp, 0);
    float lowest = start.y;
    // Forty frames are enough for the push to finish and end long before the body begins to sink
    // at about 3 s, so sinking cannot lower the minimum.
    for (int i = 0; i < 40; ++i) {
        Frame();
        lowest = std::min(lowest, e->transform()->position().y);
    }
    const glm::vec3 end = e->transform()->position();
    EXPECT_FLOAT_EQ(lowest, start.y) << c.name << ": never below where it stood";
    EXPECT_NEAR(end.x, start.x, 1e-4f) << c.name;
    if (c.wallZ != 0) {
        // From z = 10 a free push would end between 20 and 24, beyond either wall. The front of
        // the capsule, not its centre, has to stop at the face, and no more than 0.2 short of it.
        EXPECT_LE(end.z + e->capsuleCollider->radius, c.wallZ + 1e-3f) << c.name << ": stopped by the wall";
        EXPECT_GE(end.z + e->capsuleCollider->radius, c.wallZ - 0.2f) << c.name << ": at the wall";
    } else {
        EXPECT_GE(end.z - start.z, 9.99f) << c.name;
        EXPECT_LE(end.z - start.z, 14.01f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KnockBack,
                         ::testing::Values(KnockBackCase{"level", {0, 1, 9}, 0},
                                           KnockBackCase{"fromAbove", {0, 6, 8}, 0},
                                           KnockBackCase{"fromBelow", {0, -3, 8}, 0},
                                           KnockBackCase{"intoAWall", {0, 1, 9}, 13},
                                           KnockBackCase{"fromAboveIntoAWall", {0, 5, 8}, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flight at 30, 60 and 240 frames a second: the same speed and flame reach, and nothing skipped.
class FrameRates : public Projectiles_, public ::testing::WithParamInterface<int> {
protected:
    // Seconds() counts 60 frames to the second, so tests at other rates must use RunFor. The base
    // constructors have already run their first frame at the default step.
    FrameRates() { engine.clock().SetExactFrameStep(1.0 / GetParam()); }
    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.9 s is 27 frames at 30 a second and 216 at
        // 240.
        for (int i = 0; i < static_cast<int>(seconds * GetParam() + 0.5f); ++i) Frame();
    }
};

TEST_P(FrameRates, ProjectilesFlySixtyUnitsASecondAndFlamesReachThirty) {
    const hx::Ref<BulletData> shot = Shoot({1, 0, 0});
    // Set between the two launches: the first projectile stays ordinary, and the second, from the
    // same template, becomes a flame.
    SetFlags(0, {.flame = true});
    const hx::Ref<BulletData> flame = Shoot({-1, 0, 0});
    const glm::vec3 muzzle = shot->transform()->position();
    RunFor(0.5f);
    EXPECT_NEAR(shot->transform()->position().x - muzzle.x, 30, 1e-3f);
    RunFor(0.5f);
    EXPECT_NEAR(shot->transform()->position().x - muzzle.x, 60, 1e-3f);
    ASSERT_TRUE(flame);
    EXPECT_FALSE(flame->gameObject()->activeSelf()) << "parked";
    // Half a second at 60 units a second, the same at all three rates; a parking time that
    // depended on whole frames would shift this.
    EXPECT_NEAR(muzzle.x - flame->transform()->position().x, 30, 1e-3f);
}

TEST_P(FrameRates, NothingIsSkippedOnTheWay) {
    hx::GameObject* wall = Obj("Wall", nullptr, {0, 1, 40});
    wall->SetTag("scene");
    auto* box = wall->AddComponent<hx::BoxCollider>();
    // At 30 frames a second a projectile moves 2 units a frame, twenty times the thickness of this
    // wall, so testing only the end positions could miss it.
    box->size = {4, 4, 0.1f};
    box->Refresh();
    RoleData* small = Listed({6, 0, 30}, 6);
    small->capsuleCollider->radius = 0.2f;
    small->capsuleCollider->Refresh();
    const hx::Ref<BulletData> atWall = Shoot({0, 0, 1});
    // Aims from the muzzle at (0, 1, 1) to the enemy at the same height, which gives the direction
    // (6, 0, 29).
    const hx::Ref<BulletData> atEnemy =
        Shoot(glm::normalize(small->transform()->position() + glm::vec3(0, 1, 0) - glm::vec3(0, 1, 1)));
    // The wall is reached after about 0.65 s, so at 0.9 s the stopped projectile has not yet been
    // removed.
    RunFor(0.9f);
    ASSERT_TRUE(atWall);
    EXPECT_FALSE(atWall->move);
    EXPECT_LT(atWall->transform()->position().z, 40) << "stopped in front of the wall";
    EXPECT_GT(atWall->transform()->position().z, 37);
    EXPECT_EQ(small->hp, 0);
    ASSERT_TRUE(atEnemy);
    EXPECT_FALSE(atEnemy->move);
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, FrameRates, ::testing::Values(30, 60, 240));

class GoreCounts : public Projectiles_, public ::testing::WithParamInterface<unsigned> {};

TEST_P(GoreCounts, AnOrdinaryKillSpillsThreeToFivePiecesAndOneBloodDecal) {
    // Replaces the fixed seed of the fixture, so that each parameter gives a different draw for
    // the number of pieces.
    GameUtils::Random().seed(GetParam());
    RoleData* e = Listed({0, 0, 10}, 6);
    Shoot();
    Frames(12);
    ASSERT_LE(e->hp, 0);
    EXPECT_GE(Gore(), 3u);
    EXPECT_LE(Gore(), 5u);
    ASSERT_EQ(Under(effects, "Blood(Clone)").size(), 1u);
    hx::GameObject* blood = Under(effects, "Blood(Clone)")[0];
    // The decal lies flat: at height 0 and turned by 90 degrees about x.
    EXPECT_FLOAT_EQ(blood->transform()->localPosition().y, 0);
    EXPECT_NEAR(blood->transform()->localEulerAngles().x, 90, 1e-3f);
    // The line logged by a knock-back kill must not appear for an ordinary one.
    EXPECT_TRUE(log.Lines(hx::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoreCounts, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST_F(Projectiles_, GoreFallsThenFliesIntoTheHerosChestAndVanishes) {
    // Without a floor the pieces would have nothing to land on.
    Floor();
    RoleData* e = Listed({0, 0, 10}, 6);
    Shoot();
    Frames(12);
    ASSERT_LE(e->hp, 0);
    std::vector<hx::Ref<hx::GameObject>> pieces;
    for (hx::GameObject* go : Under(characters))
        if (!go->GetComponent<RoleData>()) pieces.emplace_back(go);
    ASSERT_FALSE(pieces.empty());
    // The pieces start about 2 units up; the tolerance covers the few frames they have already
    // been falling.
    for (const auto& p : pieces) EXPECT_NEAR(p->transform()->position().y, 2, 0.2f);
    Seconds(1.5f);
    for (const auto& p : pieces) EXPECT_LT(p->transform()->position().y, 0.5f);  // landed
    Seconds(0.9f);                                                               // mid-flight
    // The enemy died about 10 units from the hero, so a distance under 9 to the chest at height
    // 1.5 shows that the pieces are on their way.
    for (const auto& p : pieces) EXPECT_LT(glm::distance(p->transform()->position(), glm::vec3(0, 1.5f, 0)), 9.0f);
    Seconds(0.5f);
    for (const auto& p : pieces) EXPECT_FALSE(p);
}

TEST_F(Projectiles_, NothingDanglesWhenTargetsOrTheWholeSceneGo) {
    SetFlags(0, {.knockBack = true});
    RoleData* a = Listed({0, 0, 10}, 6);
    Listed({0, 0, 20}, 6);
    for (int i = 0; i < 5; ++i) Shoot(glm::normalize(glm::vec3(0.02f * i, 0, 1)));
    Frames(10);  // a dies: knock-back, sinking, gore scheduled
    // Removes the first enemy while its push, its sinking and its gore are still pending, so their
    // callbacks run without a target.
    engine.scene().DestroyImmediate(a->gameObject());
    Frames(5);
    engine.scene().DestroyNonSurvivors();  // the scene unloads with callbacks and tweens pending
    // Longer than the 5 s until a body is removed, so the delayed steps of the kill come due in
    // the emptied scene.
    Seconds(6);
    EXPECT_EQ(ceshi::NearestEnemy({0, 0, 0}), nullptr);
}

// Hit points and attacks come from scene files, where any int may stand: a hit past the limit stops there
// instead of overflowing (and wrapping a dead enemy back to life).
TEST_F(Projectiles_, HitPointsAtTheLimitsSaturate) {
    constexpr int lowest = std::numeric_limits<int>::min();
    hero->attack = std::numeric_limits<int>::max();
    RoleData* hit = Listed({0, 0, 10}, 0);
    // Subtracting the largest int from a value 10 above the lowest would overflow, so the result
    // must stop at the lowest.
    hit->hp = lowest + 10;
    Shoot();
    Frames(12);
    EXPECT_EQ(hit->hp, lowest);

    // Three units from the blast and within its reach, while the first enemy at z = 10 is outside.
    RoleData* area = Listed({3, 0, 0}, 0);
    area->hp = lowest + 1;
    BulletData* shot = Shoot();
    shot->isExplosion = true;
    shot->move = false;
    shot->transform()->SetPosition({0, 1, 0});
    shot->baozaShanghai();
    EXPECT_EQ(area->hp, lowest);

    // The negated largest int is one above the lowest, so any strike of more than 1 would
    // overflow.
    hero->hp = -std::numeric_limits<int>::max();
    // The fixture disabled the hero; it takes part again for the enemy's strike.
    hero->SetEnabled(true);
    RoleData* striker = Listed({0, 0, 2}, 1);
    // Moved back in time so that the strike falls within the two frames run below.
    striker->attackTime = -10;
    Frames(2);
    EXPECT_EQ(hero->hp, lowest);
}

}  // namespace
