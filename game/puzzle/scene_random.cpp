/*
 * Hides the whole list first, then shows one evenly drawn entry; drawing an empty reference leaves
 * everything hidden.
 */
#include "puzzle/scene_random.h"

#include <random>

#include "core/game_utils.h"

HX_REGISTER_COMPONENT(SceneRandom);

void SceneRandom::Start() {
    if (list.empty()) return;
    for (const auto& go : list)
        if (go) go->SetActive(false);
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    if (const auto& chosen = list[pick(GameUtils::Random())]) chosen->SetActive(true);
}
