#include "ui/main_ui.h"

#include "core/game_config.h"
#include "core/game_data.h"
#include "core/progress.h"
#include "data/json_manager.h"
#include "data/zhuti_json_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/automation.h"
#include "engine/ui/ui_system.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/input_manager.h"
#include "puzzle/scene_controller.h"
#include "resources/audio_manager.h"
#include "resources/res_load.h"
#include "ui/help_panel.h"
#include "ui/level_themes.h"
#include "ui/level_ui.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_event_pointer.h"
#include "ui/ui_texts.h"

HX_REGISTER_COMPONENT(MainUi);

namespace {

// Awake sets this reference and OnDestroy clears it, so the entry points that go through current()
// must cope with null before and after.
hx::Ref<MainUi>& Current() {
    static hx::Ref<MainUi> current;
    return current;
}

// Skips a button that yields no pointer component, so a template lacking one button still gets the
// others bound.
void Bind(hx::GameObject* go, void (MainUi::*handler)(hx::GameObject*, hx::PointerEventData*, const std::any&),
          MainUi* ui) {
    if (UIEventPointer* p = UIEventListener::GetPointer(go, {}))
        p->onClick = UIEventListener::VoidDelegate1(ui, handler);
}

constexpr const char* kUndoKey = "Backspace";
constexpr const char* kBackKey = "Escape";
constexpr const char* kPadBackKey = "PadB";

}  // namespace

MainUi* MainUi::current() { return Current().get(); }

int MainUi::levelSwipes() const { return SceneController::instance()->attempt().swipes(); }

void MainUi::PlayButton() { AudioManager::instance()->PlayOneAudio(GameConfig::anniuDianjiAudio); }

// False as long as no JsonManager exists, which lets callers ask at an early stage.
bool MainUi::TablesReady() { return JsonManager::HasInstance() && JsonManager::instance()->AllReported(); }

void MainUi::Awake() { Current() = this; }

// The panels are found by name in the UI scene; the level select is a template instance of its own file.
void MainUi::BindScene() {
    hx::Scene& scene = gameObject()->scene() ? *gameObject()->scene() : hx::Engine::current()->scene();
    auto find = [&scene](const char* name) {
        hx::GameObject* go = scene.Find(name);
        if (!go) hx::Log::Error(std::string("MainUi: 场景中没有 ") + name);
        return go;
    };
    kaishiInfo.Bind(find("kaishiInfo"));
    gameInfo.Bind(find("gameInfo"));
    jiesuanInfo.Bind(find("jiesuanInfo"));
    tiaoguoInfo.Bind(find("tiaoguoInfo"));
    zuanshiBuzuInfo.Bind(find("zuanshiBuzuInfo"));
    shezhiInfo.Bind(find("shezhiInfo"));
    noGuanggao.Bind(find("noGuanggao"));
    if (hx::GameObject* go = find("levelUi")) levelUi = go->GetComponent<LevelUi>();
    xinshouYindaoGo = find("xinshouYindaoGo");
    if (xinshouYindaoGo) xinshouYindaoImage = xinshouYindaoGo->GetComponent<hx::UiImage>();
    keyMapGo = find("keyMapGo");
}

// Bound at the first frame, when the whole UI scene (and the level select's template) is in place.
void MainUi::Start() {
    BindScene();
    Wire();
}

