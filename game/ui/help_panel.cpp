/*
 * Builds the help page from one table of lines and puts it behind the help buttons of two screens.
 * HelpUi binds those buttons at Start; a click goes through OpenHelp to the panel manager, and
 * OnResLoadCallBack then fills the labels and binds the close button. FillTexts sets the texts
 * before StackBody measures them, since the paragraph heights depend on the words. Opening and
 * closing are static and reach the panel through the manager, so callers need no pointer to it.
 */
#include "ui/help_panel.h"

#include <string>

#include "core/game_config.h"
#include "core/game_utils.h"
#include "data/language_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "resources/audio_manager.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_event_pointer.h"
#include "ui/ui_panel_manager.h"

HX_REGISTER_COMPONENT(HelpUi);

namespace {

constexpr const char* kButtonSound = "Audio/button";
constexpr float kParagraphGap = 26.0f;

// Each text of the template, the key it shows and what fills its {0} and {1}: the rules the game applies.
struct HelpLine {
    // Path below the panel's root, as Transform::Find takes it: "body/swipeText" is swipeText
    // under body.
    const char* object;
    int key;
    // A line that gives {} has zeros here, and FillTexts passes them to Format all the same.
    int args[2];
};
constexpr HelpLine kLines[] = {
    {"titleText", 400, {}},
    {"body/swipeText", 401, {}},
    {"body/undoText", 402, {}},
    {"body/keysText", 403, {}},
    {"body/starsText", 404, {}},
    {"body/hintText", 405, {GameConfig::hintCostFromLevel, GameConfig::hintCost}},
    {"body/skipText", 406, {GameConfig::skipCost, 0}},
    {"closeBtn/closeText", 34, {}},
};

}  // namespace

HelpPanel::HelpPanel() {
    m_sPath = kPath;
    m_bCanShowFullScreen = true;  // a help page may sit over anything
}

void HelpPanel::OpenHelp() {
    UIPanelManager* manager = UIPanelManager::instance();
    // A click while the page is already up does nothing, not even the sound.
    if (IsShown()) return;
    manager->Open<HelpPanel>();
    AudioManager::instance()->PlayOneAudio(kButtonSound);
}

bool HelpPanel::IsShown() {
    const HelpPanel* open = UIPanelManager::instance()->GetOpenWindowModule<HelpPanel>();
    // An open panel that is hidden counts as not shown, so OpenHelp still goes to the manager for
    // it.
    return open && open->IsVisible();
}

void HelpPanel::CloseHelp() {
    UIPanelManager::instance()->Close<HelpPanel>();
    AudioManager::instance()->PlayOneAudio(kButtonSound);
}

std::vector<int> HelpPanel::TextKeys() {
    std::vector<int> keys;
    // Reads kLines, so a line added there shows up here without further work.
    for (const HelpLine& line : kLines) keys.push_back(line.key);
    return keys;
}

void HelpPanel::OnResLoadCallBack() {
    BaseUIPanel::OnResLoadCallBack();
    FillTexts();
    if (hx::Transform* button = go()->transform()->Find("closeBtn"))
        UIEventListener::GetPointer(button->gameObject())->onClick = UIEventListener::VoidDelegate1::Lambda(
            [](hx::GameObject*, hx::PointerEventData*, const std::any&) { CloseHelp(); }, go());
}

void HelpPanel::FillTexts() {
    LanguageManager* texts = LanguageManager::instance();
    for (const HelpLine& line : kLines) {
        hx::Transform* t = go()->transform()->Find(line.object);
        hx::Text* label = t ? t->gameObject()->GetComponent<hx::Text>() : nullptr;
        // A label the template lacks is skipped, and the remaining lines are still filled.
        if (!label) continue;
        const std::string text = GameUtils::Format(texts->GetLanguage(line.key),
                                                   {std::to_string(line.args[0]), std::to_string(line.args[1])});
        // An empty result keeps the words that the template carries.
        if (!text.empty()) label->SetText(text);
    }
    StackBody();
}

// The paragraphs run from the top of the body down, each as tall as its text in this language, so that long
// languages neither overlap nor leave holes. Without a font (headless) they keep the template's places.
void HelpPanel::StackBody() {
    hx::Transform* body = go()->transform()->Find("body");
    if (!body) return;
    // The upper edge of the next paragraph; y falls going down, so it turns negative after the
    // first.
    float top = 0;
    for (hx::Transform* child : body->children()) {
        auto* label = child->gameObject()->GetComponent<hx::Text>();
        auto* rect = child->gameObject()->GetComponent<hx::RectTransform>();
        const float height = label ? label->preferredHeight() : 0.0f;
        // One child without a rect or a height ends the stacking; those before it have already
        // been moved.
        if (!rect || height <= 0) return;
        rect->SetSizeDelta({rect->sizeDelta().x, height});
        // The position is treated as the paragraph's middle, hence half the height: a first
        // paragraph 60 tall lands at -30, and the next one starts at -60 - 26 = -86.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, top - height / 2});
        top -= height + kParagraphGap;
    }
}

void HelpPanel::Visible(bool visible) {
    BaseUIPanel::Visible(visible);
    if (go()) go()->SetActive(visible);
}

// The start screen and the HUD each have a help button.
void HelpUi::Start() {
    for (const char* screen : {"kaishiInfo", "gameInfo"}) {
        hx::GameObject* root = scene()->Find(screen);
        hx::Transform* button = root ? GameUtils::FindChildByName(root->transform(), "helpBtn") : nullptr;
        if (!button) {
            hx::Log::Warning(std::string("没有找到 ") + screen + "/helpBtn");
            // A screen without the button is logged, and the other one still gets its handler.
            continue;
        }
        UIEventListener::GetPointer(button->gameObject())->onClick =
            UIEventListener::VoidDelegate1(this, &HelpUi::OnHelpClickBtn);
    }
}

void HelpUi::OnHelpClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter) {
    (void)go;
    (void)eventData;
    (void)parameter;
    HelpPanel::OpenHelp();
}
