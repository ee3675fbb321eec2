/*
 * Builds a scene node around its own transform and reports changes of layer, effective activity
 * and components to the scene when there is one. Transform parent links supply the hierarchy from
 * which activity and paths are worked out.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"

namespace hx {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    // Pushed directly, not through AddComponent, so the transform takes place 0 and the scene gets
    // no OnComponentAdded call for it.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    if (scene_) scene_->TouchLayer(layer_);
    layer_ = layer;
    if (scene_) scene_->TouchLayer(layer_);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes and the scene is
    // not told.
    if (was != now) SetActiveInternal(now);
}

void GameObject::SetActiveInternal(bool active) {
    if (!scene_ || !scene_->live()) return;
    if (active)
        scene_->ActivateTree(this);
    else
        scene_->DeactivateTree(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->OnComponentAdded(c);
    return c;
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Names are put in front while climbing: "C", "B/C", "A/B/C".
    for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace hx
