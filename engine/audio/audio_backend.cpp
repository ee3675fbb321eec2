/*
 * Finds or installs the engine's audio service and implements the twin that only writes requests
 * down. In the twin, `voices_` holds the current settings of each remembered voice, and Record
 * copies them into a log entry. The order of changing a voice and recording the request therefore
 * decides what the entry shows.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace hx {

// Null only when there is no engine. The backend made here on demand is headless, so a real device
// is opened only by an explicit InstallAudio call.
AudioBackend* AudioBackend::current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    if (AudioBackend* backend = engine->Service<AudioBackend>()) return backend;
    return &InstallAudio(*engine, true);
}

AudioBackend& InstallAudio(Engine& engine, bool headless) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) {
        std::string error;
        backend = MakeMixerAudio(error);
        if (!backend) Log::Warning("audio: the output device cannot be opened (" + error + "); sounds stay silent");
    }
    if (!backend) backend = std::make_unique<RecordingAudio>();
    return *engine.SetService<AudioBackend>(std::shared_ptr<AudioBackend>(std::move(backend)));
}

// ---- Recording twin ----

namespace {
double RealNow() { return Time::current() ? Time::current()->realtimeAsDouble() : 0.0; }
}  // namespace

int RecordingAudio::Play(AudioClip& clip, bool loop, float volume) {
    // Ids count up from 1, leaving 0 to mean that nothing could be played.
    const int id = next_++;
    const double now = RealNow();
    // One-shot voices that have played out are gone, as they are from a real mixer.
    std::erase_if(voices_, [&](const Voice& v) { return !v.loop && v.endsAt < now; });
    voices_.push_back({id, clip.name, loop, volume, now + clip.length});
    Record(Call::Play, id);
    return id;
}

void RecordingAudio::Pause(int voice) { Record(Call::Pause, voice); }
void RecordingAudio::Resume(int voice) { Record(Call::Resume, voice); }

// Recorded before the voice is erased; the other way round, the entry would have no clip name.
void RecordingAudio::Stop(int voice) {
    Record(Call::Stop, voice);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

// The voice changes first, so the entry carries the new volume. SetLoop keeps the same order.
void RecordingAudio::SetVolume(int voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
    Record(Call::Volume, voice);
}

void RecordingAudio::SetLoop(int voice, bool loop) {
    for (Voice& v : voices_)
        if (v.id == voice) v.loop = loop;
    Record(Call::Loop, voice);
}

void RecordingAudio::Record(Call call, int voice) {
    // These defaults stay when the voice is unknown or already forgotten: the request is still
    // logged, with an empty clip name.
    Entry entry{call, voice, "", false, 0.0f, RealNow()};
    for (const Voice& v : voices_)
        if (v.id == voice) {
            entry.clip = v.clip;
            entry.loop = v.loop;
            entry.volume = v.volume;
        }
    // Dropping the older half at twice the limit keeps the cost of each request constant.
    if (entries_.size() >= 2 * kKeptEntries)
        entries_.erase(entries_.begin(),
                       entries_.begin() + static_cast<std::ptrdiff_t>(entries_.size() - kKeptEntries));
    // At 8192 entries the oldest 4096 go first, leaving 4097 after this push.
    entries_.push_back(std::move(entry));
}

// Counts only the entries still kept, so requests dropped by Record or Clear are not included.
size_t RecordingAudio::Count(Call call, const std::string& clip) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.call == call && (clip.empty() || e.clip == clip);
    }));
}

}  // namespace hx
