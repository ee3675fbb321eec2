// The main camera's rig. CameraRig sits on "Camera Rig" (the main camera is its child): it follows an anchor,
// keeping `distance` back along its forward, and turns by the yaw and pitch it reads from its input source.
// CameraInputSource on "Input Source" holds the view inputs (degrees, used once, then cleared) and is switched
// off by disabling it. Without an anchor or input the rig stands still, which is how the puzzle uses it.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

class CameraInputSource final : public hx::ComponentOf<CameraInputSource> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    float horizontal = 0;  // yaw to turn by, degrees
    float vertical = 0;    // pitch to turn by, degrees

    // The pending view input, cleared; zero while the source is disabled.
    glm::vec2 TakeViewInput();
};

class CameraRig final : public hx::ComponentOf<CameraRig> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    hx::Ref<hx::Transform> anchor;           // followed when set
    hx::Ref<CameraInputSource> inputSource;  // found on "Input Source" when not set
    float distance = 30.0f;                  // how far back along forward from the anchor
    float followSharpness = 0.0f;            // 0 snaps; otherwise the gap shrinks by e^(−sharpness·dt) per frame
    float minPitch = 5.0f, maxPitch = 85.0f;

    void SetAnchor(hx::Transform* t) { anchor = t; }
    // Where the rig stands for an anchor at `point` with the current rotation.
    glm::vec3 PositionFor(const glm::vec3& point) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float yaw_ = 0, pitch_ = 0;
};
