// The HUD: showing it for a level, the tutorial guide arrow, the accepted swipes, the HUD's buttons (home,
// reset, skip, hint, stop hint, undo) and its star slots.
#include <algorithm>
#include <cmath>

#include "core/game_config.h"
#include "core/game_data.h"
#include "core/progress.h"
#include "data/json_manager.h"
#include "data/level_config_json_data.h"
#include "data/level_json_data.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/automation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/tick.h"
#include "puzzle/level_moves.h"
#include "puzzle/screen_direction.h"
#include "puzzle/camera_manager.h"
#include "puzzle/scene_controller.h"
#include "resources/res_load.h"
#include "ui/help_panel.h"
#include "ui/hint_price.h"
#include "ui/main_ui.h"
#include "ui/star_slots.h"
#include "ui/ui_texts.h"

namespace {

constexpr float kArrowOffset = 50.0f;  // canvas units from the head block
constexpr float kArrowNudge = 20.0f;
constexpr float kArrowNudgeTime = 0.5f;
constexpr float kArrowFirstDelay = 0.1f;
constexpr float kLeastLift = 1.2f;  // the framing's own lift, for a HUD that leaves the centre free
constexpr float kArrowNextDelay = 0.7f;
constexpr float kSkipOfferDelay = 30.0f;
constexpr int kStopHintTipAfter = 5;     // swipes on level 2 before the stop-hint tip
constexpr float kDisabledAlpha = 0.4f;   // a control's label while it has nothing to do
constexpr float kKeyMapOffset = 230.0f;  // canvas units from the head block to the key map's centre
const glm::vec4 kStarLit{1, 1, 1, 1};
const glm::vec4 kStarUnlit{0.35f, 0.37f, 0.42f, 0.55f};

std::vector<LevelJsonData*> StepsOf(int level) { return LevelMoves(level); }

}  // namespace

int MainUi::StepCount() const { return static_cast<int>(StepsOf(GameData::instance()->sceneId).size()); }

void MainUi::ShowGame(bool isChongzhi) {
    ShowOnly(gameInfo.rootGo.get());
    GameData* data = GameData::instance();
    data->Init(isChongzhi);
    data->isHelp = Progress::instance()->HintPaid(data->sceneId);
    skipped_ = false;
    const bool done = Progress::instance()->TutorialDone();
    const bool tutorial = data->sceneId == 1 && !done;

    if (tutorial) {
        if (xinshouYindaoGo) xinshouYindaoGo->SetActive(true);
        ShowXinshouYindaoPos(kArrowFirstDelay);
    } else {
        HideArrow();
    }
    ShowControl(gameInfo.chongzhiBtn, !tutorial);
    ShowControl(gameInfo.hintBtn, !tutorial);
    ShowControl(gameInfo.undoBtn, !tutorial);
    ShowControl(gameInfo.stopHintBtn, false);
    // Levels 1 and 2 teach with a tip in the band above the buttons.
    const bool secondTutorial = data->sceneId == 2 && !done;
    ShowControl(gameInfo.hintBgGo, tutorial || secondTutorial);
    ShowControl(gameInfo.hintTishiText, tutorial || secondTutorial);
    if (gameInfo.hintTishiText && (tutorial || secondTutorial))
        gameInfo.hintTishiText->SetText(UiTexts::Get(tutorial ? UiTexts::kFirstTip : UiTexts::kSecondTip));
    ShowControl(gameInfo.stopTintTishiText, false);
    ShowControl(gameInfo.stopTintBgGo, false);
    if (gameInfo.currentLevelText)
        gameInfo.currentLevelText->SetText(UiTexts::Get(UiTexts::kLevelUpper, {std::to_string(data->sceneId)}));

    ShowControl(gameInfo.skipBtn, false);
    ShowControl(gameInfo.skipTishiGo, false);
    const hx::Action<> offer(this, &MainUi::ShowGameSkip);
    Tick::RemoveCallback(offer);
    Tick::AddCallback(offer, kSkipOfferDelay, 1, true);

    // Looked up for their error lines: a level without them is reported by the table store.
    StepsOf(data->sceneId);
    JsonManager::instance()->GetJson<LevelConfigJsonData>(data->sceneId);

    OnProgressChanged();
    RefreshStars();
    FitPlayfield();
}

