// A headless puzzle scene for tests: the real camera and puzzle scene files, fixture levels and templates
// (or the packaged ones), the game's roots, routine host and scheduler, the tables in the store and the
// scene controller bound. Each test gets fresh singletons.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "puzzle/scene_controller.h"

namespace puzzle_test {

inline const std::string kFixtures = HEXLAY_TEST_DATA "/game/puzzle/fixtures";

class PuzzleScene {
public:
    // `resources`: the folder the levels, templates and textures come from; `levels`: move tables to register.
    explicit PuzzleScene(const std::string& resources = kFixtures, int levels = 5);
    ~PuzzleScene();

    hx::Engine engine;
    SceneController* controller = nullptr;

    hx::RecordingDevice& device() { return static_cast<hx::RecordingDevice&>(engine.device()); }
    // Runs frames until `done` holds (at most `limit` frames); whether it did.
    template <class F>
    bool RunUntil(F done, int limit = 600);
    bool Load(int level, bool resetPreview = true);  // LoadScene, then wait for the assembly and the reveal
    bool Swipe(int code);                            // one play move through the event bus, until the lock is free
};

// Where blocks and a shown head block stand on the screen: the bounds of their outlines (every vertex of their
// meshes through the camera) in pixels from the bottom-left, the widest and the narrowest block's width.
struct FigureOnScreen {
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    float blockWidth = 0, narrowest = INFINITY;
    bool empty() const { return !(lo.x <= hi.x); }
};
FigureOnScreen FigureSeenBy(const std::vector<hx::Ref<hx::GameObject>>& blocks, const hx::GameObject* head,
                            const hx::Camera& camera);
// The laid figure and the head block as the main camera shows them.
inline FigureOnScreen FigureSeenBy(const SceneController& sc, const hx::Camera& camera) {
    return FigureSeenBy(sc.listGo, sc.defaulGo.get(), camera);
}

// Runs frames of `engine` until `done` holds (at most `limit` frames); whether it did.
template <class F>
bool RunUntil(hx::Engine& engine, F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine.Step();
    }
    return done();
}

template <class F>
bool PuzzleScene::RunUntil(F done, int limit) {
    return puzzle_test::RunUntil(engine, done, limit);
}

}  // namespace puzzle_test
