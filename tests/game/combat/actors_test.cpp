/*
 * Drives the hero and the enemies through the combat fixture and checks the outcome in numbers:
 * kind and weapon tables, the fan of projectiles, choice of target, chasing, strikes, joystick
 * movement and walls. Cases spawn actors with Enemy, hand them over with Release and step frames
 * by hand. Hero and enemies meet through static state in ceshi, such as the enemy list that
 * targets are taken from and the counter that names projectiles. Where a shot or strike is wanted
 * at once, attackTime is set far in the past, because the cool-down is measured from it.
 */
#include "combat_fixture.h"

namespace {

using Actors = CombatTest;

// Rows with 77, 3 and 2 repeat the values set on the template, so they stand for kinds that Init
// leaves untouched.
struct KindCase {
    int direnType;
    int hp;
    float speed, acceleration;
};

class EnemyKinds : public CombatTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EnemyKinds, InitAppliesHitPointsSpeedAndAcceleration) {
    const KindCase& c = GetParam();
    // These values have to be in place before the kind is applied. Set afterwards, the 77 would
    // overwrite the 150 that kind 1 gets from the table.
    RoleData* e = Enemy({0, 0, 20}, c.direnType, [](RoleData& r) {
        r.hp = 77;  // the template's value, kept by kinds without a row
        r.GetComponent<hx::NavMeshAgent>()->speed = 3;
        r.GetComponent<hx::NavMeshAgent>()->acceleration = 2;
    });
    EXPECT_EQ(e->hp, c.hp);
    EXPECT_FLOAT_EQ(e->nma->speed, c.speed);
    EXPECT_FLOAT_EQ(e->nma->acceleration, c.acceleration);
}

// Kinds 1 and 2 share a row, as do 3 and 5, and 6 and 7. Kinds 0 and 8 probe both sides of the
// range, and 4 is a gap inside it.
INSTANTIATE_TEST_SUITE_P(Table, EnemyKinds,
                         ::testing::Values(KindCase{0, 77, 3, 2}, KindCase{1, 150, 4, 4}, KindCase{2, 150, 4, 4},
                                           KindCase{3, 100, 10, 6}, KindCase{4, 77, 3, 2}, KindCase{5, 100, 10, 6},
                                           KindCase{6, 50, 14, 10}, KindCase{7, 50, 14, 10}, KindCase{8, 77, 3, 2}));

struct WeaponCase {
    int id;
    float attackCd;
    int attack;
    const char* firstClip;
    size_t perShot;
};

class Weapons : public CombatTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(Weapons, SetWuqiAppliesTheTableAndFiresItsProjectiles) {
    const WeaponCase& c = GetParam();
    hero->SetWuqi(c.id);
    EXPECT_EQ(hero->wuqiId, c.id);
    EXPECT_FLOAT_EQ(hero->attackCd, c.attackCd);
    EXPECT_EQ(hero->attack, c.attack);
    EXPECT_EQ(hero->nac->clips.at(0), c.firstClip);
    // Exactly one of the four models may be shown, so switching has to hide the previous one as
    // well as show the new one.
    for (int id = 0; id < 4; ++id) EXPECT_EQ(hero->wuqiList[id]->activeSelf(), id == c.id);
    EXPECT_EQ(hero->bulletGo.get(), Template(c.id));
    // The muzzle point moves under the chosen model; left on the old one, shots would start from a
    // hidden weapon.
    EXPECT_EQ(hero->BulletStartTra->transform()->parent()->gameObject(), hero->wuqiList[c.id].get());
    EXPECT_FALSE(hero->qiangkouTexiao->isPlaying());

    // Ten seconds before time zero, which is longer than the longest cool-down in the table, 0.3
    // s, so the first shot is allowed at once.
    hero->attackTime = -10;
    hero->Attack(nullptr);
    EXPECT_EQ(Projectiles().size(), c.perShot);
    EXPECT_TRUE(hero->qiangkouTexiao->isPlaying());
    hero->Attack(nullptr);  // within the cool-down
    EXPECT_EQ(Projectiles().size(), c.perShot);
}

INSTANTIATE_TEST_SUITE_P(Table, Weapons,
                         ::testing::Values(WeaponCase{0, 0.1f, 50, "stand", 1}, WeaponCase{1, 0.3f, 100, "stand", 9},
                                           WeaponCase{2, 0.1f, 50, "stand_aim", 1},
                                           WeaponCase{3, 0.1f, 50, "stand_gun", 1}));

