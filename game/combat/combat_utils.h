// CombatUtils: the helpers of the design's GameUtils that need the arena: a timed effect's pool path and the
// input axes as a direction on the ground seen from the main camera.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"

class CombatUtils {
public:
    // Sets the pool path of go's timed effect (GameEffect), when go has one.
    static void SetGameEffect(const std::string& path, hx::GameObject* go);
    // The input axes as a world direction on the ground, relative to the main camera when there is one.
    static glm::vec3 OnGetJoyStickDirVector();
};
