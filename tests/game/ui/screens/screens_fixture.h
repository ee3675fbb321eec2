// The whole game headless for the screens: the main scene with its UI, the packaged tables and levels, a save
// store in memory, and helpers that press controls through the pointer, type keys and wait for levels.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_data.h"
#include "engine/core/engine.h"
#include "engine/platform/save_store.h"
#include "puzzle/scene_controller.h"
#include "puzzle_scene.h"
#include "ui/main_ui.h"

namespace screens_test {

class Screens : public ::testing::Test {
protected:
    // Runs the start-up until its tables are in, then `framesAfter` frames more.
    explicit Screens(int framesAfter = 2) : Screens(framesAfter, {}) {}
    // The same, with `stored` writing the save store before the game starts (what an earlier run kept).
    explicit Screens(const std::function<void(hx::SaveStore&)>& stored) : Screens(2, stored) {}
    Screens(int framesAfter, const std::function<void(hx::SaveStore&)>& stored);
    ~Screens() override;

    hx::Engine engine;
    MainUi* ui = nullptr;
    SceneController* sc = nullptr;
    GameData* data = nullptr;

    hx::SaveStore& save() { return *engine.saveStore(); }
    // Runs frames until `done` holds (at most `limit`); whether it did.
    template <class F>
    bool RunUntil(F done, int limit = 600) {
        return puzzle_test::RunUntil(engine, done, limit);
    }
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Starts `level` as a level cell does and waits until it is assembled and revealed.
    void Enter(int level);
    void WaitAssembled();
    // A press and release at the centre of a shown control, through the engine's input.
    void Click(hx::GameObject* go);
    void Key(const std::string& key);
    // A move key of the code, then the frames until its move has finished.
    void Move(int code);
    // The level's own moves, each through the input path, until it is cleared.
    void Solve();
    static bool Shown(const hx::Ref<hx::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const hx::Ref<T>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    std::vector<int> Moves(int level) const;
    int Stars(int level) { return save().LoadIntMap("xingxing", {})[level]; }
};

}  // namespace screens_test