// The figure is framed a lift below the screen centre; the HUD's preview panel covers the upper part of the
// screen and the buttons the bottom, so the lift puts the figure in the middle of the band left between them.
void MainUi::FitPlayfield() {
    hx::Engine* engine = hx::Engine::current();
    glm::vec4 preview;
    if (!engine || !gameInfo.yulanFrame || !hx::UiScreenRect(*gameInfo.yulanFrame, preview)) return;
    float buttonsTop = 0;
    // The bottom row, and the second tutorial's tip above it.
    for (const hx::Ref<hx::GameObject>* button : {&gameInfo.chongzhiBtn, &gameInfo.undoBtn, &gameInfo.hintBtn,
                                                  &gameInfo.stopHintBtn, &gameInfo.skipBtn, &gameInfo.hintBgGo}) {
        glm::vec4 r;
        if (*button && hx::UiScreenRect(**button, r)) buttonsTop = std::max(buttonsTop, r.y + r.w);
    }
    SceneController* sc = SceneController::instance();
    const float screenH = static_cast<float>(engine->screenHeight());
    const float bandCentre = (preview.y + buttonsTop) * 0.5f;
    const float pixelsPerUnit = screenH / (2.0f * sc->cameraDefaultOrthographicSize);
    const float lift = std::max(kLeastLift, (screenH * 0.5f - bandCentre) / pixelsPerUnit);
    const float previous = sc->cameraStartPosY;
    sc->cameraStartPosY = lift;
    // A level with nothing laid yet rests at the start height: move it there at once.
    hx::Camera* camera = CameraManager::instance()->MainCamera();
    if (camera && sc->listGo.empty() && camera->transform()->localPosition() == glm::vec3(0, previous, 0))
        camera->transform()->SetLocalPosition({0, lift, 0});
}

void MainUi::OnProgressChanged() {
    const GameData* data = GameData::instance();
    const std::string diamonds = std::to_string(Progress::instance()->Diamonds());
    if (gameInfo.zuanshiText) gameInfo.zuanshiText->SetText(diamonds);
    if (jiesuanInfo.zuanshiText) jiesuanInfo.zuanshiText->SetText(diamonds);
    ShowControl(gameInfo.hintZuanshiBtn, HintPrice::IsPriced(data->sceneId, data->isHelp));
}

std::array<int, 3> MainUi::StarCounts() const {
    const GameData* data = GameData::instance();
    const auto* record = JsonManager::instance()->GetJson<LevelConfigJsonData>(data->sceneId);
    std::array<int, 3> slots = StarSlots::AfterSwipes(levelSwipes(), record ? record->fullStarSteps : 0);
    // In hint mode only the first star can be earned.
    if (data->isHint) slots[1] = slots[2] = -1;
    return slots;
}

void MainUi::RefreshStars() {
    const bool hint = GameData::instance()->isHint;
    const std::array<int, 3> slots = StarCounts();
    for (size_t i = 0; i < gameInfo.xingList.size(); ++i) {
        const MainUiGameXingInfo& slot = gameInfo.xingList[i];
        const bool lost = hint && i > 0;
        const int value = i < slots.size() ? slots[i] : -1;
        // A slot past its count shows 0, unlit: never a negative number.
        if (slot.xingText) slot.xingText->SetText(lost ? "-" : std::to_string(std::max(value, 0)));
        if (slot.xingImage) slot.xingImage->color = value >= 0 ? kStarLit : kStarUnlit;
    }
}

// ---- the guide arrow ----

void MainUi::HideArrow() {
    Tick::RemoveCallback(hx::Action<>(this, &MainUi::DelayShowXinshouYindaoGo));
    arrowWaitsForLevel_ = false;
    if (!xinshouYindaoGo) return;
    hx::Tweens::Kill(xinshouYindaoGo->transform());
    xinshouYindaoGo->SetActive(false);
    if (keyMapGo) keyMapGo->SetActive(false);
}

