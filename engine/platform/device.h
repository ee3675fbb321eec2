// Device: screen and application settings, vibration and the device language. The recording twin keeps
// what was asked (headless runs and tests); the window applies the settings for real.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace hx {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct DeviceSettings {
    bool neverSleep = false;
    int targetFrameRate = -1;
    bool runInBackground = false;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
};

enum class Haptic { LightImpact, Vibrate };

class Device {
public:
    virtual ~Device() = default;
    const DeviceSettings& settings() const { return settings_; }
    virtual void SetNeverSleep(bool on) { settings_.neverSleep = on; }
    virtual void SetTargetFrameRate(int fps) { settings_.targetFrameRate = fps; }
    virtual void SetRunInBackground(bool on) { settings_.runInBackground = on; }
    virtual void SetOrientation(ScreenOrientation o) { settings_.orientation = o; }
    virtual void SetAutorotation(bool portrait, bool upsideDown, bool landscapeLeft, bool landscapeRight) {
        settings_.autorotateToPortrait = portrait;
        settings_.autorotateToPortraitUpsideDown = upsideDown;
        settings_.autorotateToLandscapeLeft = landscapeLeft;
        settings_.autorotateToLandscapeRight = landscapeRight;
    }
    virtual void Haptic(hx::Haptic kind) = 0;
    // Language of the desktop or device as a locale code ("de_DE", "zh_CN", "en"); "" when unknown.
    // An override (the command line's --lang) wins over what the platform reports.
    std::string PreferredLanguage() const { return languageOverride_.empty() ? PlatformLanguage() : languageOverride_; }
    void SetLanguageOverride(std::string code) { languageOverride_ = std::move(code); }
    const std::string& languageOverride() const { return languageOverride_; }

protected:
    // The window's device asks the desktop (SDL_GetPreferredLocales); the default reads the environment.
    virtual std::string PlatformLanguage() const;
    DeviceSettings settings_;

private:
    std::string languageOverride_;
};

// Headless twin: records haptic requests, the latest kKeptHaptics of them, so that a long headless run (a
// pulse with every move) stays flat.
class RecordingDevice : public Device {
public:
    static constexpr size_t kKeptHaptics = 4096;
    void Haptic(hx::Haptic kind) override {
        // Dropping the older half at twice the limit keeps the cost of each request constant.
        if (haptics.size() >= 2 * kKeptHaptics)
            haptics.erase(haptics.begin(), haptics.end() - static_cast<std::ptrdiff_t>(kKeptHaptics));
        haptics.push_back(kind);
    }
    std::vector<hx::Haptic> haptics;
};

}  // namespace hx
