/*
 * Checks how LanguageManager picks a text by key for the device's language and writes it into UI
 * elements. A test loads LanguageJsonData and overrides the device's language code, in either
 * order, then asks for a text directly or registers an element through code or a LanguageUi
 * component. Registered elements gather in the manager's shared list. Those recorded before the
 * table is loaded wait for Init, while later ones are filled at once.
 */
#include "data/language_column.h"
#include "data/language_json_data.h"
#include "data/language_ui.h"
#include "data_fixture.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace {

class LanguageTest : public DataTest {
protected:
    void SetDeviceLanguage(const std::string& code) { engine.device().SetLanguageOverride(code); }
    // Empties the log after loading, so a test that compares whole error lines sees just what its
    // own calls wrote.
    void LoadTexts() {
        store().AddJson<LanguageJsonData>();
        LoadAll();
        log.Clear();
    }
    hx::Text* MakeText(const std::string& initial) {
        auto* text = engine.scene().CreateObject("label")->AddComponent<hx::Text>();
        text->SetText(initial);
        return text;
    }
    LanguageManager& languages() { return *LanguageManager::instance(); }
};

struct ColumnCase {
    const char* locale;
    const char* text;  // of key 1
};

class DeviceLanguageColumn : public LanguageTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(DeviceLanguageColumn, PicksItsColumn) {
    LoadTexts();
    // Set after the table is loaded: the column has to be picked at lookup, not fixed at load
    // time.
    SetDeviceLanguage(GetParam().locale);
    EXPECT_EQ(languages().GetLanguage(1), GetParam().text);
}

// The part before '_' or '-' selects the column, while letter case and an encoding suffix do not
// matter. Chinese is split further: "zh", "zh-Hans-CN" and "ZH_sg" get the Chinese text, but
// "zh_TW", "zh-Hant" and "zh_HK" fall back to English, as do unlisted languages, "C" and an empty
// code.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLanguageColumn,
                         ::testing::Values(ColumnCase{"pt_BR", "Jogar"}, ColumnCase{"ru_RU.UTF-8", "Играть"},
                                           ColumnCase{"de_DE.UTF-8", "Spielen"}, ColumnCase{"es", "Jugar"},
                                           ColumnCase{"fr-CA", "Jouer"}, ColumnCase{"en_US", "Play"},
                                           ColumnCase{"zh_CN.UTF-8", "开始"}, ColumnCase{"zh", "开始"},
                                           ColumnCase{"zh-Hans-CN", "开始"}, ColumnCase{"ZH_sg", "开始"},
                                           ColumnCase{"zh_TW", "Play"}, ColumnCase{"zh-Hant", "Play"},
                                           ColumnCase{"zh_HK.UTF-8", "Play"}, ColumnCase{"ja_JP", "Play"},
                                           ColumnCase{"C", "Play"}, ColumnCase{"", "Play"}),
                         [](const auto& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores. "zh-Hant" at index 11 becomes "zh_Hant_11"; the index
                             // keeps names apart that differ only in replaced characters.
                             std::string name = info.param.locale;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name.empty() ? std::string("Unknown") : name + "_" + std::to_string(info.index);
                         });

TEST_F(LanguageTest, AKeyWithoutRecordOrAnEmptyColumnLeavesTheElementAlone) {
    LoadTexts();
    SetDeviceLanguage("de_DE");
    hx::Text* missing = MakeText("keep");
    languages().SetLanguage(missing, 42);
    EXPECT_EQ(missing->text(), "keep");
    EXPECT_EQ(log.Lines(hx::LogLevel::Error),
              (std::vector<std::string>{"没有找到json数据type LanguageJsonData  id 42"}));

    hx::Text* empty = MakeText("keep too");
    // Key 2 has a record, but its German column is empty: the lookup gives an empty text, and the
    // element keeps what it shows instead of going blank.
    languages().SetLanguage(empty, "2");
    EXPECT_EQ(empty->text(), "keep too");
    EXPECT_EQ(languages().GetLanguage("2"), "");
}

TEST_F(LanguageTest, ElementsRegisteredBeforeTheTableLoadedAreFilledByInit) {
    SetDeviceLanguage("pt_PT");
    auto* go = engine.scene().CreateObject("label");
    // Inactive while it is put together, so that LanguageId is already set when LanguageUi is
    // first enabled and registers itself.
    go->SetActive(false);
    auto* text = go->AddComponent<hx::Text>();
    text->SetText("…");
    go->AddComponent<LanguageUi>()->LanguageId = 1;
    go->SetActive(true);  // enabled before any table is in: only recorded
    EXPECT_EQ(text->text(), "…");
    ASSERT_EQ(languages().list.size(), 1u);
    EXPECT_EQ(languages().list[0].keyId, "1");

    hx::Text* gone = MakeText("x");
    languages().SetLanguage(gone, 1);
    engine.scene().Destroy(gone->gameObject());  // gone by the end of the next frame

    LoadTexts();
    languages().Init();
    EXPECT_EQ(text->text(), "Jogar");

    // Each enabling registers again, and from now on fills at once; disabling dropped the earlier entry
    // (and the destroyed element's).
    go->SetActive(false);
    text->SetText("…");
    go->SetActive(true);
    EXPECT_EQ(text->text(), "Jogar");
    EXPECT_EQ(languages().list.size(), 1u);
}

TEST_F(LanguageTest, APanelShownAThousandTimesKeepsOneEntryAndNoneOnceDestroyed) {
    LoadTexts();
    auto* panel = engine.scene().CreateObject("panel");
    auto* go = engine.scene().CreateObject("label", panel->transform());
    go->AddComponent<hx::Text>();
    go->AddComponent<LanguageUi>()->LanguageId = 1;
    hx::Text* byCode = MakeText("x");
    languages().SetLanguage(byCode, 1);  // registered by code, not by the component: stays
    // Toggling the parent disables and enables the label with it. If disabling did not drop the
    // label's entry, the list would grow past 1000; it holds two, the label's and byCode's.
    for (int i = 0; i < 1000; ++i) {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    EXPECT_EQ(languages().list.size(), 2u);
    engine.scene().Destroy(panel);
    // Destruction takes effect during the frame, so the list is checked only after a step.
    engine.Step();
    ASSERT_EQ(languages().list.size(), 1u);
    EXPECT_EQ(languages().list[0].tt.get(), byCode);
}

TEST_F(LanguageTest, InputFieldLimitFollowsTheDeviceLanguage) {
    auto* field = engine.scene().CreateObject("name")->AddComponent<hx::InputField>();
    // The limit splits Chinese as the text column does: "zh_CN" and "zh" give 5, while "zh_TW"
    // gives 10 like the other languages.
    for (auto [code, limit] : {std::pair{"zh_CN", 5}, {"zh", 5}, {"zh_TW", 10}, {"en_GB", 10}, {"ru", 10}}) {
        SetDeviceLanguage(code);
        languages().SetInputFieldCharacterLimit(field);
        EXPECT_EQ(field->characterLimit, limit) << code;
    }
    // A null field must be accepted; returning without a crash is the whole check.
    languages().SetInputFieldCharacterLimit(nullptr);
}

}  // namespace
