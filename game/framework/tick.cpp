/*
 * Runs the game's scheduled work frame by frame. Update refreshes the real-time readings, then
 * serves the per-frame actions, the callbacks that are due and last the float tweens, so an entry
 * sees clocks already set for this frame. Registration stamps each callback or tween with the
 * clock it will later be measured on, real or game time, and Update compares against that same
 * clock. Calls to user code go through one guard, so a throwing entry does not stop the others.
 * The main loop asks SecondsUntilDue how long it may rest.
 */
#include "framework/tick.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wake_sources.h"

namespace {
// Registered during static initialisation, so the wake source exists without any call from the
// game.
const int kTickWake = hx::AddWakeSource([] { return Tick::SecondsUntilDue(); });
}  // namespace

namespace {

// One entry's failure is its own: logged with the entry's name (`entry.Name()`, made only then), and the
// pass goes on.
template <class Entry, class Fn>
void Guarded(const char* pass, const Entry& entry, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        hx::Log::Error(std::string("Tick.") + pass + ": " + entry.Name() + " failed: " + e.what());
    } catch (...) {
        hx::Log::Error(std::string("Tick.") + pass + ": " + entry.Name() + " failed");
    }
}

// Drops `fun` when the element held under its key is dead (not a live one that has taken its place).
void DropIfDead(ArrayDictionary<hx::Action<>>& tree, const hx::Action<>& fun) {
    // Remove gets a copy of the key, because `held` points into the tree and would dangle once its
    // element is erased.
    if (const hx::Action<>* held = tree.Held(fun); held && !held->IsAlive()) tree.Remove(hx::Action<>(*held));
}

}  // namespace

float Tick::timeScale() { return hx::Time::timeScale(); }

// The negated test also catches NaN, for which every comparison is false. A scale of 0.5 gives a
// reciprocal of 2.
void Tick::SetTimeScale(float value) {
    // Below 0, not finite, or so small that its reciprocal overflows: refused like 0.
    if (!(value > 0) || !std::isfinite(value) || !std::isfinite(1.0f / value))
        throw std::invalid_argument("不能设置为0");
    hx::Time::SetTimeScale(value);
    _reciprocalTimeScale = 1.0f / hx::Time::timeScale();
}

float Tick::realTime() { return useRealtimeSinceStartup ? hx::Time::realtimeSinceStartup() : hx::Time::time(); }

float Tick::realDeltaTime() { return useRealtimeSinceStartup ? _realDeltaTime : hx::Time::deltaTime(); }

float Tick::fixDeltaTime() { return hx::Time::fixedDeltaTime(); }

float Tick::ClockNow(bool ignoreTimeScale) {
    return ignoreTimeScale ? hx::Time::realtimeSinceStartup() : hx::Time::time();
}

void Tick::AddAction(ArrayDictionary<hx::Action<>>& tree, const hx::Action<>& fun) {
    // A dead action still holds the key of a new object made at the same address: it gives way.
    DropIfDead(tree, fun);
    tree.Add(fun);
}

// Walks a copy, so actions may add or remove entries during the pass. An action added now gets its
// first call in the next pass, and one removed by an earlier action still gets its call in this
// one.
void Tick::RunActions(ArrayDictionary<hx::Action<>>& tree, const char* pass) {
    if (tree.Count() == 0) return;
    const std::vector<hx::Action<>> copy = tree.ToArray();
    for (const auto& fun : copy) {
        if (!fun) continue;
        if (!fun.IsAlive()) {
            // An earlier action of this pass may have put a live action under the same key, so the
            // tree's current element is tested again before removal.
            DropIfDead(tree, fun);
            continue;
        }
        Guarded(pass, fun, [&] { fun(); });
    }
}

void Tick::Update() {
    const float now = hx::Time::realtimeSinceStartup();
    // The first call measures from 0, so its delta covers all the time since start-up.
    _realDeltaTime = now - _realtimeSinceStartup;
    _realtimeSinceStartup = hx::Time::realtimeSinceStartup();

    RunActions(_updateTree, "Update");

    if (_cbdTree.Count() > 0) {
        // Only the callbacks due now, in the order they were registered: the rest wait without a look.
        for (const auto& cbd : _cbdTree.TakeDue(_realtimeSinceStartup, hx::Time::time())) {
            if (!cbd->IsAlive()) {
                _cbdTree.Remove(cbd);
                continue;
            }
            const float t = cbd->ignoreTimeScale ? _realtimeSinceStartup : hx::Time::time();
            if (!PendingCallbacks::IsDue(*cbd, t)) {
                _cbdTree.Rearm(cbd);  // moved back by an earlier callback of this pass
                continue;
            }
            cbd->curRepeat += 1;
            // Unsigned on purpose: repeat 0 wraps to the largest value and never ends.
            if (cbd->curRepeat > cbd->repeat - 1u) {
                // With repeat 3 and a count starting at 0, the counts 1 and 2 rearm and 3 removes:
                // three calls. Removing or rearming comes before Execute, so a callback that
                // throws or removes itself finds its entry already settled.
                _cbdTree.Remove(cbd);
            } else {
                // The next interval counts from this frame's time, not from the moment the call
                // was due, so a late call shifts the later ones instead of being made up for.
                cbd->lastTime = t;
                _cbdTree.Rearm(cbd);
            }
            Guarded("Update", *cbd, [&] { cbd->Execute(); });
        }
    }

    if (!_tfdList.empty()) {
        const auto copy = _tfdList;
        for (const auto& tfd : copy) {
            const float t = tfd->ignoreTimeScale ? _realtimeSinceStartup : hx::Time::time();
            const float elapsed = t - tfd->startTime;
            // A duration of 0 ends here, which keeps the division below from dividing by zero. The
            // final report is exactly `to`, whatever the interval.
            if (elapsed >= tfd->duration) {
                if (tfd->onUpdate) Guarded("Update", tfd->onUpdate, [&] { tfd->onUpdate(tfd->to); });
                if (tfd->onComplete) Guarded("Update", tfd->onComplete, [&] { tfd->onComplete(); });
                std::erase(_tfdList, tfd);
                continue;
            }
            // From 10 to 20 over 2 seconds, at 0.5 seconds: 10 + 0.25 * 10 = 12.5.
            const float v = tfd->from + (elapsed / tfd->duration) * (tfd->to - tfd->from);
            tfd->curValue = v;
            // Signed difference: with a positive interval a falling tween reports only its final value.
            if (tfd->interval != 0 && v - tfd->lastValue < tfd->interval) continue;
            tfd->lastTime = t;
            tfd->lastValue = v;
            if (tfd->onUpdate) Guarded("Update", tfd->onUpdate, [&] { tfd->onUpdate(v); });
        }
    }
}

