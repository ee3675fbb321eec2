// LanguageInfo: one UI text registered for localization, with its text key.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"

class LanguageInfo {
public:
    LanguageInfo() = default;
    LanguageInfo(hx::Text* tt, std::string keyId) : tt(tt), keyId(std::move(keyId)) {}
    hx::Ref<hx::Text> tt;  // missing once the element is destroyed
    std::string keyId;
};
