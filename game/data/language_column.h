// Which column of the text table a device language reads: simplified (or undistinguished) Chinese, English,
// German, Spanish, French, Portuguese, Russian; anything else, traditional Chinese included, reads English.
#pragma once
#include <string>
#include <string_view>

#include "data/language_json_data.h"

using LanguageColumn = std::string LanguageJsonData::*;

// `locale` is a code such as "de_DE.UTF-8", "zh_TW", "pt-BR", "zh-Hans-CN" or "en"; case does not matter.
LanguageColumn LanguageColumnFor(std::string_view locale);
// The name of a column ("PORTUGUESE"), for messages and tests.
const char* LanguageColumnName(LanguageColumn column);
// The device's language, as the engine's device reports it ("" without an engine).
std::string DeviceLanguage();
