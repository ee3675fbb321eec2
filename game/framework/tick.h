// Tick: the game's frame scheduler. The application root drives Update, LateUpdate and FixedUpdate once per
// frame; everything else registers per-frame actions, delayed or repeating callbacks and float tweens here.
// Every pass walks a copy of its set, so entries may register and remove freely from inside a pass.
// A failure thrown by an entry is logged with the entry's name and the pass goes on; an action whose target
// has been destroyed leaves its set (or the callbacks) when a pass meets it.
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/action.h"
#include "framework/array_dictionary.h"
#include "framework/callback_data.h"
#include "framework/pending_callbacks.h"
#include "framework/tween_float_data.h"

class Tick {
public:
    Tick() = delete;

    static float timeScale();
    static void SetTimeScale(float value);  // 0, below 0 or not finite: refused with "不能设置为0"
    static float reciprocalTimeScale() { return _reciprocalTimeScale; }
    static float realTime();
    static float realDeltaTime();
    static float DeltaTimeSinceStartUp() { return _realDeltaTime; }
    static float fixDeltaTime();

    static void Update();
    static void LateUpdate();
    static void FixedUpdate();

    static void AddUpdate(const hx::Action<>& handler) { AddAction(_updateTree, handler); }
    static void AddLateUpdate(const hx::Action<>& handler) { AddAction(_lateUpdateTree, handler); }
    static void AddFixUpdate(const hx::Action<>& handler) { AddAction(_fixUpdateTree, handler); }
    static void RemoveUpdate(const hx::Action<>& handler) { _updateTree.Remove(handler); }
    static void RemoveLateUpdate(const hx::Action<>& handler) { _lateUpdateTree.Remove(handler); }
    static void RemoveFixUpdate(const hx::Action<>& handler) { _fixUpdateTree.Remove(handler); }

    static int AddCallback(const hx::Action<>& handler, float intervalSeconds, uint32_t repeatCount,
                           bool ignoreTimeScale = true);
    template <class T>
    static int AddCallback(const hx::Action<T>& handler, std::type_identity_t<T> arg1, float intervalSeconds,
                           uint32_t repeatCount, bool ignoreTimeScale = true) {
        auto cbd = std::make_shared<CallBackData<T>>();
        cbd->fun = handler;
        cbd->arg1 = std::move(arg1);
        return Register(std::move(cbd), intervalSeconds, repeatCount, ignoreTimeScale);
    }
    template <class T, class U>
    static int AddCallback(const hx::Action<T, U>& handler, std::type_identity_t<T> arg1, std::type_identity_t<U> arg2,
                           float intervalSeconds, uint32_t repeatCount, bool ignoreTimeScale = true) {
        auto cbd = std::make_shared<CallBackData<T, U>>();
        cbd->fun = handler;
        cbd->arg1 = std::move(arg1);
        cbd->arg2 = std::move(arg2);
        return Register(std::move(cbd), intervalSeconds, repeatCount, ignoreTimeScale);
    }
    template <class T, class U, class V>
    static int AddCallback(const hx::Action<T, U, V>& handler, std::type_identity_t<T> arg1,
                           std::type_identity_t<U> arg2, std::type_identity_t<V> arg3, float intervalSeconds,
                           uint32_t repeatCount, bool ignoreTimeScale = true) {
        auto cbd = std::make_shared<CallBackData<T, U, V>>();
        cbd->fun = handler;
        cbd->arg1 = std::move(arg1);
        cbd->arg2 = std::move(arg2);
        cbd->arg3 = std::move(arg3);
        return Register(std::move(cbd), intervalSeconds, repeatCount, ignoreTimeScale);
    }
    static int AddDelayCallback(float intervalSeconds, const hx::Action<>& handler, bool ignoreTimeScale = true) {
        return AddCallback(handler, intervalSeconds, 1, ignoreTimeScale);
    }
    static int AddDelayCallback(const hx::Action<>& handler, float intervalSeconds, bool ignoreTimeScale = true) {
        return AddCallback(handler, intervalSeconds, 1, ignoreTimeScale);
    }
    static void RemoveCallback(const hx::Action<>& handler);  // every callback of that action
    static void RemoveCallback(int entryId);

    static int StartTweenFloat(float fromValue, float toValue, float durationSeconds,
                               const hx::Action<float>& onUpdateFn, const hx::Action<>& onCompleteFn,
                               float intervalSeconds = 0, bool ignoreTimeScale = true);
    static void KillTweenFloat(int tweenId);

    // Read access for tests and diagnostics.
    static const PendingCallbacks& callbacks() { return _cbdTree; }
    static size_t tweenCount() { return _tfdList.size(); }
    // Real-time seconds until a callback falls due or a float tween moves (0 while one runs); the main loop
    // asks this, as a wake source, before resting.
    static double SecondsUntilDue();
    static int updateCount() { return _updateTree.Count(); }
    static int lateUpdateCount() { return _lateUpdateTree.Count(); }
    static int fixUpdateCount() { return _fixUpdateTree.Count(); }

    // Back to the state of a fresh run: no entries, clocks and id counters at their start values.
    static void ResetForTests();

    static inline bool useRealtimeSinceStartup = true;

private:
    static int Register(std::shared_ptr<CallBackData<>> cbd, float interval, uint32_t repeat, bool ignoreTimeScale);
    static float ClockNow(bool ignoreTimeScale);
    static void AddAction(ArrayDictionary<hx::Action<>>& tree, const hx::Action<>& fun);
    static void RunActions(ArrayDictionary<hx::Action<>>& tree, const char* pass);

    static inline float _reciprocalTimeScale = 1;
    static inline float _realtimeSinceStartup = 0;
    static inline float _realDeltaTime = 0;
    static inline PendingCallbacks _cbdTree;
    static inline ArrayDictionary<hx::Action<>> _updateTree;
    static inline ArrayDictionary<hx::Action<>> _lateUpdateTree;
    static inline ArrayDictionary<hx::Action<>> _fixUpdateTree;
    static inline std::vector<std::shared_ptr<TweenFloatData>> _tfdList;
};
