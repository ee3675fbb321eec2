/*
 * Tests the mounted gun, timed effects, pickup models and the keyboard direction vector. The gun
 * tests seat the hero by hand, list an enemy, set isAttack and then watch attackTime for aiming
 * and ceshi::aaaaaa for shots. The effect tests follow an object from being enabled, through its
 * duration, to being parked inactive under the hide root, from where the pool hands it out again
 * by path. The remaining tests compare single results with expected values.
 */
#include <cmath>

#include "combat/combat_utils.h"
#include "combat/game_effect.h"
#include "combat_fixture.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace {

class Gun : public CombatTest {
protected:
    Gun() {
        gun = MakeGun({0, 0, 0}, 4, 90);
        // Moves the hero about 42 units away before the first frame, far outside the gun's range
        // of 4, so that contact does not man the gun.
        hero->transform()->SetPosition({30, 0, 30});
        Frame();
        // Manned by hand, as the hero's contact does.
        hero->SetWuqi(3);
        GameUtils::SetParent(hero->transform(), gun->cube->transform(), false);
        hero->transform()->SetLocalPosition({0, 0, -1.7f});
        // A disabled hero does not turn or fire by itself, which leaves the gun as the only source
        // of shots.
        hero->SetEnabled(false);
        hero->BulletStartTra = gun->qiangkou;
    }
    GatlingGun* gun;
};

TEST_F(Gun, StartSizesTheSphereAndStopsTheFlash) {
    EXPECT_FLOAT_EQ(gun->GetComponent<hx::SphereCollider>()->radius, 4);
    EXPECT_FALSE(gun->muzzelFlash->isPlaying());
    EXPECT_FLOAT_EQ(gun->currentRotationSpeed, 90);
    EXPECT_FALSE(gun->isAttack);
}

TEST_F(Gun, AMannedGunAimsEveryHalfSecondAndFiresATenthLater) {
    // The large hp keeps the target alive and listed for all 150 frames.
    RoleData* e = Enemy({20, 0, 0}, 0, [](RoleData& r) { r.hp = 100000; });
    Release(e);
    gun->isAttack = true;
    std::vector<int> aims, shots;
    float aimedAt = gun->attackTime;
    for (int frame = 1; frame <= 150; ++frame) {
        Frame();
        // A change of attackTime marks the frame in which the gun aimed.
        if (gun->attackTime != aimedAt) {
            aims.push_back(frame);
            aimedAt = gun->attackTime;
        }
        // A counter above the number of shots noted so far means that one was fired in this frame.
        if (ceshi::aaaaaa > static_cast<int>(shots.size())) shots.push_back(frame);
    }
    ASSERT_GE(aims.size(), 4u);
    // The last aim may fall so late that its shot is still due when the loop ends, hence one fewer
    // is allowed.
    ASSERT_GE(shots.size(), aims.size() - 1);
    // Six frames at 60 a second make the 0.1 s.
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i] - aims[i], 6) << "0.1 s of aiming";
    for (size_t i = 1; i < aims.size(); ++i) {
        EXPECT_GT(aims[i] - aims[i - 1], 30) << "more than 0.5 s apart";
        EXPECT_LE(aims[i] - aims[i - 1], 32);
    }
    EXPECT_TRUE(gun->muzzelFlash->isPlaying());
    // Aimed at the enemy: the base looks at it, and so does the seated hero's projectile.
    const glm::vec3 toEnemy = glm::normalize(glm::vec3(20, 0, 0) - gun->go_baseRotation->position());
    EXPECT_NEAR(glm::distance(gun->go_baseRotation->forward(), toEnemy), 0, 1e-3f);
    ASSERT_FALSE(Projectiles().empty());
    EXPECT_NEAR(glm::distance(Projectiles().back()->direction, toEnemy), 0, 1e-3f);
    EXPECT_LT(e->hp, 100000);
}

TEST_F(Gun, WithNobodyListedTheFlashStopsButTheBarrelSpins) {
    gun->isAttack = true;
    // The flash is started by hand, since the gun had already stopped it and the check would
    // otherwise prove nothing.
    gun->muzzelFlash->Play();
    Seconds(1);
    EXPECT_FALSE(gun->muzzelFlash->isPlaying());
    EXPECT_EQ(ceshi::aaaaaa, 0);
    // One second at 90 degrees a second.
    EXPECT_NEAR(gun->go_barrel->localEulerAngles().z, 90, 1.0f);
}

TEST_F(Gun, AnIdleGunNeitherAimsNorSpins) {
    // An enemy is listed, so the unset isAttack alone holds the gun back.
    Release(Enemy({20, 0, 0}, 1));
    Seconds(1);
    EXPECT_EQ(ceshi::aaaaaa, 0);
    EXPECT_NEAR(gun->go_barrel->localEulerAngles().z, 0, 1e-3f);
}

