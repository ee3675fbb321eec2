// Component: behaviour attached to a scene object, with the lifecycle
// awake → enable → start → update / late update / fixed update → disable → destroy.
// Derive through ComponentOf<T> so that copies of an object tree can copy the component.
#pragma once
#include <memory>
#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace hx {

class GameObject;
class Transform;
class Scene;

// The per-frame hooks a component type overrides, as the scene's passes read them.
enum FramePass : unsigned { kUpdatePass = 1, kLateUpdatePass = 2, kFixedUpdatePass = 4, kEveryPass = 7 };

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The name it registered under (see ComponentRegistry); "" for unregistered types.
    virtual const char* TypeName() const { return ""; }
    // The per-frame hooks its type overrides (FramePass bits). A registered type's are found from its own
    // declarations (HX_REGISTER_COMPONENT); any other type is taken to override all three.
    virtual unsigned framePasses() const { return kEveryPass; }
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void Fields(FieldVisitor&) {}

    template <class T>
    T* GetComponent() const;

    // Routines hosted by this component stop when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    // True for the types that say HX_LISTED_WHEN_ENABLED: the scene keeps only their lists.
    virtual bool listedWhenEnabled() const { return false; }
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    size_t behaviourIndex_ = 0;
    unsigned passes_ = 0;  // framePasses(), read once when the scene first meets it
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace hx

// In the class body of a final component type whose enabled instances code reads through Scene::Enabled<T>().
// Other types keep no list, so enabling and disabling them costs nothing extra.
#define HX_LISTED_WHEN_ENABLED                               \
    bool listedWhenEnabled() const override { return true; } \
    static constexpr bool kListedWhenEnabled = true
