// Swipes, keys and the joystick through InputManager to the event bus: thresholds and codes, the guards,
// the scripted-mode filter and what a touch leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/edata.h"
#include "core/game_data.h"
#include "core/game_utils.h"
#include "app/test_state.h"
#include "data/json_manager.h"
#include "data/level_json_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/save_store.h"
#include "engine/render/camera.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/input_manager.h"
#include "puzzle/screen_direction.h"
#include "puzzle/scene_controller.h"

namespace {

using Kind = hx::PointerEvent::Kind;
// Touches in the swipe tests start here, the middle of 750 x 1334. The codes depend on the
// displacement from this point.
constexpr glm::vec2 kCentre{375, 667};

// The fixture opens the guards a swipe must pass and records what InputManager broadcasts. Pointer
// and key events enter through hx::Input, InputManager turns them into codes and phases, and the
// listeners append these to vectors in order of arrival. A test then closes one guard or switches
// on the filter and compares the vectors.
class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() {
        ResetGameStateForTests();
        cameraGo = engine.scene().CreateObject("Main Camera");
        cameraGo->AddComponent<hx::Camera>();
        // The camera must be in the scene by now, because without a bound main camera InputManager
        // handles no swipe.
        CameraManager::instance()->Init();
        GameData::instance()->IsStartGame = true;
        SceneController::instance()->isInitOk = true;  // a level assembled in play
        EventCenter::AddListener(EGameEvent::InputDragDirection,
                                 Callback<int>::Lambda([this](int code) { codes.push_back(code); }));
        EventCenter::AddListener(EGameEvent::InputOnDrag,
                                 Callback<int>::Lambda([this](int phase) { phases.push_back(phase); }));
        EventCenter::AddListener(EGameEvent::InputJoystickDirection,
                                 Callback<int, glm::vec2>::Lambda([this](int state, glm::vec2 axis) {
                                     joystick.push_back({state, axis});
                                 }));
        InputManager::instance()->Init();
    }
    ~InputManagerTest() override { ResetGameStateForTests(); }

    void Feed(Kind kind, glm::vec2 at) { hx::Input::current()->FeedPointer({kind, 0, at}); }

    // Down at the centre, a frame, then `steps` equal moves one a frame, then the release.
    // Returns how many codes had been broadcast before the release.
    size_t Swipe(glm::vec2 d, int steps = 1) {
        Feed(Kind::Down, kCentre);
        engine.Step();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division from being an integer one, which would give 0 for all
            // steps but the last.
            Feed(Kind::Move, kCentre + d * (static_cast<float>(i) / steps));
            engine.Step();
        }
        // Taken before the release so that a test can tell a code fired during the drag from one
        // fired by letting go. Earlier codes are included, so callers that use the count clear the
        // vector first.
        const size_t beforeRelease = codes.size();
        Feed(Kind::Up, kCentre + d);
        engine.Step();
        return beforeRelease;
    }

    // Builds the table of expected codes for a level. The id is the position in the list as text,
    // so the first move is step 0.
    void SetMoveTable(int level, const std::vector<int>& moves) {
        JsonTable table;
        for (size_t i = 0; i < moves.size(); ++i) {
            auto move = std::make_unique<LevelJsonData>();
            move->id = std::to_string(i);
            move->dragDirection = moves[i];
            // A unique_ptr cannot be copied, so Add must take this named variable by reference;
            // the record is first moved into a pointer of the base type.
            std::unique_ptr<JsonBaseData> record = std::move(move);
            table.Add(record);
        }
        // The key is the base name followed by the level number, for example LevelJsonData7. An
        // earlier table of the same level is replaced.
        JsonManager::instance()->dicJsonData["LevelJsonData" + std::to_string(level)] = std::move(table);
    }

    InputManager& manager() { return *InputManager::instance(); }
    GameData& data() { return *GameData::instance(); }

    hx::Engine engine;
    hx::LogCapture log;
    hx::GameObject* cameraGo;
    // A phase is 1 when the touch starts, 2 for a frame in which it is held and 3 at its release.
    std::vector<int> codes, phases;
    std::vector<std::pair<int, glm::vec2>> joystick;
};

