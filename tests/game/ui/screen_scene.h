// A game screen for the screen tests, headless unless asked: the packaged UI scene (canvases, level select, panels) on
// a 750 × 1334 screen with the real resources, a memory save store, recorded audio, the game's roots and scheduler, and
// the theme and text tables in the store. Fresh singletons per test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/save_store.h"
#include "engine/platform/window.h"

namespace ui_test {

class ScreenScene : public ::testing::Test {
protected:
    ScreenScene() : ScreenScene(false) {}
    // Windowed: a real 450 × 800 window (none, and `window` empty, without a display).
    explicit ScreenScene(bool windowed);
    ~ScreenScene() override;

    template <class F>
    bool RunUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }
    void Frames(int n) { engine.RunFrames(n); }

    hx::GameObject* Find(const std::string& path);
    // The centre of a shown UI object in screen pixels (fails the test when it is not on a canvas).
    glm::vec2 CentreOf(const std::string& path);
    void Click(const std::string& path);
    void ClickAt(glm::vec2 p);
    // Press at `from`, move by `by` pixels in `steps` frames, release.
    void Drag(glm::vec2 from, glm::vec2 by, int steps = 6);
    void PressKey(const std::string& key);
    // Plays of one clip (by its file name, "button") since the start (or the last ClearAudio), after the loads have had
    // their frames.
    size_t Plays(const std::string& clip);
    void ClearAudio();

    hx::SaveStore& save() { return *engine.saveStore(); }

    hx::Engine engine;
    std::unique_ptr<hx::Window> window;
    hx::LogCapture log;
    hx::Input& input();
};

}  // namespace ui_test