// Level 1's key map stands beside the arrow, on the side of the screen with more room, its key for the
// arrow's direction lit.
void MainUi::ShowKeyMap(glm::vec2 head, int direction) {
    const GameData* data = GameData::instance();
    if (!keyMapGo || data->sceneId != 1 || data->isHint || Progress::instance()->TutorialDone()) return;
    const float side = head.x > 0 ? -1.0f : 1.0f;
    keyMapGo->transform()->SetLocalPosition(glm::vec3(head.x + side * kKeyMapOffset, head.y, 0.0f));
    for (int code = 0; code < 6; ++code) {
        hx::Transform* lit = keyMapGo->transform()->Find(std::string("keys/key") + "WEDSAQ"[code] + "/lit");
        if (lit) lit->gameObject()->SetActive(code == direction);
    }
    keyMapGo->SetActive(true);
}

void MainUi::ShowXinshouYindaoPos(float time) {
    HideArrow();
    Tick::AddCallback(hx::Action<>(this, &MainUi::DelayShowXinshouYindaoGo), time, 1, true);
}

void MainUi::DelayShowXinshouYindaoGo() {
    const GameData* data = GameData::instance();
    const auto steps = StepsOf(data->sceneId);
    if (data->xinshouYindaoBushu < 0 || static_cast<size_t>(data->xinshouYindaoBushu) >= steps.size()) return;
    SceneController* sc = SceneController::instance();
    hx::GameObject* head = sc->defaulGo.get();
    if (!xinshouYindaoGo) return;
    // A level still loading has no head block yet: the arrow comes when it is assembled.
    if (!head || !sc->isInitOk) {
        arrowWaitsForLevel_ = true;
        return;
    }
    const int d = steps[data->xinshouYindaoBushu]->dragDirection;
    const glm::vec2 at = CameraManager::instance()->WorldToScreenPoint(head->transform()->position());
    // The image draws the direction, so no rotation stays.
    const glm::vec3 u(ScreenDirection::Of(d), 0.0f);
    xinshouJiantouMove(glm::vec3(at, 0.0f) + kArrowOffset * u, u);
    xinshouYindaoGo->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    ShowKeyMap(at, d);
    ResLoad::instance()->LoadAssetBundle("Ui/jiantou/" + std::to_string(d),
                                         ResHelper::OnResNodeLoadOver(this, &MainUi::loadJiantouOk));
}

void MainUi::xinshouJiantouMove(glm::vec3 v3, glm::vec3 fangxiang) {
    if (!xinshouYindaoGo) return;
    hx::Transform* t = xinshouYindaoGo->transform();
    t->SetLocalPosition(v3);
    hx::Tweens::Kill(t);
    hx::Tweens::LocalMove(t, v3 + kArrowNudge * fangxiang, kArrowNudgeTime)
        .OnComplete([self = hx::Ref<MainUi>(this), v3, fangxiang] {
            if (self) self->xinshouJiantouMove(v3, fangxiang);
        });
}

void MainUi::loadJiantouOk(const std::string&, const ResLoadedObject& obj, const std::any&) {
    std::shared_ptr<hx::Texture> texture = obj.texture();
    if (!texture || !xinshouYindaoGo) return;
    if (xinshouYindaoImage) xinshouYindaoImage->sprite = hx::Sprite::Whole(texture);
    xinshouYindaoGo->SetActive(true);
}

// ---- swipes ----

void MainUi::InputDragDirection(int) {
    GameData* data = GameData::instance();
    data->OperationSteps = SceneController::instance()->attempt().field_swipes();  // the attempt counts
    const bool done = Progress::instance()->TutorialDone();
    if (data->IsScriptedFilterOn()) {
        ShowXinshouYindaoPos(kArrowNextDelay);
        ++data->xinshouYindaoBushu;
    }
    if (data->sceneId == 2 && !done && data->OperationSteps > kStopHintTipAfter) {
        ShowControl(gameInfo.stopTintBgGo, true);
        ShowControl(gameInfo.stopTintTishiText, true);
    }
    if (StepCount() * 2 < data->OperationSteps) ShowGameSkip();
    RefreshStars();
}

