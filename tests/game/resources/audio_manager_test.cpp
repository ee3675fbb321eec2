// AudioManager through the asset loader and the scene-object pool: the switch, one-shot sounds parked after
// their clip and reused without a load, the background track, and the game clock standing still.
#include <gtest/gtest.h>

#include "core/game_instance.h"
#include "app/test_state.h"
#include "audio_fixture.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/event_center.h"
#include "framework/singleton.h"
#include "framework/tick.h"
#include "resources/audio_manager.h"
#include "resources/object_cache.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"

namespace {

using Call = hx::RecordingAudio::Call;

class AudioManagerTest : public ::testing::Test {
protected:
    // The order matters: the reset clears singletons left by an earlier test, the loader is then
    // pointed at the temporary clips, and the routine manager gets a host object in this engine's
    // scene. The two containers come last; playing sounds hang under the first and parked ones
    // under the second, which is how the tests tell the two states apart.
    AudioManagerTest() {
        ResetGameStateForTests();
        hx::InstallAssets(engine, clips.root());
        RoutineManager::Init(engine.scene().CreateObject("Main"));
        GameInstance& roots = *GameInstance::instance();
        roots.SetNewGo(roots.AudioContainer(), "AudioContainer", nullptr);
        roots.SetNewGo(roots.HideRootContainer(), "HideRootContainer", nullptr);
    }
    ~AudioManagerTest() override { ResetGameStateForTests(); }

    AudioManager& audio() { return *AudioManager::instance(); }
    hx::Transform* container() { return GameInstance::instance()->AudioContainerTransform(); }
    hx::Transform* hidden() { return GameInstance::instance()->HideRootContainerTransform(); }
    hx::RecordingAudio& rec() { return audio_test::Recorder(); }

    // The frames a load needs to arrive (requests complete in a later frame).
    void Frames(int n) { engine.RunFrames(n); }
    // Gives null instead of reading past the last child, so a test can assert on the result when
    // no sound object was made.
    hx::GameObject* SoundObject(size_t i = 0) {
        return i < container()->childCount() ? container()->GetChild(i)->gameObject() : nullptr;
    }

    // Declared before the engine, so the folder exists when the constructor installs the assets
    // and is removed only after the engine has been destroyed.
    audio_test::ClipFolder clips;
    hx::Engine engine;
    hx::LogCapture log;
};

// The switch is checked before anything is requested: no load is pending, and the background path
// is not remembered either.
TEST_F(AudioManagerTest, WithTheSwitchOffNothingLoadsOrPlays) {
    EXPECT_FALSE(audio().GetAudioSwitch());
    audio().PlayOneAudio("Audio/beep");
    audio().PlayBgm("Audio/tune");
    Frames(3);
    EXPECT_EQ(container()->childCount(), 0u);
    EXPECT_EQ(hx::Assets::current()->pendingCount(), 0u);
    EXPECT_TRUE(rec().entries().empty());
    EXPECT_EQ(audio().bgmPath, "");
}

TEST_F(AudioManagerTest, AOneShotIsParkedAfterItsClipAndReusedWithoutALoad) {
    audio().SetAudioSwitch(true);
    audio().PlayOneAudio("Audio/beep");
    EXPECT_EQ(container()->childCount(), 0u);  // the load answers in a later frame
    Frames(2);
    hx::GameObject* sound = SoundObject();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->name(), "Audio/beep");
    EXPECT_TRUE(sound->activeInHierarchy());
    auto* source = sound->GetComponent<hx::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop());
    EXPECT_EQ(rec().Count(Call::Play, "beep"), 1u);

    Frames(31);  // one clip length on the game clock
    // Parking is two things at once: the object moves under the hidden container and is made
    // inactive. Its AudioSource stays on it, which is why the pointer taken above can be used
    // again after the reuse.
    EXPECT_EQ(sound->transform()->parent(), hidden());
    EXPECT_FALSE(sound->activeSelf());
    EXPECT_EQ(container()->childCount(), 0u);

    audio().PlayOneAudio("Audio/beep");  // answered from the pool inside the call
    EXPECT_EQ(SoundObject(), sound);
    EXPECT_TRUE(sound->activeInHierarchy());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name, "beep");
    // With no request pending, the second play can only have come from the parked object.
    EXPECT_EQ(hx::Assets::current()->pendingCount(), 0u);
    EXPECT_EQ(rec().Count(Call::Play, "beep"), 2u);
}

TEST_F(AudioManagerTest, TwoQuickPlaysWithNothingParkedEachLoadAndMakeTheirOwnObject) {
    audio().SetAudioSwitch(true);
    audio().PlayOneAudio("Audio/beep");
    audio().PlayOneAudio("Audio/beep");
    // The pool is asked at the moment of the call. Nothing is parked yet, so the second call
    // starts its own load instead of waiting for the first, and two objects result.
    EXPECT_EQ(hx::Assets::current()->pendingCount(), 2u);
    Frames(2);
    ASSERT_EQ(container()->childCount(), 2u);
    EXPECT_NE(SoundObject(0), SoundObject(1));
    Frames(31);
    EXPECT_EQ(hidden()->childCount(), 2u);

    // Both parked: three plays take the two parked ones, then copy the first one parked.
    for (int i = 0; i < 3; ++i) audio().PlayOneAudio("Audio/beep");
    // Two reused objects and one copy make 3 under the container. No frame has run since the
    // calls, so the copy is made inside the call as well.
    EXPECT_EQ(container()->childCount(), 3u);
    EXPECT_EQ(hidden()->childCount(), 0u);
    // Two plays from the loads plus three from the pool.
    EXPECT_EQ(rec().Count(Call::Play, "beep"), 5u);
}

