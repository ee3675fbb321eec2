// The window's device: settings applied through SDL (screensaver, and the frame rate and background
// behaviour the window reads), vibration as a game controller's rumble, the desktop's preferred language.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/device.h"

namespace hx {

class SdlDevice final : public Device {
public:
    // Takes over the settings and the language override of the device it replaces.
    explicit SdlDevice(const Device* previous = nullptr);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    void SetNeverSleep(bool on) override;
    void Haptic(hx::Haptic kind) override;

    // Game controllers come and go with SDL's device events.
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    size_t controllerCount() const { return controllers_.size(); }

protected:
    std::string PlatformLanguage() const override;

private:
    std::vector<void*> controllers_;  // SDL_GameController*
};

}  // namespace hx
