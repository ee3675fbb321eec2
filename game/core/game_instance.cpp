/*
 * Builds the fixed scene-graph roots and hands out cached handles to them, to the canvases and to
 * the UI camera. Init stores the main component, then names and resets each container, and looks
 * up the canvases last. The getters are lazy: an empty handle triggers a search by name or the
 * creation of an object, and the result is kept for later calls. Searches and new objects go
 * through the current engine's scene, so an engine must exist first.
 */
#include "core/game_instance.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace {
hx::Scene& LiveScene() { return hx::Engine::current()->scene(); }
}  // namespace

void GameInstance::SetMain(hx::Component* value) {
    // Passing the same component again returns early, so a MainObj set separately in the meantime
    // is left as it is.
    if (_main == value) return;
    _main = value;
    SetMainObj(value ? value->gameObject() : nullptr);
}

void GameInstance::SetMainObj(hx::GameObject* value) {
    if (_mainObj == value) return;
    _mainObj = value;
    _mainTransform = value ? value->transform() : nullptr;
}

hx::Camera* GameInstance::GUICamera() {
    if (!_guiCamera) {
        // Object and camera are cached separately: if the object is found but has no camera yet,
        // the next read asks the same object again without a new search.
        if (!_guiCameraObject) _guiCameraObject = LiveScene().Find("UiCamera");
        if (_guiCameraObject) _guiCamera = _guiCameraObject->GetComponent<hx::Camera>();
    }
    return _guiCamera.get();
}

hx::Transform* GameInstance::FindCanvas(hx::Ref<hx::Transform>& cache, const char* name) {
    if (!cache) {
        hx::GameObject* go = LiveScene().Find(name);
        if (!go) hx::Log::Error(std::string("未找到 ") + name);
        // Stays empty after a failed search, so each later read searches and logs again.
        cache = go ? go->transform() : nullptr;
    }
    return cache.get();
}

hx::Transform* GameInstance::CanvasBottomTransform() { return FindCanvas(_canvasBottomTransform, "BottomCanvas"); }
hx::Transform* GameInstance::CanvasMediumTransform() { return FindCanvas(_canvasMediumTransform, "MediumCanvas"); }
hx::Transform* GameInstance::CanvasTopTransform() { return FindCanvas(_canvasTopTransform, "TopCanvas"); }

hx::GameObject* GameInstance::NewContainer() { return LiveScene().CreateObject(""); }

hx::GameObject* GameInstance::Container(hx::Ref<hx::GameObject>& slot) {
    if (!slot) slot = NewContainer();
    return slot.get();
}

hx::GameObject* GameInstance::ScenesRoot() { return Container(_scenesRoot); }
hx::GameObject* GameInstance::CharacterContainer() { return Container(_characterContainer); }
hx::GameObject* GameInstance::ScenesContainer() { return Container(_scenesContainer); }
hx::GameObject* GameInstance::EffectContainer() { return Container(_effectContainer); }

hx::GameObject* GameInstance::HideRootContainer() {
    // Goes through the setter so that the cached transform and the inactive state are set along
    // with the object.
    if (!_hideRootContainer) SetHideRootContainer(NewContainer());
    return _hideRootContainer.get();
}

void GameInstance::SetHideRootContainer(hx::GameObject* value) {
    _hideRootContainer = value;
    _hideRootContainerTransform = value ? value->transform() : nullptr;
    if (value) value->SetActive(false);
}

hx::GameObject* GameInstance::AudioContainer() {
    if (!_audioContainer) SetAudioContainer(NewContainer());
    return _audioContainer.get();
}

void GameInstance::SetAudioContainer(hx::GameObject* value) {
    _audioContainer = value;
    _audioContainerTransform = value ? value->transform() : nullptr;
}

void GameInstance::SetNewGo(hx::GameObject* go, const std::string& name, hx::Transform* parentTar) {
    if (!go) return;
    go->SetName(name);
    hx::Transform* t = go->transform();
    // With no parentTar the current parent is kept, not cleared.
    if (parentTar) t->SetParent(parentTar);
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    t->SetLocalEulerAngles(glm::vec3(0.0f));
}

void GameInstance::Init(hx::Component* tempMain) {
    SetMain(tempMain);
    SetNewGo(ScenesRoot(), "ScenesRoot", nullptr);
    // The root's transform is needed as the parent of the containers below.
    hx::Transform* root = ScenesRoot()->transform();
    SetNewGo(CharacterContainer(), "CharacterGo", root);
    SetNewGo(ScenesContainer(), "ScenesContainer", root);
    SetNewGo(EffectContainer(), "EffectContainer", root);
    SetNewGo(HideRootContainer(), "HideRootContainer", nullptr);
    SetNewGo(AudioContainer(), "AudioContainer", root);
    // Called for their side effect: the results are dropped, but the handles are now cached and a
    // missing canvas is logged at start-up.
    CanvasBottomTransform();
    CanvasMediumTransform();
    CanvasTopTransform();
}
