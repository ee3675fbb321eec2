// Renderer: draws the scene each frame (Render phase, order 0) and the overlays submitted after it, then
// leaves the frame ready to present (order 100). The window installs the GL renderer; headless runs install
// the null twin, which accepts overlays and draws nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"

namespace hx {

class Engine;

struct RenderStats {
    int frames = 0;
    int cameras = 0;       // of the last frame
    int drawCalls = 0;     // of the last frame, scene and overlays
    int instances = 0;     // of the last frame
    int overlayQuads = 0;  // of the last frame
};

class Renderer : public OverlaySink {
public:
    virtual void RenderScene() = 0;
    virtual void FinishFrame() = 0;
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

class NullRenderer final : public Renderer {
public:
    void SubmitOverlay(const DrawList&) override {}
    void RenderScene() override {}
    void FinishFrame() override {}
};

// Registers `renderer` as the engine's Renderer and OverlaySink services (null removes both).
void InstallRenderer(Engine& engine, std::shared_ptr<Renderer> renderer);

}  // namespace hx
