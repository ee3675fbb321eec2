// SceneController: the puzzle's play field and its preview, one level at a time. Loads a level's models and
// textures and shows the attempt at the level (rules::Attempt, the one state of the play): the preview is the
// level's moves replayed through an attempt of its own, whose figure becomes the target; every swipe is
// applied to the attempt and the blocks are made or removed to match it; clearance is the attempt's; the main
// camera is framed around the laid figure.
// Init binds the scene objects "yulanCamera" (the preview camera), "yulanCameraGo" (the preview container)
// and "cameraBg" (the background sprite, moved under the main camera so that it follows the framing).
// A missing level record leaves the field cleared and unloaded; a missing move table gives an empty preview.
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/action.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/callback_list.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/singleton.h"
#include "puzzle/scene_controller_framing.h"
#include "resources/res_helper.h"
#include "rules/attempt.h"

class SceneController final : public Singleton<SceneController> {
public:
    bool isInitOk = false;             // the current level has finished assembling
    hx::Action<> SceneInitOk;          // invoked each time a level finishes assembling, if set
    hx::Ref<hx::GameObject> defaulGo;  // the head block; every run starts at its position
    std::shared_ptr<hx::Texture> defaulTexture;
    hx::Ref<hx::GameObject> modelGo;  // the hidden block template
    std::shared_ptr<hx::Texture> modelTexture;
    hx::Ref<hx::GameObject> loukongGo;  // hidden instance of the hollow block
    std::shared_ptr<hx::Mesh> loukongMesh;
    std::vector<hx::Ref<hx::GameObject>> listGo;              // laid blocks, one per block of attempt().laid()
    std::vector<std::shared_ptr<hx::Material>> materialList;  // the diagonal material set
    std::vector<hx::Ref<hx::GameObject>> yulanList;           // the preview's blocks, one per target block
    int32_t xianduanId = 0;                                   // run counter
    std::vector<int32_t> dragDirectionlist;                   // the player's codes since the last Clear
    hx::Ref<hx::Camera> yulanCamera;
    hx::Ref<hx::GameObject> yulanCameraGo;
    hx::Ref<hx::SpriteRenderer> cameraBg;
    int32_t loadModel = 0;      // asset callbacks received for the current load
    bool isResetYulan = false;  // the current load rebuilds the preview
    float cameraStartPosY = 1.2f;
    float cameraDefaultOrthographicSize = 9.5f;
    static constexpr float kClearanceFramingTime = 2.0f;

    // The attempt at the level in play, and after each swipe laid: its code (the screens observe the attempt).
    const rules::Attempt& attempt() const { return attempt_; }
    hx::CallbackList<int> swiped;
    // A hint was started: the attempt earns one star at the most.
    void UseHint() { attempt_.use_hint(); }
    // Removes the preview's blocks and empties the target (a benchmark builds its own).
    void ClearPreview();

    void Init();
    void LoadScene(int32_t level, bool _isResetYulan);
    void OnDefaultLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void OnDefaultTexturLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void OnModelLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void OnLoukongModelLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void OnPifuTexturLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void OnCameraBgLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void loadModelOk();
    // The preview's blocks and the field grow from nothing over 0.15 s, together.
    void RevealField();
    void SetYulan(int32_t id);
    void Clear(bool isResetYulan);

    void InputDragDirection(int32_t direction);
    void DefaultMove(int32_t direction, bool isYulan);
    hx::Routine ShwoBox(hx::Ref<hx::GameObject> go, float time);
    hx::Routine RemoveBox(hx::Ref<hx::GameObject> box, float time);
    hx::Routine ShwoDefaulBox(hx::Ref<hx::GameObject> go, float time);
    int RemoveListSort(const hx::GameObject* ba, const hx::GameObject* bb) const;

    // Takes back the last laid run while no move runs and the level is not cleared: its blocks go, the head
    // block returns to where the run began, the move log loses its last code, the camera reframes.
    bool UndoLastRun();
    // A refused swipe: the head block shakes its head briefly (at once, or when it lands if a run is moving it).
    void ShakeHead();
    bool CanUndo() const { return isInitOk && !listGo.empty(); }
    // Aims and sizes the preview camera so that the target figure fills a viewport of that width / height;
    // again only when the preview or the aspect changes.
    void FitYulan(float aspect);

    bool CheckClearance();
    // The finished figure's highlight: after `delay`, a swelling that runs along the laid blocks in laying
    // order over `duration` seconds, each block back at its size at the end.
    void ShowWin(float delay, float duration);
    // Frames the laid figure and the head block inside the free play area (tweened; longer on clearance).
    // `growing`: the last blocks laid, a run still to grow on the run's schedule, which the view stays ahead of.
    void CheckCameraSize(bool isYulan, bool isTongguan, int growing = 0);
    // The part of the screen the figure may use, kept up to date by the screens; a change re-frames at once.
    PuzzleFraming::Area freeArea;
    void SetFreeArea(const PuzzleFraming::Area& area);
    // The outline of the laid figure and the head block (where its run ends) in the main camera's plane,
    // world units, and the width of one block; false without a camera, a field or a head block.
    bool FigureInView(glm::vec2& lo, glm::vec2& hi, float& blockWidth) const;

private:
    friend class Singleton<SceneController>;
    SceneController();

    void BindScene();
    // An answer to an earlier LoadScene: its instance is destroyed. Calls without a load number count.
    bool IsStale(const ResLoadedObject& obj, const std::any& paramter) const;
    void OnArrival();
    void FrameFigure(float duration, int growing = 0);  // 0: at once
    // The container's resting frame in the main camera's plane and where a cell's centre lands in it.
    struct FieldView {
        glm::mat4 field{1.0f};
        float headHeight = 0;  // the head block stands above the blocks' plane
        glm::vec2 At(rules::Cell cell, float y = 0) const;
    };
    bool FieldInView(FieldView& out) const;  // false without a camera, a field or a head block
    // A run's zoom from `from` to `to`: `longest`, eased out, unless the view would then make room for the
    // `growing` blocks only after they stand outside the free area; then steeper, or shorter.
    PuzzleFraming::Move RunZoom(const PuzzleFraming::View& from, const PuzzleFraming::View& to, int growing,
                                float longest) const;
    static constexpr float kMarginWhileLaid = 1.1f;  // air kept around blocks while they grow, in block widths
    static constexpr float kShortestRunZoom = 0.15f;
    void ReleaseMoveLock();
    static void DestroyBlocks(std::vector<hx::Ref<hx::GameObject>>& list);

    void StartShake();
    hx::Action<> releaseMoveLock_;  // made once, shared by every move
    bool shakeOnArrival_ = false;
    int loadNumber_ = 0;
    rules::Attempt attempt_;    // the play; a fresh one at each start of a level, restarted by a reset
    rules::Attempt preview_;    // the level's moves replayed: its figure is the target
    float yulanFitAspect_ = 0;  // the aspect the preview was last framed for; 0 after a rebuild
};
