// After a clearance: unlocking the next level, the result screen with its reward, progress bar and stars,
// its buttons, and the flying diamonds.
#include <algorithm>
#include <random>

#include "core/game_config.h"
#include "core/game_data.h"
#include "core/game_utils.h"
#include "core/progress.h"
#include "data/json_manager.h"
#include "data/level_config_json_data.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "framework/tick.h"
#include "puzzle/scene_controller.h"
#include "resources/audio_manager.h"
#include "ui/level_themes.h"
#include "ui/level_ui.h"
#include "ui/main_ui.h"
#include "ui/star_slots.h"
#include "ui/ui_texts.h"

namespace {

constexpr float kLaterGroupsDelay = 2.0f;
constexpr int kSecondTutorialLevel = 2;
constexpr float kFlyGrowTime = 0.5f;
constexpr float kFlyDelay = 0.5f;
constexpr float kFlyLongest = 0.7f;
const glm::vec3 kFlyTarget(300, 550, 0);
const glm::vec3 kFlyStarts[] = {{0, 0, 0},       {-98, 86, 0},  {20, 153, 0},  {165, 59, 0},
                                {-133, -110, 0}, {59, -145, 0}, {-221, 153, 0}};

void SetText(const hx::Ref<hx::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// A level left for the start screen while its last run still travelled is abandoned, not cleared.
void MainUi::OnLevelCleared() {
    if (gameInfo.rootGo && gameInfo.rootGo->activeSelf()) GameClearance();
}

// The stars of this attempt (one after any hint of it); a skip earns none.
int MainUi::EarnedStars() const {
    if (skipped_) return 0;
    // A level without a record counts as having 0 full-star steps.
    const auto* record = JsonManager::instance()->GetJson<LevelConfigJsonData>(GameData::instance()->sceneId);
    return SceneController::instance()->attempt().stars(record ? record->fullStarSteps : 0);
}

// A clearance ends the attempt: every dialog closes, the offer to skip is void, the progress is earned.
void MainUi::GameClearance() {
    GameData* data = GameData::instance();
    data->IsStartGame = false;
    CancelSkipOffer();
    for (const hx::Ref<hx::GameObject>* dialog :
         {&noGuanggao.rootGo, &zuanshiBuzuInfo.rootGo, &tiaoguoInfo.rootGo, &shezhiInfo.rootGo})
        ShowControl(*dialog, false);
    // Comes before ShowJiesuan, which reads the current level from Progress for its slider.
    // EarnedStars is called again there, so the attempt and skipped_ must not change in between,
    // or saved and shown stars differ.
    Progress::instance()->EarnClearance(data->sceneId, EarnedStars(), GameConfig::clearanceReward);
    if (data->sceneId == kSecondTutorialLevel && !Progress::instance()->TutorialDone())
        Progress::instance()->MarkTutorialDone();
    ShowJiesuan();
}

void MainUi::ShowJiesuan() {
    const GameData* data = GameData::instance();
    const int level = data->sceneId;
    if (jiesuanInfo.jinduSlider)
        jiesuanInfo.jinduSlider->SetValue(LevelThemes::Progress(Progress::instance()->CurrentLevel(), level));
    SetText(jiesuanInfo.currentLevelText, UiTexts::Get(UiTexts::kLevelUpper, {std::to_string(level)}));

    ShowControl(gameInfo.rootGo, false);
    ShowControl(jiesuanInfo.rootGo, true);
    ShowControl(jiesuanInfo.go1, true);
    ShowControl(jiesuanInfo.go2, false);
    ShowControl(jiesuanInfo.go3, false);
    const int jiaZuanshi = 0;  // the double-reward offer has nothing to add
    SetText(jiesuanInfo.jiaZuanshiText, std::to_string(jiaZuanshi));
    ShowControl(jiesuanInfo.shuangbeiGo, jiaZuanshi > 0);
    SetText(jiesuanInfo.tishiText, UiTexts::Get(UiTexts::kLevelComplete));
    OnProgressChanged();
    // With level 7 cleared, this text gets 8, while currentLevelText above got 7.
    SetText(jiesuanInfo.levelText, UiTexts::Get(UiTexts::kLevelLower, {std::to_string(level + 1)}));
    // Hidden on the last level, where there is no level + 1 to enter; StartLevel also reads this
    // button's active state.
    ShowControl(jiesuanInfo.continueGo, level != data->sceneMaxId);

    const int stars = EarnedStars();
    // With 2 stars, indices 0 and 1 are shown and the rest hidden. Hiding matters too, because the
    // objects keep their state from the previous result.
    for (size_t i = 0; i < jiesuanInfo.xingList.size(); ++i)
        ShowControl(jiesuanInfo.xingList[i], static_cast<int>(i) < stars);

    if (SceneController::instance()->yulanCamera)
        SceneController::instance()->yulanCamera->gameObject()->SetActive(false);
    Tick::AddCallback(hx::Action<>::Lambda(
                          [self = hx::Ref<MainUi>(this)] {
                              // The wait may outlast this screen, so the reference is tested
                              // before use.
                              if (!self) return;
                              ShowControl(self->jiesuanInfo.go2, true);
                              ShowControl(self->jiesuanInfo.go3, true);
                          },
                          this),
                      kLaterGroupsDelay, 1, true);
    AudioManager::instance()->PlayOneAudio(GameConfig::tongguanAudio);
    // Passes the clearance reward, not jiaZuanshi, whose value of 0 would make the call return at
    // once.
    FeiZhuanshi(GameConfig::clearanceReward);
    RefreshInput();
}

// Tells the buttons apart by object identity, so one handler serves them; an object that matches
// none is ignored.
void MainUi::OnJiesuanClickBtn(hx::GameObject* go, hx::PointerEventData*, const std::any&) {
    if (!go) return;
    const int level = GameData::instance()->sceneId;
    if (go == jiesuanInfo.shouyeGo.get()) {
        GoHome();
    } else if (go == jiesuanInfo.continueGo.get()) {
        EnterLevel(level + 1);
        PlayButton();
    } else if (go == jiesuanInfo.replayGo.get()) {
        EnterLevel(level);
        PlayButton();
    }
}

// Going from the result screen to the very next level takes the continue button's path, so
// PlayButton runs as after a click. With sceneId 5, level 6 goes that way if the button is active;
// level 8 calls EnterLevel directly.
void MainUi::StartLevel(int level) {
    hx::GameObject* next = jiesuanInfo.continueGo.get();
    const bool onResult = jiesuanInfo.rootGo && jiesuanInfo.rootGo->activeSelf();
    if (onResult && next && next->activeSelf() && GameData::instance()->sceneId + 1 == level)
        OnJiesuanClickBtn(next, nullptr, {});
    else
        EnterLevel(level);
}

// The amount only decides whether icons fly: any positive value sends one per entry of kFlyStarts,
// seven in all. Without the model or its root nothing happens.
void MainUi::FeiZhuanshi(int jiaZuanshi) {
    if (jiaZuanshi <= 0 || !jiesuanInfo.feiXingxingModelGo || !jiesuanInfo.feiXingxingRootGo) return;
    hx::Scene& scene = hx::Engine::current()->scene();
    std::uniform_real_distribution<float> travel(0.0f, kFlyLongest);
    for (const glm::vec3& start : kFlyStarts) {
        hx::GameObject* icon = scene.Instantiate(*jiesuanInfo.feiXingxingModelGo);
        GameUtils::SetParent(icon, jiesuanInfo.feiXingxingRootGo.get(), true);
        hx::Transform* t = icon->transform();
        t->SetLocalPosition(start);
        t->SetLocalScale(glm::vec3(0.0f));
        // Each icon gets its own random travel time of up to 0.7 seconds, so icons that start
        // together arrive apart.
        const float duration = travel(GameUtils::Random());
        const hx::Ref<MainUi> self(this);
        const hx::Ref<hx::GameObject> ref(icon);
        // The move is created only once the growth completes. Both callbacks run later and test
        // their references again, as the screen or icon may be gone.
        hx::Tweens::Scale(t, 1.0f, kFlyGrowTime).OnComplete([self, ref, duration] {
            if (!ref) return;
            hx::Tweens::LocalMove(ref->transform(), kFlyTarget, duration).SetDelay(kFlyDelay).OnComplete([self, ref] {
                if (self && self->jiesuanInfo.zuanshiTween) self->jiesuanInfo.zuanshiTween->Restart();
                // The copy is destroyed on arrival, so repeated clearances do not pile up icons
                // under the root.
                if (ref) hx::Engine::current()->scene().Destroy(ref.get());
            });
        });
    }
}
