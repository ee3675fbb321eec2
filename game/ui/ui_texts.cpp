/*
 * Each call looks the text up afresh, then formats args into it.
 */
#include "ui/ui_texts.h"

#include "core/game_utils.h"
#include "data/language_manager.h"

std::string UiTexts::Get(int id, std::initializer_list<std::string> args) {
    return GameUtils::Format(LanguageManager::instance()->GetLanguage(id), args);
}