TEST(DirectionCode, SectorsIncludeTheirLowerBound) {
    // Each sector is 60 degrees wide and centred on its code's direction: code 1 covers 30 up to
    // but not including 90. Code 3 spans the wrap, from 150 through 180 to just below -150.
    const std::pair<float, int> cases[] = {
        {0, 0},   {29.99f, 0}, {30, 1},   {89.9f, 1},  {90, 2},  {149.9f, 2}, {150, 3},
        {180, 3}, {-180, 3},   {-150, 4}, {-90.1f, 4}, {-90, 5}, {-30.1f, 5}, {-30, 0},
    };
    for (const auto& [angle, code] : cases) EXPECT_EQ(InputManager::DirectionOf(angle), code) << angle;
}

// The autoplay and the tutorial arrow point each code where a swipe reads it back.
TEST(DirectionCode, EachCodesScreenDirectionReadsBackAsIt) {
    for (int code = 0; code < 6; ++code) {
        const glm::vec2 d = ScreenDirection::Of(code);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-6f) << code;
        const glm::vec2 swipe = d * 150.0f;  // pixels, as the autoplay swipes
        // Screen x and y are laid onto world x and z, so that up on the screen is the zero angle
        // and clockwise is positive.
        const float angle = GameUtils::GetAngle(glm::vec3(0, 0, 1), glm::vec3(swipe.x, 0, swipe.y), false);
        EXPECT_EQ(InputManager::DirectionOf(angle), code) << code;
    }
}

TEST_F(InputManagerTest, SwipesBecomeCodesDuringTheDragOrAtRelease) {
    struct Case {
        glm::vec2 d;
        int code;  // -1: no swipe
        bool duringDrag;
    };
    // Beyond 70 pixels the code fires while dragging; a shorter swipe waits for the release, and 8
    // pixels are too few for either. (100, 100) is 141 pixels long at 45 degrees, so code 1. (50,
    // 0) is at exactly 90 degrees, the lower bound of code 2.
    const Case cases[] = {
        {{0, 200}, 0, true},     {{100, 100}, 1, true},  {{100, -100}, 2, true}, {{0, -200}, 3, true},
        {{-100, -100}, 4, true}, {{-100, 100}, 5, true}, {{50, 0}, 2, false},    {{8, 0}, -1, false},
    };
    for (const Case& c : cases) {
        codes.clear();
        const size_t beforeRelease = Swipe(c.d);
        const std::string label = std::to_string(c.d.x) + "," + std::to_string(c.d.y);
        if (c.code < 0) {
            EXPECT_TRUE(codes.empty()) << label;
            continue;
        }
        EXPECT_EQ(codes, std::vector<int>{c.code}) << label;
        // The vector holds exactly one code by now, so a count of 1 before the release also shows
        // that the release did not fire again.
        EXPECT_EQ(beforeRelease, c.duringDrag ? 1u : 0u) << label;
    }
}

// An accepted code reaches the attempt's owner through the typed list first, then the bus for other listeners;
// a refused one reaches neither.
TEST_F(InputManagerTest, AnAcceptedCodeGoesToItsTypedListenersBeforeTheBus) {
    std::vector<std::pair<int, size_t>> typed;  // the code, and how many the bus had carried by then
    InputManager::instance()->onDirection.Add(hx::Action<int>::Lambda([&](int code) {
        typed.push_back({code, codes.size()});
    }));
    InputManager::instance()->OnKeyDown("D");
    InputManager::instance()->OnKeyDown("X");
    GameData::instance()->IsStartGame = false;
    InputManager::instance()->OnKeyDown("W");
    // The 0 says the bus had carried nothing when the typed listener got code 2. X has no code,
    // and W is refused because the level is no longer in play.
    EXPECT_EQ(typed, (std::vector<std::pair<int, size_t>>{{2, 0}}));
    EXPECT_EQ(codes, std::vector<int>{2});
}

