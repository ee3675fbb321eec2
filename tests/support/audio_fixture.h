// Shared by the audio tests: a resources folder of generated clips with exact lengths, and the recording
// twin of the engine's audio.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "temp_folder.h"

namespace audio_test {

// A mono 16-bit WAV of `seconds` at 8000 Hz (lengths that are whole numbers of samples stay exact).
inline std::vector<uint8_t> Wav(double seconds) {
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate), data = samples * 2;
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 40 < 20) ? 3000 : -3000));
    return out;
}

// Audio/beep (0.5 s), Audio/long (2 s) and Audio/tune (1 s) in a folder of its own, removed at the end.
class ClipFolder {
public:
    ClipFolder() {
        folder_.WriteBytes("Audio/beep.wav", Wav(0.5));
        folder_.WriteBytes("Audio/long.wav", Wav(2.0));
        folder_.WriteBytes("Audio/tune.wav", Wav(1.0));
    }
    const std::filesystem::path& root() const { return folder_.root(); }

private:
    hx::test::TempFolder folder_{"hexlay-audio"};
};

inline hx::RecordingAudio& Recorder() { return *dynamic_cast<hx::RecordingAudio*>(hx::AudioBackend::current()); }

}  // namespace audio_test
