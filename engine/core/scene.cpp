/*
 * Runs the life of scene objects: creation, copying, waking, starting, per-frame calls and
 * removal. A component with per-frame hooks enters behaviours_ when it is added; EnableComponent
 * wakes and enables it and queues its Start, RunStarts marks it started, and only then do the
 * passes call it. Destroy queues a target for FlushDestroyed, while DestroyImmediate removes it on
 * the spot. Both ways lead through Forget, which leaves a null hole in behaviours_ that
 * FlushDestroyed closes once no pass is running. While live_ is false the same structures are
 * built and torn down without lifecycle hooks.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <unordered_map>

#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"

namespace hx {
namespace {

// Runs one lifecycle hook and turns an exception into a log line, so a failing component neither
// stops the others in a pass nor leaves passDepth_ raised.
template <class Fn>
void Guarded(Component* c, const char* phase, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(phase) + " of " + (c->gameObject() ? c->gameObject()->name() : std::string("?")) +
                   " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(phase) + " failed");
    }
}

// Redirects references after a copy: one that points at a copied original is set to its
// counterpart, one that points outside the copied tree stays as it is.
class RemapVisitor final : public RefOnlyVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
    void VisitRef(const char*, RefSlot& slot) override {
        auto it = map_.find(slot.Get());
        if (it != map_.end()) slot.Set(it->second);
    }

private:
    const std::unordered_map<const Object*, Object*>& map_;
};

}  // namespace

Scene::Scene(bool live) : live_(live) {}

Scene::~Scene() {
    // Teardown without lifecycle calls: the run is over.
    live_ = false;
    // The lists of plain pointers are emptied before objects_, which owns what they point to.
    enabledLists_.Clear();
    roots_.clear();
    behaviours_.clear();
    objects_.clear();
}

void Scene::Register(std::unique_ptr<GameObject> go) {
    // The object remembers its slot so that DestroyObjectNow can remove it without a search.
    go->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(this, std::move(name));
    GameObject* go = owned.get();
    Register(std::move(owned));
    if (parent) {
        // Linked by hand rather than through SetParent: a new object has no world placement to
        // keep and no components to activate yet.
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else {
        AddRoot(go->transform_);
    }
    return go;
}

void Scene::AddRoot(Transform* t, int index) {
    // The default of -1, or an index past the end, appends. With three roots, 3 inserts at the end
    // and 4 falls back to push_back, with the same result.
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(t);
    else
        roots_.insert(roots_.begin() + index, t);
}

void Scene::RemoveRoot(Transform* t) {
    // Searches from the back. A reverse iterator's base() lies one past its element, so the step
    // by std::next is what makes erase hit the match itself: in {A, B, C}, a match on C erases
    // index 2.
    if (auto it = std::find(roots_.rbegin(), roots_.rend(), t); it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::TouchLayer(int layer) {
    // One counter serves all scenes, so no two touches share a stamp. It is raised before use,
    // which leaves 0 to mean a layer not touched yet.
    static uint64_t stamps = 0;
    if (layer >= 0 && layer < kLayers) layerStamps_[static_cast<size_t>(layer)] = ++stamps;
}

void Scene::OnComponentAdded(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;
    TouchLayer(c->gameObject()->layer());
    // A component without per-frame hooks (a block's mesh, renderer and data) is left out of the passes'
    // walks: thousands standing still then cost them nothing.
    c->passes_ = c->framePasses();
    // SIZE_MAX fails the bounds check in Forget, so a component outside the passes never clears
    // another one's slot.
    c->behaviourIndex_ = c->passes_ ? behaviours_.size() : SIZE_MAX;
    if (c->passes_) behaviours_.push_back(c);
    if (live_ && c->gameObject()->activeInHierarchy()) {
        if (!c->awoken_) {
            // Set before the call, so that a hook which leads back here or to EnableComponent
            // cannot wake the component twice. Awake runs even if the component itself is switched
            // off; only enabling waits for enabled_.
            c->awoken_ = true;
            Guarded(c, "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && c->gameObject() && c->anchor()->object) EnableComponent(c);
    }
}

// Wakes the component if needed, then enables it once; enabledCalled_ makes repeated calls
// harmless and pairs each OnEnable with one OnDisable.
void Scene::EnableComponent(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    if (!c->enabled_ || c->enabledCalled_) return;
    // Raised before OnEnable runs, so a component that disables itself in that hook still gets its
    // OnDisable.
    c->enabledCalled_ = true;
    if (c->listedWhenEnabled()) {
        enabledLists_.Add(c);
        TouchLayer(c->gameObject()->layer());
    }
    MarkFrameDirty();
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    // A component switched off and on before its first Start is queued twice; RunStarts drops the
    // second entry because started_ is set by then.
    if (!c->started_) pendingStart_.push_back(Ref<Component>(c));
}

// Undoes EnableComponent and does nothing for a component that was not enabled. The flag falls
// before OnDisable, so a nested call returns at once.
void Scene::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    if (c->listedWhenEnabled()) {
        enabledLists_.Remove(c);
        TouchLayer(c->gameObject()->layer());
    }
    MarkFrameDirty();
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

// Enables an object's components, then descends into the children that are active themselves. The
// walk starts at 1, as in Instantiate, which copies the transform apart from the other components.
void Scene::ActivateTree(GameObject* go) {
    // Components may add objects while they wake; walk by index and copy the child list.
    for (size_t i = 1; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // A hook may have deactivated the object; its remaining components and its children must
        // then stay off.
        if (!go->activeInHierarchy()) return;
        EnableComponent(c);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) ActivateTree(child->gameObject());
}

// Disables the tree from the top down and stops the routines of its components, including those
// already disabled. Children with activeSelf_ false are skipped, as they were inactive before.
void Scene::DeactivateTree(GameObject* go) {
    RoutineRunner* runner = RoutineRunner::current();
    for (size_t i = 1; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        DisableComponent(c);
        if (runner) runner->StopAll(c);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) DeactivateTree(child->gameObject());
}

// Copies in three steps: build the whole tree with hooks off, redirect the references inside it,
// then activate it. A reference may point to a part copied later, so remapping has to wait until
// the map is complete.
GameObject* Scene::Instantiate(const GameObject& original, Transform* parent, bool keepName) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> created;
    const bool wasLive = live_;
    live_ = false;  // no lifecycle until the copy is complete and remapped
    std::function<GameObject*(const GameObject&, Transform*)> copy = [&](const GameObject& src, Transform* into) {
        GameObject* go = CreateObject(src.name_, into);
        go->tag_ = src.tag_;
        // Set before MarkDirty below, which stamps the layer the object is on.
        go->layer_ = src.layer_;
        go->activeSelf_ = src.activeSelf_;
        Transform* t = go->transform_;
        t->localPosition_ = src.transform_->localPosition_;
        t->localRotation_ = src.transform_->localRotation_;
        t->localScale_ = src.transform_->localScale_;
        t->MarkDirty();
        map[&src] = go;
        map[src.transform_] = t;
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component* sc = src.components_[i].get();
            std::unique_ptr<Component> cc = sc->Clone();
            Component* raw = cc.get();
            // Components are mapped as well as objects and transforms, since a reference may name
            // any of the three.
            map[sc] = raw;
            go->AddComponent(std::move(cc));
            created.push_back(raw);
        }
        for (Transform* child : src.transform_->children_) copy(*child->gameObject(), t);
        return go;
    };
    GameObject* root = copy(original, parent);
    if (!keepName) root->name_ = original.name_ + "(Clone)";
    // Restores the earlier value rather than true, so that a copy made in a template store still
    // runs no hooks.
    live_ = wasLive;
    RemapVisitor remap(map);
    // Must come before ActivateTree: otherwise Awake and OnEnable in the copy would act on the
    // original's parts.
    for (Component* c : created) c->Fields(remap);
    if (live_ && root->activeInHierarchy()) ActivateTree(root);
    return root;
}

void Scene::Destroy(Object* target) {
    if (!target || target->destroyRequested_) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    // Makes a second request for the same target a no-op until the flush.
    target->destroyRequested_ = true;
    // Held as a Ref because the target may be destroyed at once before the flush, which then skips
    // the empty reference.
    pendingDestroy_.push_back(Ref<Object>(target));
}

void Scene::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
        DestroyComponentNow(c);
    }
}

// Removes one component: disable, OnDestroy, stop its routines, Forget, then free. The hooks come
// first, while the component still belongs to its object.
void Scene::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (!go) return;
    if (live_) {
        DisableComponent(c);
        // OnDestroy is paired with Awake: a component that never woke does not get it.
        if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (RoutineRunner* runner = RoutineRunner::current()) runner->StopAll(c);
    Forget(c);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Taken out of the list before the erase, so its destructor runs at the end of this block,
        // when the list is already whole again.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void Scene::Forget(Component* c) {
    if (c->gameObject()) TouchLayer(c->gameObject()->layer());
    // The slot is set to null, not erased: a running pass walks by index, and the behaviourIndex_
    // of later components must stay right.
    if (c->behaviourIndex_ < behaviours_.size() && behaviours_[c->behaviourIndex_] == c)
        behaviours_[c->behaviourIndex_] = nullptr;
    // Disabled before it went, unless an OnDestroy enabled it again.
    if (c->enabledCalled_ && c->listedWhenEnabled()) enabledLists_.Remove(c);
}

// Removes an object and its subtree at once: disable the tree, destroy the children, call
// OnDestroy on its own components, unlink it and free it.
void Scene::DestroyObjectNow(GameObject* go) {
    if (!go || !go->anchor()->object) return;
    // The whole tree is disabled before the first OnDestroy in it. The recursion asks again for
    // each child, where DisableComponent finds enabledCalled_ already false.
    if (live_ && go->activeInHierarchy()) DeactivateTree(go);
    // Children first, so every OnDestroy still sees a whole parent.
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) DestroyObjectNow(child->gameObject());
    RoutineRunner* runner = RoutineRunner::current();
    // Last added goes first. The test reads i before lowering it, so a list of three visits 2 and
    // 1 and leaves slot 0.
    for (size_t i = go->components_.size(); i-- > 1;) {
        Component* c = go->components_[i].get();
        if (live_ && c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        if (runner) runner->StopAll(c);
        Forget(c);
    }
    // Must precede the release below, or the parent or roots_ would keep a pointer to a freed
    // transform.
    go->transform_->DetachFromParent();
    // Children may have been re-parented during OnDestroy; detach whatever is left.
    for (Transform* child : std::vector<Transform*>(go->transform_->children_)) DestroyObjectNow(child->gameObject());
    const size_t index = go->sceneIndex_;
    if (index < objects_.size() && objects_[index].get() == go) {
        std::unique_ptr<GameObject> owned = std::move(objects_[index]);
        // The last object fills the gap and learns its new slot: removing index 1 of 5 moves the
        // object at 4 to 1. For the last slot itself this is skipped, since that pointer has just
        // been emptied.
        if (index != objects_.size() - 1) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->sceneIndex_ = index;
        }
        objects_.pop_back();
    }
}

void Scene::DestroyNonSurvivors() {
    // A copy, because destroying a root takes it out of roots_. Only the mark on the root counts;
    // its children go or stay with it.
    std::vector<Transform*> roots = roots_;
    for (Transform* t : roots)
        if (!t->gameObject()->survivesSceneLoad_) DestroyObjectNow(t->gameObject());
}

void Scene::FlushDestroyed() {
    // Destroying may request more destruction (OnDestroy handlers); loop until none is left.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> pending;
        // The swap leaves the member empty to collect requests made by the hooks below, which the
        // next round handles.
        pending.swap(pendingDestroy_);
        for (auto& ref : pending) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    // Holes are closed only outside a pass, because shifting entries would make RunPass skip
    // components. The order is kept and each index is renewed.
    if (passDepth_ == 0 && std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = i;
    }
}

// Depth-first search that tests an object before its children. Without includeInactive an inactive
// object hides its whole subtree.
GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    std::function<GameObject*(Transform*)> search = [&](Transform* t) -> GameObject* {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeSelf_) return nullptr;
        if (go->name_ == name) return go;
        for (Transform* c : t->children_)
            if (GameObject* found = search(c)) return found;
        return nullptr;
    };
    for (Transform* r : roots_)
        if (GameObject* found = search(r)) return found;
    return nullptr;
}

// Splits off the first name and leaves the rest to Transform::Find: "A/B/C" looks for a root "A",
// then "B/C" below it. If the rest is not found, the next root of the same name is tried.
GameObject* Scene::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* r : roots_) {
        if (r->gameObject()->name_ != first) continue;
        if (slash == std::string_view::npos) return r->gameObject();
        if (Transform* t = r->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// The callback must not create or destroy objects, which would change objects_ under the loop.
// Removal moves the last object into the gap, so the order is not that of creation.
void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (const auto& o : objects_) fn(*o);
}

void Scene::RunStarts() {
    if (!live_) return;
    // A Start may enable further components; they are queued anew and started within this same
    // call.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> pending;
        pending.swap(pendingStart_);
        for (auto& r : pending) {
            Component* c = r.get();
            // A component that is off now is dropped from the queue, not lost: started_ stays
            // false, so enabling it queues it again.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

template <class Fn>
void Scene::RunPass(unsigned pass, Fn&& fn) {
    if (!live_) return;
    ++passDepth_;
    // The count is taken once, so components added during the pass wait for the next one. Entries
    // are read by index because such an addition may move the vector's storage.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        // enabledCalled_ holds only while the object is active in the hierarchy (a tree that goes inactive
        // disables its components at once), so the walk up the parents each activeInHierarchy() makes, a
        // quarter of a crowded arena's frame, is not needed here.
        if (c && (c->passes_ & pass) && c->started_ && c->enabledCalled_) fn(c);
    }
    --passDepth_;
}

void Scene::RunUpdate() {
    RunPass(kUpdatePass, [](Component* c) { Guarded(c, "Update", [&] { c->Update(); }); });
}
void Scene::RunLateUpdate() {
    RunPass(kLateUpdatePass, [](Component* c) { Guarded(c, "LateUpdate", [&] { c->LateUpdate(); }); });
}
void Scene::RunFixedUpdate() {
    RunPass(kFixedUpdatePass, [](Component* c) { Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
}

}  // namespace hx
