// SDL2_mixer backend. Each play takes a free mixer channel; a channel is reused once its sound has ended,
// so every request checks that the channel still carries the voice it is meant for.
#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"

namespace hx {
namespace {

constexpr int kChannels = 32;

// The device stays open once opened, for the rest of the process: closing it lets two buffers of silence drain
// first (some 50 ms), which every exit would wait for. With no channel playing the mixer only fills silence.
bool deviceOpen = false;

class MixerAudio final : public AudioBackend {
public:
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        for (auto& c : chunks_) Mix_FreeChunk(c.chunk);
    }

    const char* name() const override { return "SDL2_mixer"; }

    int Play(AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return 0;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
        Mix_Volume(channel, ToMixer(volume));
        const int voice = next_++;
        if (const auto old = channelVoice_.find(channel); old != channelVoice_.end()) voices_.erase(old->second);
        channelVoice_[channel] = voice;
        voices_[voice] = {channel, chunk};
        return voice;
    }

    void Pause(int voice) override {
        if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
    }
    void Resume(int voice) override {
        if (const int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
    }
    void Stop(int voice) override {
        if (const int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            channelVoice_.erase(ch);
        }
        voices_.erase(voice);
    }
    void SetVolume(int voice, float volume) override {
        if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
    }
    // A chunk's loop count is fixed when it starts; turning looping on restarts the channel looped (sources
    // do this right after Play). Turning it off lets the source stop the voice at the end of the clip.
    void SetLoop(int voice, bool loop) override {
        const int ch = ChannelOf(voice);
        if (ch < 0 || !loop || !Mix_Playing(ch)) return;
        const bool paused = Mix_Paused(ch);
        Mix_PlayChannel(ch, voices_[voice].chunk, -1);
        if (paused) Mix_Pause(ch);
    }

private:
    struct Loaded {
        const AudioClip* clip;
        Mix_Chunk* chunk;
    };
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };

    static int ToMixer(float volume) {
        const float v = volume < 0 ? 0 : volume > 1 ? 1 : volume;
        return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
    }

    Mix_Chunk* ChunkOf(AudioClip& clip) {
        if (clip.backend > 0 && clip.backend <= chunks_.size() && chunks_[clip.backend - 1].clip == &clip)
            return chunks_[clip.backend - 1].chunk;
        if (clip.wav.empty()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(clip.wav.data(), static_cast<int>(clip.wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) return nullptr;
        chunks_.push_back({&clip, chunk});
        clip.backend = static_cast<uint32_t>(chunks_.size());
        return chunk;
    }

    int ChannelOf(int voice) const {
        const auto v = voices_.find(voice);
        if (v == voices_.end()) return -1;
        const auto c = channelVoice_.find(v->second.channel);
        return c != channelVoice_.end() && c->second == voice ? v->second.channel : -1;
    }

    std::vector<Loaded> chunks_;
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<int, int> channelVoice_;
    int next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerAudio(std::string& error) {
    if (deviceOpen) return std::make_unique<MixerAudio>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    deviceOpen = true;
    return std::make_unique<MixerAudio>();
}

}  // namespace hx
