// The OpenGL 3.3 core renderer. It draws into the window's back buffer: black bars around the letter-boxed
// picture, the cameras inside it, then the overlays. It keeps what the last frame drew (the plan and the
// overlays), so a screenshot draws that frame again offscreen rather than every frame being copied aside.
// Needs a current GL context for its whole life.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"

namespace hx {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom-up
    glm::u8vec4 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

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