TEST_F(InputManagerTest, ALongDragFiresOnceWhenItPassesSeventyPixels) {
    Feed(Kind::Down, kCentre);
    engine.Step();
    std::vector<size_t> countAfterMove;
    for (int i = 1; i <= 6; ++i) {
        Feed(Kind::Move, kCentre + glm::vec2(0, 50.0f * i));
        engine.Step();
        countAfterMove.push_back(codes.size());
    }
    for (int i = 5; i >= 0; --i) {  // and back again
        Feed(Kind::Move, kCentre + glm::vec2(0, 50.0f * i));
        engine.Step();
    }
    Feed(Kind::Up, kCentre);
    engine.Step();
    // At 50 pixels nothing has fired, at 100 the code has, and the moves up to 300 add no more.
    // The way back stays above 70 for several frames without firing either.
    EXPECT_EQ(countAfterMove, (std::vector<size_t>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(phases.front(), 1);
    EXPECT_EQ(phases.back(), 3);
    // One frame after the press, six moves out and six back make 13.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 2), 13);  // every held frame, the first one included
}

TEST_F(InputManagerTest, ReleaseResetsTheTouch) {
    Swipe({50, 0});
    EXPECT_FALSE(manager().dragBo);
    EXPECT_FALSE(manager().isDrag);
    EXPECT_TRUE(manager().isCameraDrag);
    EXPECT_EQ(manager().juli, 0.0f);
    // The measured length is cleared, but the last displacement from the start of the touch stays
    // readable.
    EXPECT_EQ(manager().endV3, glm::vec3(50, 0, 0));
}

TEST_F(InputManagerTest, WhileAMoveRunsHeldUpdatesAndTheReleaseAreIgnored) {
    Feed(Kind::Down, kCentre);
    engine.Step();
    Feed(Kind::Move, kCentre + glm::vec2(50, 0));
    engine.Step();
    const float juli = manager().juli;
    // Set in the middle of a touch, so the following move to 200 pixels would fire a code if held
    // updates were still handled.
    data().isMoveState = true;
    phases.clear();
    Feed(Kind::Move, kCentre + glm::vec2(200, 0));
    engine.Step();
    Feed(Kind::Up, kCentre + glm::vec2(200, 0));
    engine.Step();
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(phases.empty());
    // The ignored release leaves the touch as it was; the next touch measures afresh.
    EXPECT_EQ(manager().juli, juli);
    // The direction was already worked out from the 50-pixel drag, before the move state was set.
    EXPECT_EQ(manager().direction, 2);
    EXPECT_TRUE(manager().dragBo);
    EXPECT_TRUE(manager().isDrag);

    data().isMoveState = false;
    // The flags left over from the ignored release must not block this touch or shift its starting
    // point: (0, -100) is straight down, code 3.
    Swipe({0, -100});
    EXPECT_EQ(codes, std::vector<int>{3});
}

TEST_F(InputManagerTest, GuardsKeepSwipesOut) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> set, undo;
        std::vector<int> phases;  // what still reaches the bus
    };
    const Case cases[] = {
        {"no level in play",
         [](GameData& d) { d.IsStartGame = false; },
         [](GameData& d) { d.IsStartGame = true; },
         {1}},
        {"level still loading",
         [](auto&) { SceneController::instance()->isInitOk = false; },
         [](auto&) { SceneController::instance()->isInitOk = true; },
         {1}},
        {"input switched off",
         [](auto&) { EventCenter::Broadcast(EGameEvent::Input_IsCanHandleInput, false); },
         [](auto&) { EventCenter::Broadcast(EGameEvent::Input_IsCanHandleInput, true); },
         {}},
    };
    // The first two guards still let the start of the touch through, so phase 1 is seen without a
    // hold or release. Switched-off input lets nothing through. The second swipe, after the undo,
    // shows that the guard alone held the first one back.
    for (const Case& c : cases) {
        codes.clear();
        phases.clear();
        c.set(data());
        Swipe({0, 200});
        EXPECT_TRUE(codes.empty()) << c.name;
        EXPECT_EQ(phases, c.phases) << c.name;
        c.undo(data());
        Swipe({0, 200});
        EXPECT_EQ(codes, std::vector<int>{0}) << c.name;
    }
}

TEST_F(InputManagerTest, WithoutAMainCameraNothingIsHandled) {
    engine.scene().Destroy(cameraGo);
    // The frame completes the destruction. Unlike a level that is not in play, a missing camera
    // suppresses even phase 1.
    engine.Step();
    Swipe({0, 200});
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(phases.empty());
}

