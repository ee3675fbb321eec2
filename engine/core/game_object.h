// GameObject: a node of the scene graph with a name, tag, layer, active flag, a transform and components.
// Owned by its Scene; code holds Ref<GameObject> handles.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace hx {

class Scene;

// The object owns its components, while the scene and transform pointers are plain borrowed ones.
// Activity has two forms: the object's own flag, and the effective state, which also needs each
// ancestor's flag set.
class GameObject final : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Survives a scene load (the application root, managers' objects).
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    void MarkSurvivesSceneLoad() { survivesSceneLoad_ = true; }

    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // The cast back to T holds because the other overload returns the very object it was
        // given, typed as its base.
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        // The dynamic cast lets T be a base class or an interface as well as the exact type. The
        // first match in order of adding wins, so asking for Component itself gives the transform.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Scene path: names from the root down, joined by "/".
    std::string Path() const;

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    void SetActiveInternal(bool active);

    // May be null; layer and activity changes then alter the object without notifying a scene.
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesSceneLoad_ = false;
    // Points at the component held in components_[0], so that entry must stay in place for as long
    // as the object is used.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    size_t sceneIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    // Null for a component not yet attached to an object. The body stands here because it needs
    // the complete GameObject type.
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search of its whole branch, since its children cannot be active
    // in the hierarchy either.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // The first child branch is searched to its full depth before the second child is looked at.
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    // Each child's list is appended whole: A with children B and D, where B has child C, gives
    // matches in the order A, B, C, D.
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // The search begins at this object itself, and inactive objects are not skipped.
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace hx
