/*
 * Exercises the running game through the shared fixture: the order of the scheduler passes, the
 * loading callback, the wait for the tables before input is connected, and the binding of the main
 * camera. Each case puts the canvases in the scene before StartGame and then advances the engine
 * by hand where it needs frames. A small component writes down the calls it receives as strings,
 * so order and number are compared in one list.
 */
#include <gmock/gmock.h>

#include "app_fixture.h"
#include "engine/render/camera.h"

using ::testing::ElementsAre;

namespace {

// Records the scheduler passes and the broadcasts it hears.
class Journal : public hx::ComponentOf<Journal> {
public:
    std::vector<std::string> calls;
    void OnUpdate() { calls.push_back("update"); }
    void OnLate() { calls.push_back("late"); }
    void OnFixed() { calls.push_back("fixed"); }
    void OnShowLoading() { calls.push_back("MainUI_Show_Loading"); }
};

TEST_F(AppTest, EachFrameRunsTheSchedulerUpdateThenLateThenFixedPass) {
    AddCanvases();
    StartGame();
    auto* j = scene().CreateObject("journal")->AddComponent<Journal>();
    // Registered in the reverse of the expected order, so the result can only come from the passes
    // and not from the order of registration.
    Tick::AddFixUpdate(hx::Action<>(j, &Journal::OnFixed));
    Tick::AddLateUpdate(hx::Action<>(j, &Journal::OnLate));
    Tick::AddUpdate(hx::Action<>(j, &Journal::OnUpdate));
    engine.RunFrames(2);
    EXPECT_THAT(j->calls, ElementsAre("update", "late", "fixed", "update", "late", "fixed"));
}

TEST_F(AppTest, LoadingCallBackSetsTheFlagThenBroadcasts) {
    AddCanvases();
    GameMain* main = StartGame();
    auto* j = scene().CreateObject("journal")->AddComponent<Journal>();
    EventCenter::AddListener(EGameEvent::MainUI_Show_Loading, Callback<>(j, &Journal::OnShowLoading));
    main->loadingCallBack();
    EXPECT_TRUE(GameData::instance()->isLoadAnimationOk);
    // The finished loading animation is not enough on its own to make isInit() true.
    EXPECT_FALSE(GameData::instance()->isInit());
    EXPECT_THAT(j->calls, ElementsAre("MainUI_Show_Loading"));
}

TEST_F(AppTest, StartUpAsksTheTableStoreToLoadAndContinuesWhenItHasReported) {
    AddCanvases();
    StartGame();
    JsonManager* store = JsonManager::instance();
    EXPECT_EQ(store->jsonCount, 3) << "the text, level and theme tables; the move tables wait for their levels";
    EXPECT_TRUE(static_cast<bool>(store->LoadCallback));
    EXPECT_EQ(store->jsonLoadOkCount, 0) << "loads complete in later frames";
    // instance() is reached only when HasInstance() says there is one, so the check does not
    // itself ask for a manager.
    EXPECT_FALSE(InputManager::HasInstance() && InputManager::instance()->onDirection.Count() != 0)
        << "no swipe reaches the game yet";
    // Done before the baseline count is taken, so the one extra action expected below belongs to
    // the manager set up after the tables.
    if (InputManager::HasInstance()) InputManager::instance()->Dispose();  // not subscribed before the tables
    const int actionsBefore = Tick::updateCount();
    // The limit of 600 frames turns a load that fails to report into a failed comparison below
    // instead of an endless loop.
    for (int frame = 0; frame < 600 && store->jsonLoadOkCount < store->jsonCount; ++frame) engine.Step();
    EXPECT_EQ(store->jsonLoadOkCount, store->jsonCount);
    EXPECT_TRUE(log.HasLine("配置加载完成，执行回调"));
    EXPECT_TRUE(InputManager::HasInstance());
    EXPECT_EQ(InputManager::instance()->onDirection.Count(), 1u) << "the scene controller listens";
    EXPECT_EQ(EventCenter::ListenerCount(EGameEvent::InputDragDirection), 0u) << "the bus carries it for others";
    EXPECT_EQ(Tick::updateCount(), actionsBefore + 1) << "the input manager's per-frame action";
}

TEST_F(AppTest, StartUpBindsTheMainCamera) {
    AddCanvases();
    hx::GameObject* cam = scene().CreateObject("Main Camera");
    cam->AddComponent<hx::Camera>();
    StartGame();
    EXPECT_EQ(CameraManager::instance()->MainCameraTran(), cam->transform());
}

}  // namespace
