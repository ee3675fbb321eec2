/*
 * Moves, copies, tags, layers, clears and searches objects in the scene tree. Work on a whole
 * subtree is recursive and handles a node before its children. The public methods check for null
 * before they touch the tree, so the recursive layer and tag helpers can rely on a valid
 * transform. Overloads that take game objects pass on to the transform versions or to the same
 * helper.
 */
#include "core/scene_graph_utils.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"

namespace {

void SetLayerTree(hx::Transform* tran, int layer, bool children) {
    tran->gameObject()->SetLayer(layer);
    // With children false only the given node changes; once true, the flag is passed down and the
    // whole subtree follows.
    if (children)
        for (hx::Transform* child : tran->children()) SetLayerTree(child, layer, true);
}

void SetTagTree(hx::Transform* tran, const std::string& tag, bool children) {
    tran->gameObject()->SetTag(tag);
    if (children)
        for (hx::Transform* child : tran->children()) SetTagTree(child, tag, true);
}

}  // namespace

void SceneGraphUtils::SetParent(hx::Transform* child, hx::Transform* parent, bool isShow) {
    if (!child || !parent || child == parent) return;
    child->SetParent(parent, true);
    // Reset after the parent is set, so the child ends at the new parent's origin with unit scale,
    // whatever placement the call above left it.
    child->SetLocalPosition(glm::vec3(0.0f));
    child->SetLocalScale(glm::vec3(1.0f));
    child->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    hx::GameObject* go = child->gameObject();
    if (go->activeSelf() != isShow) go->SetActive(isShow);
}

void SceneGraphUtils::SetParent(hx::GameObject* child, hx::GameObject* parent, bool isShow) {
    SetParent(child ? child->transform() : nullptr, parent ? parent->transform() : nullptr, isShow);
}

void SceneGraphUtils::DestroyChild(hx::Transform* child) {
    if (!child) return;
    // The transform passed in is kept; its direct children are the ones destroyed.
    for (hx::Transform* c : child->children()) child->scene()->Destroy(c->gameObject());
}

void SceneGraphUtils::SetLayerFromParent(hx::GameObject* go) {
    // An object at the root has no parent to copy from and keeps its layer.
    if (!go || !go->transform()->parent()) return;
    SetLayer(go, go->transform()->parent()->gameObject()->layer());
}

void SceneGraphUtils::SetLayer(hx::GameObject* go, int layer) {
    if (go) SetLayerTree(go->transform(), layer, true);
}

void SceneGraphUtils::SetLayer(hx::Transform* tran, GameLayerEnum layer, bool children) {
    if (tran) SetLayerTree(tran, LayerIndex(layer), children);
}

void SceneGraphUtils::SetTag(hx::Transform* tran, const std::string& tag, bool children) {
    if (tran) SetTagTree(tran, tag, children);
}

hx::GameObject* SceneGraphUtils::AddChild(const hx::GameObject* obj, hx::Transform* parent) {
    return AddChild(obj, parent, glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.0f));
}

hx::GameObject* SceneGraphUtils::AddChild(const hx::GameObject* obj, hx::Transform* parent, const glm::vec3& localScale,
                                          const glm::vec3& localPosition, const glm::vec3& localEulerAngles) {
    if (!obj) return nullptr;
    hx::GameObject* copy = hx::Engine::current()->scene().Instantiate(*obj);
    // Without a parent the copy stays as Instantiate made it: the three placement arguments are
    // ignored and no layer is set.
    if (parent) {
        hx::Transform* t = copy->transform();
        t->SetParent(parent, true);
        t->SetLocalScale(localScale);
        t->SetLocalPosition(localPosition);
        t->SetLocalEulerAngles(localEulerAngles);
        copy->SetLayer(parent->gameObject()->layer());
    }
    return copy;
}

void SceneGraphUtils::SetUIEffectLayer(hx::GameObject* parent, hx::GameObject* /*effect*/) {
    if (!parent) return;
    const hx::Canvas* canvas = parent->GetComponentInParent<hx::Canvas>();
    if (!canvas) {
        hx::Log::Error(parent->name() + "父级没有Canvas");
        return;
    }
    // Places the particle systems one step above the canvas: with a canvas order of 5 they get 6.
    for (hx::ParticleSystem* ps : parent->GetComponentsInChildren<hx::ParticleSystem>(true))
        ps->sortingOrder = canvas->sortingOrder + 1;
}

hx::Transform* SceneGraphUtils::FindChildByName(hx::Transform* tran, std::string_view name) {
    // Without the check for an empty name, such a search would return the first unnamed object.
    if (name.empty() || !tran) return nullptr;
    if (tran->gameObject()->name() == name) return tran;
    // Depth first: one child's whole subtree is searched before the next child, so among equal
    // names a deep match in an earlier branch wins over a nearer one in a later branch.
    for (hx::Transform* child : tran->children())
        if (hx::Transform* found = FindChildByName(child, name)) return found;
    return nullptr;
}
