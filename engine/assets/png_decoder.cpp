// The one translation unit that compiles stb_image.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS 8192  // kMaxTextureSide: the reader refuses larger before it allocates
#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <optional>

#include "engine/assets/decoders.h"

namespace hx::assets {
namespace {

static_assert(STBI_MAX_DIMENSIONS == kMaxTextureSide);

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The file without its empty IDAT chunks, or nothing when it has none. Empty data chunks are legal and carry
// nothing, but the reader copies from a null buffer for a first one that is empty: they never reach it, not even
// one whose checksum is cut short at the end of a damaged file.
std::optional<std::vector<uint8_t>> WithoutEmptyDataChunks(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> out;
    size_t at = 8, copied = 0;
    while (bytes.size() - at >= 8) {  // a length and a type
        const uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 8) break;  // data cut short: the reader reports it
        const size_t next = std::min(at + 12 + length, bytes.size());
        if (length == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
            if (!out) out.emplace();
            out->insert(out->end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at));
            copied = next;
        }
        at = next;
    }
    if (out) out->insert(out->end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied), bytes.end());
    return out;
}

}  // namespace

namespace {

// Decodes `original` into `tex`'s pixels (RGBA8, rows bottom-up) and size.
bool DecodeInto(const std::vector<uint8_t>& original, Texture& tex, std::string& error) {
    const std::optional<std::vector<uint8_t>> cleaned = WithoutEmptyDataChunks(original);
    const std::vector<uint8_t>& bytes = cleaned ? *cleaned : original;
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "not a readable PNG (empty file)";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = std::string("not a readable PNG (") + (why ? why : "unknown reason") + ")";
        return false;
    }
    tex.width = w;
    tex.height = h;
    const size_t row = static_cast<size_t>(w) * 4;
    tex.rgba.resize(row * static_cast<size_t>(h));
    // The file stores rows top-down; textures keep them bottom-up.
    for (int y = 0; y < h; ++y)
        std::memcpy(tex.rgba.data() + row * static_cast<size_t>(h - 1 - y), pixels + row * static_cast<size_t>(y), row);
    stbi_image_free(pixels);
    return true;
}

}  // namespace

std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string_view path, std::string& error) {
    auto tex = std::make_shared<Texture>();
    tex->name = AssetName(path);
    if (!DecodeInto(bytes, *tex, error)) return nullptr;
    return tex;
}

std::shared_ptr<Texture> PendingPng(std::vector<uint8_t> bytes, std::string_view path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX) ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0 ||
        w > kMaxTextureSide || h > kMaxTextureSide) {
        const char* why = bytes.empty() ? "empty file" : stbi_failure_reason();
        error = std::string("not a readable PNG (") + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = AssetName(path);
    tex->width = w;
    tex->height = h;
    tex->encoded = std::move(bytes);
    return tex;
}

bool DecodePending(Texture& texture, std::string& error) {
    if (texture.encoded.empty()) return true;
    const std::vector<uint8_t> bytes = std::move(texture.encoded);
    texture.encoded.clear();
    return DecodeInto(bytes, texture, error);
}

}  // namespace hx::assets
