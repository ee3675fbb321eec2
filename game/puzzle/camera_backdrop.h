// CameraBackdrop: keeps the play field's background sprite ("cameraBg", a child of the main camera) covering
// the camera's whole view in every frame, while the framing zooms and whatever the screen's shape. It runs
// after the tweens of the frame, so the picture drawn never shows the camera's clear colour at its edges.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

class CameraBackdrop final : public hx::ComponentOf<CameraBackdrop> {
public:
    HX_COMPONENT_TYPE;

    // The sprite's local scale for a camera of orthographic size s and aspect (width / height), the sprite
    // being `sprite` world units across at scale 1: the authored look (1.6 s wide, 2.2 s high) where it
    // covers, wider where the screen is.
    static glm::vec3 ScaleFor(float s, float aspect, glm::vec2 sprite);

protected:
    void LateUpdate() override;
};