TEST_F(InputManagerTest, ScriptedModeLetsOnlyTheCurrentStepThrough) {
    // No finished tutorial is stored here, so level 1 runs in scripted mode.
    data().sceneId = 1;
    SetMoveTable(1, {1, 5});

    Swipe({100, -100});  // code 2: not the step's
    EXPECT_TRUE(codes.empty());
    // The filter holds back the code alone; the hold and release phases are still broadcast,
    // unlike with the guards.
    EXPECT_NE(std::find(phases.begin(), phases.end(), 2), phases.end());
    EXPECT_EQ(phases.back(), 3);

    Swipe({100, 100});
    EXPECT_EQ(codes, std::vector<int>{1});
    // The step number picks the entry of the move table: 0 expects code 1 and 1 expects code 5.
    // The test sets it itself.
    data().xinshouYindaoBushu = 1;
    Swipe({-100, 100});
    EXPECT_EQ(codes, (std::vector<int>{1, 5}));

    // Past the last step every swipe is dropped.
    data().xinshouYindaoBushu = 2;
    Swipe({-100, 100});
    Swipe({100, 100});
    EXPECT_EQ(codes, (std::vector<int>{1, 5}));
}

TEST_F(InputManagerTest, ScriptedModeHoldsForTheUnfinishedTutorialAndForHints) {
    SetMoveTable(1, {1});
    SetMoveTable(7, {3});
    struct Case {
        const char* name;
        int level;
        bool tutorialDone;
        bool hint;
        bool filtered;  // code 0 is refused
    };
    // Swipe (0, 200) is code 0, which is in neither table, so a filtered case drops it. The
    // tutorial flag counts for level 1 and not for level 7, whereas the hint filters level 7 even
    // with the tutorial done.
    const Case cases[] = {
        {"level 1, tutorial open", 1, false, false, true},
        {"level 1, tutorial done", 1, true, false, false},
        {"level 7", 7, false, false, false},
        {"level 7 in hint mode", 7, true, true, true},
    };
    for (const Case& c : cases) {
        codes.clear();
        data().sceneId = c.level;
        data().isHint = c.hint;
        engine.saveStore()->SaveBool(EDATA::xinshouYindao, c.tutorialDone);
        Swipe({0, 200});
        EXPECT_EQ(codes.empty(), c.filtered) << c.name;
    }
}

TEST_F(InputManagerTest, ScriptedModeWithoutAMoveTableDropsTheSwipe) {
    data().sceneId = 1;
    // With no table there is no step to compare with, so the code is refused, not let through, and
    // the log names the table.
    Swipe({0, 200});
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(log.Contains("LevelJsonData1"));
}

TEST_F(InputManagerTest, KeysOfferTheirCodesThroughTheSwipePath) {
    const std::pair<const char*, int> keys[] = {{"W", 0}, {"E", 1}, {"D", 2},  {"S", 3},
                                                {"A", 4}, {"Q", 5}, {"X", -1}, {"Escape", -1}};
    for (const auto& [key, code] : keys) {
        codes.clear();
        // No frame is run between the key events and the check, so keys are handled as they
        // arrive.
        hx::Input::current()->FeedKey(key, true);
        hx::Input::current()->FeedKey(key, false);
        EXPECT_EQ(codes, code < 0 ? std::vector<int>{} : std::vector<int>{code}) << key;
    }

    // The same guards and filter as a swipe.
    data().sceneId = 1;
    SetMoveTable(1, {1});
    codes.clear();
    // The table's step 0 expects code 1, so W is refused and E passes.
    for (const char* key : {"W", "E"}) {
        hx::Input::current()->FeedKey(key, true);
        hx::Input::current()->FeedKey(key, false);
    }
    EXPECT_EQ(codes, std::vector<int>{1});
    data().isMoveState = true;
    hx::Input::current()->FeedKey("E", true);
    EXPECT_EQ(codes, std::vector<int>{1});
}

