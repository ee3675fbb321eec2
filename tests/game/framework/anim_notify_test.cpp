/*
 * Checks how animation events reach the callbacks set on Corla::AnimNotify, through direct method
 * calls or through Invoke, which finds a handler by name and converts its argument. The callbacks
 * made by Text and Int put a tag before the value and append it to one shared vector, so a single
 * comparison shows which callback ran, with what value and in which order.
 */
#include "engine/core/log.h"
#include "framework/anim_notify.h"
#include "framework_fixture.h"

namespace {

class AnimNotifyTest : public FrameworkTest {
protected:
    Corla::AnimNotify* notify = engine.scene().CreateObject("hero")->AddComponent<Corla::AnimNotify>();
    std::vector<std::string> got;
    // The lambda keeps the tag as a pointer, so pass a literal or other text that outlives the
    // callback.
    hx::Action<std::string> Text(const char* tag) {
        return hx::Action<std::string>::Lambda([this, tag](std::string s) { got.push_back(std::string(tag) + s); });
    }
    hx::Action<int32_t> Int(const char* tag) {
        return hx::Action<int32_t>::Lambda([this, tag](int32_t v) { got.push_back(tag + std::to_string(v)); });
    }
};

TEST_F(AnimNotifyTest, UnsetCallbacksAreIgnored) {
    hx::LogCapture log;
    notify->OnStartEffect("fx");
    notify->OnStepSound(3);
    // True means that the handler exists and its argument could be read, even when no callback is
    // set behind it.
    EXPECT_TRUE(notify->Invoke("OnStartSound", "2"));
    EXPECT_TRUE(notify->Invoke("OnKeyPoint"));
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 0u);
}

TEST_F(AnimNotifyTest, StartAndEndEffectReachTheSameCallback) {
    notify->OnPlayEffect = Text("effect:");
    notify->OnStartEffect("start");
    notify->OnEndEffect("end");
    EXPECT_EQ(got, (std::vector<std::string>{"effect:start", "effect:end"}));
}

TEST_F(AnimNotifyTest, ClipEventsReachHandlersByName) {
    notify->OnPlaySound = Int("sound:");
    notify->SetAnimActionCallBack(Int("step:"));
    notify->OnAnimEvent = Text("event:");
    notify->OnDestroyModelFromPoint = Text("destroy:");
    EXPECT_TRUE(notify->Invoke("OnStartSound", "12"));
    EXPECT_TRUE(notify->Invoke("OnStepSound", 4));
    EXPECT_TRUE(notify->Invoke("OnAnimEventTrigger", "hit"));
    EXPECT_TRUE(notify->Invoke("OnAnimEventTrigger", 7));  // a number for a text handler arrives in decimal
    EXPECT_TRUE(notify->Invoke("OnDestroyModelFromMountPoint", "hand"));
    EXPECT_EQ(got, (std::vector<std::string>{"sound:12", "step:4", "event:hit", "event:7", "destroy:hand"}));
}

TEST_F(AnimNotifyTest, UnknownHandlerOrUnreadableNumberWritesOneLine) {
    notify->OnPlaySound = Int("sound:");
    hx::LogCapture log;
    EXPECT_FALSE(notify->Invoke("OnNoSuchThing", "1"));
    EXPECT_FALSE(notify->Invoke("OnStartSound", "twelve"));
    // Digits followed by other characters are refused as a whole; "12x" must not reach the
    // callback as 12.
    EXPECT_FALSE(notify->Invoke("OnStartSound", "12x"));
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 3u);
    EXPECT_TRUE(got.empty());
}

}  // namespace