TEST_F(Actors, AnUnknownWeaponOnlySwitchesTheModel) {
    // Weapon 1 goes first because its 0.3 s and 100 differ from the 0.1 s and 50 of the other
    // rows, so values left over from it can be recognised after the unknown id.
    hero->SetWuqi(1);
    hero->SetWuqi(9);
    EXPECT_EQ(hero->wuqiId, 9);
    EXPECT_FLOAT_EQ(hero->attackCd, 0.3f);
    EXPECT_EQ(hero->attack, 100);
    for (const auto& model : hero->wuqiList) EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(log.Contains("no weapon model 9"));
}

TEST_F(Actors, TheFanOfWeaponOneSpreadsNineProjectiles) {
    hero->SetWuqi(1);
    hero->attackTime = -10;
    hero->Attack(nullptr);
    std::vector<glm::vec3> dirs;
    for (BulletData* b : Projectiles()) dirs.push_back(b->direction);
    ASSERT_EQ(dirs.size(), 9u);
    for (int i = -4; i <= 4; ++i) {
        // The index shifts x and z together, so the fan is not symmetric about the facing: i = -4
        // gives (-0.4, 0, 0.6), about 34° to one side, i = 0 gives straight ahead, and i = 4 gives
        // (0.4, 0, 1.4), about 16° to the other.
        const glm::vec3 expected = glm::normalize(glm::vec3(0.1f * i, 0, 1 + 0.1f * i));
        EXPECT_NEAR(glm::distance(dirs[i + 4], expected), 0, 1e-5f) << i;
    }
    // Named by the counter, in order.
    EXPECT_EQ(Projectiles().front()->gameObject()->name(), "1");
    EXPECT_EQ(Projectiles().back()->gameObject()->name(), "9");
    // The counter is static and shared by the projectiles, so the names 1 to 9 and this total hold
    // only if it starts the case at zero.
    EXPECT_EQ(ceshi::aaaaaa, 9);
}

class FanHeadings : public CombatTest, public ::testing::WithParamInterface<float> {};

TEST_P(FanHeadings, TheFanOpensAroundTheFacingAtEveryHeading) {
    const float heading = GetParam();
    hero->SetEnabled(false);  // faces where it is turned
    hero->SetWuqi(1);
    hero->transform()->SetLocalEulerAngles({0, heading, 0});
    hero->attackTime = -10;
    hero->Attack(nullptr);
    std::vector<BulletData*> fan = Projectiles();
    ASSERT_EQ(fan.size(), 9u);
    // Turned back by the heading, the fan is the one of a hero facing +z.
    const glm::quat back = glm::angleAxis(glm::radians(-heading), glm::vec3(0, 1, 0));
    // At heading 90 the middle shot flies along +x; turning it back by 90° about y gives +z, the
    // same as at heading 0. A fan built in world axes would pass at heading 0 and fail at the
    // others.
    for (int i = -4; i <= 4; ++i) {
        const glm::vec3 expected = glm::normalize(glm::vec3(0.1f * i, 0, 1 + 0.1f * i));
        EXPECT_NEAR(glm::distance(back * fan[i + 4]->direction, expected), 0, 1e-4f) << heading << " " << i;
    }
    // The two outer shots lie 33.69° and 15.95° from the facing, on opposite sides, which adds up
    // to 49.64°. Turning the hero must not change that sum.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(fan.front()->direction, fan.back()->direction))), 49.64f, 0.05f)
        << "the outer two stand some 50° apart";
}

INSTANTIATE_TEST_SUITE_P(EightHeadings, FanHeadings,
                         ::testing::Values(0.f, 45.f, 90.f, 135.f, 180.f, 225.f, 270.f, 315.f));

struct TargetCase {
    const char* name;
    std::vector<glm::vec3> enemies;  // listed in this order
    std::vector<int> destroyed;      // indices destroyed before the frame
    int expected;                    // index of the target, −1 for none
};

class Targeting : public CombatTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Targeting, TheHeroAimsAtTheNearestListedEnemy) {
    const TargetCase& c = GetParam();
    hero->transform()->SetPosition({0, 0, 0});
    std::vector<RoleData*> enemies;
    for (const glm::vec3& at : c.enemies) {
        RoleData* e = Enemy(at, 1);
        Release(e);
        enemies.push_back(e);
    }
    // The indices refer to the order of spawning, so the expected index stays valid after some
    // enemies are gone.
    for (int i : c.destroyed) engine.scene().DestroyImmediate(enemies[i]->gameObject());
    hero->attackTime = -10;
    Frame();
    // The list holds one entry in each case, also when there is no target, so its size does not
    // tell whether the hero is aiming at something.
    ASSERT_EQ(hero->enemyList.size(), 1u);
    if (c.expected < 0) {
        EXPECT_FALSE(hero->target);
        EXPECT_FALSE(hero->qiangkouTexiao->isPlaying());
        EXPECT_TRUE(Projectiles().empty());
    } else {
        EXPECT_EQ(hero->target.get(), enemies[c.expected]);
        EXPECT_EQ(Projectiles().size(), 1u);
    }
}

