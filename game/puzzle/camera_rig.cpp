/*
 * Turns a rig by the pending yaw and pitch, then moves it behind its anchor. Start takes the first
 * angles from the transform; from then on LateUpdate drains the input source, applies the turn and
 * only then places the rig, because the goal depends on the new rotation.
 */
#include "puzzle/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"

HX_REGISTER_COMPONENT(CameraInputSource);
HX_REGISTER_COMPONENT(CameraRig);

void CameraInputSource::Fields(hx::FieldVisitor& v) {
    v.Visit("horizontal", horizontal);
    v.Visit("vertical", vertical);
}

glm::vec2 CameraInputSource::TakeViewInput() {
    const glm::vec2 input = isActiveAndEnabled() ? glm::vec2(horizontal, vertical) : glm::vec2(0.0f);
    // Cleared even while disabled, so input stored in that time does not turn the view when the
    // source is enabled again.
    horizontal = vertical = 0;
    return input;
}

void CameraRig::Fields(hx::FieldVisitor& v) {
    v.Visit("anchor", anchor);
    v.Visit("inputSource", inputSource);
    v.Visit("distance", distance);
    v.Visit("followSharpness", followSharpness);
    v.Visit("minPitch", minPitch);
    v.Visit("maxPitch", maxPitch);
}

glm::vec3 CameraRig::PositionFor(const glm::vec3& point) const { return point - transform()->forward() * distance; }

void CameraRig::Start() {
    const glm::vec3 euler = transform()->localEulerAngles();
    // The pitch limits need a signed angle: 350 becomes −10, where the raw value would clamp to
    // maxPitch.
    pitch_ = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    yaw_ = euler.y;
    if (!inputSource)
        if (hx::GameObject* go = scene()->Find("Input Source")) inputSource = go->GetComponent<CameraInputSource>();
}

void CameraRig::LateUpdate() {
    if (inputSource) {
        const glm::vec2 turn = inputSource->TakeViewInput();
        if (turn != glm::vec2(0.0f)) {
            yaw_ = std::fmod(yaw_ + turn.x, 360.0f);
            pitch_ = std::clamp(pitch_ + turn.y, minPitch, maxPitch);
            transform()->SetLocalEulerAngles({pitch_, yaw_, 0.0f});
        }
    }
    if (!anchor) return;
    const glm::vec3 goal = PositionFor(anchor->position());
    if (followSharpness <= 0) {
        transform()->SetPosition(goal);
        return;
    }
    // The exponential makes the follow speed independent of the frame rate: sharpness 10 with a
    // 0.1 s frame closes about 63% of the gap.
    const float k = 1.0f - std::exp(-followSharpness * hx::Time::deltaTime());
    transform()->SetPosition(glm::mix(transform()->position(), goal, k));
}
