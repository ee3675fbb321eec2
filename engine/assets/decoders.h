// Readers for the packaged file formats: PNG textures, WAV clips, OBJ meshes and material files.
// Each takes the file's bytes and the resource path (for names and messages) and never throws on bad data:
// it returns nothing and sets `error` to one line's worth of explanation.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"

namespace hx::assets {

// The last segment of a resource path: "Texture/pifu/1" → "1".
std::string AssetName(std::string_view path);

// A texture's side in pixels at most: a small file may claim any size, and 8192 × 8192 is already 256 MB
// decoded. A larger one is refused as a PNG that cannot be read.
inline constexpr int kMaxTextureSide = 8192;

// RGBA8, rows bottom-up.
std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string_view path, std::string& error);

// The texture with its size read from the header and the file kept in `encoded`: DecodePending decodes its
// pixels when they are first wanted. Refuses what the header already shows to be unreadable or too large.
std::shared_ptr<Texture> PendingPng(std::vector<uint8_t> bytes, std::string_view path, std::string& error);
// Decodes a pending texture's pixels and lets its file go; true at once for a texture that has its pixels.
bool DecodePending(Texture& texture, std::string& error);

// Keeps the bytes; reads rate, channels and length from the RIFF header.
std::shared_ptr<AudioClip> DecodeWav(std::vector<uint8_t> bytes, std::string_view path, std::string& error);

// v, vt, vn and triangular or convex polygonal f lines (fanned); other statements are ignored. Bad lines are
// skipped and reported in `error` (the first one and a count); only a file without a single face fails.
std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view path, std::string& error);

// `loadTexture` resolves mainTexture; problems with single members are reported in `error` while the
// material is still returned with that member at its default. Unreadable JSON returns nothing.
using TextureLoader = std::function<std::shared_ptr<Texture>(std::string_view path)>;
std::shared_ptr<Material> ParseMaterial(std::string_view text, std::string_view path, const TextureLoader& loadTexture,
                                        std::string& error);

}  // namespace hx::assets
