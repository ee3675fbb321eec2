// SceneRandom: shows one scene object of `list`, chosen at random, and hides the others, before its first
// frame. An empty list changes nothing.
#pragma once
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

class SceneRandom final : public hx::ComponentOf<SceneRandom> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override { v.Visit("list", list); }

    std::vector<hx::Ref<hx::GameObject>> list;

protected:
    void Start() override;
};