// ---- the HUD's buttons ----

void MainUi::OnGameClickBtn(hx::GameObject* go, hx::PointerEventData*, const std::any&) {
    if (!go) return;
    GameData* data = GameData::instance();
    if (go == gameInfo.chongzhiBtn.get()) {
        hx::Log::Error("重置");
        Reset();
        PlayButton();
    } else if (go == gameInfo.shouyeBtn.get()) {
        GoHome();
    } else if (go == gameInfo.skipBtn.get()) {
        ShowTiaoguo();
        PlayButton();
    } else if (go == gameInfo.hintBtn.get() || go == gameInfo.hintZuanshiBtn.get()) {
        StartHint();
        PlayButton();
    } else if (go == gameInfo.stopHintBtn.get()) {
        data->isHint = false;
        HideArrow();
        ShowControl(gameInfo.hintBtn, true);
        ShowControl(gameInfo.stopHintBtn, false);
        ShowControl(gameInfo.undoBtn, true);
        RefreshStars();
    } else if (go == noGuanggao.guanbiGo.get()) {
        SetShown(noGuanggao.rootGo, false);
    } else if (go == gameInfo.undoBtn.get()) {
        if (Undo()) PlayButton();
    }
}

// A reset reloads the level keeping its preview, and reveals it once it is assembled.
void MainUi::Reset() {
    SceneController::instance()->LoadScene(GameData::instance()->sceneId, false);
    ShowGame(true);
    revealOnAssembled_ = true;
}

void MainUi::OnLevelAssembled() {
    if (arrowWaitsForLevel_) {
        arrowWaitsForLevel_ = false;
        DelayShowXinshouYindaoGo();
    }
    if (!revealOnAssembled_) return;
    revealOnAssembled_ = false;
    chongzhiLoadSceneOk();
}

// A hint restarts the level with the script's arrow; from level 4 on the first one on a level is paid for.
void MainUi::StartHint() {
    GameData* data = GameData::instance();
    if (HintPrice::IsPriced(data->sceneId, data->isHelp)) {
        if (!Progress::instance()->TrySpend(GameConfig::hintCost)) {
            SetShown(zuanshiBuzuInfo.rootGo, true);
            return;
        }
        data->isHelp = true;
        Progress::instance()->MarkHintPaid(data->sceneId);
    }
    Reset();
    data->isHint = true;
    SceneController::instance()->UseHint();
    ShowControl(gameInfo.stopHintBtn, true);
    ShowControl(gameInfo.hintBtn, false);
    ShowControl(gameInfo.undoBtn, false);
    RefreshStars();
    ShowXinshouYindaoPos(kArrowFirstDelay);
}

void MainUi::RefreshHud() {
    // The help panel opens and closes by itself; moves wait while it is shown.
    if (const bool help = HelpPanel::IsShown(); help != helpShown_) {
        helpShown_ = help;
        RefreshInput();
    }
    hx::GameObject* go = gameInfo.undoBtn.get();
    auto* button = go && go->activeInHierarchy() ? go->GetComponent<hx::Button>() : nullptr;
    if (!button) return;
    const bool can = SceneController::instance()->CanUndo() && GameData::instance()->IsStartGame;
    if (button->interactable == can) return;
    button->interactable = can;
    hx::MarkFrameDirty();
    if (hx::Transform* label = go->transform()->Find("label"))
        if (auto* text = label->gameObject()->GetComponent<hx::Text>()) text->color.w = can ? 1.0f : kDisabledAlpha;
}

bool MainUi::Undo() {
    const GameData* data = GameData::instance();
    const bool hud = gameInfo.rootGo && gameInfo.rootGo->activeSelf();
    if (!hud || DialogOpen() || !data->IsStartGame || data->isHint) return false;
    if (data->IsScriptedFilterOn()) return false;
    return SceneController::instance()->UndoLastRun();
}

void MainUi::chongzhiLoadSceneOk() { SceneController::instance()->RevealField(); }
