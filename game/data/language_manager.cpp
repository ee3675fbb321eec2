/*
 * Fills UI texts from the text table and remembers each request. SetLanguage adds an entry and
 * tries to fill at once, Init goes over the entries again when the tables are there, and Forget
 * takes entries out. GetLanguage asks for the device language after each successful lookup, so no
 * column is kept.
 */
#include "data/language_manager.h"

#include <cstddef>

#include "data/json_manager.h"
#include "data/language_column.h"
#include "data/language_json_data.h"
#include "engine/ui/input_field.h"

std::string LanguageManager::GetLanguage(const std::string& id) {
    const LanguageJsonData* record = JsonManager::instance()->GetJson<LanguageJsonData>(id);
    if (!record) return {};
    return record->*LanguageColumnFor(DeviceLanguage());
}

std::string LanguageManager::GetLanguage(int32_t id) { return GetLanguage(std::to_string(id)); }

void LanguageManager::SetLanguage(hx::Text* tt, const std::string& id) {
    // Registered before the lookup, so a text whose record is not there yet can still be filled by
    // Init.
    list.emplace_back(tt, id);
    const std::string text = GetLanguage(id);
    if (tt && !text.empty()) tt->SetText(text);
}

void LanguageManager::SetLanguage(hx::Text* tt, int32_t id) { SetLanguage(tt, std::to_string(id)); }

void LanguageManager::Forget(hx::Text* tt, const std::string& id) {
    // Runs backwards to meet the latest entry first; `i-- > 0` ends after index 0 without using a
    // wrapped counter.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].tt.get() == tt && list[i].keyId == id) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    std::erase_if(list, [](const LanguageInfo& info) { return info.tt.missing(); });
}

void LanguageManager::Init() {
    // By index: filling a text may register further elements.
    for (size_t i = 0; i < list.size(); ++i) {
        hx::Text* tt = list[i].tt.get();
        if (!tt) continue;
        const std::string text = GetLanguage(list[i].keyId);
        if (!text.empty()) tt->SetText(text);
    }
}

void LanguageManager::SetInputFieldCharacterLimit(hx::InputField* InputFieldName) {
    if (!InputFieldName) return;
    // Traditional Chinese reads the English column, so "zh_TW" gets 10.
    const bool chinese = LanguageColumnFor(DeviceLanguage()) == &LanguageJsonData::CHINESESIMPLIFIED;
    InputFieldName->characterLimit = chinese ? 5 : 10;
}
