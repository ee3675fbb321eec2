// GameInstance: the fixed scene-graph roots of the game (the scaled "ScenesRoot" with its containers for level
// objects, characters, effects and audio, the inactive parking root "HideRootContainer"), and the scene's
// canvases and UI camera, found by name on first use. Holds handles only; it owns no scene object.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/singleton.h"

namespace hx {
class Camera;
class Component;
}  // namespace hx

class GameInstance final : public Singleton<GameInstance> {
public:
    hx::Ref<hx::GameObject> tempGo;  // unused

    // The application root's component (GameMain, which this ground does not need to know).
    hx::Component* Main() const { return _main.get(); }
    void SetMain(hx::Component* value);  // also sets MainObj to the value's scene object
    hx::GameObject* MainObj() const { return _mainObj.get(); }
    void SetMainObj(hx::GameObject* value);  // also caches its transform
    hx::Transform* MainTransform() const { return _mainTransform.get(); }

    // "UiCamera", searched for on every read until found; none (and no log line) while it does not exist.
    hx::Camera* GUICamera();

    // The canvases "BottomCanvas", "MediumCanvas", "TopCanvas": found on first read, then cached.
    // A canvas that is not in the scene logs "未找到 <name>" and gives none.
    hx::Transform* CanvasBottomTransform();
    hx::Transform* CanvasMediumTransform();
    hx::Transform* CanvasTopTransform();

    // Containers: a missing one (never set, or destroyed) is replaced by a new unnamed, unparented object.
    hx::GameObject* ScenesRoot();
    void SetScenesRoot(hx::GameObject* value) { _scenesRoot = value; }
    hx::GameObject* CharacterContainer();
    void SetCharacterContainer(hx::GameObject* value) { _characterContainer = value; }
    hx::GameObject* ScenesContainer();
    void SetScenesContainer(hx::GameObject* value) { _scenesContainer = value; }
    hx::GameObject* EffectContainer();
    void SetEffectContainer(hx::GameObject* value) { _effectContainer = value; }
    // Created or set inactive, so whatever is parked under it is hidden.
    hx::GameObject* HideRootContainer();
    void SetHideRootContainer(hx::GameObject* value);
    hx::Transform* HideRootContainerTransform() const { return _hideRootContainerTransform.get(); }
    void SetHideRootContainerTransform(hx::Transform* value) { _hideRootContainerTransform = value; }
    hx::GameObject* AudioContainer();
    void SetAudioContainer(hx::GameObject* value);
    hx::Transform* AudioContainerTransform() const { return _audioContainerTransform.get(); }
    void SetAudioContainerTransform(hx::Transform* value) { _audioContainerTransform = value; }

    // Builds the roots and finds the three canvases.
    void Init(hx::Component* tempMain);
    // Renames go, re-parents it under parentTar when given, and resets its local placement.
    void SetNewGo(hx::GameObject* go, const std::string& name, hx::Transform* parentTar);

private:
    friend class Singleton<GameInstance>;
    GameInstance() = default;
    hx::Transform* FindCanvas(hx::Ref<hx::Transform>& cache, const char* name);
    static hx::GameObject* NewContainer();
    static hx::GameObject* Container(hx::Ref<hx::GameObject>& slot);  // made on first use

    hx::Ref<hx::Component> _main;
    hx::Ref<hx::GameObject> _mainObj;
    hx::Ref<hx::Transform> _mainTransform;
    hx::Ref<hx::GameObject> _guiCameraObject;
    hx::Ref<hx::Camera> _guiCamera;
    hx::Ref<hx::Transform> _canvasBottomTransform;
    hx::Ref<hx::Transform> _canvasMediumTransform;
    hx::Ref<hx::Transform> _canvasTopTransform;
    hx::Ref<hx::GameObject> _scenesRoot;
    hx::Ref<hx::GameObject> _characterContainer;
    hx::Ref<hx::GameObject> _scenesContainer;
    hx::Ref<hx::GameObject> _effectContainer;
    hx::Ref<hx::GameObject> _hideRootContainer;
    hx::Ref<hx::Transform> _hideRootContainerTransform;
    hx::Ref<hx::GameObject> _audioContainer;
    hx::Ref<hx::Transform> _audioContainerTransform;
};
