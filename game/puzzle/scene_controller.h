// SceneController: the puzzle's play field and its preview, one level at a time. Loads a level's models and
// textures, rebuilds the target figure in the preview by replaying the level's moves, lays a run of blocks
// for every swipe, tests clearance (two-way) and frames the main camera around the laid figure.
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
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/singleton.h"
#include "resources/res_helper.h"
#include "rules/lattice.h"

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
    std::vector<hx::Ref<hx::GameObject>> listGo;              // laid blocks, in laying order
    std::vector<rules::Cell> listCells;                       // their cells, one per block
    std::vector<std::shared_ptr<hx::Material>> materialList;  // the diagonal material set
    std::vector<hx::Ref<hx::GameObject>> yulanList;           // the preview's blocks (the target figure)
    std::vector<rules::Cell> yulanCells;                      // their cells, one per block
    int32_t xianduanId = 0;                                   // run counter
    std::vector<int32_t> dragDirectionlist;                   // the player's codes since the last Clear
    hx::Ref<hx::Camera> yulanCamera;
    hx::Ref<hx::GameObject> yulanCameraGo;
    hx::Ref<hx::SpriteRenderer> cameraBg;
    int32_t loadModel = 0;      // asset callbacks received for the current load
    bool isResetYulan = false;  // the current load rebuilds the preview
    float cameraStartPosY = 1.2f;
    float cameraDefaultOrthographicSize = 9.5f;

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
    void CheckCameraSize(bool isYulan, bool isTongguan);

private:
    friend class Singleton<SceneController>;
    SceneController();

    void BindScene();
    // An answer to an earlier LoadScene: its instance is destroyed. Calls without a load number count.
    bool IsStale(const ResLoadedObject& obj, const std::any& paramter) const;
    void OnArrival();
    void ReleaseMoveLock();
    static void DestroyBlocks(std::vector<hx::Ref<hx::GameObject>>& list);

    void StartShake();
    hx::Action<> releaseMoveLock_;  // made once, shared by every move
    bool shakeOnArrival_ = false;
    int loadNumber_ = 0;
    rules::Cell headCell_;      // where the next run starts; the head block's transform follows it
    float yulanFitAspect_ = 0;  // the aspect the preview was last framed for; 0 after a rebuild
};
