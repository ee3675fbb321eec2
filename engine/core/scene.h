// Scene: owns the scene objects, runs the component lifecycle, finds objects by name and path,
// copies object trees (references inside a copied tree point into the copy) and destroys objects
// at the end of the frame or at once, and keeps the enabled components of the types that ask for a list.
// A scene that is not live (a template store) runs no lifecycle.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"

namespace hx {

class Scene {
public:
    explicit Scene(bool live = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool live() const { return live_; }

    GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Copy `original` (from any scene) with its subtree and components. The copy's root is named
    // original's name + "(Clone)" unless keepName, and is placed under `parent` with the original's local values.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepName = false);

    // Deferred: the object (with its subtree) or component is removed at the end of the frame.
    void Destroy(Object* target);
    void DestroyImmediate(Object* target);
    // Objects not marked to survive are destroyed at once (a new scene is about to be loaded).
    void DestroyNonSurvivors();
    void FlushDestroyed();

    // Depth first over the roots in sibling order; inactive objects only when asked.
    GameObject* Find(std::string_view name, bool includeInactive = true) const;
    // "Root/Child/Grandchild".
    GameObject* FindPath(std::string_view path) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // The enabled components of type T, in the order they were enabled; T says HX_LISTED_WHEN_ENABLED. Lists
    // are kept per concrete type, hence a final T. A component leaves its list when it is disabled or
    // destroyed, or its object deactivated.
    template <class T>
    EnabledView<T> Enabled() const {
        static_assert(std::is_final_v<T> && T::kListedWhenEnabled, "a final type that says HX_LISTED_WHEN_ENABLED");
        return enabledLists_.Of<T>();
    }

    // What a camera drawing a layer may have to draw again: a stamp, unique across scenes, taken anew each
    // time something drawn on that layer may have changed (a transform, a component added, enabled, disabled
    // or destroyed, an object moving to or from the layer, a renderer's material or mesh). The frame plan
    // keeps what it made for a camera while the stamps of the layers it draws stay as they were.
    uint64_t layerStamp(int layer) const { return layer >= 0 && layer < kLayers ? layerStamps_[layer] : 0; }
    void TouchLayer(int layer);
    static constexpr int kLayers = 32;

    // Lifecycle passes, called by the main loop.
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();

    // Called when a component's object becomes active in the hierarchy for the first time etc.
    void OnComponentAdded(Component* c);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    void Register(std::unique_ptr<GameObject> go);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Forget(Component* c);  // a component about to go leaves the update pass and its enabled list
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);
    template <class Fn>
    void RunPass(unsigned pass, Fn&& fn);

    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::array<uint64_t, kLayers> layerStamps_{};
    std::vector<Component*> behaviours_;  // every component with a per-frame hook, in creation order; null when gone
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Component>> pendingStart_;
    EnabledComponents enabledLists_;
    int passDepth_ = 0;
};

}  // namespace hx
