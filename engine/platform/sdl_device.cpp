/*
 * Carries device settings over to SDL and keeps the list of opened game controllers. The
 * constructor fills that list, OpenController and CloseController keep it up to date, rumble walks
 * it, and the destructor closes whatever is left. Each handle is listed once, so it is closed
 * once.
 */
#include "engine/platform/sdl_device.h"

#include <SDL.h>

#include <algorithm>

namespace hx {

SdlDevice::SdlDevice(const Device* previous) {
    if (previous) {
        settings_ = previous->settings();
        SetLanguageOverride(previous->languageOverride());
    }
    // Copying the settings does not reach SDL, so the flag is applied to the screensaver here.
    SetNeverSleep(settings_.neverSleep);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

SdlDevice::~SdlDevice() {
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void SdlDevice::SetNeverSleep(bool on) {
    Device::SetNeverSleep(on);
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlDevice::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // SDL hands back the same pointer for a controller that is already open, so comparing pointers
    // finds duplicates.
    if (std::find(controllers_.begin(), controllers_.end(), c) != controllers_.end()) {
        SDL_GameControllerClose(c);  // already open: drop the extra reference
        return;
    }
    controllers_.push_back(c);
}

void SdlDevice::CloseController(int32_t instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        auto* c = static_cast<SDL_GameController*>(*it);
        // The instance id stays with a connected controller, while the device indices
        // OpenController takes can shift as others come and go.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId) {
            SDL_GameControllerClose(c);
            controllers_.erase(it);
            return;
        }
    }
}

void SdlDevice::Haptic(hx::Haptic kind) {
    // A light impact is a short, soft pulse; the standard vibration a strong one of 0.4 s.
    const bool light = kind == hx::Haptic::LightImpact;
    for (void* p : controllers_) {
        auto* c = static_cast<SDL_GameController*>(p);
        if (!SDL_GameControllerHasRumble(c)) continue;
        SDL_GameControllerRumble(c, light ? 0x3000 : 0xC000, light ? 0x6000 : 0xC000, light ? 40 : 400);
    }
}

std::string SdlDevice::PlatformLanguage() const {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            code = locales[0].language;
            if (locales[0].country) code += std::string("_") + locales[0].country;
        }
        // The strings belong to this block, so they are copied before it is freed: "pt" and "BR"
        // give "pt_BR".
        SDL_free(locales);
    }
    return code.empty() ? Device::PlatformLanguage() : code;
}

}  // namespace hx
