#include "data/language_ui.h"

#include "data/language_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

HX_REGISTER_COMPONENT(LanguageUi);

void LanguageUi::OnEnable() {
    if (hx::Text* text = GetComponent<hx::Text>()) LanguageManager::instance()->SetLanguage(text, LanguageId);
}
