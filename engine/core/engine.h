// Engine: the main loop. It owns the clock, the scene, the routine runner and the platform services, and runs
// one frame in a fixed order:
//   1 events → input                 (one scripted event, then Phase::Input hooks: the window's events)
//   2 fixed steps due this frame:    component FixedUpdate, then Phase::FixedStep hooks per step
//                                    (physics-step tweens, physics simulation, trigger contacts)
//   3 component Start and Update     (the application root's Update drives the game's scheduler)
//   4 routines resume
//   5 tweens advance                 (Phase::Tween hooks)
//   6 component LateUpdate
//   7 render                         (Phase::Render hooks; none are installed headless)
//   8 objects destroyed this frame are removed, then Phase::EndOfFrame hooks
// A paused engine runs only 1, 7 and 8 (SetPaused). Windowed runs present on demand: the render phase runs only for a
// frame marked dirty (frame_dirty.h), and after a frame that drew nothing the loop rests until input arrives or a wake
// source has something due (wake_sources.h). Headless runs step and render every frame on their exact clock.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/wake_sources.h"

namespace hx {

class Device;
class SaveStore;

enum class Phase { Input, FixedStep, Tween, Render, EndOfFrame };

struct EngineConfig {
    bool headless = true;
    double frameStep = 1.0 / 60.0;  // exact clock step when headless
    int screenWidth = 750;
    int screenHeight = 1334;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Clock& clock() { return clock_; }
    Scene& scene() { return *scene_; }
    RoutineRunner& routines() { return routines_; }

    // Hooks run in their phase in order of `order`, then of registration. Returns an id for RemoveHook.
    int AddHook(Phase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(int id);

    // One frame; windowed, a frame that drew nothing is followed by a rest until something is due, or
    // `restAtMost` seconds (0: one frame period) when the caller has a moment of its own in view.
    void Step(double restAtMost = kNeverDue);
    void RunFrames(int frames);  // `frames` frames, or until quit is requested
    // Paused, a frame takes input, draws and removes what was destroyed, but the clocks stand still and
    // nothing else runs (fixed steps, updates, routines, tweens, late updates). StepOnce lets the next frame
    // run whole, one frame step long.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void StepOnce() { stepOnce_ = paused_; }
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Screen size in pixels (the drawable, for windows).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h);

    // Frames whose render phase ran (presented, windowed).
    int64_t presentedFrames() const { return presented_; }
    // Real-time seconds until something scheduled is due (routines, wake sources — queued scripted input among
    // them — or held input); 0 when the loop should not rest.
    double SecondsUntilDue() const;
    // The platform's rest: returns after at least a frame period, at the latest `seconds` from now, or at
    // the first input event. The window installs it; without one the loop never rests.
    using RestFunction = std::function<void(double seconds)>;
    void SetRest(RestFunction rest) { rest_ = std::move(rest); }

    // Platform services; every one has a headless twin installed by default.
    Device& device() { return *device_; }
    void SetDevice(std::unique_ptr<Device> device);
    SaveStore* saveStore() { return saveStore_.get(); }
    void SetSaveStore(std::unique_ptr<SaveStore> store);

    // Other engine services register here so that the engine core need not know them.
    template <class T>
    T* Service() const;
    template <class T>
    T* SetService(std::shared_ptr<T> service);

private:
    struct HookEntry {
        int id;
        Phase phase;
        int order;
        std::function<void()> fn;
    };
    void RunHooks(Phase phase);
    void Simulate();  // 2 to 6 of the frame
    void Rest(double atMost);

    EngineConfig config_;
    Clock clock_;
    RoutineRunner routines_;
    std::unique_ptr<Scene> scene_;
    std::vector<HookEntry> hooks_;
    int nextHook_ = 1;
    bool quit_ = false;
    bool paused_ = false, stepOnce_ = false;
    int64_t presented_ = 0;
    RestFunction rest_;
    int screenWidth_, screenHeight_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<SaveStore> saveStore_;
    std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> services_;
};

template <class T>
T* Engine::Service() const {
    for (const auto& [type, ptr] : services_)
        if (*type == typeid(T)) return static_cast<T*>(ptr.get());
    return nullptr;
}

template <class T>
T* Engine::SetService(std::shared_ptr<T> service) {
    for (auto& [type, ptr] : services_)
        if (*type == typeid(T)) {
            ptr = service;
            return service.get();
        }
    services_.emplace_back(&typeid(T), service);
    return service.get();
}

}  // namespace hx
