// QueueAction: spreads many calls of one action over frames. Calls queued for the same action share one entry;
// each update pass serves only the first entry, making its pending calls until the per-frame budget
// (`duration`, seconds) is used up, and at least one. The queue hooks itself into Tick's update pass on first use.
// The budget is measured on a monotonic clock within the frame: the engine's clocks stand still inside a frame.
#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/action.h"
#include "framework/array_dictionary.h"

class QueueAction {
public:
    QueueAction() = delete;

    // One queue entry: CallBackData<> is a plain entry, <T>, <T, U>, <T, U, V> hold their pending calls.
    template <class... A>
    class CallBackData;

    template <class T>
    static int AddCallback(const hx::Action<T>& handler, std::type_identity_t<T> arg1, float durtion);
    template <class T, class U>
    static int AddCallback(const hx::Action<T, U>& handler, std::type_identity_t<T> arg1, std::type_identity_t<U> arg2,
                           float durtion);
    template <class T, class U, class V>
    static int AddCallback(const hx::Action<T, U, V>& handler, std::type_identity_t<T> arg1,
                           std::type_identity_t<U> arg2, std::type_identity_t<V> arg3, float durtion);

    // The last entry of exactly this action (and argument form), with all its pending calls.
    template <class... A>
    static void RemoveCallback(const hx::Action<A...>& handler);
    static void RemoveCallback(int entryId);
    static void Clear();
    static void Update();
    static void OnTTT();

    static int Count() { return _cbdTree.Count(); }
    // Back to the state of a fresh run: empty, not yet hooked into Tick, ids from 0.
    static void ResetForTests();

private:
    using Entry = std::shared_ptr<CallBackData<>>;
    using Clock = std::chrono::steady_clock;

    template <class... A>
    static size_t KeyOf(const hx::Action<A...>& fun) {
        return fun.Hash() ^ typeid(hx::Action<A...>).hash_code();
    }
    template <class... A>
    static std::shared_ptr<CallBackData<A...>> Find(const hx::Action<A...>& fun);
    template <class... A, class... Args>
    static int Queue(const hx::Action<A...>& fun, float durtion, Args&&... args);
    static void Hook();
    static void Drop(const Entry& entry);  // from the queue and the map, with its pending calls

    static inline ArrayDictionary<Entry> _cbdTree;
    static inline std::unordered_multimap<size_t, Entry> _action;
    static inline Entry cbd;
    static inline bool hooked_ = false;
};

template <>
class QueueAction::CallBackData<> {
public:
    static inline int ID = 0;

    CallBackData() : id(ID++) {}
    virtual ~CallBackData() = default;
    CallBackData(const CallBackData&) = delete;
    CallBackData& operator=(const CallBackData&) = delete;

    virtual void AddInfo() {}
    // Serves the entry for one frame; true when nothing is left to do.
    virtual bool Execute() {
        if (fun) fun();
        return true;
    }
    // Whether this entry's action is `action`, an hx::Action of the given type.
    virtual bool IsAction(const void* action, const std::type_info& type) const {
        return type == typeid(hx::Action<>) && *static_cast<const hx::Action<>*>(action) == fun;
    }
    virtual size_t ActionKey() const { return KeyOf(fun); }
    virtual void ClearPending() {}
    // False once the action's target has been destroyed: the entry and its pending calls are dead.
    virtual bool IsAlive() const { return !fun || fun.IsAlive(); }
    virtual std::string Name() const { return fun.Name(); }

    int id;
    hx::Action<> fun;  // plain entries only
    float duration = 0;

protected:
    // Makes pending calls from the front until none is left or the budget is spent; a call leaves the
    // lists only after it has returned. A call that fails leaves them too (logged) and ends the frame's work,
    // so it cannot block the queue.
    template <class Call, class Pending, class PopFront>
    bool Serve(bool alive, Pending pending, Call call, PopFront pop) {
        if (!alive || pending() == 0) return true;
        const auto t0 = QueueAction::Clock::now();
        while (pending() > 0) {
            const bool failed = !Attempt(call);
            if (pending() > 0) pop();
            if (failed) break;
            const std::chrono::duration<double> spent = QueueAction::Clock::now() - t0;
            if (spent.count() >= duration) break;
        }
        return pending() == 0;
    }

private:
    template <class Call>
    bool Attempt(Call& call) {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            LogFailure(e.what());
        } catch (...) {
            LogFailure("an unknown exception");
        }
        return false;
    }
    void LogFailure(const std::string& what) const;
};

template <class T>
class QueueAction::CallBackData<T> : public QueueAction::CallBackData<> {
public:
    void AddInfo(T value) { list.push_back(std::move(value)); }
    bool Execute() override {
        return Serve(
            fun.IsAlive(), [this] { return list.size(); }, [this] { fun(list.front()); }, [this] { list.pop_front(); });
    }
    bool IsAction(const void* action, const std::type_info& type) const override {
        return type == typeid(hx::Action<T>) && *static_cast<const hx::Action<T>*>(action) == fun;
    }
    size_t ActionKey() const override { return KeyOf(fun); }
    bool IsAlive() const override { return !fun || fun.IsAlive(); }
    std::string Name() const override { return fun.Name(); }
    void ClearPending() override { list.clear(); }

