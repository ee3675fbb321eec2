/*
 * Maps a locale code to the text table column to read. LanguageColumnFor lowers the code, cuts it
 * at the first separator and compares the language part; for Chinese the rest decides through
 * IsTraditionalChinese. The result is a pointer to a member of LanguageJsonData, so callers apply
 * it to a record or compare it with a column directly.
 */
#include "data/language_column.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/platform/device.h"

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsTraditionalChinese(std::string_view rest) {
    // Script or region after "zh": Hant, or the regions that write traditional characters.
    for (std::string_view mark : {"hant", "tw", "hk", "mo"}) {
        // A mark counts only as a whole part: "_tw" matches, but in "-mong" the "mo" is followed
        // by a letter, so the search goes on one character later.
        for (size_t at = rest.find(mark); at != std::string_view::npos; at = rest.find(mark, at + 1)) {
            const bool startsPart = at == 0 || !std::isalpha(static_cast<unsigned char>(rest[at - 1]));
            const size_t end = at + mark.size();
            const bool endsPart = end == rest.size() || !std::isalpha(static_cast<unsigned char>(rest[end]));
            if (startsPart && endsPart) return true;
        }
    }
    return false;
}

}  // namespace

LanguageColumn LanguageColumnFor(std::string_view locale) {
    const std::string code = Lower(locale);
    const size_t cut = code.find_first_of("_-.@");
    const std::string language = code.substr(0, cut);
    const std::string_view rest = cut == std::string::npos ? std::string_view() : std::string_view(code).substr(cut);
    if (language == "zh") {
        // The encoding and modifier (".UTF-8", "@…") say nothing about the script.
        const std::string_view regionPart = rest.substr(0, rest.find_first_of(".@"));
        // For "zh_TW.UTF-8" the part is "_tw" and English is read; a bare "zh" has an empty part
        // and reads simplified.
        return IsTraditionalChinese(regionPart) ? &LanguageJsonData::ENGLISH : &LanguageJsonData::CHINESESIMPLIFIED;
    }
    if (language == "en") return &LanguageJsonData::ENGLISH;
    if (language == "de") return &LanguageJsonData::GERMAN;
    if (language == "es") return &LanguageJsonData::SPANISH;
    if (language == "fr") return &LanguageJsonData::FRENCH;
    if (language == "pt") return &LanguageJsonData::PORTUGUESE;
    if (language == "ru") return &LanguageJsonData::RUSSIAN;
    // Also reached by the empty code that DeviceLanguage gives without an engine.
    return &LanguageJsonData::ENGLISH;
}

const char* LanguageColumnName(LanguageColumn column) {
    if (column == &LanguageJsonData::CHINESESIMPLIFIED) return "CHINESESIMPLIFIED";
    if (column == &LanguageJsonData::GERMAN) return "GERMAN";
    if (column == &LanguageJsonData::SPANISH) return "SPANISH";
    if (column == &LanguageJsonData::FRENCH) return "FRENCH";
    if (column == &LanguageJsonData::PORTUGUESE) return "PORTUGUESE";
    if (column == &LanguageJsonData::RUSSIAN) return "RUSSIAN";
    return "ENGLISH";
}

std::string DeviceLanguage() {
    hx::Engine* engine = hx::Engine::current();
    return engine ? engine->device().PreferredLanguage() : std::string();
}
