#include "puzzle/direct_start.h"

#include <algorithm>
#include <string>

#include "app/edata.h"
#include "app/game_data.h"
#include "data/json_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/save_store.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/scene_controller.h"
#include "puzzle/tutorial_arrow.h"

namespace {

constexpr float kNextLevelDelay = 1.0f;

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
        if (!JsonManager::instance()->AllReported()) return;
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

void StartLevelDirectly(int level) { DirectStart::Begin(level); }
