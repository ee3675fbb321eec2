// LanguageUi: placed on a UI text; each time it is enabled it asks LanguageManager to fill that text with
// the text of key LanguageId (set on the scene).
#pragma once
#include <cstdint>

#include "engine/core/component_registry.h"

class LanguageUi : public hx::ComponentOf<LanguageUi> {
public:
    HX_COMPONENT_TYPE;
    int32_t LanguageId = 0;
    void Fields(hx::FieldVisitor& v) override { v.Visit("LanguageId", LanguageId); }

protected:
    void OnEnable() override;
};
