// ArenaTools: the tester's keys in the combat arena. F1 shows an overlay (the hero's hit points and weapon,
// the enemies alive and released, the projectiles in flight, frames a second); F2 draws the navigation mesh,
// the colliders and the agents' paths; R restarts the arena; P pauses it and "." then steps one frame. The
// arena is loaded through Load, which remembers its root objects for the restart.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace hx {
class Engine;
}

class ArenaTools final : public hx::ComponentOf<ArenaTools> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    static constexpr const char* kScene = "Scene/Arena";

    hx::Ref<hx::GameObject> overlay;  // shown while the overlay is on
    hx::Ref<hx::Text> overlayText;
    bool debugDrawing = false;

    // Loads the arena into the engine's scene; false (with the loader's line) when it cannot.
    static bool Load(hx::Engine& engine);
    // At the end of the frame: the arena and what its fight left are removed, the shared combat state is
    // forgotten, the pause is lifted and the arena is loaded afresh.
    static void RestartAtEndOfFrame(hx::Engine& engine);
    static void ResetForTests();

    std::string OverlayText() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnKey(const std::string& key);
    void Draw();  // in the render phase, so that it also shows while paused

    int keyListener_ = 0;
    int drawHook_ = 0;
    double fpsSince_ = -1;
    int fpsFrames_ = 0;
    float fps_ = 0;
    static inline std::vector<hx::Ref<hx::GameObject>> roots_;
};
