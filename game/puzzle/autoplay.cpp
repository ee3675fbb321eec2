#include "puzzle/autoplay.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/edata.h"
#include "app/game_data.h"
#include "data/json_manager.h"
#include "data/level_json_data.h"
#include "engine/input/input.h"
#include "engine/platform/save_store.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/scene_controller.h"
#include "puzzle/tutorial_arrow.h"

namespace {

constexpr float kSwipeLength = 150.0f;  // pixels; fires once past the input's 70
constexpr int kSwipeSteps = 6;          // moves, one a frame, before the release
constexpr int kStartupFrames = 600;
constexpr int kLoadFrames = 300;
constexpr int kMoveFrames = 300;        // for a taken swipe to finish its move
constexpr float kNextLevelDelay = 1.0f;

bool StartupDone() {
    const JsonManager* tables = JsonManager::instance();
    return tables->jsonCount > 0 && tables->jsonLoadOkCount == tables->jsonCount;
}

template <class F>
bool RunUntil(hx::Engine& engine, F done, int limit) {
    for (int i = 0; i < limit && !engine.quitRequested(); ++i) {
        if (done()) return true;
        engine.Step();
    }
    return done();
}

// Feeds pointer events in the input phase of the next frame, as the window would.
class SwipeFeeder {
public:
    explicit SwipeFeeder(hx::Engine& engine) : engine_(engine) {
        hook_ = engine.AddHook(hx::Phase::Input, [this] {
            if (!pending_) return;
            if (hx::Input* input = hx::Input::current()) input->FeedPointer(*pending_);
            pending_.reset();
        });
    }
    ~SwipeFeeder() { engine_.RemoveHook(hook_); }

    // Code k points k × 60° clockwise from screen-up.
    void Swipe(int code) {
        const glm::vec2 centre(engine_.screenWidth() / 2.0f, engine_.screenHeight() / 2.0f);
        const float angle = static_cast<float>(code) * 3.14159265f / 3.0f;
        const glm::vec2 dir(std::sin(angle), std::cos(angle));
        Step(hx::PointerEvent::Kind::Down, centre);
        for (int i = 1; i <= kSwipeSteps; ++i)
            Step(hx::PointerEvent::Kind::Move, centre + dir * (kSwipeLength * static_cast<float>(i) / kSwipeSteps));
        Step(hx::PointerEvent::Kind::Up, centre + dir * kSwipeLength);
    }

private:
    void Step(hx::PointerEvent::Kind kind, glm::vec2 at) {
        pending_ = hx::PointerEvent{kind, 0, at};
        engine_.Step();
    }

    hx::Engine& engine_;
    int hook_ = 0;
    std::optional<hx::PointerEvent> pending_;
};

// Counts the clearances broadcast while it lives.
class ClearanceWatch {
public:
    ClearanceWatch() : listener_(Callback<>::Lambda([this] { ++count; })) {
        EventCenter::AddListener(EGameEvent::GameClearance, listener_);
    }
    ~ClearanceWatch() { EventCenter::RemoveListener(EGameEvent::GameClearance, listener_); }
    int count = 0;

private:
    Callback<> listener_;
};

struct LevelResult {
    bool cleared = false;
    std::string line;
};

// Plays one level by its move table.
LevelResult PlayLevel(hx::Engine& engine, SwipeFeeder& feeder, int level) {
    SceneController* sc = SceneController::instance();
    GameData* data = GameData::instance();
    const std::string name = "level " + std::to_string(level);
    sc->LoadScene(level, true);
    data->Init(false);
    if (!RunUntil(engine, [sc] { return sc->isInitOk; }, kLoadFrames)) return {false, name + " did not load"};

    const std::vector<LevelJsonData*> moves =
        JsonManager::instance()->GetJsonAllList<LevelJsonData>("LevelJsonData" + std::to_string(level));
    if (moves.empty()) return {false, name + " has no moves"};

    ClearanceWatch cleared;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (!RunUntil(engine, [data] { return !data->isMoveState; }, kMoveFrames))
            return {false, name + ": move " + std::to_string(i) + " never released the move lock"};
        const size_t before = sc->dragDirectionlist.size();
        const int32_t step = data->xinshouYindaoBushu;
        feeder.Swipe(moves[i]->dragDirection);
        if (sc->dragDirectionlist.size() == before)
            return {false, name + ": the swipe of move " + std::to_string(i) + " (code " +
                               std::to_string(moves[i]->dragDirection) + ") was not taken"};
        // The tutorial lets only its current step through; the game screen moves the step on, or we do.
        if (data->xinshouYindaoBushu == step) ++data->xinshouYindaoBushu;
    }
    RunUntil(engine, [data] { return !data->isMoveState; }, kMoveFrames);
    const std::string count = std::to_string(moves.size()) + " moves";
    if (cleared.count == 0) return {false, name + " not cleared after " + count};
    return {true, name + " cleared in " + count};
}