// A controller gives the six codes as the keys do: the D-pad's buttons held together at their release, the
// left stick once a push.
TEST_F(InputManagerTest, TheDPadAndTheStickOfferTheSixCodes) {
    hx::Input& input = *hx::Input::current();
    // The game's per-frame actions run from its main component, which this fixture has not.
    const auto frame = [&] {
        // The engine step comes first, so the per-frame actions see the input state of this frame.
        engine.Step();
        Tick::Update();
    };
    struct Chord {
        std::vector<const char*> buttons;
        int code;  // -1: none
    };
    // The six directions include straight up and down but not straight right, so PadRight alone
    // gives nothing, although a swipe straight right counts as code 2. Opposite buttons give
    // nothing either.
    const Chord chords[] = {{{"PadUp"}, 0},     {{"PadUp", "PadRight"}, 1},  {{"PadRight", "PadDown"}, 2},
                            {{"PadDown"}, 3},   {{"PadDown", "PadLeft"}, 4}, {{"PadLeft", "PadUp"}, 5},
                            {{"PadRight"}, -1}, {{"PadUp", "PadDown"}, -1}};
    for (const Chord& c : chords) {
        codes.clear();
        for (const char* b : c.buttons) {
            // Buttons go down a frame apart, as fingers do. If a code were offered on pressing,
            // PadUp followed by PadRight would give 0 before the intended 1.
            input.FeedKey(b, true);
            frame();
        }
        EXPECT_TRUE(codes.empty()) << "nothing while a button is held";
        for (const char* b : c.buttons) input.FeedKey(b, false);
        frame();
        EXPECT_EQ(codes, c.code < 0 ? std::vector<int>{} : std::vector<int>{c.code}) << c.buttons[0];
    }

    // The diagonal pushes lie well inside their sectors: (0.8, 0.5) is about 58 degrees from up,
    // code 1, and (0.8, -0.5) is about 122, code 2.
    const std::pair<glm::vec2, int> pushes[] = {{{0, 1}, 0},  {{0.8f, 0.5f}, 1},   {{0.8f, -0.5f}, 2},
                                                {{0, -1}, 3}, {{-0.8f, -0.5f}, 4}, {{-0.8f, 0.5f}, 5}};
    for (const auto& [stick, code] : pushes) {
        codes.clear();
        input.FeedAxis("LeftX", stick.x);
        input.FeedAxis("LeftY", stick.y);
        for (int i = 0; i < 5; ++i) frame();  // held: once
        // The stick must be seen at rest for a frame before the next push counts as a new one.
        input.FeedAxis("LeftX", 0);
        input.FeedAxis("LeftY", 0);
        frame();
        EXPECT_EQ(codes, std::vector<int>{code}) << stick.x << ", " << stick.y;
    }
}

// The autoplay's and the script's swipes and keys, queued on the scripted input, read back as their codes.
TEST_F(InputManagerTest, ScriptedSwipesAndKeysBecomeTheirCodes) {
    hx::ScriptedInput& scripted = *hx::ScriptedInput::current();
    const char* keys[] = {"W", "E", "D", "S", "A", "Q"};
    for (int code = 0; code < 6; ++code) {
        codes.clear();
        // 150 pixels are beyond the 70 at which a drag fires. The swipe and the key each add the
        // code once, hence the pair in the check.
        scripted.Swipe(ScreenDirection::Of(code) * 150.0f);
        scripted.Flush();
        scripted.Key(keys[code]);
        scripted.Flush();
        EXPECT_EQ(codes, (std::vector<int>{code, code})) << code;
    }
}

TEST_F(InputManagerTest, JoystickEventsAreBroadcastUnguarded) {
    hx::GameObject* go = engine.scene().CreateObject("Joystick");
    go->AddComponent<hx::VirtualJoystick>();
    manager().Init();
    EXPECT_EQ(manager().joystickGo.get(), go);
    // Init has now run twice, in the fixture and here, yet the per-frame action is registered
    // once; a second registration would run it twice a frame.
    EXPECT_EQ(Tick::updateCount(), 1);

    // Switching the input off stops swipes, but the joystick must go on reporting.
    manager().OnHandleInput(false);
    Feed(Kind::Down, {200, 300});
    Feed(Kind::Move, {230, 340});
    Feed(Kind::Up, {230, 340});
    ASSERT_EQ(joystick.size(), 3u);
    EXPECT_EQ(joystick[0], std::make_pair(0, glm::vec2(0.0f)));
    EXPECT_EQ(joystick[1].first, 1);
    // The axis is the displacement from the press divided by 150: (30, 40) becomes 0.2 and about
    // 0.267. Press and release report a zero axis with states 0 and 2.
    EXPECT_FLOAT_EQ(joystick[1].second.x, 30.0f / 150.0f);
    EXPECT_FLOAT_EQ(joystick[1].second.y, 40.0f / 150.0f);
    EXPECT_EQ(joystick[2], std::make_pair(2, glm::vec2(0.0f)));
}

TEST_F(InputManagerTest, ClearStopsTheSwipesAndThePerFrameAction) {
    // Clear has to undo what Init set up: the per-frame action goes at once, and neither the swipe
    // nor the key may reach the bus afterwards.
    manager().Clear();
    EXPECT_EQ(Tick::updateCount(), 0);
    Swipe({0, 200});
    hx::Input::current()->FeedKey("W", true);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(phases.empty());
}

}  // namespace
