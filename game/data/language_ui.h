// LanguageUi: placed on a UI text; each time it is enabled it asks LanguageManager to fill that text with
// the text of key LanguageId (set on the scene); disabling or destroying it drops that registration.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace hx {
class Text;
}

class LanguageUi : public hx::ComponentOf<LanguageUi> {
public:
    HX_COMPONENT_TYPE;
    int32_t LanguageId = 0;
    void Fields(hx::FieldVisitor& v) override { v.Visit("LanguageId", LanguageId); }

protected:
    void OnEnable() override;
    void OnDisable() override { Unregister(); }
    void OnDestroy() override { Unregister(); }

private:
    void Unregister();
    hx::Ref<hx::Text> registered_;
    std::string registeredKey_;
};
