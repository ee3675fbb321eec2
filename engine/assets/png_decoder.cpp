// The one translation unit that compiles stb_image.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

#include <climits>
#include <cstring>

#include "engine/assets/decoders.h"

namespace hx::assets {

std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string_view path, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "not a readable PNG (empty file)";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = std::string("not a readable PNG (") + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = AssetName(path);
    tex->width = w;
    tex->height = h;
    const size_t row = static_cast<size_t>(w) * 4;
    tex->rgba.resize(row * static_cast<size_t>(h));
    // The file stores rows top-down; textures keep them bottom-up.
    for (int y = 0; y < h; ++y)
        std::memcpy(tex->rgba.data() + row * static_cast<size_t>(h - 1 - y), pixels + row * static_cast<size_t>(y), row);
    stbi_image_free(pixels);
    return tex;
}

}  // namespace hx::assets
