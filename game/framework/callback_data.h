// CallBackData: one delayed or repeating callback of the frame scheduler. CallBackData<> holds an action
// without arguments; CallBackData<T>, <T, U>, <T, U, V> hold an action with its stored arguments.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/action.h"

template <class... A>
class CallBackData;

template <>
class CallBackData<> {
public:
    static inline int ID = 0;

    CallBackData() : id(ID++) {}
    virtual ~CallBackData() = default;
    CallBackData(const CallBackData&) = delete;
    CallBackData& operator=(const CallBackData&) = delete;

    virtual void Execute() { fun(); }
    // False once the action's target has been destroyed: the callback can never run again.
    virtual bool IsAlive() const { return !fun || fun.IsAlive(); }
    virtual std::string Name() const { return fun.Name(); }

    int id;
    hx::Action<> fun;             // empty for the argument forms
    float interval = 0;           // seconds between firings, on the callback's clock
    uint32_t repeat = 0;          // number of firings; 0 = without end
    float lastTime = 0;           // registration, then latest firing
    uint32_t curRepeat = 0;       // firings so far
    bool ignoreTimeScale = true;  // true: real time; false: scaled game time
};

template <class T>
class CallBackData<T> : public CallBackData<> {
public:
    void Execute() override {
        if (fun) fun(arg1);
    }
    bool IsAlive() const override { return !fun || fun.IsAlive(); }
    std::string Name() const override { return fun.Name(); }
    hx::Action<T> fun;
    T arg1{};
};

template <class T, class U>
class CallBackData<T, U> : public CallBackData<> {
public:
    void Execute() override {
        if (fun) fun(arg1, arg2);
    }
    bool IsAlive() const override { return !fun || fun.IsAlive(); }
    std::string Name() const override { return fun.Name(); }
    hx::Action<T, U> fun;
    T arg1{};
    U arg2{};
};

template <class T, class U, class V>
class CallBackData<T, U, V> : public CallBackData<> {
public:
    void Execute() override {
        if (fun) fun(arg1, arg2, arg3);
    }
    bool IsAlive() const override { return !fun || fun.IsAlive(); }
    std::string Name() const override { return fun.Name(); }
    hx::Action<T, U, V> fun;
    T arg1{};
    U arg2{};
    V arg3{};
};
