/*
 * Checks how an AnimationPlayer chooses clips, keeps time, poses a figure, sends events and keeps
 * the engine awake. The fixture builds the figure in a real engine scene and gives its player five
 * clips, which the tests pick by index from 0 to 4. Most steps call Advance by hand, so the time
 * in a clip is exact; one test lets the engine's own frames do it. Expected times come from
 * ClipInfoOf where a clip's length matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/wake_sources.h"
#include "framework/anim_notify.h"

using namespace hx;

namespace {

// The objects belong to the engine's scene, and figure and player are plain pointers to them, so
// they hold only while the engine member lives.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        figure = engine.scene().CreateObject("figure");
        GameObject* model = engine.scene().CreateObject("Model", figure->transform());
        // The parts hang under "Model", and the tests look them up from the figure by paths such
        // as "Model/ArmR", so a renamed part breaks those lookups.
        for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
            engine.scene().CreateObject(part, model->transform());
        player = figure->AddComponent<AnimationPlayer>();
        player->SetClips({"stand", "move", "strike", "emerge", "die"});
    }
    Transform* Part(const char* name) { return figure->transform()->Find(std::string("Model/") + name); }
    // Where the figure's parts are after `seconds` of clip `index`.
    std::vector<float> PoseAfter(int index, float seconds) {
        // The forced restart makes the pose depend on `seconds` alone, even when the same clip was
        // already playing.
        player->Play(index, true);
        player->Advance(seconds);
        std::vector<float> out;
        for (const char* part : {"Model", "Model/ArmR", "Model/LegL", "Model/Body"}) {
            Transform* t = figure->transform()->Find(part);
            const glm::vec3 e = t->localEulerAngles(), p = t->localPosition();
            // Three numbers for each of four parts make a pose of 12 values, in a fixed order, so
            // two poses can be compared index by index.
            out.insert(out.end(), {e.x, e.z, p.y});
        }
        return out;
    }
    Engine engine;
    GameObject* figure;
    AnimationPlayer* player;
};

TEST_F(AnimationTest, PlayByIndexContinuesUnlessRestartIsAsked) {
    ASSERT_TRUE(player->Play(1));
    player->Advance(0.25f);
    // Playing the current clip again without the restart flag leaves its time at 0.25.
    player->Play(1);
    EXPECT_FLOAT_EQ(player->time(), 0.25f);
    player->Play(1, true);
    EXPECT_FLOAT_EQ(player->time(), 0);
    // Five clips make 4 the last index. Both refused calls leave "move" as the current clip.
    EXPECT_FALSE(player->Play(5));
    EXPECT_FALSE(player->Play(-1));
    EXPECT_EQ(player->currentName(), "move");
}

TEST_F(AnimationTest, ReplacingTheListKeepsTheIndexAndPlaysTheNewClip) {
    player->Play(1);
    player->Advance(0.2f);
    player->SetClips({"stand_aim", "move_aim"});
    // Index 1 now names "move_aim", and its time starts again from 0.
    EXPECT_EQ(player->current(), 1);
    EXPECT_EQ(player->currentName(), "move_aim");
    EXPECT_FLOAT_EQ(player->time(), 0);
    player->SetClips({"stand"});
    // Index 1 has no clip in a list of one, so nothing is current any more.
    EXPECT_EQ(player->current(), -1);
}

TEST_F(AnimationTest, EveryPoseLooksDifferentFromTheOthers) {
    // Mid-clip of each: standing, moving, striking, emerging, dying.
    const std::vector<std::pair<int, float>> samples{{0, 0.4f}, {1, 0.15f}, {2, 0.25f}, {3, 1.0f}, {4, 0.6f}};
    std::vector<std::vector<float>> poses;
    for (auto [index, at] : samples) poses.push_back(PoseAfter(index, at));
    for (size_t i = 0; i < poses.size(); ++i)
        for (size_t j = i + 1; j < poses.size(); ++j) {
            float diff = 0;
            // The largest single difference counts, not the sum: one clearly different angle or
            // height is enough to tell two poses apart.
            for (size_t k = 0; k < poses[i].size(); ++k) diff = std::max(diff, std::abs(poses[i][k] - poses[j][k]));
            EXPECT_GT(diff, 5.0f) << "clips " << i << " and " << j << " look alike";
        }
}

TEST_F(AnimationTest, OneShotClipsHoldTheirLastPoseAndLoopsWrap) {
    player->Play(4);
    player->Advance(5);
    // Five seconds run past the end of the clip, and the time stays at its length.
    EXPECT_FLOAT_EQ(player->time(), ClipInfoOf("die").length);
    player->Play(1);
    // One length plus 0.1 s wraps round to 0.1 s in the second pass.
    player->Advance(ClipInfoOf("move").length + 0.1f);
    EXPECT_NEAR(player->time(), 0.1f, 1e-4f);
}

// A resting window loop sleeps until something is due: a running clip is due every frame.
TEST_F(AnimationTest, ARunningClipKeepsTheLoopAwake) {
    struct Case {
        const char* what;
        int clip;  // -1: nothing played
        float seconds;
        bool enabled;
        bool awake;
    };
    const Case cases[] = {
        {"nothing played", -1, 0, true, false},
        {"a loop", 0, 10, true, true},
        {"a one-shot under way", 4, 0.1f, true, true},
        {"a one-shot at its end", 4, 10, true, false},
        {"a loop on a disabled player", 1, 0.1f, false, false},
    };
    player->SetEnabled(false);  // the fixture's own
    // SecondsUntilDue answers for the whole engine, so just one player at a time may be enabled;
    // each case turns its own off at the end.
    for (const Case& c : cases) {
        auto* p = engine.scene().CreateObject(c.what)->AddComponent<AnimationPlayer>();
        p->SetClips({"stand", "move", "strike", "emerge", "die"});
        if (c.clip >= 0) p->Play(c.clip, true);
        p->Advance(c.seconds);
        p->SetEnabled(c.enabled);
        // Zero means that a frame is due at once, which is how a running clip keeps the loop from
        // sleeping.
        EXPECT_EQ(engine.SecondsUntilDue() == 0, c.awake) << c.what;
        p->SetEnabled(false);
    }
}

TEST_F(AnimationTest, EventsReachAnimNotifyOncePerPass) {
    auto* notify = figure->AddComponent<Corla::AnimNotify>();
    struct Counter {
        std::vector<std::string> heard;
        void Effect(std::string s) { heard.push_back(s); }
        void Sound(int32_t id) { heard.push_back("sound" + std::to_string(id)); }
    } counter;
    notify->OnPlayEffect = hx::Action<std::string>(&counter, &Counter::Effect);
    notify->OnPlaySound = hx::Action<int32_t>(&counter, &Counter::Sound);
    // Each entry reads clip, time in seconds, method and argument, split by bars.
    // "strike|0.2|OnStartEffect|slash" arrives in Effect as "slash", and the 7 of OnStartSound
    // arrives in Sound as a number.
    player->events = {"strike|0.2|OnStartEffect|slash", "move|0.3|OnStartSound|7", "move|0|OnStartSound|1"};
    player->Play(2);
    player->Advance(0.1f);
    EXPECT_TRUE(counter.heard.empty());
    // Time goes from 0.1 to 0.25 and so crosses the event at 0.2.
    player->Advance(0.15f);
    player->Advance(1.0f);  // one-shot: the event is not heard again
    EXPECT_EQ(counter.heard, std::vector<std::string>{"slash"});
    counter.heard.clear();
    player->Play(1);                                            // the event at 0 fires at the start
    // Stopping 0.01 s short of two full lengths keeps the third pass from starting, which would
    // add another "sound1".
    player->Advance(ClipInfoOf("move").length * 2.0f - 0.01f);  // two passes of the loop
    EXPECT_EQ(counter.heard, (std::vector<std::string>{"sound1", "sound7", "sound1", "sound7"}));
}

TEST_F(AnimationTest, TheEngineAdvancesThePlayerEachFrame) {
    player->Play(1);
    engine.RunFrames(6);
    // Six frames make 0.1 s, so each engine frame here advances the player by a sixtieth of a
    // second.
    EXPECT_NEAR(player->time(), 0.1f, 1e-4f);
    EXPECT_NE(Part("LegL")->localEulerAngles(), glm::vec3(0));
}

}  // namespace
