// Framing the preview: the preview camera is aimed and sized so that the target figure fills the panel it
// draws into, whatever that panel's shape on this screen.
#include <algorithm>
#include <cmath>

#include "puzzle/scene_controller.h"

namespace {
constexpr float kBlockMargin = 0.9f;  // world units around the outer blocks' centres
constexpr float kFill = 1.15f;        // a little air between the figure and the frame
}  // namespace

void SceneController::FitYulan(float aspect) {
    if (!yulanCamera || yulanList.empty() || !(aspect > 0)) return;
    if (yulanFitAspect_ == aspect) return;
    hx::Transform* cam = yulanCamera->transform();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const auto& box : yulanList) {
        if (!box) continue;
        const glm::vec3 p = cam->InverseTransformPoint(box->transform()->position());
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    if (!(lo.x <= hi.x)) return;
    lo -= glm::vec2(kBlockMargin);
    hi += glm::vec2(kBlockMargin);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 half = (hi - lo) * 0.5f;
    cam->SetPosition(cam->position() + cam->right() * centre.x + cam->up() * centre.y);
    yulanCamera->orthographicSize = std::max(half.y, half.x / aspect) * kFill;
    yulanFitAspect_ = aspect;
}
