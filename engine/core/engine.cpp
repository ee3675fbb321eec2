#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/core/wake_sources.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/device.h"
#include "engine/platform/save_store.h"

namespace hx {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(config),
      clock_(config.headless, config.frameStep),
      scene_(std::make_unique<Scene>(true)),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight),
      device_(std::make_unique<RecordingDevice>()),
      saveStore_(MakeMemorySaveStore()) {
    g_engine = this;
    Time::SetCurrent(&clock_);
    RoutineRunner::SetCurrent(&routines_);
    SetService(std::make_shared<Input>());
    SetService(std::make_shared<ScriptedInput>(*this));
}

Engine::~Engine() {
    routines_.Clear();
    scene_.reset();
    services_.clear();
    if (g_engine == this) g_engine = nullptr;
    if (Time::current() == &clock_) Time::SetCurrent(nullptr);
    if (RoutineRunner::current() == &routines_) RoutineRunner::SetCurrent(nullptr);
}

Engine* Engine::current() { return g_engine; }

int Engine::AddHook(Phase phase, std::function<void()> hook, int order) {
    const int id = nextHook_++;
    HookEntry entry{id, phase, order, std::move(hook)};
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), entry, [](const HookEntry& a, const HookEntry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    hooks_.insert(pos, std::move(entry));
    return id;
}

void Engine::RemoveHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const HookEntry& h) { return h.id == id; }),
                 hooks_.end());
}

void Engine::RunHooks(Phase phase) {
    // Hooks may add or remove hooks; run the ones present when the phase began.
    std::vector<std::pair<int, std::function<void()>>> due;
    for (const auto& h : hooks_)
        if (h.phase == phase) due.emplace_back(h.id, h.fn);
    for (auto& [id, fn] : due) {
        const bool stillThere =
            std::any_of(hooks_.begin(), hooks_.end(), [&, id = id](const HookEntry& h) { return h.id == id; });
        if (!stillThere) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("engine hook failed: ") + e.what());
        }
    }
}

double Engine::SecondsUntilDue() const {
    if (const Input* input = Service<Input>(); input && input->anythingHeld()) return 0;
    return std::min(routines_.SecondsUntilDue(), SecondsUntilWake());
}

void Engine::SetPaused(bool paused) {
    paused_ = paused;
    stepOnce_ = false;
    MarkFrameDirty();
}

void Engine::Step(double restAtMost) {
    const bool onDemand = !headless();
    // Decided before the input of this frame: a key that pauses takes effect from the next frame.
    const bool frozen = paused_ && !stepOnce_;
    if (!paused_)
        clock_.BeginFrame();
    else if (frozen)
        clock_.BeginFrozenFrame();
    else
        clock_.BeginSteppedFrame();
    stepOnce_ = false;
    // What falls due now (a callback, a tween, a caret's blink) may change the picture. Routines mark the
    // frame themselves when they resume: one that polls a condition draws nothing while it waits.
    if (onDemand && SecondsUntilWake() <= 0) MarkFrameDirty();
    Input* input = Service<Input>();
    if (input) {
        input->BeginFrame();
        // Scripted events enter first, where the window's do, and take the same path from there.
        if (ScriptedInput* scripted = Service<ScriptedInput>()) scripted->FeedNext(*input);
    }
    RunHooks(Phase::Input);
    if (input) input->EndEvents();

    if (!frozen) Simulate();
    // Marks made while drawing, or by the objects removed below, count for the next frame.
    const bool draw = TakeFrameDirty() || !onDemand;
    if (draw) {
        RunHooks(Phase::Render);
        ++presented_;
    }
    scene_->FlushDestroyed();
    RunHooks(Phase::EndOfFrame);
    if (onDemand && !draw && rest_ && !quit_) Rest(restAtMost);
}

void Engine::Simulate() {
    for (int steps = clock_.FixedStepsDue(); steps > 0; --steps) {
        scene_->RunStarts();
        scene_->RunFixedUpdate();
        RunHooks(Phase::FixedStep);
        clock_.ConsumeFixedStep();
    }
    clock_.SkipFixedBacklog();

    scene_->RunStarts();
    scene_->RunUpdate();
    routines_.ResumeDue();
    RunHooks(Phase::Tween);
    scene_->RunLateUpdate();
}

void Engine::Rest(double atMost) {
    using Seconds = std::chrono::duration<double>;
    const auto start = std::chrono::steady_clock::now();
    // A mark made after drawing (an object removed) wants the next frame at the normal pace.
    rest_(FrameDirty() ? 0 : std::min(atMost, SecondsUntilDue()));
    clock_.ExcuseIdle(Seconds(std::chrono::steady_clock::now() - start).count());
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) Step();
}

void Engine::SetScreenSize(int w, int h) {
    if (std::max(1, w) == screenWidth_ && std::max(1, h) == screenHeight_) return;
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
    MarkFrameDirty();
}

void Engine::SetDevice(std::unique_ptr<Device> device) { device_ = std::move(device); }
void Engine::SetSaveStore(std::unique_ptr<SaveStore> store) { saveStore_ = std::move(store); }

}  // namespace hx
