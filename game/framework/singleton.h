// The three ways the game reaches a process-wide instance: Singleton<T> for plain managers created on first
// read, ComponentSingleton<T> for components on an object of their own, and RoutineManager, the one host of
// routines for code that is not a component.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

template <class T>
class Singleton {
public:
    static T* instance() {
        if (!_instance) new T();  // the constructor below takes ownership
        return static_cast<T*>(_instance.get());
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

    virtual ~Singleton() {
        // A T whose own constructor failed after this one ran must not stay in the slot.
        if (_instance.get() == this) (void)_instance.release();
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Empties the slot; the next read of instance() constructs a fresh T. The old object stays valid for
    // whoever still holds it, until the program ends.
    virtual void Dispose() {
        if (_instance.get() == this) _retired.push_back(std::move(_instance));
    }

protected:
    Singleton() {
        if (_instance) throw std::logic_error(hx::TypeNameOf<T>() + "单例！");
        _instance.reset(this);
    }

private:
    static inline std::unique_ptr<Singleton> _instance;
    static inline std::vector<std::unique_ptr<Singleton>> _retired;
};

template <class T>
class ComponentSingleton : public hx::ComponentOf<T> {
public:
    static T* GetSingleton() {
        if (!instance) {
            hx::Engine* engine = hx::Engine::current();
            std::string name = hx::TypeNameOf<T>();
            if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
            hx::GameObject* go = engine->scene().CreateObject(name);
            instance = hx::Ref<T>(go->AddComponent<T>());
            go->MarkSurvivesSceneLoad();
        }
        return instance.get();
    }
    static inline hx::Ref<T> instance;
};

class RoutineManager final : public hx::ComponentOf<RoutineManager> {
public:
    HX_COMPONENT_TYPE;
    static void Init(hx::GameObject* go);
    static RoutineManager* instance();

    hx::RoutineHandle StartRoutine(hx::Routine routine) { return Component::StartRoutine(std::move(routine)); }
    [[noreturn]] hx::RoutineHandle StartRoutine(const std::string& methodName);
    void StopRoutine(hx::RoutineHandle handle) { Component::StopRoutine(handle); }
    void StopAllRoutines() { Component::StopAllRoutines(); }

private:
    static inline hx::Ref<RoutineManager> _instance;
};