    hx::Action<T> fun;
    std::deque<T> list;
};

template <class T, class U>
class QueueAction::CallBackData<T, U> : public QueueAction::CallBackData<> {
public:
    void AddInfo(T a, U b) {
        arg1.push_back(std::move(a));
        arg2.push_back(std::move(b));
    }
    bool Execute() override {
        return Serve(
            fun.IsAlive(), [this] { return arg1.size(); }, [this] { fun(arg1.front(), arg2.front()); },
            [this] {
                arg1.pop_front();
                arg2.pop_front();
            });
    }
    bool IsAction(const void* action, const std::type_info& type) const override {
        return type == typeid(hx::Action<T, U>) && *static_cast<const hx::Action<T, U>*>(action) == fun;
    }
    size_t ActionKey() const override { return KeyOf(fun); }
    bool IsAlive() const override { return !fun || fun.IsAlive(); }
    std::string Name() const override { return fun.Name(); }
    void ClearPending() override {
        arg1.clear();
        arg2.clear();
    }

    hx::Action<T, U> fun;
    std::deque<T> arg1;
    std::deque<U> arg2;
};

template <class T, class U, class V>
class QueueAction::CallBackData<T, U, V> : public QueueAction::CallBackData<> {
public:
    void AddInfo(T a, U b, V c) {
        arg1.push_back(std::move(a));
        arg2.push_back(std::move(b));
        arg3.push_back(std::move(c));
    }
    bool Execute() override {
        return Serve(
            fun.IsAlive(), [this] { return arg1.size(); }, [this] { fun(arg1.front(), arg2.front(), arg3.front()); },
            [this] {
                arg1.pop_front();
                arg2.pop_front();
                arg3.pop_front();
            });
    }
    bool IsAction(const void* action, const std::type_info& type) const override {
        return type == typeid(hx::Action<T, U, V>) && *static_cast<const hx::Action<T, U, V>*>(action) == fun;
    }
    size_t ActionKey() const override { return KeyOf(fun); }
    bool IsAlive() const override { return !fun || fun.IsAlive(); }
    std::string Name() const override { return fun.Name(); }
    void ClearPending() override {
        arg1.clear();
        arg2.clear();
        arg3.clear();
    }

    hx::Action<T, U, V> fun;
    std::deque<T> arg1;
    std::deque<U> arg2;
    std::deque<V> arg3;
};

template <class... A>
std::shared_ptr<QueueAction::CallBackData<A...>> QueueAction::Find(const hx::Action<A...>& fun) {
    auto [first, last] = _action.equal_range(KeyOf(fun));
    for (auto it = first; it != last; ++it)
        if (it->second->IsAction(&fun, typeid(hx::Action<A...>)))
            return std::static_pointer_cast<CallBackData<A...>>(it->second);
    return nullptr;
}

template <class... A, class... Args>
int QueueAction::Queue(const hx::Action<A...>& fun, float durtion, Args&&... args) {
    Hook();
    auto entry = Find(fun);
    // A dead entry is equal to the action of a new object at the same address; the new one starts afresh.
    if (entry && !entry->IsAlive()) {
        Drop(entry);
        entry.reset();
    }
    if (!entry) {
        entry = std::make_shared<CallBackData<A...>>();
        entry->fun = fun;
        _cbdTree.Add(entry);
        _action.emplace(KeyOf(fun), entry);
    }
    entry->AddInfo(std::forward<Args>(args)...);
    entry->duration = durtion;
    return entry->id;
}

template <class T>
int QueueAction::AddCallback(const hx::Action<T>& handler, std::type_identity_t<T> arg1, float durtion) {
    return Queue(handler, durtion, std::move(arg1));
}

template <class T, class U>
int QueueAction::AddCallback(const hx::Action<T, U>& handler, std::type_identity_t<T> arg1,
                             std::type_identity_t<U> arg2, float durtion) {
    return Queue(handler, durtion, std::move(arg1), std::move(arg2));
}

template <class T, class U, class V>
int QueueAction::AddCallback(const hx::Action<T, U, V>& handler, std::type_identity_t<T> arg1,
                             std::type_identity_t<U> arg2, std::type_identity_t<V> arg3, float durtion) {
    return Queue(handler, durtion, std::move(arg1), std::move(arg2), std::move(arg3));
}

template <class... A>
void QueueAction::RemoveCallback(const hx::Action<A...>& handler) {
    Hook();
    const auto& list = _cbdTree.GetList();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[i]->IsAction(&handler, typeid(hx::Action<A...>))) {
            Drop(list[i]);
            return;
        }
}
