// The OpenGL 3.3 core renderer. It draws into the window's back buffer: black bars around the letter-boxed
// picture, the cameras inside it, then the overlays. It keeps what the last frame drew (the plan and the
// overlays), so a screenshot draws that frame again offscreen rather than every frame being copied aside.
// Needs a current GL context for its whole life.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace hx {

class GlRenderer final : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The drawable's size and the picture inside it, in pixels from the bottom-left.
    void SetLayout(glm::ivec2 drawable, glm::ivec4 picture);
    void SubmitOverlay(const DrawList& list) override;
    void RenderScene() override;
    void FinishFrame() override;
    // The last finished frame, the whole drawable; empty before the first.
    Image ReadFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hx
