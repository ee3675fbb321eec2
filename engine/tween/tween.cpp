/*
 * Creates tweens and gives callers handles to adjust or stop them. The factories fill a TweenData
 * and pass it to the current TweenManager, which returns the Tween handle. A handle holds no
 * pointer to the data: each call looks it up again through the engine's manager by id, slot and
 * generation. When that lookup fails, setters do nothing and still return the handle, so chained
 * calls need no checks.
 */
#include "engine/tween/tween.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace hx {
namespace {

using detail::TweenData;
using detail::TweenKind;

TweenData Make(TweenKind kind, Object* target, float duration) {
    TweenData d;
    d.kind = kind;
    d.target = target;
    // Float and Delay may come without an owner; target is then null and life keeps its default.
    if (target) d.life = target->anchor();
    d.duration = duration;
    return d;
}

Tween Start(TweenData&& d) {
    TweenManager* m = TweenManager::current();
    // Without a manager the caller gets an empty handle, and the tween data, callbacks included,
    // is dropped.
    return m ? m->Start(std::move(d)) : Tween();
}

Tween StartOn(Transform* t, TweenKind kind, const glm::vec3& to, float duration, bool relative = false,
              uint8_t axis = 0) {
    // A null transform yields an empty handle, so nothing is scheduled and chained setters have no
    // effect.
    if (!t) return {};
    TweenData d = Make(kind, t, duration);
    d.to = to;
    d.relative = relative;
    d.axis = axis;
    return Start(std::move(d));
}

Tween MoveAxis(Transform* t, int axis, float to, float duration) {
    glm::vec3 v(0.0f);
    // The axis indexes the vector and must be 0, 1 or 2. The other two components stay 0, so the
    // axis has to travel along to tell which one counts.
    v[axis] = to;
    return StartOn(t, TweenKind::LocalMoveAxis, v, duration, false, static_cast<uint8_t>(axis));
}

}  // namespace

detail::TweenData* Tween::data() const {
    // An empty handle has a zero manager id and stops here, before the engine is consulted.
    if (!manager_) return nullptr;
    Engine* engine = Engine::current();
    TweenManager* m = engine ? engine->Service<TweenManager>() : nullptr;
    return m ? m->Get(manager_, slot_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = data()) d->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The delay can change only until the tween has started; later calls are ignored. Negative
    // values become 0.
    if (TweenData* d = data(); d && !d->started) d->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenData* d = data()) d->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetPhysicsStep(bool physics) {
    if (TweenData* d = data()) d->step = physics ? TweenStep::Physics : TweenStep::Frame;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenData* d = data()) d->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = data()) d->onComplete = std::move(fn);
    return *this;
}

// True for as long as the lookup succeeds, so a tween still waiting out its delay counts as well.
bool Tween::IsPlaying() const { return data() != nullptr; }

void Tween::Kill() {
    Engine* engine = Engine::current();
    TweenManager* m = engine ? engine->Service<TweenManager>() : nullptr;
    // KillOne receives only the slot. The data() check ties it to this handle's generation;
    // without it a stale handle could stop a different tween held in the same slot.
    if (m && data()) m->KillOne(slot_);
}

namespace Tweens {

Tween LocalMove(Transform* t, const glm::vec3& to, float duration) {
    return StartOn(t, TweenKind::LocalMove, to, duration);
}
Tween LocalMoveBy(Transform* t, const glm::vec3& by, float duration) {
    // The last argument marks the vector as an offset rather than a destination.
    return StartOn(t, TweenKind::LocalMove, by, duration, true);
}
Tween BlendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration) {
    // The offset travels in the destination field without the relative flag; the tween kind alone
    // tells it apart.
    return StartOn(t, TweenKind::BlendableLocalMove, by, duration);
}
Tween LocalMoveX(Transform* t, float to, float duration) { return MoveAxis(t, 0, to, duration); }
Tween LocalMoveY(Transform* t, float to, float duration) { return MoveAxis(t, 1, to, duration); }
Tween LocalMoveZ(Transform* t, float to, float duration) { return MoveAxis(t, 2, to, duration); }
Tween Move(Transform* t, const glm::vec3& worldTo, float duration) {
    return StartOn(t, TweenKind::Move, worldTo, duration);
}
Tween Scale(Transform* t, const glm::vec3& to, float duration) { return StartOn(t, TweenKind::Scale, to, duration); }
Tween Scale(Transform* t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }
Tween LookAt(Transform* t, const glm::vec3& worldPoint, float duration) {
    return StartOn(t, TweenKind::LookAt, worldPoint, duration);
}

Tween OrthoSize(Camera* camera, float to, float duration) {
    if (!camera) return {};
    TweenData d = Make(TweenKind::OrthoSize, camera, duration);
    // A scalar target uses just the x component of the vector.
    d.to.x = to;
    return Start(std::move(d));
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue, const Object* owner) {
    // Make takes a non-const target, hence the cast. The start value is set here, whereas the
    // transform and camera factories leave it at its default.
    TweenData d = Make(TweenKind::Float, const_cast<Object*>(owner), duration);
    d.from.x = from;
    d.to.x = to;
    d.onValue = std::move(onValue);
    return Start(std::move(d));
}

Tween Delay(float seconds, const Object* owner) {
    // The wait is the tween's duration, not its start delay, so a later SetDelay adds to it.
    return Start(Make(TweenKind::Delay, const_cast<Object*>(owner), seconds));
}

int Kill(const Object* target) {
    Engine* engine = Engine::current();
    TweenManager* m = engine ? engine->Service<TweenManager>() : nullptr;
    // With no engine or manager there is nothing to stop, and the result is 0.
    return m ? m->Kill(target) : 0;
}

bool IsTweening(const Object* target) {
    Engine* engine = Engine::current();
    TweenManager* m = engine ? engine->Service<TweenManager>() : nullptr;
    return m && m->IsTweening(target);
}

size_t Count() {
    Engine* engine = Engine::current();
    TweenManager* m = engine ? engine->Service<TweenManager>() : nullptr;
    return m ? m->Count() : 0;
}

}  // namespace Tweens
}  // namespace hx
