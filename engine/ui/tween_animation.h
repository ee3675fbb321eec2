// UiTweenAnimation: a small self-contained animation of a widget's local scale or local position, from `from`
// to `to` over `duration` seconds after `delay`, with easing and loops (restart or back and forth). It plays
// when enabled if autoPlay is set; Restart plays it again from the start, as a counter does on each gain.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_event.h"

namespace hx {

class UiTweenAnimation final : public ComponentOf<UiTweenAnimation> {
public:
    HX_COMPONENT_TYPE;
    enum class Property { Scale = 0, Position = 1 };
    using Ease = hx::Ease;  // the tween package's curves
    enum class LoopType { Restart = 0, Yoyo = 1 };

    Property property = Property::Scale;
    glm::vec3 from{1.0f};
    glm::vec3 to{1.2f, 1.2f, 1.0f};
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // plays of from → to; -1 without end (with Yoyo each way counts as one)
    LoopType loopType = LoopType::Restart;
    bool autoPlay = false;
    bool ignoreTimeScale = false;
    UiEvent<> onComplete;

    void Play();     // from the start, unless already playing
    void Restart();  // from the start
    void Pause() { playing_ = false; }
    void Stop();  // halts where it is
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace hx
