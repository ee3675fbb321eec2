/*
 * Hands a timed effect its pool path, and turns the input axes into a ground direction read afresh
 * on each call.
 */
#include "combat/combat_utils.h"

#include "combat/game_effect.h"
#include "core/geometry_utils.h"
#include "engine/input/input.h"
#include "puzzle/camera_manager.h"

void CombatUtils::SetGameEffect(const std::string& path, hx::GameObject* go) {
    if (GameEffect* effect = go ? go->GetComponent<GameEffect>() : nullptr) effect->path = path;
}

glm::vec3 CombatUtils::OnGetJoyStickDirVector() {
    hx::Input* input = hx::Input::current();
    const float h = input ? input->GetAxis("Horizontal") : 0.0f;
    const float v = input ? input->GetAxis("Vertical") : 0.0f;
    if (h == 0.0f && v == 0.0f) return glm::vec3(0.0f);
    if (hx::Transform* cam = CameraManager::instance()->MainCameraTran()) {
        glm::vec3 forward = cam->forward();
        // Dropping the height and normalising again keeps a camera's downward pitch from weakening
        // the forward axis against the sideways one.
        forward.y = 0.0f;
        return GeometryUtils::Normalized(v * GeometryUtils::Normalized(forward) + h * cam->right());
    }
    return GeometryUtils::Normalized(v * glm::vec3(0, 0, 1) + h * glm::vec3(1, 0, 0));
}