void MainUi::Wire() {
    if (wired_) return;
    wired_ = true;
    if (levelUi) levelUi->mainUi = this;
    // The labels fill in from the text table: the start screen appears once the tables are in.
    if (TablesReady() && !screensHidden_)
        ShowKaishi();
    else
        ShowOnly(nullptr);

    for (hx::GameObject* go : {kaishiInfo.playBtn.get(), kaishiInfo.levelsBtn.get(), kaishiInfo.shezhiBtn.get()})
        Bind(go, &MainUi::OnKaishiClickBtn, this);
    for (hx::GameObject* go :
         {gameInfo.chongzhiBtn.get(), gameInfo.shouyeBtn.get(), gameInfo.skipBtn.get(), gameInfo.hintBtn.get(),
          gameInfo.stopHintBtn.get(), noGuanggao.guanbiGo.get(), gameInfo.hintZuanshiBtn.get(), gameInfo.undoBtn.get()})
        Bind(go, &MainUi::OnGameClickBtn, this);
    for (hx::GameObject* go : {jiesuanInfo.continueGo.get(), jiesuanInfo.replayGo.get(), jiesuanInfo.shouyeGo.get(),
                               jiesuanInfo.shuangbeiGo.get()})
        Bind(go, &MainUi::OnJiesuanClickBtn, this);
    for (hx::GameObject* go : {zuanshiBuzuInfo.guanbiGo.get(), zuanshiBuzuInfo.guanggaolGo.get()})
        Bind(go, &MainUi::OnZuanshiBuzuClickBtn, this);
    for (hx::GameObject* go :
         {shezhiInfo.guanbiGo.get(), shezhiInfo.dongzhenKailGo.get(), shezhiInfo.dongzhenGuanlGo.get(),
          shezhiInfo.shengyinKaiGo.get(), shezhiInfo.shengyinGuanGo.get()})
        Bind(go, &MainUi::OnShezhiClickBtn, this);
    for (hx::GameObject* go : {tiaoguoInfo.skipGo.get(), tiaoguoInfo.cancelGo.get()})
        Bind(go, &MainUi::OnTiaoguoClickBtn, this);

    SceneController::instance()->swiped.Add(hx::Action<int>(this, &MainUi::InputDragDirection));
    EventCenter::AddListener(EGameEvent::GameClearance, Callback<>(this, &MainUi::OnLevelCleared));
    SceneController::instance()->SceneInitOk = hx::Action<>(this, &MainUi::OnLevelAssembled);
    Progress::instance()->changed.Add(hx::Action<>(this, &MainUi::OnProgressChanged));
    if (hx::Input* input = hx::Input::current())
        keyListener_ = input->AddKeyDownListener([this](const std::string& key) { OnKey(key); });
    Tick::AddLateUpdate(hx::Action<>(this, &MainUi::SyncPreviewRect));
    Tick::AddLateUpdate(hx::Action<>(this, &MainUi::RefreshHud));
    Tick::AddUpdate(hx::Action<>(this, &MainUi::WaitForTables));
}

void MainUi::OnDestroy() {
    if (Current().get() == this) Current().reset();
    if (!wired_) return;
    if (SceneController::HasInstance())
        SceneController::instance()->swiped.Remove(hx::Action<int>(this, &MainUi::InputDragDirection));
    if (EventCenter::HasEntry(EGameEvent::GameClearance))
        EventCenter::RemoveListener(EGameEvent::GameClearance, Callback<>(this, &MainUi::OnLevelCleared));
    if (hx::Input* input = hx::Input::current(); input && keyListener_) input->RemoveKeyDownListener(keyListener_);
    Tick::RemoveLateUpdate(hx::Action<>(this, &MainUi::SyncPreviewRect));
    Tick::RemoveLateUpdate(hx::Action<>(this, &MainUi::RefreshHud));
    Tick::RemoveUpdate(hx::Action<>(this, &MainUi::WaitForTables));
    if (Progress::HasInstance()) Progress::instance()->changed.Remove(hx::Action<>(this, &MainUi::OnProgressChanged));
}

// The start screen's preview and a requested level need the tables; until then the start screen waits.
void MainUi::WaitForTables() {
    if (!TablesReady()) return;
    // The wait is over on the first call that finds the tables, whether it came from the tick or
    // from one of the direct calls below.
    Tick::RemoveUpdate(hx::Action<>(this, &MainUi::WaitForTables));
    // A panel already open means the player or a caller has moved on, and the start screen must
    // not replace it.
    const bool anyPanel = (gameInfo.rootGo && gameInfo.rootGo->activeSelf()) ||
                          (jiesuanInfo.rootGo && jiesuanInfo.rootGo->activeSelf()) || DialogOpen();
    if (!anyPanel && pendingLevel_ <= 0 && !screensHidden_) ShowKaishi();
    if (pendingLevel_ > 0) {
        const int level = pendingLevel_;
        // Cleared before entering, so that a later call cannot start the same level a second time.
        pendingLevel_ = 0;
        EnterLevel(level);
    }
}

