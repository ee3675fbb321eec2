// Every text of the text table, in every language, laid out in the control that shows it: each fits its
// rectangle (shrunk at most to its least size), and every key of the table is shown somewhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "data/json_manager.h"
#include "data/language_json_data.h"
#include "data/language_manager.h"
#include "data/language_ui.h"
#include "engine/core/scene.h"
#include "engine/ui/automation.h"
#include "engine/ui/text.h"
#include "screens_fixture.h"
#include "ui/help_panel.h"
#include "ui/ui_panel_manager.h"
#include "ui/ui_texts.h"

namespace screens_test {
namespace {

constexpr const char* kLanguages[] = {"en", "zh_CN", "de", "es", "fr", "pt", "ru"};
constexpr int kThemeTitleBase = 100;  // the level select's title of theme t is key 100 + t
constexpr int kThemes = 15;

// The texts the screens fill in from code, where they show them, and with the widest values they take.
struct CodeText {
    const char* path;  // below the UI root
    int key;           // 0: `value` as it stands (a count)
    const char* value;
};
const CodeText kCodeTexts[] = {
    {"MediumCanvas/kaishiInfo/newtLevelText", UiTexts::kLevelLower, "300"},
    {"MediumCanvas/kaishiInfo/newtLevelText", UiTexts::kAllCleared, ""},
    {"MediumCanvas/gameInfo/topBar/currentLevelText", UiTexts::kLevelUpper, "300"},
    {"MediumCanvas/jiesuanInfo/go1/currentLevelText", UiTexts::kLevelUpper, "300"},
    {"MediumCanvas/jiesuanInfo/go1/tishiText", UiTexts::kLevelComplete, ""},
    {"MediumCanvas/jiesuanInfo/go2/continueGo/levelText", UiTexts::kLevelLower, "300"},
    {"MediumCanvas/gameInfo/hintTishiText", UiTexts::kFirstTip, ""},
    {"MediumCanvas/gameInfo/hintTishiText", UiTexts::kSecondTip, ""},
    // Counts: diamonds saturate at nine digits.
    {"MediumCanvas/gameInfo/topBar/zuanshiCounter/zuanshiText", 0, "999999999"},
    {"MediumCanvas/jiesuanInfo/go1/zuanshiTween/zuanshiText", 0, "999999999"},
    {"MediumCanvas/gameInfo/topBar/xingList/xing1/xingText", 0, "999"},
    {"MediumCanvas/gameInfo/hintBtn/hintZuanshiBtn/price", 0, "20"},
    {"MediumCanvas/levelUi/templates/iconModel/idText", 0, "300"},
    {"MediumCanvas/levelUi/pageText", 0, "15 / 15"},
};
constexpr const char* kThemeTitleText = "MediumCanvas/levelUi/templates/uiModel/nameText";

class TextFit : public Screens {
protected:
    hx::Text* TextAt(const std::string& path) {
        hx::GameObject* go = engine.scene().FindPath("UiRoot/" + path);
        return go ? go->GetComponent<hx::Text>() : nullptr;
    }
    std::vector<std::pair<hx::Text*, int>> LabelledTexts() {
        std::vector<std::pair<hx::Text*, int>> out;
        engine.scene().ForEachObject([&](hx::GameObject& go) {
            const auto* label = go.GetComponent<LanguageUi>();
            if (auto* text = go.GetComponent<hx::Text>(); label && text) out.emplace_back(text, label->LanguageId);
        });
        return out;
    }
    std::string PathOf(const hx::Text* text) {
        std::string path;
        for (const hx::Transform* t = text->transform(); t; t = t->parent())
            path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
        return path;
    }

    // The least share of its asked size any text needed, per language, and where.
    struct Least {
        float scale = 1.0f;
        std::string where;
    };
    std::map<std::string, Least> least;
    void Check(const std::string& language, hx::Text* text, const std::string& value, const std::string& what) {
        ASSERT_NE(text, nullptr) << what;
        text->SetText(value);
        EXPECT_TRUE(text->fits()) << language << ": \"" << value << "\" overflows " << PathOf(text) << " (" << what
                                  << ")";
        const float scale = text->appliedFontSize() / static_cast<float>(text->fontSize);
        Least& l = least[language + (what == "a count" ? ", counts" : ", labels")];
        if (scale < l.scale) l = {scale, PathOf(text) + " \"" + value + "\""};
    }
};

TEST_F(TextFit, EveryTextFitsTheControlThatShowsItInEveryLanguage) {
    LanguageManager* texts = LanguageManager::instance();
    std::set<int> shown;
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        engine.device().SetLanguageOverride(language);
        for (const auto& [text, key] : LabelledTexts()) {
            Check(language, text, texts->GetLanguage(key), "key " + std::to_string(key));
            shown.insert(key);
        }
        for (const CodeText& c : kCodeTexts) {
            const std::string value = c.key ? UiTexts::Get(c.key, {c.value}) : c.value;
            Check(language, TextAt(c.path), value, c.key ? "key " + std::to_string(c.key) : "a count");
            if (c.key) shown.insert(c.key);
        }
        for (int theme = 1; theme <= kThemes; ++theme) {
            Check(language, TextAt(kThemeTitleText), texts->GetLanguage(kThemeTitleBase + theme), "theme title");
            shown.insert(kThemeTitleBase + theme);
        }

        // The help panel fills itself in; its paragraphs stack above its close button.
        HelpPanel::OpenHelp();
        ASSERT_TRUE(RunUntil([] { return HelpPanel::IsShown(); }, 60));
        engine.RunFrames(1);
        hx::GameObject* help = UIPanelManager::instance()->GetOpenWindowModule<HelpPanel>()->go();
        const std::function<void(hx::Transform*)> each = [&](hx::Transform* t) {
            if (auto* text = t->gameObject()->GetComponent<hx::Text>()) Check(language, text, text->text(), "help");
            for (hx::Transform* child : t->children()) each(child);
        };
        each(help->transform());
        glm::vec4 close, paragraph;
        ASSERT_TRUE(hx::UiScreenRect(*help->transform()->Find("closeBtn")->gameObject(), close));
        for (hx::Transform* t : help->transform()->Find("body")->children()) {
            ASSERT_TRUE(hx::UiScreenRect(*t->gameObject(), paragraph));
            EXPECT_GE(paragraph.y, close.y + close.w) << language << ": " << t->gameObject()->name();
        }
        HelpPanel::CloseHelp();
        engine.RunFrames(1);
    }
    for (int key : HelpPanel::TextKeys()) shown.insert(key);

    // Every key of the table is shown by some control: none lies unused.
    const JsonTable* table = JsonManager::instance()->FindTable(JsonManager::TableName<LanguageJsonData>());
    ASSERT_NE(table, nullptr);
    for (const auto& record : table->records()) EXPECT_TRUE(shown.count(std::stoi(record->id))) << "key " << record->id;

    for (const auto& [language, l] : least)
        std::printf("smallest font scale, %s: %.2f (%s)\n", language.c_str(), l.scale, l.where.c_str());
}

}  // namespace
}  // namespace screens_test
