/*
 * Keeps at most one registration per component, remembering the text and key it was made with so
 * that Unregister drops that same one.
 */
#include "data/language_ui.h"

#include "data/language_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

HX_REGISTER_COMPONENT(LanguageUi);

void LanguageUi::OnEnable() {
    hx::Text* text = GetComponent<hx::Text>();
    if (!text) return;
    Unregister();
    registered_ = text;
    registeredKey_ = std::to_string(LanguageId);
    LanguageManager::instance()->SetLanguage(text, registeredKey_);
}

void LanguageUi::Unregister() {
    // An empty key means nothing is registered, so destroying after disabling has no further
    // effect.
    if (registeredKey_.empty()) return;
    if (LanguageManager::HasInstance()) LanguageManager::instance()->Forget(registered_.get(), registeredKey_);
    registered_.reset();
    registeredKey_.clear();
}
