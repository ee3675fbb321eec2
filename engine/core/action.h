// Action<Args...>: a callable made from a method and its target (or a free function, or a lambda with an
// identity of its own). Equal and hashed by target and method; never called once its target — when the
// target is an engine Object such as a component — has been destroyed.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace hx {

namespace detail {
inline uint64_t NextLambdaId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace detail

template <class... A>
class Action {
public:
    Action() = default;

    template <class T>
    Action(T* target, void (T::*method)(A...)) : target_(target), type_(&typeid(T)) {
        static_assert(sizeof(method) <= sizeof(Key));
        std::memcpy(key_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) life_ = static_cast<const Object*>(target)->anchor();
            checksLife_ = true;
        }
        call_ = &CallMethod<T>;
    }

    template <class T>
    Action(const Ref<T>& target, void (T::*method)(A...)) : Action(target.get(), method) {}

    static Action Function(void (*fn)(A...)) {
        Action a;
        a.target_ = reinterpret_cast<const void*>(fn);
        a.type_ = &typeid(fn);
        a.fn_ = fn;
        return a;
    }

    // A lambda action is equal only to its own copies. With an Object owner it dies with the owner.
    template <class F>
    static Action Lambda(F&& f, const Object* owner = nullptr) {
        Action a;
        a.target_ = owner;
        a.type_ = &typeid(std::decay_t<F>);
        uint64_t id = detail::NextLambdaId();
        std::memcpy(a.key_.data(), &id, sizeof(id));
        a.key_[15] = 1;  // never equal to a method key
        if (owner) {
            a.life_ = owner->anchor();
            a.checksLife_ = true;
        }
        a.fn_ = std::function<void(A...)>(std::forward<F>(f));
        return a;
    }

    explicit operator bool() const { return Set(); }
    bool IsEmpty() const { return !Set(); }
    // False when the target was an Object that has been destroyed.
    bool IsAlive() const { return Set() && (!checksLife_ || (life_ && life_->object)); }

    void operator()(A... args) const {
        if (!IsAlive()) return;
        if (call_)
            call_(*this, args...);
        else
            fn_(args...);
    }
    void Invoke(A... args) const { (*this)(args...); }

    const void* Target() const { return target_; }
    // For messages: the target's type (or the function's or lambda's), "" for an empty action.
    std::string Name() const { return type_ ? DemangledName(*type_) : std::string(); }

    friend bool operator==(const Action& a, const Action& b) {
        if (!a.Set() || !b.Set()) return !a.Set() && !b.Set();
        return a.target_ == b.target_ && a.key_ == b.key_;
    }

    size_t Hash() const {
        size_t h = std::hash<const void*>()(target_);
        for (unsigned char c : key_) h = h * 1099511628211ull ^ c;
        return h;
    }

private:
    using Key = std::array<unsigned char, 16>;
    bool Set() const { return call_ || fn_; }
    // A method is called through its key: a copy of the action (the scheduler copies its lists every pass)
    // then copies plain fields, where a function object holding target and method would allocate.
    template <class T>
    static void CallMethod(const Action& a, A... args) {
        void (T::*method)(A...);
        std::memcpy(&method, a.key_.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(a.target_))->*method)(args...);
    }
    void (*call_)(const Action&, A...) = nullptr;
    std::function<void(A...)> fn_;
    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    Key key_{};
    std::shared_ptr<detail::Anchor> life_;
    bool checksLife_ = false;
};

}  // namespace hx

template <class... A>
struct std::hash<hx::Action<A...>> {
    size_t operator()(const hx::Action<A...>& a) const noexcept { return a.Hash(); }
};
