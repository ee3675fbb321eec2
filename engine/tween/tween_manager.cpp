/*
 * Frame and fixed-step hooks both feed Advance, which walks the tweens in creation order: it waits
 * out the delay, captures the start value, applies the eased value, then runs the callbacks. Each
 * tween sits in a reusable slot, and the order list and the handles refer to it by slot and
 * generation, so a reused slot makes older references stale. Ending a tween clears its alive flag
 * at once; during a pass, emptying the slot and trimming the list wait until the outermost pass is
 * over.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/wake_sources.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace hx {
namespace {

// Starts at 1 because a default-constructed handle carries manager 0 and must match no manager. A
// handle from an earlier manager fails on the serial even if its slot and generation fit.
uint64_t g_nextSerial = 1;

// Durations come in as floats (0.1f is a little above 0.1); a run of exact frame steps must still end on time.
constexpr double kEndTolerance = 1e-6;

// Exceptions stop here: one escaping into Advance would skip the rest of the pass and leave
// passDepth_ raised, so slots would no longer be released.
void CallSafely(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " failed");
    }
}

using detail::TweenData;
using detail::TweenKind;

// Runs once per tween, on the first advance after its delay. The casts rely on kind agreeing with
// the target's real type.
void Capture(TweenData& d) {
    switch (d.kind) {
        case TweenKind::LocalMove:
        case TweenKind::LocalMoveAxis: {
            auto* t = static_cast<Transform*>(d.target);
            d.from = t->localPosition();
            // Turns an offset into an end point: from 3 with an offset of 4 gives to = 7.
            if (d.relative) d.to += d.from;
            break;
        }
        case TweenKind::Move: d.from = static_cast<Transform*>(d.target)->position(); break;
        case TweenKind::Scale: d.from = static_cast<Transform*>(d.target)->localScale(); break;
        case TweenKind::LookAt: {
            auto* t = static_cast<Transform*>(d.target);
            d.fromRotation = t->rotation();
            const glm::vec3 dir = d.to - t->position();
            // A point at the transform's own position gives no direction, so the rotation is kept.
            d.toRotation = glm::length(dir) < 1e-6f ? d.fromRotation : LookRotation(dir);
            break;
        }
        case TweenKind::OrthoSize: d.from.x = static_cast<Camera*>(d.target)->orthographicSize; break;
        case TweenKind::BlendableLocalMove:
        case TweenKind::Float:
        case TweenKind::Delay: break;
    }
}

void Apply(TweenData& d, float e) {
    switch (d.kind) {
        case TweenKind::LocalMove:
            static_cast<Transform*>(d.target)->SetLocalPosition(d.from + (d.to - d.from) * e);
            break;
        case TweenKind::LocalMoveAxis: {
            // The position is read afresh and one component replaced, so tweens on different axes
            // of one transform can run together.
            auto* t = static_cast<Transform*>(d.target);
            glm::vec3 p = t->localPosition();
            p[d.axis] = d.from[d.axis] + (d.to[d.axis] - d.from[d.axis]) * e;
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::BlendableLocalMove: {
            auto* t = static_cast<Transform*>(d.target);
            // Adds only the share gained since the last advance: with to = 10 and e going from
            // 0.25 to 0.5, that is 2.5. Other movement of the transform is therefore kept.
            t->SetLocalPosition(t->localPosition() + d.to * (e - d.lastEased));
            d.lastEased = e;
            break;
        }
        case TweenKind::Move: static_cast<Transform*>(d.target)->SetPosition(d.from + (d.to - d.from) * e); break;
        case TweenKind::Scale: static_cast<Transform*>(d.target)->SetLocalScale(d.from + (d.to - d.from) * e); break;
        case TweenKind::LookAt:
            static_cast<Transform*>(d.target)->SetRotation(glm::slerp(d.fromRotation, d.toRotation, e));
            break;
        case TweenKind::OrthoSize:
            static_cast<Camera*>(d.target)->orthographicSize = d.from.x + (d.to.x - d.from.x) * e;
            break;
        case TweenKind::Float:
            if (d.onValue) {
                const float v = d.from.x + (d.to.x - d.from.x) * e;
                CallSafely([&] { d.onValue(v); }, "value callback");
            }
            break;
        case TweenKind::Delay: break;
    }
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(&engine), serial_(g_nextSerial++) {
    hooks_.push_back(engine.AddHook(Phase::Tween, [this] {
        Clock& c = engine_->clock();
        Advance(TweenStep::Frame, c.deltaTime(), c.unscaledDeltaTime());
    }));
    hooks_.push_back(engine.AddHook(Phase::FixedStep, [this] {
        // The same step is passed twice, so SetUnscaled makes no difference to physics tweens.
        const double step = engine_->clock().fixedDeltaTime();
        Advance(TweenStep::Physics, step, step);
    }));
    wakeSource_ = AddWakeSource([this] { return SecondsUntilDue(); });
}

TweenManager::~TweenManager() {
    RemoveWakeSource(wakeSource_);
    // The hooks capture this, so they must not outlive the manager. engine_ is used only while it
    // is still the current engine.
    if (Engine::current() == engine_)
        for (int id : hooks_) engine_->RemoveHook(id);
}

double TweenManager::SecondsUntilDue() const {
    double soonest = kNeverDue;
    const double rate = engine_->clock().timeScale();
    for (const Entry& e : order_) {
        if (!Live(e)) continue;
        const TweenData& d = slots_[e.slot];
        // A running tween moves something every frame; one in its delay starts when the delay is out.
        const double wait = d.delayLeft > 0 ? SecondsUntil(d.delayLeft, 0, d.unscaled ? 1.0 : rate) : 0;
        // Nothing is sooner than zero, so the first running tween ends the search.
        soonest = std::min(soonest, wait);
        if (soonest <= 0) break;
    }
    return soonest;
}

TweenManager* TweenManager::current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    if (TweenManager* m = engine->Service<TweenManager>()) return m;
    InstallTweens(*engine);
    return engine->Service<TweenManager>();
}

void InstallTweens(Engine& engine) {
    // A second install keeps the existing manager, and with it the running tweens and their
    // handles.
    if (engine.Service<TweenManager>()) return;
    engine.SetService(std::make_shared<TweenManager>(engine));
}

Tween TweenManager::Start(TweenData&& data) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Read before the move below overwrites it. If the slot was at generation 3, the new tween
    // gets 4 and handles holding 3 no longer resolve.
    const uint32_t generation = slots_[slot].generation + 1;
    slots_[slot] = std::move(data);
    slots_[slot].generation = generation;
    slots_[slot].alive = true;
    order_.push_back({slot, generation});
    return Tween(serial_, slot, generation);
}

TweenData* TweenManager::Get(uint64_t manager, uint32_t slot, uint32_t generation) {
    if (manager != serial_ || slot >= slots_.size()) return nullptr;
    TweenData& d = slots_[slot];
    return d.alive && d.generation == generation ? &d : nullptr;
}

bool TweenManager::Live(const Entry& e) const {
    const TweenData& d = slots_[e.slot];
    return d.alive && d.generation == e.generation;
}

// The tween stops counting as live at once, while its entry stays in order_ until Compact.
void TweenManager::Finish(uint32_t slot) {
    slots_[slot].alive = false;
    // A callback of this very tween may be running: its slot is released once the pass is over.
    if (passDepth_ > 0)
        pendingFree_.push_back(slot);
    else
        Release(slot);
}

// Clearing the callbacks also frees what they captured. The generation stays, since Start counts
// on from it.
void TweenManager::Release(uint32_t slot) {
    TweenData& d = slots_[slot];
    d.target = nullptr;
    d.life.reset();
    d.onValue = nullptr;
    d.onUpdate = nullptr;
    d.onComplete = nullptr;
    free_.push_back(slot);
}

// Does nothing inside a pass, because Advance is indexing order_ and erasing would shift its
// entries.
void TweenManager::Compact() {
    if (passDepth_ > 0) return;
    for (uint32_t slot : pendingFree_) Release(slot);
    pendingFree_.clear();
    order_.erase(std::remove_if(order_.begin(), order_.end(), [this](const Entry& e) { return !Live(e); }),
                 order_.end());
}

void TweenManager::Advance(TweenStep step, double dt, double unscaledDt) {
    // A depth rather than a flag, so that a pass nested in a callback does not compact under the
    // outer one.
    ++passDepth_;
    // Tweens started during this pass (by a callback) wait for the next one.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that starts a tween may reallocate order_.
        const Entry e = order_[i];
        if (!Live(e)) continue;
        TweenData& d = slots_[e.slot];
        if (d.step != step) continue;
        if (d.life && !d.life->object) {  // target destroyed: end silently
            Finish(e.slot);
            continue;
        }
        double left = d.unscaled ? unscaledDt : dt;
        if (d.delayLeft > 0) {
            // Time beyond the delay goes into the tween: with 0.010 left and a step of 0.016, the
            // tween starts 0.006 in.
            d.delayLeft -= left;
            if (d.delayLeft > kEndTolerance) continue;
            left = std::max(0.0, -d.delayLeft);
            d.delayLeft = 0;
        }
        if (!d.started) {
            d.started = true;
            Capture(d);
        }
        d.elapsed += left;
        // A zero duration ends on the first advance and never reaches the division. 0.1f is about
        // 0.1000000015, so steps adding up to 0.1 fall short by far less than the tolerance.
        const bool done = d.duration <= 0 || d.elapsed + kEndTolerance >= d.duration;
        const float t = done ? 1.0f : static_cast<float>(d.elapsed / d.duration);
        Apply(d, EaseValue(d.ease, t));
        MarkFrameDirty();  // targets include plain fields (a camera's size) and value callbacks
        // Callbacks may start or kill tweens; slots keep their place and are not reused during the pass.
        CallSafely(d.onUpdate, "update callback");
        // The value or update callback may have killed this tween, in which case it must not
        // complete.
        if (done && Live(e)) {
            // Finished first, so the completion callback already sees the tween as not playing.
            // onComplete is still intact because the slot is not released during a pass.
            Finish(e.slot);
            CallSafely(d.onComplete, "completion callback");
        }
    }
    --passDepth_;
    Compact();
}

int TweenManager::Kill(const Object* target) {
    // Tweens without a target hold null too, so a null argument would otherwise match them all.
    if (!target) return 0;
    int killed = 0;
    for (const Entry& e : order_)
        if (Live(e) && slots_[e.slot].target == target) {
            // Finish leaves order_ alone, so the loop can continue; the dead entries go in
            // Compact.
            Finish(e.slot);
            ++killed;
        }
    Compact();
    return killed;
}

// Takes a bare slot without a generation, so the caller must first make sure its handle is
// current, as Get does.
void TweenManager::KillOne(uint32_t slot) {
    if (slot >= slots_.size() || !slots_[slot].alive) return;
    Finish(slot);
    Compact();
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(order_.begin(), order_.end(),
                       [&](const Entry& e) { return Live(e) && slots_[e.slot].target == target; });
}

// Tests each entry, as order_ can still hold ended tweens during a pass.
size_t TweenManager::Count() const {
    return static_cast<size_t>(std::count_if(order_.begin(), order_.end(), [this](const Entry& e) { return Live(e); }));
}

}  // namespace hx
