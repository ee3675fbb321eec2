// LanguageManager: interface texts in the device's language from the text table. It remembers every element
// it was asked to fill, so that elements registered before the table has loaded are filled by Init.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/language_info.h"
#include "framework/singleton.h"

namespace hx {
class InputField;
}

class LanguageManager : public Singleton<LanguageManager> {
public:
    std::vector<LanguageInfo> list;

    // The text of key `id` in the device language's column; "" when there is no record.
    std::string GetLanguage(const std::string& id);
    std::string GetLanguage(int32_t id);
    // Registers the element and fills it now when the text is known (an empty text leaves it as it was).
    void SetLanguage(hx::Text* tt, const std::string& id);
    void SetLanguage(hx::Text* tt, int32_t id);
    // Drops the latest entry of (tt, id), and every entry whose element is gone: a component that
    // registered on enabling calls it on disabling, so showing a panel again does not add entries.
    void Forget(hx::Text* tt, const std::string& id);
    // Fills every registered element that still exists; start-up calls it once the tables have loaded.
    void Init();
    // 5 characters on a Chinese (simplified or undistinguished) device, else 10.
    void SetInputFieldCharacterLimit(hx::InputField* InputFieldName);

private:
    friend class Singleton<LanguageManager>;
    LanguageManager() = default;
};
