// A frame's picture as read back from the GPU: what screenshots write and window tests probe.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace hx {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom-up
    glm::u8vec4 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace hx
