/*
 * Checks what start-up leaves behind (the tree of scene objects, device settings, save store and
 * analytics state) and then how the getters of GameInstance behave when their objects are missing,
 * destroyed or replaced. Cases about a complete start add the canvases before StartGame, because
 * each missing canvas logs an error. Others leave StartGame out to read the getters in a scene
 * without the start-up objects. The captured log is itself a result: clearing it before a read
 * shows whether that read searched and failed or found its object.
 */
#include <gmock/gmock.h>

#include "core/game_config.h"
#include "core/edata.h"
#include "app_fixture.h"
#include "engine/platform/device.h"
#include "engine/platform/save_store.h"
#include "engine/render/camera.h"
#include "framework/singleton.h"

using ::testing::ElementsAre;

namespace {

// Keeps the scene's own order, so a comparison with ElementsAre checks the sequence of the roots
// as well as their presence.
std::vector<std::string> RootNames(const hx::Scene& scene) {
    std::vector<std::string> names;
    for (const hx::Transform* t : scene.roots()) names.push_back(t->gameObject()->name());
    return names;
}

std::vector<std::string> ChildNames(const hx::Transform* t) {
    std::vector<std::string> names;
    for (const hx::Transform* c : t->children()) names.push_back(c->gameObject()->name());
    return names;
}

// Compares exactly, without a tolerance, so it suits placements that were assigned and not
// computed. glm::quat takes w first, which makes (1, 0, 0, 0) the identity; its negative, the same
// rotation, would not pass.
bool IsIdentityPlacement(const hx::Transform* t, float scale) {
    return t->localPosition() == glm::vec3(0.0f) && t->localScale() == glm::vec3(scale) &&
           glm::all(glm::equal(t->localRotation(), glm::quat(1, 0, 0, 0)));
}

TEST_F(AppTest, StartUpBuildsTheSceneRoots) {
    AddCanvases();
    GameMain* main = StartGame();
    GameInstance* gi = GameInstance::instance();

    // HideRootContainer is a root of its own, outside ScenesRoot, so the 0.58 scale of that tree
    // does not reach what is parked in it.
    EXPECT_THAT(RootNames(scene()),
                ElementsAre("BottomCanvas", "MediumCanvas", "TopCanvas", "Main", "ScenesRoot", "HideRootContainer"));
    hx::Transform* root = gi->ScenesRoot()->transform();
    EXPECT_TRUE(IsIdentityPlacement(root, 0.58f));
    EXPECT_THAT(ChildNames(root), ElementsAre("CharacterGo", "ScenesContainer", "EffectContainer", "AudioContainer"));
    for (const hx::Transform* child : root->children()) {
        // The children stay at scale 1, so the root's 0.58 applies once to whatever is placed
        // under them.
        EXPECT_TRUE(IsIdentityPlacement(child, 1.0f)) << child->gameObject()->name();
        EXPECT_TRUE(child->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(gi->ScenesContainer()->transform()->parent(), root);
    EXPECT_EQ(gi->AudioContainerTransform(), gi->AudioContainer()->transform());

    hx::GameObject* hide = gi->HideRootContainer();
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_EQ(hide->transform()->parent(), nullptr);
    EXPECT_EQ(gi->HideRootContainerTransform(), hide->transform());
    hx::GameObject* parked = scene().CreateObject("parked", hide->transform());
    // Nothing switches the new object off directly; it is inactive in the hierarchy because its
    // parent is.
    EXPECT_FALSE(parked->activeInHierarchy());

    EXPECT_EQ(gi->Main(), main);
    EXPECT_EQ(gi->MainObj(), main->gameObject());
    EXPECT_EQ(gi->MainTransform(), main->transform());
    EXPECT_TRUE(main->gameObject()->survivesSceneLoad());
    EXPECT_EQ(RoutineManager::instance()->gameObject(), main->gameObject());
    EXPECT_EQ(gi->CanvasTopTransform(), scene().Find("TopCanvas")->transform());
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 0u);
}

TEST_F(AppTest, StartUpLogsFirstAppliesDeviceSettingsAndWarmsTheSaveStore) {
    AddCanvases();
    StartGame();
    const auto entries = log.Entries();
    // Stops the case here when the log is empty, since front() on an empty container is undefined.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().text, "Main.Init");
    EXPECT_EQ(entries.front().level, hx::LogLevel::Info);

    const hx::DeviceSettings& s = engine.device().settings();
    EXPECT_TRUE(s.neverSleep);
    EXPECT_EQ(s.targetFrameRate, GameConfig::frameRate);
    EXPECT_TRUE(s.runInBackground);
    EXPECT_EQ(s.orientation, hx::ScreenOrientation::Portrait);
    EXPECT_TRUE(s.autorotateToPortrait);
    EXPECT_FALSE(s.autorotateToPortraitUpsideDown);
    EXPECT_FALSE(s.autorotateToLandscapeLeft);
    EXPECT_FALSE(s.autorotateToLandscapeRight);
    EXPECT_EQ(engine.saveStore()->LoadString(EDATA::KVS, ""), "KVS");
}

TEST_F(AppTest, AnalyticsStandInStartsWithTheAppIdAndNeverLogsTheKey) {
    AddCanvases();
    StartGame();
    const Analytics& sdk = Analytics::instance();
    EXPECT_TRUE(sdk.started());
    EXPECT_EQ(sdk.appId(), HEXLAY_APP_ID);
    // Two dots mean an identifier of three parts, in the shape a.b.c.
    EXPECT_EQ(std::count(sdk.appId().begin(), sdk.appId().end(), '.'), 2);
    EXPECT_EQ(sdk.callbackObjectName(), Analytics::kCallbackReceiver);
    EXPECT_FALSE(log.Contains(HEXLAY_DEV_KEY));
}

TEST_F(AppTest, AnalyticsStandInRefusesAStartWithAnotherKey) {
    Analytics& sdk = Analytics::instance();
    sdk.InitSDK("key-one");
    // StartSDK has to receive the key given to InitSDK. A mismatch returns false and does not
    // block a later call with the right key, which succeeds below.
    EXPECT_FALSE(sdk.StartSDK("key-two", Analytics::kCallbackReceiver));
    EXPECT_FALSE(sdk.started());
    EXPECT_TRUE(sdk.StartSDK("key-one", Analytics::kCallbackReceiver));
}

TEST_F(AppTest, EachMissingCanvasLogsItsLineAndIsSearchedAgainOnTheNextRead) {
    StartGame();
    EXPECT_THAT(log.Lines(hx::LogLevel::Error),
                ElementsAre("未找到 BottomCanvas", "未找到 MediumCanvas", "未找到 TopCanvas"));
    // Drops the three lines of the start-up, so the next comparison sees only what the single read
    // below logs.
    log.Clear();
    GameInstance* gi = GameInstance::instance();
    // A failed search is not remembered: the getter looks again and logs again, which is how a
    // canvas created later can still be found.
    EXPECT_EQ(gi->CanvasTopTransform(), nullptr);
    EXPECT_THAT(log.Lines(hx::LogLevel::Error), ElementsAre("未找到 TopCanvas"));

    log.Clear();
    hx::GameObject* top = scene().CreateObject("TopCanvas");
    EXPECT_EQ(gi->CanvasTopTransform(), top->transform());
    EXPECT_EQ(gi->CanvasTopTransform(), top->transform());  // cached: no search, no line
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 0u);
    // Takes effect at once, so the cached transform is already unusable on the next read and the
    // getter goes back to searching.
    scene().DestroyImmediate(top);
    EXPECT_EQ(gi->CanvasTopTransform(), nullptr);
    EXPECT_THAT(log.Lines(hx::LogLevel::Error), ElementsAre("未找到 TopCanvas"));
}

TEST_F(AppTest, GuiCameraIsSearchedForUntilItExistsWithoutALogLine) {
    GameInstance* gi = GameInstance::instance();
    EXPECT_EQ(gi->GUICamera(), nullptr);
    hx::GameObject* go = scene().CreateObject("UiCamera");
    // Finding the object by name does not settle the search. The camera added to the same object
    // afterwards is picked up by the next read.
    EXPECT_EQ(gi->GUICamera(), nullptr) << "an object without a camera gives none";
    auto* camera = go->AddComponent<hx::Camera>();
    EXPECT_EQ(gi->GUICamera(), camera);
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 0u);
}