// A running tween moves every frame, hence 0. Otherwise the nearer of the two clocks' next
// callbacks decides, with the game clock's wait converted by the time scale. Per-frame actions do
// not count here.
double Tick::SecondsUntilDue() {
    if (!_tfdList.empty()) return 0;
    return std::min(hx::SecondsUntil(_cbdTree.NextDue(true), ClockNow(true), 1.0),
                    hx::SecondsUntil(_cbdTree.NextDue(false), ClockNow(false), hx::Time::timeScale()));
}

void Tick::LateUpdate() { RunActions(_lateUpdateTree, "LateUpdate"); }

void Tick::FixedUpdate() { RunActions(_fixUpdateTree, "FixedUpdate"); }

int Tick::AddCallback(const hx::Action<>& handler, float intervalSeconds, uint32_t repeatCount, bool ignoreTimeScale) {
    auto cbd = std::make_shared<CallBackData<>>();
    cbd->fun = handler;
    return Register(std::move(cbd), intervalSeconds, repeatCount, ignoreTimeScale);
}

int Tick::Register(std::shared_ptr<CallBackData<>> cbd, float interval, uint32_t repeat, bool ignoreTimeScale) {
    cbd->interval = interval;
    cbd->repeat = repeat;
    cbd->ignoreTimeScale = ignoreTimeScale;
    // Starting from now makes the first call wait a full interval.
    cbd->lastTime = ClockNow(ignoreTimeScale);
    const int id = cbd->id;
    _cbdTree.Add(cbd);
    return id;
}

void Tick::RemoveCallback(const hx::Action<>& handler) { _cbdTree.RemoveByAction(handler); }

void Tick::RemoveCallback(int entryId) { _cbdTree.RemoveById(entryId); }

int Tick::StartTweenFloat(float fromValue, float toValue, float durationSeconds, const hx::Action<float>& onUpdateFn,
                          const hx::Action<>& onCompleteFn, float intervalSeconds, bool ignoreTimeScale) {
    auto tfd = std::make_shared<TweenFloatData>();
    tfd->from = fromValue;
    tfd->to = toValue;
    tfd->duration = durationSeconds;
    tfd->onUpdate = onUpdateFn;
    tfd->onComplete = onCompleteFn;
    // Update compares this with the change in value since the last report, not with elapsed time:
    // from 0 with interval 3, nothing is reported until the value reaches 3 or the tween ends. 0
    // reports every frame.
    tfd->interval = intervalSeconds;
    tfd->ignoreTimeScale = ignoreTimeScale;
    tfd->startTime = ClockNow(ignoreTimeScale);
    tfd->lastTime = tfd->startTime;
    tfd->lastValue = fromValue;
    tfd->curValue = fromValue;
    _tfdList.push_back(tfd);
    return tfd->tweenID;
}

void Tick::KillTweenFloat(int tweenId) {
    for (auto it = _tfdList.rbegin(); it != _tfdList.rend(); ++it)
        if ((*it)->tweenID == tweenId) {
            // A reverse iterator's base lies one past its element, so the base of the next one is
            // the element itself.
            _tfdList.erase(std::next(it).base());
            return;
        }
}

// Ids start again from 0, so an id kept from before may match a new entry. Whoever registers only
// once, such as PoolData, must register again afterwards. The engine's own time scale is left as
// it is.
void Tick::ResetForTests() {
    _reciprocalTimeScale = 1;
    _realtimeSinceStartup = 0;
    _realDeltaTime = 0;
    useRealtimeSinceStartup = true;
    _cbdTree.Clear();
    _updateTree.Clear();
    _lateUpdateTree.Clear();
    _fixUpdateTree.Clear();
    _tfdList.clear();
    CallBackData<>::ID = 0;
    TweenFloatData::TWEEN_ID = 0;
}
