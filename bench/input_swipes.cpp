// A swipe from the pointer events to the drag-direction broadcast: touch down, six moves one a frame, release,
// on an otherwise empty headless engine (the frames' own cost included).
#include <benchmark/benchmark.h>

#include "core/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/input_manager.h"

// One iteration is a whole swipe of eight frames: one for the press, six for the moves and one for
// the release.
static void BM_SwipeToDirection(benchmark::State& state) {
    hx::Log::SetStderrEnabled(false);
    Tick::ResetForTests();
    EventCenter::ResetForTests();
    {
        hx::Engine engine;
        engine.scene().CreateObject("Main Camera")->AddComponent<hx::Camera>();
        CameraManager::instance()->Init();
        GameData::instance()->IsStartGame = true;
        InputManager::instance()->Init();
        int fired = 0;
        // The listener holds a reference to the local count, so this event must not be broadcast
        // to it after the block ends.
        EventCenter::AddListener(EGameEvent::InputDragDirection, Callback<int>::Lambda([&](int) { ++fired; }));
        hx::Input& input = *hx::Input::current();
        const glm::vec2 centre{375, 667};
        for (auto _ : state) {
            input.FeedPointer({hx::PointerEvent::Kind::Down, 0, centre});
            engine.Step();
            for (int i = 1; i <= 6; ++i) {
                // The pointer moves along y only, 25 a frame from 25 to 150; the release repeats
                // the last point and adds no distance.
                input.FeedPointer({hx::PointerEvent::Kind::Move, 0, centre + glm::vec2(0, 25.0f * i)});
                engine.Step();
            }
            input.FeedPointer({hx::PointerEvent::Kind::Up, 0, centre + glm::vec2(0, 150)});
            engine.Step();
        }
        // Totals the broadcasts over all iterations; a count below the iterations means some
        // swipes gave no direction.
        state.counters["swipes"] = fired;
        // The managers are disposed of while the engine they were initialised with still exists.
        InputManager::instance()->Dispose();
        CameraManager::instance()->Dispose();
        GameData::instance()->Dispose();
    }
    Tick::ResetForTests();
    EventCenter::ResetForTests();
}
BENCHMARK(BM_SwipeToDirection);
