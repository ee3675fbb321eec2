// GameMain: the application root component, placed in the main scene. Creating it runs the game's start-up
// (scene roots, routine host, camera, device settings, analytics, table loading); each frame it drives the
// frame scheduler's update, late and fixed passes. The table store's completion continues the start-up.
#pragma once
#include <string>

#include "engine/core/component_registry.h"

class GameMain final : public hx::ComponentOf<GameMain> {
public:
    HX_COMPONENT_TYPE;

    void Init();              // the start-up sequence (run from Awake)
    void SdkInit();           // starts the analytics stand-in
    void JosnLoadCallback();  // every start-up table has loaded
    void loadingCallBack();   // end of the loading animation
    void UpSdkInitCallback(bool bo, const std::string& str);

protected:
    void Awake() override { Init(); }
    void Update() override;
};
