// MainUi: the one controller of the puzzle's screens. It stands on the UI scene, binds the controls of every
// panel by name (reference groups, main_ui_groups.h) and decides what is shown: the start screen, the level
// select over it, the HUD with the tutorial guide arrow, the result screen and four dialogs (settings, skip,
// not enough diamonds, no adverts). It observes the attempt at the level (SceneController::swiped): the
// tutorial script, the star slots and the skip offer follow its swipes, and a clearance leads to the result
// screen. Operations by screen:
//   main_ui.cpp          wiring, the start screen, keys (Esc, undo), which panels take input
//   main_ui_game.cpp     the HUD, the guide arrow, swipes, reset, hint, undo, the star slots
//   main_ui_jiesuan.cpp  clearance, the result screen, the flying diamonds
//   main_ui_dialogs.cpp  the skip offer and the four dialogs
#pragma once
#include <any>
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"
#include "resources/res_helper.h"
#include "ui/main_ui_groups.h"

class LevelUi;

class MainUi final : public hx::ComponentOf<MainUi> {
public:
    HX_COMPONENT_TYPE;

    // Not used by any operation; kept for the scene.
    hx::Ref<hx::GameObject> loadingGo, RootGo, uiTexiao;
    hx::Ref<hx::UiImage> SceneLoadingGo;

    MainUiKaishiInfo kaishiInfo;
    hx::Ref<LevelUi> levelUi;
    MainUiGameInfo gameInfo;
    MainUiTiaoguoInfo tiaoguoInfo;
    MainUiJiesuanInfo jiesuanInfo;
    MainUiZuanshiBuzuInfo zuanshiBuzuInfo;
    MainUiShezhiInfo shezhiInfo;
    hx::Ref<hx::GameObject> xinshouYindaoGo;
    MainUiNoGuanggao noGuanggao;
    hx::Ref<hx::UiImage> xinshouYindaoImage;
    hx::Ref<hx::GameObject> keyMapGo;  // level 1's keys, beside the guide arrow

    // The main screen of the running scene, if any.
    static MainUi* current();
    // Enters the HUD of `level` as a level cell does, as soon as the start-up tables are in.
    static void EnterLevelWhenReady(int level);
    // The start-up tables are in: the start screen (or the level asked for) shows in this frame, not the next.
    static void TablesArrived();
    // Keeps every screen hidden in this run (a scene that brings its own interface, the combat arena).
    static void HideScreens();
    // No level waiting and the screens shown again (ResetGameStateForTests).
    static void ResetForTests();
    // LoadScene(level, true) and ShowGame(false): a fresh attempt at `level`.
    void EnterLevel(int level);
    // As a player starts `level`: the result screen's continue button when it offers exactly that level,
    // else as a level cell does.
    void StartLevel(int level);

    // ---- start screen ----
    void ShowKaishi();
    void LoadModel(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void OnKaishiClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);

    // ---- HUD and tutorial ----
    void ShowGame(bool isChongzhi);
    void ShowXinshouYindaoPos(float time);
    void DelayShowXinshouYindaoGo();
    void xinshouJiantouMove(glm::vec3 v3, glm::vec3 fangxiang);
    void loadJiantouOk(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void InputDragDirection(int direction);
    void OnGameClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    void chongzhiLoadSceneOk();
    // Sets the framing's lift so that the figure sits between the preview panel and the bottom buttons.
    void FitPlayfield();
    // Takes back the last laid run when the HUD allows it (not in the level-1 tutorial or hint mode).
    bool Undo();

    // ---- result screen and dialogs ----
    void GameClearance();
    // The scene's clearance event: counts only while the level is still played in the HUD.
    void OnLevelCleared();
    void ShowJiesuan();
    void OnJiesuanClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    void ShowGameSkip();
    void ShowTiaoguo();
    void FeiZhuanshi(int jiaZuanshi);
    void ShowShezhi();
    void OnShezhiClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    void ShowNoGuanggao();
    void OnZuanshiBuzuClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    void OnTiaoguoClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);

    // Esc: close an open dialog, else leave the level select, else go home from the HUD or the result screen.
    void Back();
    // The swipes counted for the stars of this level (resets and hints keep them): the attempt's.
    int levelSwipes() const;
    // Whether any of the four dialogs is open.
    bool DialogOpen() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool TablesReady();
    void BindScene();
    void Wire();
    void WaitForTables();  // per-frame until the tables are in
    void OnKey(const std::string& key);
    void GoHome();
    void ShowOnly(hx::GameObject* root);  // one main panel, every dialog closed, the level select hidden
    void SetShown(const hx::Ref<hx::GameObject>& go, bool shown);
    void RefreshInput();     // swipes and move keys only while the HUD is shown without a dialog
    void SyncPreviewRect();  // the preview camera draws into the HUD's frame
    void RefreshHud();       // each frame: the undo button's look, moves held while the help panel is shown
    void ShowKaishiPreview();
    void RefreshStars();
    std::array<int, 3> StarCounts() const;  // the slots' counts, -1 for a slot hint mode has lost
    void HideArrow();
    void ShowKeyMap(glm::vec2 head, int direction);
    void HideSkipTip();
    void StartHint();
    void Reset();
    void SkipLevel();
    void OnLevelAssembled();
    int StepCount() const;      // the scripted step count of the level being played
    void OnProgressChanged();   // the diamond counts and the hint's priced face follow Progress
    bool PlayingInHud() const;  // the HUD shows the level being played (not cleared, not left)
    void CancelSkipOffer();
    int EarnedStars() const;  // the stars this attempt earns: 0 for a skip, 1 after a hint
    static void PlayButton();

    bool skipped_ = false;  // the level in the result screen was skipped: no stars
    bool revealOnAssembled_ = false;
    bool arrowWaitsForLevel_ = false;  // the arrow was due before the level was assembled
    bool wired_ = false;
    bool helpShown_ = false;
    int keyListener_ = 0;
    static inline int pendingLevel_ = 0;
    static inline bool screensHidden_ = false;
};
