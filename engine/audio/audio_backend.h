// Audio output behind one small interface: SDL2_mixer on a real device, and a recording twin for headless
// runs and tests. A backend only makes sound; what a source is doing (playing, paused, where in its clip)
// is kept by AudioSource on the engine's real clock, so both backends agree on when a clip has ended.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace hx {

class Engine;
struct AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts the clip from its beginning; returns a voice id (> 0), or 0 when it cannot be played.
    virtual int Play(AudioClip& clip, bool loop, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;  // 0 … 1
    virtual void SetLoop(int voice, bool loop) = 0;

    // The engine's backend; a recording twin is installed on first use when none was.
    static AudioBackend* current();
};

// Headless twin: records every request with the clip's name and the real time it was made. A long run keeps
// the latest kKeptEntries requests (and forgets one-shot voices once their clip has played), so its memory
// stays flat however many sounds it plays.
class RecordingAudio final : public AudioBackend {
public:
    enum class Call { Play, Pause, Resume, Stop, Volume, Loop };
    struct Entry {
        Call call;
        int voice;
        std::string clip;
        bool loop;
        float volume;
        double realTime;
    };

    static constexpr size_t kKeptEntries = 4096;

    const char* name() const override { return "recording"; }
    int Play(AudioClip& clip, bool loop, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;

    const std::vector<Entry>& entries() const { return entries_; }
    size_t voiceCount() const { return voices_.size(); }
    size_t Count(Call call, const std::string& clip = "") const;  // "" counts every clip
    void Clear() { entries_.clear(); }

private:
    struct Voice {
        int id;
        std::string clip;
        bool loop;
        float volume;
        double endsAt;  // real time at which a one-shot voice has played out
    };
    void Record(Call call, int voice);
    std::vector<Entry> entries_;
    std::vector<Voice> voices_;
    int next_ = 1;
};

// SDL2_mixer on the default output device (SDL_AUDIODRIVER=dummy works without one); null when the device
// cannot be opened, with the reason in `error`.
std::unique_ptr<AudioBackend> MakeMixerAudio(std::string& error);

// Installs the engine's backend: the recording twin when headless; otherwise SDL2_mixer, falling back to the
// twin with one log line when the device cannot be opened.
AudioBackend& InstallAudio(Engine& engine, bool headless);

}  // namespace hx
