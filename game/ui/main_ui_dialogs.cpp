// The skip offer during a level and the four dialogs: skip, not enough diamonds, settings, no adverts.
#include "core/game_config.h"
#include "core/game_data.h"
#include "core/progress.h"
#include "framework/tick.h"
#include "resources/audio_manager.h"
#include "ui/main_ui.h"

namespace {

constexpr float kSkipTipTime = 2.0f;

}  // namespace

bool MainUi::PlayingInHud() const {
    return gameInfo.rootGo && gameInfo.rootGo->activeSelf() && GameData::instance()->IsStartGame;
}

// The offer belongs to the level being played: once it is left or cleared the offer is void, and the
// one-time tip is marked seen only when it was shown.
void MainUi::ShowGameSkip() {
    if (!PlayingInHud()) return;
    const int level = GameData::instance()->sceneId;
    Progress* progress = Progress::instance();
    if (!progress->TutorialDone() && (level == 1 || level == 2)) return;
    ShowControl(gameInfo.skipBtn, true);
    if (progress->SkipTipSeen()) return;
    ShowControl(gameInfo.skipTishiGo, true);
    Tick::AddCallback(hx::Action<>(this, &MainUi::HideSkipTip), kSkipTipTime, 1, true);
    progress->MarkSkipTipSeen();
}

void MainUi::CancelSkipOffer() { Tick::RemoveCallback(hx::Action<>(this, &MainUi::ShowGameSkip)); }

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
    if (!PlayingInHud()) {  // a level already cleared (or left) is not bought again
        SetShown(tiaoguoInfo.rootGo, false);
        return;
    }
    if (!Progress::instance()->TrySpend(GameConfig::skipCost)) {
        SetShown(zuanshiBuzuInfo.rootGo, true);
        return;
    }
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
    const bool vibration = go == shezhiInfo.dongzhenKailGo.get(), noVibration = go == shezhiInfo.dongzhenGuanlGo.get();
    const bool sound = go == shezhiInfo.shengyinKaiGo.get(), noSound = go == shezhiInfo.shengyinGuanGo.get();
    if (vibration || noVibration) {
        GameData::instance()->zhendongState = vibration;
        Progress::instance()->SetVibrationOn(vibration);
    } else if (sound || noSound) {
        AudioManager::instance()->SetAudioSwitch(sound);
        Progress::instance()->SetSoundOn(sound);
    } else {
        return;
    }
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
