// Screen-space 2D drawing for the UI: textured, tinted quads with an optional clip rectangle, drawn in
// list order over the scene. Positions are pixels, origin bottom-left, y up.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/resources.h"

namespace hx {

struct DrawQuad {
    std::shared_ptr<Texture> texture;  // null: a plain colour
    glm::vec2 corners[4];              // bottom-left, bottom-right, top-right, top-left
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 clip{0.0f};  // x, y, width, height; width 0 = no clipping
};

struct DrawList {
    std::vector<DrawQuad> quads;
    void Clear() { quads.clear(); }
};

// The renderer draws the scene in the Render phase at order 0, the overlays that were submitted at order
// 10 (UI) after it, and presents at order 100.
class OverlaySink {
public:
    virtual ~OverlaySink() = default;
    virtual void SubmitOverlay(const DrawList& list) = 0;
};

}  // namespace hx
