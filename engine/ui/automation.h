// UI queries for the automation script: where an object is on screen, and the UI values a dump reports.
#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace hx {

// The object's rectangle on screen in pixels (x, y, width, height; origin bottom-left): the bounds of its
// corners. False when the UI is not installed or the object is not active under an enabled root canvas.
bool UiScreenRect(const GameObject& go, glm::vec4& pixelRect);
// Adds "text" for a Text, "sprite" (the shown sprite's name, or the path it is to come from) for an Image,
// "value" for a Slider.
void UiDumpFields(const GameObject& go, nlohmann::json& out);

}  // namespace hx
