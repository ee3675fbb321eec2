// CameraManager: the main camera ("Main Camera"), its rig ("Camera Rig") and the rig's input source
// ("Input Source"), bound by name once, and thin operations on them: the camera's position, rays and
// viewport points, and world points in bottom-canvas units relative to the screen centre (usable directly
// as the local position of a centred child of the bottom canvas). Every operation copes with a missing part.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/singleton.h"
#include "puzzle/camera_rig.h"

class CameraManager final : public Singleton<CameraManager> {
public:
    hx::Camera* MainCamera() const { return _mainCamera.get(); }
    void SetMainCamera(hx::Camera* camera) { _mainCamera = camera; }
    hx::Transform* MainCameraTran() const { return _mainCameraTran.get(); }
    void SetMainCameraTran(hx::Transform* tran) { _mainCameraTran = tran; }

    hx::Ref<CameraRig> cameraController;
    hx::Ref<hx::Transform> cameraControllerTran;
    hx::Ref<CameraInputSource> inputSource;
    hx::Ref<hx::Transform> target;

    // Binds the scene's camera, rig and input source; does nothing once a main camera is bound.
    void Init();

    glm::vec3 MainCameraPos() const;  // zero without a camera transform
    bool IsMainCameraExist() const { return static_cast<bool>(_mainCamera); }

    void SetTarget(hx::Transform* tar);
    void SetTarget(hx::GameObject* go);
    void SetIsInputEnabled(bool bo);
    void OnSetMainCameraEnable(bool enable);
    void InputYaw(float deltaYaw);
    void InputPitch(float deltaPitch);

    hx::Ray ScreenPointToRay(const glm::vec3& pos) const;  // zero origin and direction without a camera
    // Bottom-canvas units relative to the screen centre; (pos.x, pos.y) without a camera.
    glm::vec2 WorldToScreenPoint(const glm::vec3& pos) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& pos) const;  // pos unchanged without a camera

    // The conversion itself: a screen pixel of a W × H screen to units of a canvas of `canvas` size.
    // The halves are whole pixels, so an odd width drops its half pixel.
    static glm::vec2 ScreenToCanvas(glm::vec2 pixel, int screenWidth, int screenHeight, glm::vec2 canvas);

private:
    friend class Singleton<CameraManager>;
    CameraManager() = default;

    hx::Ref<hx::Camera> _mainCamera;
    hx::Ref<hx::Transform> _mainCameraTran;
};
