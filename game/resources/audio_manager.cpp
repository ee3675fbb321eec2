/*
 * Plays sounds whose clips are loaded on demand. A request travels as an AudioSourceInfo through
 * Load to OnLoadOK and playAudio, which finds or makes an audio source. Background music keeps one
 * lasting object, while a single sound is handed to the scene object pool after its clip's length.
 * CanPlay is asked at the request and again after the load.
 */
#include "resources/audio_manager.h"

#include "core/game_instance.h"
#include "core/game_utils.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"

void AudioManager::SetAudioSwitch(bool _isSwitch) {
    isSwitch = _isSwitch;
    IsPlayBgm(false);
}

void AudioManager::IsPause(bool Value) {
    isPauseState = Value;
    IsPlayBgm(false);
}

// Brings the music in line with CanPlay, so the switch and the pause state can change in either
// order.
void AudioManager::IsPlayBgm(bool) {
    hx::AudioSource* source = bgmGo ? bgmGo->GetComponent<hx::AudioSource>() : nullptr;
    if (!source) return;
    if (CanPlay())
        source->Play();
    else
        source->Pause();
}

void AudioManager::Load(const std::string& path, const AudioSourceInfo& info) {
    ResLoad::instance()->LoadAssetBundle(path, ResHelper::OnResNodeLoadOver(this, &AudioManager::OnLoadOK), info, false,
                                         {}, false);
}

void AudioManager::PlayOneAudio(const std::string& path) {
    if (!CanPlay()) return;
    AudioSourceInfo info;
    info.isLoop = false;
    info.isDestroy = true;
    Load(path, info);
}

// The path is noted before the load ends, so asking again for the same music neither loads nor
// restarts it. Later music reuses the same object.
void AudioManager::PlayBgm(const std::string& path) {
    if (!CanPlay() || path == bgmPath) return;
    bgmPath = path;
    if (!bgmGo) {
        hx::Engine* engine = hx::Engine::current();
        if (!engine) return;
        bgmGo = engine->scene().CreateObject(path);
        GameUtils::SetParent(bgmGo->transform(), GameInstance::instance()->AudioContainerTransform(), true);
    }
    AudioSourceInfo info;
    info.go = bgmGo;
    info.isLoop = true;
    info.isDestroy = false;
    Load(path, info);
}

// A given object with a clip comes first, then a loaded instance with whatever source it carries,
// then a bare clip, for which playAudio creates an object.
void AudioManager::OnLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter) {
    if (!obj) return;
    const auto* info = std::any_cast<AudioSourceInfo>(&paramter);
    if (!info) return;
    const std::shared_ptr<hx::AudioClip> clip = obj.Get<hx::AudioClip>();
    if (info->go && clip)
        playAudio(path, info->go.get(), clip, *info);
    else if (obj.IsInstance())
        playAudio(path, obj.instance.get(), nullptr, *info);
    else if (clip)
        playAudio(path, nullptr, clip, *info);
}

void AudioManager::playAudio(const std::string& path, hx::GameObject* _objGo, std::shared_ptr<hx::AudioClip> audioClip,
                             const AudioSourceInfo& info) {
    hx::GameObject* go = _objGo;
    if (!go) {
        hx::Engine* engine = hx::Engine::current();
        if (!engine) return;
        go = engine->scene().CreateObject(path);
    }
    if (hx::Transform* container = GameInstance::instance()->AudioContainerTransform()) {
        GameUtils::SetParent(go->transform(), container, true);
    } else {
        // No audio container (the roots are not built): the sound still has to play, so show it at the top.
        go->transform()->SetParent(nullptr, false);
        go->SetActive(true);
    }
    hx::AudioSource* source = go->GetComponent<hx::AudioSource>();
    if (!source) source = go->AddComponent<hx::AudioSource>();
    if (audioClip) source->SetClip(std::move(audioClip));
    // The answer may have changed during the load, so a sound that is no longer allowed is paused,
    // not started.
    if (CanPlay())
        source->Play();
    else
        source->Pause();
    source->SetLoop(info.isLoop);
    if (info.isDestroy) RoutineManager::instance()->StartRoutine(AudioSourcePlayOk(path, source));
}

// The path is taken by value because the routine outlives its caller. The source is tested again
// after the wait, since it may be destroyed while playing.
hx::Routine AudioManager::AudioSourcePlayOk(std::string path, hx::Ref<hx::AudioSource> source) {
    if (!source) co_return;
    co_await hx::WaitForSeconds{source->clipLength()};
    if (!source) co_return;
    SceneObjectPoolMangger::instance()->Recycle(path, source->gameObject());
}
