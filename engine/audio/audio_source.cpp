/*
 * Keeps playback as a small state machine whose position is worked out from the real clock, never
 * asked of the backend. `voice_` is the backend's handle, and 0 means there is no voice to
 * control. Sync turns a clip that has run out into a stopped one, so methods call it before they
 * rely on `state_` being Playing. Awake loads the clip that OnEnable may then play.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace hx {

HX_REGISTER_COMPONENT(AudioSource);

namespace {
// While the engine shuts down no twin is made just to be told to stop.
AudioBackend* InstalledBackend() {
    Engine* engine = Engine::current();
    return engine ? engine->Service<AudioBackend>() : nullptr;
}
}  // namespace

// Voice and state keep their defaults: with a shared voice id, destroying the copy would silence
// the original.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      playOnAwake(other.playOnAwake),
      clipPath(other.clipPath),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() {
    if (voice_)
        if (AudioBackend* backend = InstalledBackend()) backend->Stop(voice_);
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Visit("clip", clipPath);
    v.Visit("loop", loop_);
    v.Visit("volume", volume_);
    v.Visit("playOnAwake", playOnAwake);
}

double AudioSource::Now() { return Time::current() ? Time::current()->realtimeAsDouble() : 0.0; }

// Setting the same clip again leaves it playing. Otherwise Stop runs while the old clip is still
// held here.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_)
        if (AudioBackend* backend = InstalledBackend()) backend->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_)
        if (AudioBackend* backend = InstalledBackend()) backend->SetVolume(voice_, volume_);
}

// Moving the start back by `offset` makes time() begin there. The state becomes Playing even when
// the backend returns 0, so a silent source still runs its clip's length.
void AudioSource::StartVoice(float offset) {
    AudioBackend* backend = AudioBackend::current();
    voice_ = backend && clip_ ? backend->Play(*clip_, loop_, volume_) : 0;
    started_ = Now() - offset;
    state_ = State::Playing;
}

void AudioSource::Play() {
    if (!clip_) return;
    Sync();
    if (state_ == State::Paused) {
        UnPause();
        return;
    }
    // StartVoice overwrites `voice_`, so the old voice must be stopped first or it would play on
    // out of reach.
    if (state_ == State::Playing) Stop();
    StartVoice(0);
}

void AudioSource::Pause() {
    Sync();
    if (state_ == State::Playing) {
        // Read before the state changes, because time() returns `pausedAt_` itself once paused.
        pausedAt_ = time();
        if (voice_)
            if (AudioBackend* backend = InstalledBackend()) backend->Pause(voice_);
    } else if (state_ == State::Stopped) {
        pausedAt_ = 0;
    }
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    // No voice means the source was paused while stopped, or the backend gave none; the clip then
    // starts from 0.
    if (!voice_) {
        if (clip_)
            StartVoice(0);
        else
            state_ = State::Stopped;
        return;
    }
    if (AudioBackend* backend = InstalledBackend()) backend->Resume(voice_);
    // Paused at 3 seconds and resumed at clock 20, the start becomes 17, so the position goes on
    // from 3.
    started_ = Now() - pausedAt_;
    state_ = State::Playing;
}

void AudioSource::Stop() {
    if (voice_)
        if (AudioBackend* backend = InstalledBackend()) backend->Stop(voice_);
    voice_ = 0;
    state_ = State::Stopped;
    pausedAt_ = 0;
}

// Paused and looping sources never run out. The voice is stopped explicitly because a mixer
// channel started looped keeps repeating after looping is turned off.
void AudioSource::Sync() const {
    if (state_ != State::Playing || loop_) return;
    // Frame steps summed on the clock drift by a few ulps; a microsecond short of the end is the end.
    if (Now() - started_ + 1e-6 < clipLength()) return;
    if (voice_)
        if (AudioBackend* backend = InstalledBackend()) backend->Stop(voice_);
    voice_ = 0;
    state_ = State::Stopped;
}

bool AudioSource::isPlaying() const {
    Sync();
    return state_ == State::Playing;
}

bool AudioSource::isPaused() const { return state_ == State::Paused; }

float AudioSource::time() const {
    Sync();
    switch (state_) {
        case State::Stopped: return 0.0f;
        case State::Paused: return pausedAt_;
        case State::Playing: break;
    }
    const double elapsed = Now() - started_;
    const float length = clipLength();
    // A 2-second loop running for 5 seconds is at 1. The length check keeps fmod from dividing by
    // zero.
    return static_cast<float>(loop_ && length > 0 ? std::fmod(elapsed, static_cast<double>(length)) : elapsed);
}

// A clip already set takes precedence over the path.
void AudioSource::Awake() {
    if (!clip_ && !clipPath.empty())
        if (Assets* assets = Assets::current()) clip_ = assets->LoadAudioClip(clipPath);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Ends a finished voice even when nobody asks for the source's state.
void AudioSource::Update() { Sync(); }

}  // namespace hx