TEST_F(AudioManagerTest, AFinishedSoundWaitsForTheGameClock) {
    audio().SetAudioSwitch(true);
    audio().PlayOneAudio("Audio/beep");
    Frames(2);
    hx::GameObject* sound = SoundObject();
    ASSERT_NE(sound, nullptr);
    // Sixty frames are well beyond the 31 that normally park this clip, but with the scale at 0
    // the game clock gains nothing, so the wait for parking does not advance. Once the scale is
    // back at 1, a full clip length has to pass before the object moves.
    engine.clock().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FALSE(sound->GetComponent<hx::AudioSource>()->isPlaying());  // the sound itself runs on real time
    EXPECT_EQ(sound->transform()->parent(), container());
    engine.clock().SetTimeScale(1.0f);
    Frames(31);
    EXPECT_EQ(sound->transform()->parent(), hidden());
}

TEST_F(AudioManagerTest, ASoundObjectDestroyedWhilePlayingIsNotParked) {
    audio().SetAudioSwitch(true);
    audio().PlayOneAudio("Audio/beep");
    Frames(2);
    // The object goes while its parking is still due. The 40 frames run past that moment, so a
    // routine that did not notice the loss would show up here as a pool entry or as a record
    // handed to the cache.
    engine.scene().Destroy(SoundObject());
    Frames(40);
    EXPECT_TRUE(SceneObjectPoolMangger::instance()->sceneObjectListCache.empty());
    EXPECT_EQ(ObjectCache<SceneObjectCacheInfo>::GetSize(), 0);
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothing) {
    audio().SetAudioSwitch(true);
    audio().PlayOneAudio("Audio/none");
    Frames(3);
    EXPECT_EQ(container()->childCount(), 0u);
    // The failed path has to appear in the log, since a missing clip leaves no other trace: no
    // object and no play.
    EXPECT_TRUE(log.Contains("Audio/none"));
    EXPECT_EQ(rec().Count(Call::Play), 0u);
}

TEST_F(AudioManagerTest, TheBackgroundTrackLoopsOnOneObjectAndFollowsTheSwitch) {
    audio().SetAudioSwitch(true);
    audio().PlayBgm("Audio/tune");
    Frames(2);
    ASSERT_TRUE(audio().bgmGo);
    // Kept as a raw pointer to compare identity later: a change of track must keep this very
    // object.
    hx::GameObject* bgm = audio().bgmGo.get();
    EXPECT_EQ(bgm->name(), "Audio/tune");
    EXPECT_EQ(bgm->transform()->parent(), container());
    auto* source = bgm->GetComponent<hx::AudioSource>();
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());

    audio().PlayBgm("Audio/tune");  // the same track again: nothing
    Frames(2);
    EXPECT_EQ(rec().Count(Call::Play, "tune"), 1u);

    // Far more frames than the 31 after which a one-shot is parked.
    Frames(120);  // loops: never parked
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(bgm->transform()->parent(), container());

    // The switch acts on the running track with pause and resume, so turning it on again needs no
    // new PlayBgm call.
    audio().SetAudioSwitch(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec().Count(Call::Pause, "tune"), 1u);
    audio().SetAudioSwitch(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(rec().Count(Call::Resume, "tune"), 1u);

    audio().PlayBgm("Audio/long");  // another track: the same object and source, a new clip
    // The new clip has to be loaded first, so the object and its source are checked only after the
    // frames have run.
    Frames(2);
    EXPECT_EQ(audio().bgmGo.get(), bgm);
    EXPECT_EQ(source->clip()->name, "long");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(container()->childCount(), 1u);
}

TEST_F(AudioManagerTest, PauseStateKeepsEverythingQuiet) {
    audio().SetAudioSwitch(true);
    audio().PlayBgm("Audio/tune");
    Frames(2);
    // The argument means that sound may run: IsPause(false) silences the track and IsPause(true)
    // brings it back.
    audio().IsPause(false);
    EXPECT_FALSE(audio().bgmGo->GetComponent<hx::AudioSource>()->isPlaying());
    // A one-shot asked for while everything is quiet is dropped, not kept for later, although the
    // switch itself is on.
    audio().PlayOneAudio("Audio/beep");
    Frames(2);
    EXPECT_EQ(container()->childCount(), 1u);  // only the background object
    audio().IsPause(true);
    EXPECT_TRUE(audio().bgmGo->GetComponent<hx::AudioSource>()->isPlaying());
}

}  // namespace
