// TweenFloatData: one float tween of the frame scheduler, from `from` to `to` over `duration` seconds.
#pragma once
#include "engine/core/action.h"

class TweenFloatData {
public:
    static inline int TWEEN_ID = 0;  // incremented before use: the first tween is 1

    TweenFloatData() : tweenID(++TWEEN_ID) {}

    int tweenID;
    float from = 0, to = 0;
    float duration = 0;
    hx::Action<float> onUpdate;
    hx::Action<> onComplete;
    float interval = 0;  // least change of the value between two onUpdate calls; 0 = every pass
    float startTime = 0;
    float lastTime = 0;
    float lastValue = 0;
    float curValue = 0;
    bool ignoreTimeScale = true;
};
