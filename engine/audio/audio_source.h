// AudioSource: plays one clip on its scene object — play, pause, stop, loop, volume — and knows where it is in
// the clip from the engine's real clock (exact when headless), so isPlaying turns false at the clip's end on
// either backend. Play resumes a paused source and restarts a playing one. Disabling the source (or
// deactivating its object) stops it. A copy of the object copies the clip and settings, not the playing state.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/component_registry.h"

namespace hx {

class AudioSource final : public ComponentOf<AudioSource> {
public:
    HX_COMPONENT_TYPE;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    void Fields(FieldVisitor& v) override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // stops the current sound
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0 … 1
    bool playOnAwake = false;      // play when enabled
    std::string clipPath;          // scene files name the clip by resource path

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;
    float time() const;  // seconds into the clip
    float clipLength() const { return clip_ ? clip_->length : 0.0f; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    static double Now();
    void StartVoice(float offset);
    void Sync() const;  // a non-looping clip that has run out becomes stopped

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    mutable State state_ = State::Stopped;
    mutable int voice_ = 0;
    double started_ = 0;  // real time at which the clip's position was 0
    float pausedAt_ = 0;  // position while paused
};

}  // namespace hx