TEST_F(AppTest, ADestroyedContainerIsReplacedByANewUnnamedUnparentedObject) {
    AddCanvases();
    StartGame();
    using Getter = hx::GameObject* (GameInstance::*)();
    // Pairs the name given at start-up with the getter as a member pointer, so one loop puts the
    // containers through the same steps.
    const std::vector<std::pair<const char*, Getter>> containers = {
        {"CharacterGo", &GameInstance::CharacterContainer},
        {"ScenesContainer", &GameInstance::ScenesContainer},
        {"EffectContainer", &GameInstance::EffectContainer},
        {"HideRootContainer", &GameInstance::HideRootContainer},
        {"AudioContainer", &GameInstance::AudioContainer},
        {"ScenesRoot", &GameInstance::ScenesRoot},  // last: its children go with it
    };
    GameInstance* gi = GameInstance::instance();
    for (const auto& [name, get] : containers) {
        SCOPED_TRACE(name);
        hx::GameObject* old = (gi->*get)();
        ASSERT_EQ(old->name(), name);
        scene().Destroy(old);
        EXPECT_EQ((gi->*get)(), old) << "destruction takes effect at the end of the frame";
        engine.Step();
        // The first read after the frame has ended makes the replacement. Name and parent are not
        // restored, so code that looks the container up by name or expects it under ScenesRoot
        // will not find it there.
        hx::GameObject* fresh = (gi->*get)();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->name(), "");
        EXPECT_EQ(fresh->transform()->parent(), nullptr);
        // A second read returns the same object, so the replacement is kept and not made anew each
        // time.
        EXPECT_EQ((gi->*get)(), fresh);
    }
    // The replacement has to be inactive too, or objects parked under it would come alive, and the
    // separate transform getter has to follow the new object.
    EXPECT_FALSE(gi->HideRootContainer()->activeSelf());
    EXPECT_EQ(gi->HideRootContainerTransform(), gi->HideRootContainer()->transform());
}

