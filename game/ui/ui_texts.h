// The interface texts the screens fill in from code, by their keys in the text table, and the one way to
// read them in the player's language with their "{0}" filled in. Texts a scene labels by itself carry a
// LanguageUi instead.
#pragma once
#include <initializer_list>
#include <string>

namespace UiTexts {

constexpr int kLevelComplete = 22;  // the result screen's title
constexpr int kLevelLower = 25;     // "level {0}": the start screen, the result screen's continue button
constexpr int kLevelUpper = 26;     // "LEVEL {0}": the HUD's top bar, the result screen
constexpr int kFirstTip = 15;       // level 1's tip
constexpr int kSecondTip = 16;      // level 2's tip
constexpr int kOrDrag = 408;        // under the key map of level 1
constexpr int kAllCleared = 500;    // the start screen once every level is cleared

// The text of `id` in the player's language with "{0}", "{1}", … replaced by args; "" when the key is missing.
std::string Get(int id, std::initializer_list<std::string> args = {});

}  // namespace UiTexts
