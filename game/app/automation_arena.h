// The `dump` of the combat arena: the hero, every enemy (released or held), the spawn volumes, the weapon and
// clothing pickups, the mounted gun, the projectile counter, whether it is paused and how many debug lines
// the last frame drew, with world positions. Nothing outside the arena.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

namespace hx {
class Scene;
}

std::optional<nlohmann::ordered_json> ArenaDumpJson(const hx::Scene& scene);