bool TutorialDone() {
    hx::SaveStore* store = hx::Engine::current()->saveStore();
    return store && store->LoadBool(EDATA::xinshouYindao, false);
}

// Starts a level as the game screen will: a fresh attempt, and on level 1 the guide arrow until the tutorial
// is done.
void BeginLevel(int level) {
    SceneController::instance()->LoadScene(level, true);
    GameData::instance()->Init(false);
    if (level == 1 && !TutorialDone())
        TutorialArrow::instance()->ShowXinshouYindaoPos(0.1f);
    else
        TutorialArrow::instance()->Hide();
}

// Moves on to the next level a second after each clearance, while no screen does.
class NextLevelOnClearance {
public:
    static void Arm() {
        static NextLevelOnClearance instance;
        const Callback<> onCleared(&instance, &NextLevelOnClearance::OnCleared);
        if (EventCenter::HasEntry(EGameEvent::GameClearance))
            EventCenter::RemoveListener(EGameEvent::GameClearance, onCleared);
        EventCenter::AddListener(EGameEvent::GameClearance, onCleared);
    }

private:
    void OnCleared() {
        // Unlock the next level as the result screen will, so that the next start continues from there.
        GameData* data = GameData::instance();
        if (hx::SaveStore* store = hx::Engine::current()->saveStore()) {
            if (data->sceneId + 1 > store->LoadInt(EDATA::currentLevel, 1))
                store->SaveInt(EDATA::currentLevel, data->sceneId + 1);
            if (data->sceneId == 2 && !store->LoadBool(EDATA::xinshouYindao, false))
                store->SaveBool(EDATA::xinshouYindao, true);
        }
        Tick::AddCallback(hx::Action<>(this, &NextLevelOnClearance::StartNext), kNextLevelDelay, 1, true);
    }
    void StartNext() {
        GameData* data = GameData::instance();
        if (data->sceneId >= data->sceneMaxId) return;
        BeginLevel(data->sceneId + 1);
    }
};

// Counts the accepted swipes and, in the tutorial and hint mode, moves the script and its arrow on, as the
// game screen does, so that a level started directly plays through its tutorial filter while no screen exists.
class StepCounter {
public:
    static void Arm() {
        static StepCounter instance;
        const Callback<int> onDrag(&instance, &StepCounter::OnDrag);
        if (EventCenter::HasEntry(EGameEvent::InputDragDirection)) EventCenter::RemoveListener(EGameEvent::InputDragDirection, onDrag);
        EventCenter::AddListener(EGameEvent::InputDragDirection, onDrag);
    }

private:
    void OnDrag(int) {
        GameData* data = GameData::instance();
        ++data->OperationSteps;
        if ((data->sceneId == 1 && !TutorialDone()) || data->isHint) {
            TutorialArrow::instance()->ShowXinshouYindaoPos(0.7f);
            ++data->xinshouYindaoBushu;
        }
    }
};

// Waits for the start-up tables with a per-frame action, then starts the level.
class DirectStart {
public:
    static void Begin(int level) {
        static DirectStart instance;
        instance.level_ = level;
        Tick::AddUpdate(hx::Action<>(&instance, &DirectStart::Poll));
    }

private:
    void Poll() {
        if (!StartupDone()) return;
        Tick::RemoveUpdate(hx::Action<>(this, &DirectStart::Poll));
        SceneController::instance()->Init();
        NextLevelOnClearance::Arm();
        StepCounter::Arm();
        GameData* data = GameData::instance();
        int level = level_;
        if (level <= 0) {
            hx::SaveStore* store = hx::Engine::current()->saveStore();
            level = std::clamp(store ? store->LoadInt(EDATA::currentLevel, 1) : 1, 1, static_cast<int>(data->sceneMaxId));
        }
        BeginLevel(level);
        // The play field's tip, shown once the texts are in so that it fills in the device's language at once.
        if (hx::GameObject* tip = hx::Engine::current()->scene().Find("Tip")) tip->SetActive(true);
    }
    int level_ = 0;
};

}  // namespace

int RunAutoplay(hx::Engine& engine, int first, int last) {
    if (!RunUntil(engine, StartupDone, kStartupFrames)) {
        std::cout << "autoplay: the start-up tables did not load" << std::endl;
        return 1;
    }
    engine.Step();  // the start-up continuation has run in this frame; let it settle
    SceneController::instance()->Init();
    SwipeFeeder feeder(engine);
    int failed = 0, played = 0;
    for (int level = first; level <= last && !engine.quitRequested(); ++level) {
        const LevelResult result = PlayLevel(engine, feeder, level);
        if (!result.cleared) ++failed;
        ++played;
        std::cout << result.line << std::endl;
    }
    std::cout << "autoplay: " << (played - failed) << " of " << played << " levels cleared" << std::endl;
    return failed == 0 ? 0 : 1;
}

void StartLevelDirectly(int level) { DirectStart::Begin(level); }
