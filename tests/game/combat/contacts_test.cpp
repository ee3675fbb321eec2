/*
 * Checks what happens when the hero or another collider touches a spawn volume, a pickup or the
 * mounted gun. A volume holds its enemies with waitDie set until the hero enters it; release puts
 * them on ceshi::jiangshiList, either at once or after an emergence. Taking a weapon or manning
 * the gun releases the volumes as well. Some tests walk the hero across the floor into the
 * trigger, while others pass a collider straight to OnTriggerEnter, where distance plays no part.
 */
#include "combat_fixture.h"

namespace {

class Contacts : public CombatTest {
protected:
    // A spawn volume at `at` holding `count` enemies.
    BoxData* Volume(glm::vec3 at, int count, bool emerge = false, bool speed = false) {
        // The volume is activated before its enemies are added as children. Tests run a frame
        // before they read its list.
        hx::GameObject* go = Obj("Volume", nullptr, at);
        go->SetActive(false);
        auto* trigger = go->AddComponent<hx::BoxCollider>();
        trigger->size = {6, 4, 6};
        trigger->isTrigger = true;
        auto* box = go->AddComponent<BoxData>();
        box->isChushengDonghua = emerge;
        box->isSpeed = speed;
        go->SetActive(true);
        // These positions are local to the volume: three enemies stand at x -1.5, 0 and 1.5 from
        // its centre.
        for (int i = 0; i < count; ++i) Enemy({i * 1.5f - 1.5f, 0, 0}, 3, {}, go);
        return box;
    }
    hx::GameObject* WeaponPickup(glm::vec3 at, int id) {
        // The copy leaves the inactive template parent for the effects container, and only then
        // gets its world position and weapon.
        hx::GameObject* go = engine.scene().Instantiate(*pickupTemplate->gameObject());
        GameUtils::SetParent(go, effects, true);
        go->transform()->SetPosition(at);
        go->GetComponent<ItemData>()->SetWuqiId(id);
        return go;
    }
    // With a range of 2, a gun at x = 8 is touched from about x = 6, before a walk to 7 ends.
    GatlingGun* Gun(glm::vec3 at) { return gun = MakeGun(at, 2, 360); }
    // Walks the hero along +x until it reaches x (or a second passes).
    void WalkTo(float x) {
        hero->move(true, {1, 0, 0});
        // The frame cap ends the walk even when something keeps the hero short of x.
        for (int i = 0; i < 120 && hero->transform()->position().x < x; ++i) Frame();
        hero->move(false, {0, 0, 0});
    }
    GatlingGun* gun = nullptr;
};

TEST_F(Contacts, WalkingIntoAVolumeReleasesItsEnemiesOnce) {
    Floor();
    // The trigger is 6 wide, so its near face is at x = 9 and a walk to 10 ends inside it.
    BoxData* volume = Volume({12, 0, 0}, 3);
    Frame();
    hero->bulletGo = nullptr;  // holds its fire, so every released enemy stays listed
    ASSERT_EQ(volume->list.size(), 3u);
    for (const auto& e : volume->list) EXPECT_TRUE(e->waitDie);
    EXPECT_TRUE(ceshi::jiangshiList.empty());
    WalkTo(10);
    EXPECT_TRUE(volume->isAdd);
    ASSERT_EQ(ceshi::jiangshiList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ceshi::jiangshiList[i], volume->list[i]);
        EXPECT_FALSE(volume->list[i]->waitDie);
    }
    // With the list emptied, a second release would show up as new entries.
    ceshi::jiangshiList.clear();
    volume->OnTriggerEnter(hero->cc.get());  // entered again
    EXPECT_TRUE(ceshi::jiangshiList.empty());
}

TEST_F(Contacts, OnlyTheHeroReleasesAVolume) {
    BoxData* volume = Volume({0, 0, 30}, 2);
    Frame();
    RoleData* stranger = Enemy({50, 0, 0}, 1);
    // An enemy's capsule and a plain box are handed to the callback in turn; neither may mark the
    // volume as released.
    volume->OnTriggerEnter(stranger->capsuleCollider.get());
    hx::GameObject* crate = Obj("Crate", nullptr, {40, 0, 0});
    auto* crateBox = crate->AddComponent<hx::BoxCollider>();
    volume->OnTriggerEnter(crateBox);
    EXPECT_FALSE(volume->isAdd);
    EXPECT_TRUE(ceshi::jiangshiList.empty());
}

