// AudioSource on the recording twin and the real clock: play, pause, loop, the end of a clip, copies and
// deactivation; and the choice of backend.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_fixture.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using Call = hx::RecordingAudio::Call;

// Drives one AudioSource frame by frame and compares its state with the requests the recording
// backend received. Each test starts with a fresh engine, a temporary clip folder and a source
// holding the clip "beep", which lasts 0.5 s or 30 frames of 1/60 s, so the frame counts below
// translate directly into playing time. The AudioBackendChoice tests build their own engines
// instead, because they check which backend InstallAudio picks.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        hx::InstallAssets(engine, clips.root());
        go = engine.scene().CreateObject("speaker");
        source = go->AddComponent<hx::AudioSource>();
        source->SetClip(hx::Assets::current()->LoadAudioClip("Audio/beep"));
    }
    void Frames(int n) { engine.RunFrames(n); }

    // Declared before the engine so that the folder exists when the constructor body installs the
    // assets, and is removed only after the engine is destroyed.
    audio_test::ClipFolder clips;
    hx::Engine engine;
    hx::GameObject* go;
    hx::AudioSource* source;
};

TEST_F(AudioSourceTest, PlaysToTheEndOfItsClipOnTheRealClock) {
    ASSERT_FLOAT_EQ(source->clipLength(), 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(15);
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
    // 15 + 14 = 29 frames, one short of the end.
    Frames(14);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);  // 30 frames of 1/60 s: the clip is over
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    auto& rec = audio_test::Recorder();
    EXPECT_EQ(rec.Count(Call::Play, "beep"), 1u);
    // The test never calls Stop: reaching the end of the clip sends it to the backend.
    EXPECT_EQ(rec.Count(Call::Stop, "beep"), 1u);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayResumesIt) {
    source->Play();
    Frames(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the whole clip, so a source that kept counting while paused would have run out
    // here.
    Frames(60);
    EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 12 frames before the pause and 17 after it make 29, so the clip has one frame left.
    Frames(17);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);  // 0.2 s before the pause and 0.3 s after it
    EXPECT_FALSE(source->isPlaying());
    auto& rec = audio_test::Recorder();
    // Resuming goes to the backend as Resume, so the single Play is still the first one.
    EXPECT_EQ(rec.Count(Call::Play), 1u);
    EXPECT_EQ(rec.Count(Call::Pause, "beep"), 1u);
    EXPECT_EQ(rec.Count(Call::Resume, "beep"), 1u);
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAndTheTimeScaleDoesNotSlowIt) {
    engine.clock().SetTimeScale(0.25f);
    source->SetLoop(true);
    source->Play();
    Frames(40);  // 0.666… s of real time
    // Without the loop the source would have stopped at frame 30.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 40.0f / 60.0f - 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndPausingAStoppedSourceArmsIt) {
    source->Play();
    Frames(20);
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    source->Stop();
    source->Pause();  // paused before it ever played: a later Play starts it
    EXPECT_TRUE(source->isPaused());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The first start, the restart and the start after Stop each count. The last is a Play and not
    // a Resume, because Stop had already ended the voice.
    EXPECT_EQ(audio_test::Recorder().Count(Call::Play), 3u);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
    source->Play();
    // No frame runs between this and the checks, so the sound must stop within the call itself.
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio_test::Recorder().Count(Call::Stop, "beep"), 1u);
}

TEST_F(AudioSourceTest, ACopyKeepsClipAndSettingsButNotThePlayingState) {
    source->SetLoop(true);
    source->SetVolume(1.5f);
    source->Play();
    hx::GameObject* copy = engine.scene().Instantiate(*go);
    auto* copied = copy->GetComponent<hx::AudioSource>();
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_TRUE(copied->loop());
    // The 1.5 set above reads back as 1, the top of the volume range.
    EXPECT_EQ(copied->volume(), 1.0f);
    EXPECT_FALSE(copied->isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio_test::Recorder().Count(Call::Play), 0u);
}

TEST(AudioBackendChoice, HeadlessRecordsAndAnUnusableDeviceFallsBackWithOneLine) {
    {
        hx::Engine engine;
        EXPECT_STREQ(hx::InstallAudio(engine, true).name(), "recording");
    }
    {
        hx::Engine engine;
        hx::LogCapture log;
        // The variable stays set for the rest of the process, so a later test that needs a driver
        // must set its own.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        EXPECT_STREQ(hx::InstallAudio(engine, false).name(), "recording");
        // The two levels are added up: the fallback may log at either, but only one line in all.
        EXPECT_EQ(log.Count(hx::LogLevel::Warning) + log.Count(hx::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("audio"));
    }
}

TEST(AudioBackendChoice, TheMixerPlaysOnTheDummyDriver) {
    audio_test::ClipFolder clips;
    hx::Engine engine;
    hx::InstallAssets(engine, clips.root());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hx::AudioBackend& backend = hx::InstallAudio(engine, false);
    // Converted to a string because comparing two char pointers would compare addresses. A machine
    // where SDL audio cannot start gets the fallback backend, and the test is skipped.
    if (std::string(backend.name()) != "SDL2_mixer") GTEST_SKIP() << "no SDL audio here";
    auto* source = engine.scene().CreateObject("speaker")->AddComponent<hx::AudioSource>();
    source->SetClip(hx::Assets::current()->LoadAudioClip("Audio/beep"));
    source->Play();
    // Set after Play on purpose: the sound already playing must pick it up, or the source would
    // end at frame 30 of the 40 below.
    source->SetLoop(true);
    engine.RunFrames(40);
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