// The level is stored first. If no wired screen exists yet, it stays pending until WaitForTables
// picks it up; if the tables are in, the level starts within this call. Values of zero or less
// count as no request.
void MainUi::EnterLevelWhenReady(int level) {
    pendingLevel_ = level;
    if (MainUi* ui = current(); ui && ui->wired_) ui->WaitForTables();
}

// Spares the wait for the next update tick.
void MainUi::TablesArrived() {
    if (MainUi* ui = current(); ui && ui->wired_) ui->WaitForTables();
}

// The flag is set even with no screen present, so a Wire that comes later shows no panel and
// WaitForTables does not bring up the start screen.
void MainUi::HideScreens() {
    screensHidden_ = true;
    if (MainUi* ui = current(); ui && ui->wired_) ui->ShowOnly(nullptr);
}

// Otherwise a level request or hidden screens left by one test would steer the next one.
void MainUi::ResetForTests() {
    pendingLevel_ = 0;
    screensHidden_ = false;
}

void MainUi::EnterLevel(int level) {
    if (level < 1 || level > GameData::instance()->sceneMaxId) return;  // no level past the last one
    SceneController::instance()->LoadScene(level, true);
    ShowGame(false);
}

// ---- which panels are shown ----

void MainUi::SetShown(const hx::Ref<hx::GameObject>& go, bool shown) {
    // Input is worked out again even for a null object, from the panels as they then stand.
    if (go) go->SetActive(shown);
    RefreshInput();
}

void MainUi::ShowOnly(hx::GameObject* root) {
    for (hx::GameObject* panel :
         {kaishiInfo.rootGo.get(), gameInfo.rootGo.get(), tiaoguoInfo.rootGo.get(), jiesuanInfo.rootGo.get(),
          zuanshiBuzuInfo.rootGo.get(), shezhiInfo.rootGo.get(), noGuanggao.rootGo.get()})
        if (panel) panel->SetActive(panel == root);
    if (levelUi) levelUi->Hide();
    if (root != gameInfo.rootGo.get()) CancelSkipOffer();
    // The guide arrow belongs to the HUD but lives on the bottom canvas, beneath every other panel.
    if (root != gameInfo.rootGo.get()) HideArrow();
    RefreshInput();
}

bool MainUi::DialogOpen() const {
    if (HelpPanel::IsShown()) return true;
    for (const hx::GameObject* root :
         {tiaoguoInfo.rootGo.get(), zuanshiBuzuInfo.rootGo.get(), shezhiInfo.rootGo.get(), noGuanggao.rootGo.get()})
        if (root && root->activeSelf()) return true;
    return false;
}

void MainUi::RefreshInput() {
    const bool hud = gameInfo.rootGo && gameInfo.rootGo->activeSelf();
    const bool moves = hud && !DialogOpen();
    InputManager::instance()->OnHandleInput(moves);
    // In the HUD the keys and the controller lay runs, and Tab and Return reach its buttons; on every other
    // screen the arrow keys and the controller move the focus too.
    if (hx::UiSystem* ui = hx::UiSystem::current()) ui->focus().tabOnly = moves;
}

// The preview camera draws into the HUD's preview window wherever the layout puts it on this screen.
void MainUi::SyncPreviewRect() {
    hx::Camera* camera = SceneController::HasInstance() ? SceneController::instance()->yulanCamera.get() : nullptr;
    hx::Engine* engine = hx::Engine::current();
    if (!camera || !engine || !gameInfo.yulanView) return;
    glm::vec4 px;
    if (!hx::UiScreenRect(*gameInfo.yulanView, px)) return;
    const float w = static_cast<float>(engine->screenWidth()), h = static_cast<float>(engine->screenHeight());
    if (w <= 0 || h <= 0) return;
    camera->rect = {px.x / w, px.y / h, px.z / w, px.w / h};
    if (SceneController::instance()->isInitOk && px.w > 0) SceneController::instance()->FitYulan(px.z / px.w);
}

// ---- the start screen ----

