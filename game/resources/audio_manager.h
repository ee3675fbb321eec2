// AudioManager: the game's sounds. One-shot sounds by resource path play on a sound object under the audio
// container and are parked in the scene-object pool under their path when the clip has played, so the next
// play of that path reuses the object, its source and its clip without loading. One background track loops
// on an object of its own. Nothing plays while the sound switch is off (it starts off and is not saved) or
// the game is paused.
#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "framework/singleton.h"
#include "resources/audio_source_info.h"
#include "resources/res_helper.h"

class AudioManager final : public Singleton<AudioManager> {
public:
    hx::Ref<hx::GameObject> bgmGo;
    bool isSwitch = false;
    bool isPauseState = true;  // true while the game is not paused
    std::string bgmPath;

    void Init() {}
    void SetAudioSwitch(bool _isSwitch);
    bool GetAudioSwitch() const { return isSwitch; }
    void IsPause(bool Value);
    // Plays or pauses the background track to match the switch and the pause state; the argument is unused.
    void IsPlayBgm(bool isPlay);

    void PlayOneAudio(const std::string& path);
    void PlayBgm(const std::string& path);

    void OnLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void playAudio(const std::string& path, hx::GameObject* _objGo, std::shared_ptr<hx::AudioClip> audioClip,
                   const AudioSourceInfo& info);
    // Waits one clip length on the game clock, then parks the source's object under `path`.
    static hx::Routine AudioSourcePlayOk(std::string path, hx::Ref<hx::AudioSource> source);

private:
    friend class Singleton<AudioManager>;
    AudioManager() = default;
    bool CanPlay() const { return isSwitch && isPauseState; }
    void Load(const std::string& path, const AudioSourceInfo& info);
};
