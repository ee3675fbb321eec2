/*
 * Reports a UI object's bounding box on screen and the values its text, image and slider
 * components hold.
 */
#include "engine/ui/automation.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace hx {

bool UiScreenRect(const GameObject& go, glm::vec4& pixelRect) {
    UiSystem* ui = UiSystem::current();
    glm::vec2 c[4];
    if (!ui || !go.activeInHierarchy() || !ui->ScreenCorners(go, c)) return false;
    // The box encloses all four corners, so a rotated element gets its outer bounds. Corners
    // spanning (2, 1) to (5, 3) give {2, 1, 3, 2}.
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    pixelRect = {lo, hi - lo};
    return true;
}

void UiDumpFields(const GameObject& go, nlohmann::json& out) {
    if (const auto* text = go.GetComponent<Text>()) out["text"] = text->text();
    if (const auto* image = go.GetComponent<UiImage>()) {
        const auto& sprite = image->activeSprite();
        // Falls back to the path while there is no sprite or it has no name.
        out["sprite"] = sprite && !sprite->name.empty() ? sprite->name : image->spritePath;
    }
    if (const auto* slider = go.GetComponent<Slider>()) out["value"] = slider->value();
}

}  // namespace hx
