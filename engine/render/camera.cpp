/*
 * Turns a camera's fields and its object's transform into matrices, and converts points between
 * world, viewport and screen. The projection and the conversions take their aspect from pixelRect,
 * so they agree on the shape of the view. World and screen points meet in viewport space, where 0
 * to 1 spans the view and z is the distance along forward. Results are computed afresh on each
 * call, so a changed field, transform or screen size shows at once.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace hx {

HX_REGISTER_COMPONENT(Camera);

Camera::Camera(const Camera& other) = default;

void Camera::Fields(FieldVisitor& v) {
    v.Visit("orthographic", orthographic);
    v.Visit("orthographicSize", orthographicSize);
    v.Visit("fieldOfView", fieldOfView);
    v.Visit("nearClipPlane", nearClipPlane);
    v.Visit("farClipPlane", farClipPlane);
    v.Visit("rect", rect);
    v.Visit("depth", depth);
    v.Visit("clearFlags", clearFlags);
    v.Visit("backgroundColor", backgroundColor);
    v.Visit("cullingMask", cullingMask);
}

glm::vec4 Camera::pixelRect() const {
    const Engine* e = Engine::current();
    const float w = e ? static_cast<float>(e->screenWidth()) : static_cast<float>(EngineConfig{}.screenWidth);
    const float h = e ? static_cast<float>(e->screenHeight()) : static_cast<float>(EngineConfig{}.screenHeight);
    // The normalised rectangle is clipped to the screen, as a viewport cannot leave it.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    // An empty rectangle gives 1, which avoids a division by zero here and in the callers that
    // divide by the aspect.
    return r.w > 0 && r.z > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float s = orthographicSize;
        return glm::orthoLH_NO(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return glm::mat4(1.0f);
    // The inverse of the camera's placement: move its position to the origin, then undo its turn.
    // The conjugate inverts only a unit quaternion, and the transform's scale plays no part.
    return glm::mat4_cast(glm::conjugate(t->rotation())) * glm::translate(glm::mat4(1.0f), -t->position());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    const float a = aspect();
    float x, y;
    if (orthographic) {
        const float s = orthographicSize != 0 ? orthographicSize : 1e-6f;
        x = view.x / (s * a);
        y = view.y / s;
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Close to the camera's own plane, z is replaced by a tiny value to avoid dividing by
        // zero. Behind the camera z stays negative, which mirrors x and y, so callers must check
        // the returned z.
        const float z = std::abs(view.z) > 1e-7f ? view.z : 1e-7f;
        x = view.x / (z * t * a);
        y = view.y / (z * t);
    }
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
    const float a = aspect();
    const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    glm::vec3 view;
    if (orthographic) {
        view = {nx * orthographicSize * a, ny * orthographicSize, vp.z};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // The view widens with distance, so at z 0 each viewport point lands on the camera itself.
        view = {nx * t * a * vp.z, ny * t * vp.z, vp.z};
    }
    const Transform* tr = transform();
    if (!tr) return view;
    return tr->position() + tr->rotation() * view;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const glm::vec4 r = pixelRect();
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& vp) const {
    // The ray starts on the near plane; orthographic rays all run along forward.
    const glm::vec3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    const Transform* t = transform();
    const glm::vec3 forward = t ? t->forward() : glm::vec3(0, 0, 1);
    if (orthographic) return {origin, forward};
    const glm::vec3 eye = t ? t->position() : glm::vec3(0.0f);
    // With the near plane at 0 the origin coincides with the eye and leaves no direction to
    // normalise; forward is used then.
    const glm::vec3 d = origin - eye;
    const float len = glm::length(d);
    return {origin, len > 0 ? d / len : forward};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::main() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    for (Camera* c : e->scene().Enabled<Camera>())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::ByDepth(const Scene& scene) {
    std::vector<Camera*> cams = scene.Enabled<Camera>().ToVector();
    // A stable sort keeps cameras of equal depth in the order the scene lists them.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

}  // namespace hx
