// Tweens: values of transforms, cameras or plain floats driven over time with an easing curve.
//   Tweens::LocalMoveBy(head, {4, 0, 0}, 0.1f).OnComplete([] { ... });
//   Tweens::Scale(go->transform(), 1.0f, 0.15f).SetPhysicsStep();
//   Tweens::Kill(camera);                    stop where they are, no completion
// Start values are taken when a tween starts (after its delay). Tweens advance in creation order in the
// engine's tween phase (scaled time unless SetUnscaled) or, with SetPhysicsStep, once per fixed step.
// A tween whose target has been destroyed ends silently. Handles are plain values; a finished tween's
// handle reports not playing and ignores calls.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace hx {

class Engine;
class Transform;
class Camera;
class TweenManager;
namespace detail {
struct TweenData;
}

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);     // real time: ignores the time scale
    Tween& SetPhysicsStep(bool physics = true);   // advance by the fixed step, in the physics step
    Tween& OnUpdate(std::function<void()> fn);    // after each advance
    Tween& OnComplete(std::function<void()> fn);  // once, when it reaches its end

    bool IsPlaying() const;  // waiting out its delay or running
    void Kill();             // stop where it is; no completion

private:
    friend class TweenManager;
    Tween(uint64_t manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    detail::TweenData* data() const;

    uint64_t manager_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace Tweens {
Tween LocalMove(Transform* t, const glm::vec3& to, float duration);
Tween LocalMoveBy(Transform* t, const glm::vec3& by, float duration);           // to start + by
Tween BlendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration);  // adds up with others
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
Tween Move(Transform* t, const glm::vec3& worldTo, float duration);
Tween Scale(Transform* t, const glm::vec3& to, float duration);
Tween Scale(Transform* t, float to, float duration);
Tween LookAt(Transform* t, const glm::vec3& worldPoint, float duration);  // turns its forward to the point
Tween OrthoSize(Camera* camera, float to, float duration);
// A value from `from` to `to`, reported to onValue each advance; `owner` (optional) ends it when destroyed
// and is what Kill(owner) matches.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue, const Object* owner = nullptr);
// Nothing but time: completes after `seconds`.
Tween Delay(float seconds, const Object* owner = nullptr);

int Kill(const Object* target);  // returns how many were stopped
bool IsTweening(const Object* target);
size_t Count();  // running tweens
}  // namespace Tweens

enum class TweenStep : uint8_t { Frame, Physics };

namespace detail {

enum class TweenKind : uint8_t {
    LocalMove,
    LocalMoveAxis,
    BlendableLocalMove,
    Move,
    Scale,
    LookAt,
    OrthoSize,
    Float,
    Delay
};

struct TweenData {
    uint32_t generation = 0;
    bool alive = false;
    bool started = false;
    bool relative = false;
    bool unscaled = false;
    TweenKind kind = TweenKind::Delay;
    TweenStep step = TweenStep::Frame;
    Ease ease = kDefaultEase;
    uint8_t axis = 0;
    Object* target = nullptr;
    std::shared_ptr<Anchor> life;  // the target's; empty when the tween has no target
    glm::vec3 from{0.0f}, to{0.0f};
    glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    float lastEased = 0;
    float duration = 0;
    double delayLeft = 0;
    double elapsed = 0;
    std::function<void(float)> onValue;
    std::function<void()> onUpdate, onComplete;
};

}  // namespace detail

// The engine service that owns and advances the tweens. Installed by InstallTweens, or on first use.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* current();  // the current engine's (installed if missing); null without an engine

    Tween Start(detail::TweenData&& data);
    void Advance(TweenStep step, double dt, double unscaledDt);
    int Kill(const Object* target);
    void KillOne(uint32_t slot);
    bool IsTweening(const Object* target) const;
    size_t Count() const;
    // Real-time seconds until a tween next moves something (a wake source of the main loop).
    double SecondsUntilDue() const;
    detail::TweenData* Get(uint64_t manager, uint32_t slot, uint32_t generation);

private:
    struct Entry {
        uint32_t slot, generation;
    };
    bool Live(const Entry& e) const;
    void Finish(uint32_t slot);
    void Release(uint32_t slot);
    void Compact();

    Engine* engine_;
    uint64_t serial_;
    std::deque<detail::TweenData> slots_;  // stable while callbacks start new tweens
    std::vector<uint32_t> free_, pendingFree_;
    std::vector<Entry> order_;  // creation order
    std::vector<int> hooks_;
    int wakeSource_ = 0;
    int passDepth_ = 0;
};

void InstallTweens(Engine& engine);

}  // namespace hx