// The hero is at the origin, so distances can be read off: 30, 10 and 20 make index 1 the nearest.
// Three enemies at 10 tie and the first listed wins. At 999.9 an enemy counts, at exactly 1000 it
// does not. With the one at 5 destroyed, the one at 8 is taken.
INSTANTIATE_TEST_SUITE_P(Table, Targeting,
                         ::testing::Values(TargetCase{"nearest", {{0, 0, 30}, {0, 0, 10}, {20, 0, 0}}, {}, 1},
                                           TargetCase{
                                               "tie_takes_the_earlier", {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}}, {}, 0},
                                           TargetCase{"just_inside_range", {{0, 0, 999.9f}}, {}, 0},
                                           TargetCase{"range_is_exclusive", {{0, 0, 1000}}, {}, -1},
                                           TargetCase{"destroyed_are_skipped", {{0, 0, 5}, {0, 0, 8}}, {0}, 1},
                                           TargetCase{"nobody", {}, {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actors, TheHeroTurnsToItsTargetAndKeepsIt) {
    RoleData* a = Enemy({10, 0, 0}, 1);
    Release(a);
    Frame();
    EXPECT_NEAR(glm::distance(hero->transform()->forward(), glm::vec3(1, 0, 0)), 0, 1e-4f);
    RoleData* b = Enemy({0, 0, 5}, 1);  // nearer: the target changes with the nearest
    Release(b);
    Frame();
    EXPECT_EQ(hero->target.get(), b);
}

TEST_F(Actors, WithNoTargetTheMuzzleFlashStops) {
    RoleData* a = Enemy({0, 0, 10}, 1);
    Release(a);
    hero->attackTime = -10;
    Frames(2);
    EXPECT_TRUE(hero->qiangkouTexiao->isPlaying());
    // Empties the list without destroying the enemy: the hero loses its target because the enemy
    // is no longer listed.
    ceshi::jiangshiList.clear();
    Frame();
    EXPECT_FALSE(hero->qiangkouTexiao->isPlaying());
}

struct ChaseCase {
    float distance;
    int clip;
    bool chases;
};

class Chasing : public CombatTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(Chasing, AnEnemyChasesInsideItsRangeAndStandsOutside) {
    Floor();
    // Starting at -60 puts the farthest enemy at z = 90 rather than at 150.
    hero->transform()->SetPosition({0, 0, -60});
    RoleData* e = Enemy({0, 0, -60 + GetParam().distance}, 1, [](RoleData& r) { r.attackTime = -10; });
    Release(e);
    Frame();
    EXPECT_EQ(e->nac->current(), GetParam().clip);
    // An exact comparison works because the agent is given the hero's position itself, and the
    // hero does not move in this frame.
    EXPECT_EQ(e->nma->destination() == hero->transform()->position(), GetParam().chases);
}

// The limit is exclusive: at 150 the enemy stands with clip 0, and at 149.9 it already runs with
// clip 1.
INSTANTIATE_TEST_SUITE_P(Table, Chasing,
                         ::testing::Values(ChaseCase{150, 0, false}, ChaseCase{149.9f, 1, true},
                                           ChaseCase{10, 1, true}));

TEST_F(Actors, AnEnemyStrikesAtOnceThenOnlyAfterItsCoolDown) {
    Floor();
    hero->SetEnabled(false);  // the hero stands still and does not fire
    RoleData* e = Enemy({0, 0, 2}, 1, [](RoleData& r) {
        r.attackCd = 1;
        r.attackTime = -10;  // it has not struck for a long time
    });
    Release(e);
    std::vector<std::pair<int, int>> strikes;  // (frame, hero hp)
    int hp = hero->hp;
    // 150 frames are 2.5 s. With a cool-down just over 1 s, strikes fall near frames 1, 62 and
    // 123; a fourth would come near 184, hence the three expected.
    for (int frame = 1; frame <= 150; ++frame) {
        Frame();
        if (hero->hp != hp) {
            strikes.emplace_back(frame, hero->hp);
            hp = hero->hp;
            EXPECT_EQ(e->nac->current(), 2);
            // Checked on the frame of each strike: the clip begins again from zero instead of
            // running on from the strike before.
            EXPECT_FLOAT_EQ(e->nac->time(), 0);  // restarted
            EXPECT_TRUE(e->nma->isStopped());
        }
    }
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_EQ(strikes[0], std::make_pair(1, 900));
    EXPECT_EQ(strikes[1].second, 800);
    EXPECT_EQ(strikes[2].second, 700);
    // More than 1 s apart at 60 frames a second: 61 or 62 frames.
    EXPECT_GT(strikes[1].first - strikes[0].first, 60);
    EXPECT_LE(strikes[1].first - strikes[0].first, 62);
}

TEST_F(Actors, AnEnemyCatchesUpWithTheHero) {
    Floor();
    hero->SetEnabled(false);
    RoleData* e = Enemy({0, 0, 30}, 6);  // speed 14
    Release(e);
    // Kind 6 accelerates at 10 to a speed of 14, which takes 1.4 s and covers 9.8 units. The
    // remaining 20 or so take about 1.5 s, so four seconds leave time to arrive and to strike.
    Seconds(4);
    EXPECT_LT(glm::distance(e->transform()->position(), hero->transform()->position()), 3.5f);
    EXPECT_LT(hero->hp, 1000);
}

TEST_F(Actors, HeldAndDyingActorsStandStill) {
    Floor();
    RoleData* e = Enemy({0, 0, 20}, 6);
    e->waitDie = true;
    Release(e);
    // Set once more after Release, so the flag is up during the second that follows whatever
    // Release does to it.
    e->waitDie = true;
    Seconds(1);
    EXPECT_NEAR(e->transform()->position().z, 20, 0.01f);
    EXPECT_TRUE(e->nma->isStopped());
}

struct StickCase {
    int state;
    glm::vec2 stick;
    bool moves;
    glm::vec3 dir;
};

class Stick : public CombatTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(Stick, JoystickEventsMoveTheHero) {
    const StickCase& c = GetParam();
    // The hero is already walking along +x, so a row that expects true and (1, 0, 0) shows an
    // ignored event, and the row for state 2 shows a real stop.
    hero->move(true, {1, 0, 0});
    EventCenter::Broadcast(EGameEvent::InputJoystickDirection, c.state, c.stick);
    EXPECT_EQ(hero->isMove, c.moves);
    EXPECT_NEAR(glm::distance(hero->dir, c.dir), 0, 1e-6f);
}

// The stick's x and y become x and z on the ground, scaled to length 1: (3, 4) has length 5 and
// gives (0.6, 0, 0.8).
INSTANTIATE_TEST_SUITE_P(Table, Stick,
                         ::testing::Values(StickCase{1, {3, 4}, true, {0.6f, 0, 0.8f}},
                                           StickCase{2, {0, 0}, false, {0, 0, 0}},
                                           StickCase{0, {0, 0}, true, {1, 0, 0}},  // touch: nothing changes
                                           StickCase{7, {1, 1}, true, {1, 0, 0}}));

TEST_F(Actors, TheHeroWalksTenUnitsASecondAndFacesItsWay) {
    Floor();
    hero->transform()->SetPosition({0, 0.02f, 0});
    EventCenter::Broadcast(EGameEvent::InputJoystickDirection, 1, glm::vec2(1, 0));
    Seconds(1);
    // The margin of 0.3 covers nearly two frames, since one frame at 60 a second moves the hero by
    // about 0.17.
    EXPECT_NEAR(hero->transform()->position().x, 10, 0.3f);
    EXPECT_NEAR(hero->transform()->localEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(hero->nac->current(), 1);
    EventCenter::Broadcast(EGameEvent::InputJoystickDirection, 2, glm::vec2(0));
    Frame();
    EXPECT_EQ(hero->nac->current(), 0);
}

TEST_F(Actors, TheHeroStopsAtAWall) {
    Floor();
    hero->transform()->SetPosition({90, 0.02f, 0});
    hero->move(true, {1, 0, 0});
    // Two seconds at ten units a second would carry the hero from 90 to 110, well past the wall,
    // so only a collision can hold it near 98.5.
    Seconds(2);
    EXPECT_NEAR(hero->transform()->position().x, 98.5f, 0.1f);  // the wall's face at 99, radius 0.5
}

}  // namespace
