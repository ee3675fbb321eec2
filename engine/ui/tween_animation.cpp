/*
 * Turns the time since Restart into an eased value on the transform. Restart applies the start
 * value at once, so it shows during the delay too; each Update then adds the frame's time, splits
 * what lies past the delay into whole plays and a fraction, and applies that fraction until the
 * last play is over.
 */
#include "engine/ui/tween_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace hx {

HX_REGISTER_COMPONENT(UiTweenAnimation);

void UiTweenAnimation::Fields(FieldVisitor& v) {
    v.Visit("property", property);
    v.Visit("from", from);
    v.Visit("to", to);
    v.Visit("duration", duration);
    v.Visit("delay", delay);
    v.Visit("ease", ease);
    v.Visit("loops", loops);
    v.Visit("loopType", loopType);
    v.Visit("autoPlay", autoPlay);
    v.Visit("ignoreTimeScale", ignoreTimeScale);
}

void UiTweenAnimation::OnEnable() {
    if (autoPlay) Restart();
}

void UiTweenAnimation::Play() {
    if (!playing_) Restart();
}

void UiTweenAnimation::Restart() {
    elapsed_ = 0;
    playing_ = true;
    Apply(0.0f);
}

void UiTweenAnimation::Stop() { playing_ = false; }

void UiTweenAnimation::Apply(float t) {
    const glm::vec3 value = from + (to - from) * EaseValue(ease, std::clamp(t, 0.0f, 1.0f));
    if (property == Property::Scale)
        transform()->SetLocalScale(value);
    else
        transform()->SetLocalPosition(value);
}

void UiTweenAnimation::Update() {
    if (!playing_) return;
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float run = elapsed_ - delay;
    if (run < 0) return;
    if (duration <= 0) {
        Apply(loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f);
        playing_ = false;
        onComplete.Invoke();
        return;
    }
    const float cycles = run / duration;
    if (loops >= 0 && cycles >= static_cast<float>(loops)) {
        // An even number of Yoyo plays ends back at from.
        const bool back = loopType == LoopType::Yoyo && loops % 2 == 0 && loops > 0;
        Apply(back ? 0.0f : 1.0f);
        // Cleared before the event, so a listener can call Restart and have it last.
        playing_ = false;
        onComplete.Invoke();
        return;
    }
    const float whole = std::floor(cycles);
    float t = cycles - whole;
    // With duration 0.4 and run 0.5, cycles is 1.25: the second play runs backwards, so t goes
    // from 0.25 to 0.75.
    if (loopType == LoopType::Yoyo && static_cast<long>(whole) % 2 == 1) t = 1.0f - t;
    Apply(t);
}

}  // namespace hx
