/*
 * Maps clamped progress to an eased value with one closed formula per curve. The ends are answered
 * before the switch, so the formulas only see t strictly between 0 and 1.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace hx {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own centre and lifted to its own floor.
// For t = 0.5 the second applies: 0.5 - 0.5455 = -0.0455, giving about 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends matter because some curves only come near them: InExpo at 0 would give 2^-10,
    // about 0.001.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        // The halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 (u = 0.25) gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - 2 * u * u;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - 4 * u * u * u;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1.0f - 8 * u * u * u * u;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2.0f - std::pow(2.0f, -20 * t + 10)) / 2;
        // The subtracted square pulls the start below zero: t = 0.5 gives about -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1.0f + (kBack + 1) * -u * u * u + kBack * u * u;
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2 : (4 * u * u * ((c + 1) * -2 * u + c) + 2) / 2;
        }
        // Near t = 0 the sine is -1 and cancels the added 1; the power then shrinks the swing
        // around 1.
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1.0f;
        case Ease::OutBounce: return OutBounce(t);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace hx
