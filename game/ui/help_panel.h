// HelpPanel: the controls and the rules of stars, hints and skips, a panel of the panel manager on the
// template "Config/Ui/HelpPanel". Its texts come from the text table (the prices from GameConfig); its
// "closeBtn" closes it, and so does Esc (through the main screen's back rule). HelpUi, placed in the scene, opens it
// from the "helpBtn" of the start screen and of the HUD.
#pragma once
#include <any>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "ui/base_ui_panel.h"

namespace hx {
class GameObject;
}

class HelpPanel final : public BaseUIPanel {
public:
    static constexpr const char* kPath = "HelpPanel";
    HelpPanel();

    void OnResLoadCallBack() override;
    void Visible(bool visible) override;

    // Opens the panel again after a close (which forgets the path).
    static void OpenHelp();
    static void CloseHelp();
    static bool IsShown();  // open and visible
    // The text table's keys the panel shows.
    static std::vector<int> TextKeys();

private:
    void FillTexts();
    void StackBody();
};

class HelpUi final : public hx::ComponentOf<HelpUi> {
public:
    HX_COMPONENT_TYPE;
    void OnHelpClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);

protected:
    void Start() override;
};