TEST_F(Contacts, TheSpeedFlagRaisesReleasedEnemiesToEight) {
    BoxData* fast = Volume({0, 0, 30}, 2, false, true);
    // The unflagged volume is the control: its enemy, of the same type, runs at 10, so the flag is
    // what sets the speed to 8.
    BoxData* plain = Volume({0, 0, -30}, 1);
    Frame();
    fast->OnTriggerEnter(hero->cc.get());
    plain->OnTriggerEnter(hero->cc.get());
    for (const auto& e : fast->list) EXPECT_FLOAT_EQ(e->nma->speed, 8);
    EXPECT_FLOAT_EQ(plain->list[0]->nma->speed, 10);
}

TEST_F(Contacts, EmergingEnemiesShowAfterTheirDelayAndFightThreeAndAHalfSecondsLater) {
    BoxData* volume = Volume({0, 0, 30}, 4, true);
    Frame();
    for (const auto& e : volume->list) EXPECT_FALSE(e->gameObject()->activeSelf());
    volume->OnTriggerEnter(hero->cc.get());
    EXPECT_TRUE(volume->isAdd);
    std::vector<int> shown(4, -1), listed(4, -1);
    // Fifteen seconds cover the slowest case: a delay of up to 10 s plus 3.5 s of emergence ends
    // at 13.5 s.
    for (int frame = 1; frame <= 15 * 60; ++frame) {
        Frame();
        for (size_t i = 0; i < 4; ++i) {
            RoleData* e = volume->list[i].get();
            // The -1 makes this record only the first frame in which the enemy is visible. At that
            // moment it plays clip 3, has no active collider and is not yet a target.
            if (shown[i] < 0 && e->gameObject()->activeSelf()) {
                shown[i] = frame;
                EXPECT_EQ(e->nac->current(), 3);
                EXPECT_FALSE(e->capsuleCollider->enabled());
                EXPECT_FALSE(ceshi::IsListed(e));
            }
            if (listed[i] < 0 && ceshi::IsListed(e)) {
                listed[i] = frame;
                EXPECT_FALSE(e->waitDie);
                EXPECT_TRUE(e->capsuleCollider->enabled());
            }
        }
    }
    // The delays are random and two may coincide, so the test asks only for more than one distinct
    // value among the four.
    std::set<int> distinct;
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_GE(shown[i], 0);
        EXPECT_LE(shown[i], 10 * 60 + 1);
        EXPECT_NEAR(listed[i] - shown[i], 3.5f * 60, 1.0f);
        distinct.insert(shown[i]);
    }
    EXPECT_GT(distinct.size(), 1u);  // each its own delay
}

// The parameter chooses between a plain volume and one whose enemies emerge, so both ways of
// release meet a dead enemy.
class DeadWhileHeld : public Contacts, public ::testing::WithParamInterface<bool> {};

TEST_P(DeadWhileHeld, AReleaseLeavesAKilledEnemyDead) {
    BoxData* volume = Volume({0, 0, 30}, 2, GetParam());
    Frame();
    hero->bulletGo = nullptr;  // holds its fire
    RoleData* dead = volume->list[0].get();
    dead->hp = 0;  // as a projectile leaves it
    StartDying(dead);
    volume->OnTriggerEnter(hero->cc.get());
    // Stops short of 5 s because a dying body is destroyed 5 s after the kill, and dead is a raw
    // pointer that must not be used after that.
    for (int frame = 0; frame < 60 * 4.9; ++frame) {
        Frame();
        ASSERT_TRUE(dead);
        EXPECT_FALSE(ceshi::IsListed(dead)) << frame;
        EXPECT_TRUE(dead->waitDie) << frame;
        EXPECT_FALSE(dead->capsuleCollider->enabled()) << frame;
    }
    EXPECT_EQ(dead->nac->current(), 4);
    // Together with the loop this makes 14.9 s, past the 13.5 s that the slowest emergence needs.
    Seconds(10);  // the longest emergence
    EXPECT_TRUE(ceshi::IsListed(volume->list[1].get())) << "the living one is released";
}

INSTANTIATE_TEST_SUITE_P(EmergeOrNot, DeadWhileHeld, ::testing::Bool());

TEST_F(Contacts, APuzzleBlockCarriesBoxDataHarmlessly) {
    hx::GameObject* block = Obj("Box");
    // The block has no child enemies, so the callback has to cope with an empty list.
    auto* data = block->AddComponent<BoxData>();
    Frames(2);
    data->OnTriggerEnter(hero->cc.get());
    EXPECT_TRUE(data->list.empty());
    EXPECT_TRUE(ceshi::jiangshiList.empty());
}

