#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace {

// A headless run plays a sound with every move: the recording twin must not grow with them.
TEST(RecordingAudio, ALongRunKeepsTheLatestRequestsAndForgetsPlayedOutVoices) {
    hx::Engine engine;
    hx::RecordingAudio rec;
    hx::AudioClip oneShot, music;
    oneShot.name = "slide";
    oneShot.length = 0.1f;
    music.name = "bgm";
    music.length = 0.5f;
    const int loop = rec.Play(music, true, 1);
    int last = 0;
    for (int i = 0; i < 20000; ++i) {
        last = rec.Play(oneShot, false, 1);
        engine.Step();
    }
    EXPECT_LT(rec.entries().size(), 2 * hx::RecordingAudio::kKeptEntries);
    EXPECT_GE(rec.entries().size(), hx::RecordingAudio::kKeptEntries);
    EXPECT_EQ(rec.entries().back().voice, last);
    EXPECT_LE(rec.voiceCount(), 10u);  // the looping voice and the few one-shots still sounding
    rec.SetVolume(loop, 0.5f);
    EXPECT_EQ(rec.entries().back().clip, "bgm");  // a looping voice is never forgotten
    EXPECT_EQ(rec.Count(hx::RecordingAudio::Call::Volume, "bgm"), 1u);
}

}  // namespace
