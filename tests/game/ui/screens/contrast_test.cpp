// Every text the screens show stands out from what is drawn under it on every theme: its colour against the
// pictures beneath it (the images of the canvases, down to the theme's backdrop, every colour of which it may
// lie over as the camera frames the figure) reaches a contrast ratio of 4.5 : 1. A control greyed out for
// having nothing to do is left out, as it says nothing to read.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "legibility.h"
#include "screens_fixture.h"
#include "ui/help_panel.h"
#include "ui/level_ui.h"
#include "ui/main_ui_groups.h"

namespace screens_test {
namespace {

constexpr int kThemes = 15;
constexpr float kLeastContrast = 4.5f;

class Contrast : public Screens {
protected:
    Contrast() { save().SaveBool("xinshouYindao", true); }

    // The theme's backdrop colours, every sixteenth pixel each way.
    std::vector<glm::vec4> Backdrop() {
        std::vector<glm::vec4> out;
        const auto& sprite = sc->cameraBg ? sc->cameraBg->sprite : nullptr;
        if (!sprite || !sprite->texture || sprite->texture->rgba.empty()) return out;
        const hx::Texture& t = *sprite->texture;
        for (int y = 0; y < t.height; y += 16)
            for (int x = 0; x < t.width; x += 16) out.push_back(legibility::Pixel(t, x, y));
        return out;
    }

    // Worst contrast of every shown text over the current screens; failures name the text and the theme.
    void ExpectLegible(const std::string& where) {
        const std::vector<glm::vec4> backdrop = Backdrop();
        ASSERT_FALSE(backdrop.empty()) << where;
        const std::vector<legibility::Layer> layers = legibility::Layers();
        for (size_t i = 0; i < layers.size(); ++i) {
            auto* text = dynamic_cast<hx::Text*>(layers[i].graphic);
            if (!text || text->text().empty() || text->drawColor().w < 1.0f) continue;
            if (legibility::Covered(layers, i)) continue;  // under a dialog's dimmer: not there to be read
            const float ratio = legibility::WorstContrast(layers, i, backdrop);
            EXPECT_GE(ratio, kLeastContrast)
                << where << ": " << legibility::PathOf(*text->gameObject()) << " \"" << text->text() << "\"";
        }
    }
};

TEST_F(Contrast, EveryShownTextStandsOutOnEveryTheme) {
    for (int theme = 1; theme <= kThemes; ++theme) {
        const std::string where = "theme " + std::to_string(theme);
        Enter((theme - 1) * 20 + 3);
        // The HUD with every optional part shown.
        for (const hx::Ref<hx::GameObject>* go :
             {&ui->gameInfo.skipBtn, &ui->gameInfo.skipTishiGo, &ui->gameInfo.hintBgGo, &ui->gameInfo.hintZuanshiBtn})
            ShowControl(*go, true);
        ShowControl(ui->gameInfo.hintTishiText, true);
        ui->gameInfo.hintTishiText->SetText("Build the figure shown in the preview.");
        ShowControl(ui->gameInfo.stopTintTishiText, true);
        ShowControl(ui->gameInfo.stopTintBgGo, true);
        Move(0);
        engine.RunFrames(2);
        ExpectLegible(where + ", HUD");
        ShowControl(ui->gameInfo.hintBtn, false);
        ShowControl(ui->gameInfo.stopHintBtn, true);
        engine.RunFrames(1);
        ExpectLegible(where + ", HUD in hint mode");
        // The dialogs over it.
        for (const hx::Ref<hx::GameObject>* dialog :
             {&ui->tiaoguoInfo.rootGo, &ui->zuanshiBuzuInfo.rootGo, &ui->noGuanggao.rootGo, &ui->shezhiInfo.rootGo}) {
            ShowControl(*dialog, true);
            engine.RunFrames(1);
            ExpectLegible(where + ", " + (*dialog)->name());
            ShowControl(*dialog, false);
        }
        ui->ShowKaishi();
        engine.RunFrames(2);
        ExpectLegible(where + ", start screen");
        ui->levelUi->Show();
        engine.RunFrames(2);
        ExpectLegible(where + ", level select");
        HelpPanel::OpenHelp();
        ASSERT_TRUE(RunUntil([] { return HelpPanel::IsShown(); }, 60));
        engine.RunFrames(1);
        ExpectLegible(where + ", help");
        HelpPanel::CloseHelp();
    }
}

TEST_F(Contrast, TheResultScreenAndLevelOnesKeyMapStandOut) {
    Enter(3);
    Solve();
    Seconds(2.5f);
    ExpectLegible("result screen");
    save().SaveBool("xinshouYindao", false);
    Enter(1);
    engine.RunFrames(10);
    ASSERT_TRUE(ui->keyMapGo->activeInHierarchy());
    ExpectLegible("level 1");
}

}  // namespace
}  // namespace screens_test