TEST_F(AppTest, ContainerTransformsStayEmptyUntilTheirContainersExist) {
    GameInstance* gi = GameInstance::instance();
    // Reading the transform does not create the container, unlike reading a destroyed container
    // after start-up, which makes a new one.
    EXPECT_EQ(gi->HideRootContainerTransform(), nullptr);
    EXPECT_EQ(gi->AudioContainerTransform(), nullptr);

    hx::GameObject* audio = scene().CreateObject("audio");
    gi->SetAudioContainer(audio);
    EXPECT_EQ(gi->AudioContainerTransform(), audio->transform());
    hx::GameObject* hide = scene().CreateObject("hide");
    gi->SetHideRootContainer(hide);
    EXPECT_EQ(gi->HideRootContainerTransform(), hide->transform());
    // The setter itself switches the object off; the case does not.
    EXPECT_FALSE(hide->activeSelf());
}

TEST_F(AppTest, SettingTheSameMainChangesNothing) {
    AddCanvases();
    GameMain* main = StartGame();
    GameInstance* gi = GameInstance::instance();
    hx::GameObject* other = scene().CreateObject("other");
    // Moves MainObj and MainTransform to another object while the GameMain component held by the
    // instance stays the same.
    gi->SetMainObj(other);
    EXPECT_EQ(gi->MainTransform(), other->transform());

    gi->SetMain(main);  // the component it already holds: MainObj is not touched
    EXPECT_EQ(gi->MainObj(), other);

    // Clearing first makes the next SetMain a real change, so MainObj and MainTransform are taken
    // from the component again.
    gi->SetMain(nullptr);
    gi->SetMain(main);
    EXPECT_EQ(gi->MainObj(), main->gameObject());
    EXPECT_EQ(gi->MainTransform(), main->transform());
}

TEST_F(AppTest, SetNewGoRenamesReparentsAndResetsThePlacement) {
    GameInstance* gi = GameInstance::instance();
    hx::GameObject* parent = scene().CreateObject("parent");
    // A scale other than 1 on the parent separates local from world placement. The child must end
    // with local scale 1, hence 2 in the world, and not with a local 0.5 that would preserve its
    // old world size.
    parent->transform()->SetLocalScale(glm::vec3(2.0f));
    hx::GameObject* go = scene().CreateObject("go");
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalEulerAngles({0, 45, 0});
    gi->SetNewGo(go, "renamed", parent->transform());
    EXPECT_EQ(go->name(), "renamed");
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_TRUE(IsIdentityPlacement(go->transform(), 1.0f));
}

TEST_F(AppTest, UpSdkInitCallbackLogsTheFlagAndTextAtErrorLevel) {
    AddCanvases();
    GameMain* main = StartGame();
    // The flag is written as False or True with three spaces on both sides, so an empty text
    // leaves the line ending in spaces. The line is at error level for success as well.
    const std::vector<std::tuple<bool, std::string, std::string>> cases = {
        {false, "", "UpSdkInitCallback   False   "},
        {true, "ok", "UpSdkInitCallback   True   ok"},
    };
    for (const auto& [flag, text, line] : cases) {
        log.Clear();
        main->UpSdkInitCallback(flag, text);
        EXPECT_THAT(log.Lines(hx::LogLevel::Error), ElementsAre(line));
    }
}

}  // namespace