TEST_F(Contacts, AWeaponPickupArmsTheHeroAndReleasesEveryVolume) {
    Floor();
    // Both volumes lie 60 units off the hero's path, so only the pickup can release them.
    BoxData* near = Volume({0, 0, 60}, 2);
    BoxData* far = Volume({0, 0, -60}, 1, true);
    hx::GameObject* effect = Obj("Shengji", hero->gameObject());
    hero->shengjiTexiao = effect;
    Frame();
    WeaponPickup({6, 0, 0}, 2);
    WalkTo(7);
    EXPECT_EQ(hero->wuqiId, 2);
    EXPECT_TRUE(hero->wuqiList[2]->activeSelf());
    EXPECT_TRUE(Under(effects).empty());  // the pickup is gone
    EXPECT_TRUE(near->isAdd);
    EXPECT_TRUE(far->isAdd);
    // Only the two enemies of the plain volume count here; the one that emerges is listed at least
    // 3.5 s later.
    EXPECT_EQ(ceshi::jiangshiList.size(), 2u);
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(Contacts, ClothingSwapsTheVisibleParts) {
    Floor();
    hx::GameObject* oldCoat = Obj("Old", hero->gameObject());
    hx::GameObject* newCoat = Obj("New", hero->gameObject());
    newCoat->SetActive(false);
    hero->yifuList1 = {oldCoat};
    hero->yifuList2 = {newCoat};
    hx::GameObject* item = engine.scene().Instantiate(*driver->yifuGo);
    GameUtils::SetParent(item, effects, true);
    // Dropped clothing goes by this name, whereas a fresh copy carries its template's name with
    // "(Clone)" added.
    item->SetName("yifu");
    item->transform()->SetPosition({5, 0, 0});
    WalkTo(6);
    EXPECT_FALSE(oldCoat->activeSelf());
    EXPECT_TRUE(newCoat->activeSelf());
    EXPECT_TRUE(Under(effects, "yifu").empty());
}

TEST_F(Contacts, EnemiesDoNotPickUpAnything) {
    Floor();
    // Enemy and pickup share one spot and overlap from the start. The hx::Ref turns false if the
    // pickup is destroyed, which a raw pointer could not show.
    const hx::Ref<hx::GameObject> pickup = WeaponPickup({20, 0, 20}, 1);
    RoleData* e = Enemy({20, 0, 20}, 1);
    Frames(3);
    ASSERT_TRUE(pickup);
    EXPECT_FALSE(pickup->IsDestroyRequested());
    EXPECT_EQ(e->wuqiId, 0);
}

TEST_F(Contacts, WalkingIntoTheGunMansItAndTheStickStopsWorking) {
    Floor();
    // Manning the gun switches the camera rig off, so one has to be installed for the check below.
    hx::GameObject* rigGo = Obj("Camera Rig");
    CameraManager::instance()->cameraController = rigGo->AddComponent<CameraRig>();
    BoxData* volume = Volume({0, 0, 60}, 1);
    Gun({8, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(gun->GetComponent<hx::SphereCollider>()->radius, 2);
    WalkTo(7);
    EXPECT_TRUE(gun->isAttack);
    EXPECT_FALSE(hero->enabled());
    EXPECT_FALSE(hero->isCanMove);
    EXPECT_FALSE(hero->isMove);
    EXPECT_EQ(hero->wuqiId, 3);
    EXPECT_EQ(hero->transform()->parent(), gun->cube->transform());
    EXPECT_EQ(hero->transform()->localPosition(), glm::vec3(0, 0, -1.7f));
    for (const auto& model : hero->wuqiList) EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(hero->BulletStartTra, gun->qiangkou);
    EXPECT_FALSE(gun->quan->activeSelf());
    EXPECT_FALSE(rigGo->GetComponent<CameraRig>()->enabled());
    EXPECT_TRUE(volume->isAdd);
    EXPECT_EQ(hero->nac->current(), 0);

    // The driver listens for this event and would normally set the hero walking. The half second
    // that follows gives any movement time to show in the local position.
    EventCenter::Broadcast(EGameEvent::InputJoystickDirection, 1, glm::vec2(0, 1));
    EXPECT_FALSE(hero->isMove);
    Seconds(0.5f);
    EXPECT_EQ(hero->transform()->localPosition(), glm::vec3(0, 0, -1.7f));  // turns with the gun, never walks
    EXPECT_EQ(hero->transform()->parent(), gun->cube->transform());
}

}  // namespace
