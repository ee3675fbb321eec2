// The skip offer during a level and the four dialogs: skip, not enough diamonds, settings, no adverts.
#include "core/edata.h"
#include "core/game_config.h"
#include "core/game_data.h"
#include "framework/tick.h"
#include "resources/audio_manager.h"
#include "ui/main_ui.h"

namespace {

constexpr float kSkipTipTime = 2.0f;

}  // namespace

void MainUi::ShowGameSkip() {
    const int level = GameData::instance()->sceneId;
    if (!LoadBool(EDATA::xinshouYindao, false) && (level == 1 || level == 2)) return;
    ShowControl(gameInfo.skipBtn, true);
    if (LoadBool(EDATA::SkipTips, false)) return;
    ShowControl(gameInfo.skipTishiGo, true);
    Tick::AddCallback(hx::Action<>(this, &MainUi::HideSkipTip), kSkipTipTime, 1, true);
    SaveBool(EDATA::SkipTips, true);
}

void MainUi::HideSkipTip() { ShowControl(gameInfo.skipTishiGo, false); }

void MainUi::ShowTiaoguo() { SetShown(tiaoguoInfo.rootGo, true); }

void MainUi::OnTiaoguoClickBtn(hx::GameObject* go, hx::PointerEventData*, const std::any&) {
    if (!go) return;
    if (go == tiaoguoInfo.skipGo.get()) {
        SkipLevel();
        PlayButton();
    } else if (go == tiaoguoInfo.cancelGo.get()) {
        SetShown(tiaoguoInfo.rootGo, false);
        PlayButton();
    }
}

// A skip takes its price and passes the level through the clearance, without stars.
void MainUi::SkipLevel() {
    const int owned = LoadInt(EDATA::zuanshi, 0);
    if (owned < GameConfig::skipCost) {
        SetShown(zuanshiBuzuInfo.rootGo, true);
        return;
    }
    SaveInt(EDATA::zuanshi, owned - GameConfig::skipCost);
    SetShown(tiaoguoInfo.rootGo, false);
    skipped_ = true;
    GameClearance();
}

void MainUi::ShowShezhi() {
    SetShown(shezhiInfo.rootGo, true);
    const bool vibration = GameData::instance()->zhendongState;
    ShowControl(shezhiInfo.dongzhenKailGo, !vibration);
    ShowControl(shezhiInfo.dongzhenGuanlGo, vibration);
    const bool sound = AudioManager::instance()->isSwitch;
    ShowControl(shezhiInfo.shengyinKaiGo, !sound);
    ShowControl(shezhiInfo.shengyinGuanGo, sound);
}

void MainUi::OnShezhiClickBtn(hx::GameObject* go, hx::PointerEventData*, const std::any&) {
    if (!go) return;
    if (go == shezhiInfo.guanbiGo.get()) {
        SetShown(shezhiInfo.rootGo, false);
        return;
    }
    if (go == shezhiInfo.dongzhenKailGo.get())
        GameData::instance()->zhendongState = true;
    else if (go == shezhiInfo.dongzhenGuanlGo.get())
        GameData::instance()->zhendongState = false;
    else if (go == shezhiInfo.shengyinKaiGo.get())
        AudioManager::instance()->SetAudioSwitch(true);
    else if (go == shezhiInfo.shengyinGuanGo.get())
        AudioManager::instance()->SetAudioSwitch(false);
    else
        return;
    ShowShezhi();
}

void MainUi::ShowNoGuanggao() { SetShown(noGuanggao.rootGo, true); }

void MainUi::OnZuanshiBuzuClickBtn(hx::GameObject* go, hx::PointerEventData*, const std::any&) {
    if (!go) return;
    if (go == zuanshiBuzuInfo.guanbiGo.get()) {
        SetShown(zuanshiBuzuInfo.rootGo, false);
    } else if (go == zuanshiBuzuInfo.guanggaolGo.get()) {
        ShowNoGuanggao();  // no advert network in this build
    }
}
