#include "puzzle/camera_backdrop.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

HX_REGISTER_COMPONENT(CameraBackdrop);

namespace {
constexpr float kWidthPerSize = 1.6f;   // the authored width, in orthographic sizes
constexpr float kHeightPerSize = 2.2f;  // the authored height: a tenth above and below the view
constexpr float kCover = 1.1f;          // the same air beside the view where the width must grow
}  // namespace

glm::vec3 CameraBackdrop::ScaleFor(float s, float aspect, glm::vec2 sprite) {
    if (!(sprite.x > 0) || !(sprite.y > 0)) return {0, 0, 0};
    const float width = std::max(kWidthPerSize * s, 2.0f * s * aspect * kCover);
    return {width / sprite.x, kHeightPerSize * s / sprite.y, 0};
}

void CameraBackdrop::LateUpdate() {
    const hx::Transform* parent = transform()->parent();
    const hx::Camera* camera = parent ? parent->gameObject()->GetComponent<hx::Camera>() : nullptr;
    const hx::SpriteRenderer* renderer = gameObject()->GetComponent<hx::SpriteRenderer>();
    if (!camera || !renderer || !renderer->sprite) return;
    const hx::Sprite& sprite = *renderer->sprite;
    const glm::vec2 size = glm::vec2(sprite.rect.z, sprite.rect.w) / std::max(sprite.pixelsPerUnit, 1e-6f);
    const glm::vec3 scale = ScaleFor(camera->orthographicSize, camera->aspect(), size);
    if (scale != transform()->localScale()) transform()->SetLocalScale(scale);
}
