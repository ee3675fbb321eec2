// ItemData: a weapon pickup showing the model of the weapon it gives.
#pragma once
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

class ItemData final : public hx::ComponentOf<ItemData> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    int wuqiId = 0;
    std::vector<hx::Ref<hx::GameObject>> wuqiList;

    void SetWuqiId(int id);

protected:
    void Awake() override;
};

// Hides every model of `models` and shows models[id]; false (nothing shown) when there is no such model.
bool ShowOnlyModel(const std::vector<hx::Ref<hx::GameObject>>& models, int id);