class Effects : public CombatTest {
protected:
    GameEffect* Effect(const std::string& path, float duration) {
        hx::GameObject* go = Obj("Effect");
        // Timing begins when the object is enabled, so path and duration must be in place before
        // that.
        go->SetActive(false);
        auto* e = go->AddComponent<GameEffect>();
        e->path = path;
        e->durationTime = duration;
        return e;
    }
    bool Parked(GameEffect* e) {
        // Both conditions count: an effect that was merely switched off is inactive too, but still
        // has its old parent.
        return !e->gameObject()->activeInHierarchy() &&
               e->transform()->parent() == GameInstance::instance()->HideRootContainer()->transform();
    }
};

// Enabled at 0 and again at 0.5 s, the effect is due at 1.5 s. It must still be there at 1.4 s and
// be parked at 1.6 s; a timer left over from the first enabling would have parked it at 1.0 s.
TEST_F(Effects, EnabledTwiceWithinItsDurationItIsParkedOnceAfterTheSecond) {
    GameEffect* e = Effect("Effect/Hit", 1);
    e->gameObject()->SetActive(true);
    Seconds(0.5f);
    e->gameObject()->SetActive(false);
    e->gameObject()->SetActive(true);
    Seconds(0.9f);
    EXPECT_FALSE(Parked(e));
    Seconds(0.2f);
    EXPECT_TRUE(Parked(e));
    // Handed back by the pool under its path, and timed again when enabled.
    hx::GameObject* again = SceneObjectPoolMangger::instance()->Spawn("Effect/Hit", nullptr);
    ASSERT_EQ(again, e->gameObject());
    // Leaving the hide root makes the effect active again, which starts a new full second.
    GameUtils::SetParent(again, effects, true);
    Seconds(1.1f);
    EXPECT_TRUE(Parked(e));
}

TEST_F(Effects, WithoutAPathItIsNeverParked) {
    GameEffect* e = Effect("", 0.2f);
    e->gameObject()->SetActive(true);
    Seconds(1);
    EXPECT_TRUE(e->gameObject()->activeSelf());
}

TEST_F(Effects, SetGameEffectGivesThePath) {
    GameEffect* e = Effect("", 0.2f);
    CombatUtils::SetGameEffect("Effect/Blast", e->gameObject());
    EXPECT_EQ(e->path, "Effect/Blast");
    hx::GameObject* plain = Obj("Plain");
    CombatUtils::SetGameEffect("Effect/Blast", plain);  // no timed effect: nothing happens
    CombatUtils::SetGameEffect("Effect/Blast", nullptr);
    e->gameObject()->SetActive(true);
    Seconds(0.3f);
    EXPECT_TRUE(Parked(e));
}

struct PickupCase {
    int id;
    int shown;  // −1: none
};

class PickupModels : public CombatTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupModels, APickupShowsOnlyTheModelOfItsWeapon) {
    // The id is set on the template before copying, because the copy picks its visible model when
    // it is created.
    pickupTemplate->wuqiId = GetParam().id;
    hx::GameObject* go = engine.scene().Instantiate(*pickupTemplate->gameObject());  // created: shows its weapon
    const auto* item = go->GetComponent<ItemData>();
    // For ids 4 and -1 the expected value is -1, which no index equals, so all four models must be
    // hidden.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(item->wuqiList[i]->activeSelf(), i == GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, PickupModels,
                         ::testing::Values(PickupCase{0, 0}, PickupCase{2, 2}, PickupCase{3, 3}, PickupCase{4, -1},
                                           PickupCase{-1, -1}));

TEST_F(CombatTest, JoystickDirectionFromTheAxes) {
    EXPECT_EQ(CombatUtils::OnGetJoyStickDirVector(), glm::vec3(0.0f));
    // Forward and right together give (1, 0, 1) scaled to length 1, that is 0.707 on each axis, so
    // a diagonal is no faster than a straight move.
    hx::Input::current()->FeedKey("W", true);
    hx::Input::current()->FeedKey("D", true);
    const glm::vec3 dir = CombatUtils::OnGetJoyStickDirVector();
    EXPECT_NEAR(dir.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(dir.y, 0.0f, 1e-4f);
    EXPECT_NEAR(dir.z, std::sqrt(0.5f), 1e-4f);

    // With a main camera, forward is the camera's forward flattened onto the ground.
    hx::GameObject* cam = Obj("Main Camera");
    cam->AddComponent<hx::Camera>();
    cam->transform()->SetLocalEulerAngles({30, 90, 0});  // looking down along +x
    CameraManager::instance()->Init();
    // With D released only forward is left. A camera pitched down by 30 degrees has a horizontal
    // part of just 0.866, so the expected 1.0 shows that the flattened vector is brought back to
    // full length.
    hx::Input::current()->FeedKey("D", false);
    const glm::vec3 up = CombatUtils::OnGetJoyStickDirVector();
    EXPECT_NEAR(up.x, 1.0f, 1e-4f);
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
    EXPECT_NEAR(up.z, 0.0f, 1e-4f);
}

}  // namespace
