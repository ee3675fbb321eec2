// Camera: what part of the world is drawn, into which part of the screen, in which order, and how its
// viewport is cleared first; and the conversions between world, viewport and screen points.
// Layers: an object is drawn by a camera when bit `layer` of the camera's cullingMask is set.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace hx {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public ComponentOf<Camera> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 rect{0, 0, 1, 1};  // viewport, normalised (x, y, width, height) from the bottom-left
    float depth = 0;             // cameras draw in ascending depth
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    int cullingMask = -1;

    // Screen: pixels of the engine's screen, origin bottom-left, y up; z is the distance along forward.
    glm::vec4 pixelRect() const;
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;  // left-handed view: +z forward
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    bool Draws(int layer) const { return (cullingMask >> layer) & 1; }

    // The first enabled camera tagged "MainCamera" of the loaded scene.
    static Camera* main();
    // The scene's enabled cameras in ascending depth (the order they draw in), enabling order on a tie.
    static std::vector<Camera*> ByDepth(const Scene& scene);

    Camera() = default;
    Camera(const Camera& other);
};

}  // namespace hx
