/*
 * Shows one weapon model out of a list, both for pickups here and for the weapon in a role's
 * hands.
 */
#include "combat/item_data.h"

#include "engine/core/log.h"

HX_REGISTER_COMPONENT(ItemData);

bool ShowOnlyModel(const std::vector<hx::Ref<hx::GameObject>>& models, int id) {
    // Hiding comes before the id check, so a bad id leaves no old model visible.
    for (const auto& model : models)
        if (model) model->SetActive(false);
    if (id < 0 || id >= static_cast<int>(models.size()) || !models[id]) return false;
    models[id]->SetActive(true);
    return true;
}

void ItemData::Fields(hx::FieldVisitor& v) {
    v.Visit("wuqiId", wuqiId);
    v.Visit("wuqiList", wuqiList);
}

void ItemData::Awake() { SetWuqiId(wuqiId); }

void ItemData::SetWuqiId(int id) {
    wuqiId = id;
    if (!ShowOnlyModel(wuqiList, id)) hx::Log::Error("ItemData: no weapon model " + std::to_string(id));
}
