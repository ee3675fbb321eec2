// The `dump` of the combat arena: the hero, every enemy (released or held), the spawn volumes, the weapon
// pickups, the mounted gun and the projectile counter, with world positions. Nothing outside the arena.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

namespace hx {
class Scene;
}

std::optional<nlohmann::ordered_json> ArenaDumpJson(const hx::Scene& scene);
