#include "puzzle/scene_controller_framing.h"

#include <algorithm>

namespace PuzzleFraming {

View Fit(glm::vec2 lo, glm::vec2 hi, float margin, Area free, float aspect, float smallest) {
    if (!(free.max.x > free.min.x) || !(free.max.y > free.min.y)) free = Area{};
    if (!(aspect > 0)) aspect = 1;
    const glm::vec2 span = hi - lo + glm::vec2(2 * margin);
    const glm::vec2 share = free.max - free.min;  // of the screen's width and height
    View v;
    // The view is 2 s × aspect wide and 2 s high.
    v.size = std::max({smallest, span.x / (2 * aspect * share.x), span.y / (2 * share.y)});
    const glm::vec2 offset = ((free.min + free.max) * 0.5f - 0.5f) * glm::vec2(2 * v.size * aspect, 2 * v.size);
    v.centre = (lo + hi) * 0.5f - offset;
    return v;
}

}  // namespace PuzzleFraming