void MainUi::ShowKaishi() {
    ShowOnly(kaishiInfo.rootGo.get());
    Progress* progress = Progress::instance();
    // Once every level is cleared the start screen says so instead of naming a level that does not exist.
    const std::string line = progress->AllLevelsCleared()
                                 ? UiTexts::Get(UiTexts::kAllCleared)
                                 : UiTexts::Get(UiTexts::kLevelLower, {std::to_string(progress->NextLevel())});
    if (kaishiInfo.newtLevelText) kaishiInfo.newtLevelText->SetText(line);
    if (TablesReady()) ShowKaishiPreview();
}

void MainUi::ShowKaishiPreview() {
    const int n = Progress::instance()->NextLevel();
    const auto* theme = JsonManager::instance()->GetJson<ZhutiJsonData>(LevelThemes::ThemeOf(n));
    if (!theme) return;
    ResLoad::instance()->LoadAssetBundle(theme->showModelPath, ResHelper::OnResNodeLoadOver(this, &MainUi::LoadModel));
}

void MainUi::LoadModel(const std::string& path, const ResLoadedObject& obj, const std::any&) {
    std::shared_ptr<hx::Texture> texture = obj.texture();
    // A failed load or a missing image leaves the start screen as it is.
    if (!texture || !kaishiInfo.yulanImage) return;
    kaishiInfo.yulanImage->sprite = hx::Sprite::Whole(texture);
    kaishiInfo.yulanImage->gameObject()->SetName(path);
}

void MainUi::OnKaishiClickBtn(hx::GameObject* go, hx::PointerEventData*, const std::any&) {
    if (!go) return;
    if (go == kaishiInfo.playBtn.get()) {
        if (!TablesReady()) return;  // the level is not known yet
        // With every level cleared, play opens the level select (on the last page).
        if (Progress::instance()->AllLevelsCleared()) {
            if (levelUi) levelUi->Show();
        } else {
            EnterLevel(Progress::instance()->NextLevel());
        }
        hx::Log::Error("play");
        PlayButton();
    } else if (go == kaishiInfo.levelsBtn.get()) {
        if (levelUi) levelUi->Show();
        hx::Log::Error("level");
        PlayButton();
    } else if (go == kaishiInfo.shezhiBtn.get()) {
        ShowShezhi();
    }
}

// ---- keys ----

void MainUi::OnKey(const std::string& key) {
    if (const hx::UiSystem* ui = hx::UiSystem::current(); ui && ui->WantsKeyboard()) return;
    if (key == kBackKey || key == kPadBackKey)
        Back();
    else if (key == kUndoKey || key == hx::Input::kRightButtonKey)
        Undo();
}

// Esc, in one place: the help panel, else an open dialog, else the level select (as its back button), else
// home from the HUD or the result screen.
void MainUi::Back() {
    if (HelpPanel::IsShown()) {
        HelpPanel::CloseHelp();
        return;
    }
    // Pointers to the fields avoid copying the references, and their order decides which dialog
    // goes first when several are open.
    for (const hx::Ref<hx::GameObject>* dialog :
         {&noGuanggao.rootGo, &zuanshiBuzuInfo.rootGo, &tiaoguoInfo.rootGo, &shezhiInfo.rootGo}) {
        if (*dialog && (*dialog)->activeSelf()) {
            // One press closes one layer: with settings open over the HUD, the first Esc closes
            // them and gives input back to the board, and the second goes home.
            SetShown(*dialog, false);
            return;
        }
    }
    // Tested before the HUD and the result screen, so that Esc leaves the level select alone and
    // does not go on to GoHome.
    if (levelUi && levelUi->gameObject()->activeSelf()) {
        levelUi->Leave();
        return;
    }
    const bool hud = gameInfo.rootGo && gameInfo.rootGo->activeSelf();
    const bool result = jiesuanInfo.rootGo && jiesuanInfo.rootGo->activeSelf();
    // On the bare start screen neither is active, and Esc does nothing.
    if (hud || result) GoHome();
}

// Home from the HUD or the result screen: the start screen with the level select open.
void MainUi::GoHome() {
    // Must come before the level select is shown, because ShowKaishi goes through ShowOnly, which
    // hides it.
    ShowKaishi();
    if (levelUi) levelUi->Show();
    PlayButton();
}
