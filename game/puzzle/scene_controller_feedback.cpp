// The head block's answer to a refused swipe: it turns a little to and fro about the vertical, like a head
// saying no. Turning leaves its place alone, so the shake never fights the run that moves it; a head hidden
// by a travelling run shakes when it lands.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/game_data.h"
#include "engine/tween/tween.h"
#include "puzzle/scene_controller.h"

namespace {
constexpr float kShakeTime = 0.35f;
constexpr float kShakeDegrees = 16.0f;
constexpr float kShakeSwings = 3.0f;
}  // namespace

void SceneController::ShakeHead() {
    if (!defaulGo) return;
    if (GameData::instance()->isMoveState) {
        shakeOnArrival_ = true;
        return;
    }
    StartShake();
}

void SceneController::StartShake() {
    if (!defaulGo) return;
    hx::GameObject* head = defaulGo.get();
    hx::Tweens::Kill(head);  // a shake in progress starts again from rest
    head->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    hx::Tweens::Float(
        0.0f, 1.0f, kShakeTime,
        [target = hx::Ref<hx::GameObject>(head)](float t) {
            if (!target) return;
            const float swing = std::sin(t * kShakeSwings * 2.0f * glm::pi<float>()) * (1.0f - t);
            target->transform()->SetLocalRotation(
                glm::angleAxis(glm::radians(kShakeDegrees * swing), glm::vec3(0.0f, 1.0f, 0.0f)));
        },
        head);
}
