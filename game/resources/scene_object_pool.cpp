/*
 * Parks scene objects that are out of use and hands them out again by key. The manager maps each
 * key to a list cache with a template and a cache key of its own, while the parked objects of all
 * keys share one ObjectCache, so the size limit and delay count across keys. Destruction can wait
 * for the end of a frame, so objects already on their way out are treated as missing.
 */
#include "resources/scene_object_pool.h"

#include "core/game_instance.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {
// Missing, or already on its way out at the end of the frame.
bool Gone(const hx::Ref<hx::GameObject>& go) { return !go || go->IsDestroyRequested(); }
bool Gone(hx::GameObject* go) { return !go || go->IsDestroyRequested(); }
}  // namespace

// ObjectCache calls this for entries it sweeps or pushes out. Entries taken by Get skip it, which
// lets a spawned object outlive its entry.
void SceneObjectCacheInfo::Destroy() {
    if (hx::GameObject* go = sceneObject.get()) {
        // A store scene never reaches the end of a frame; its objects go at once.
        if (go->scene()->live())
            go->scene()->Destroy(go);
        else
            go->scene()->DestroyImmediate(go);
    }
    sceneObject.reset();
}

// Without the number, two templates of the same name would share parked objects.
SceneObjectListCache::SceneObjectListCache(hx::GameObject* _template)
    : _key((_template ? _template->name() : std::string()) + std::to_string(SceneObjectCacheAutoID::AutoID())),
      template_(_template) {}

hx::GameObject* SceneObjectListCache::SpawnSceneObject() {
    // Each Get removes an entry, so the loop must end. With three parked and the first two
    // destroyed, the third is returned and none of them stays listed.
    while (auto info = ObjectCache<SceneObjectCacheInfo>::Get(_key))
        if (!Gone(info->sceneObject)) return info->sceneObject.get();
    hx::GameObject* tpl = template_.get();
    hx::Engine* engine = hx::Engine::current();
    if (Gone(tpl) || !engine) return nullptr;
    return engine->scene().Instantiate(*tpl);
}

void SceneObjectListCache::RecycleSceneObject(hx::GameObject* go) {
    if (Gone(go)) return;  // an entry without an object would only take a place
    if (hx::Transform* hidden = GameInstance::instance()->HideRootContainerTransform())
        go->transform()->SetParent(hidden, true);
    go->SetActive(false);
    ObjectCache<SceneObjectCacheInfo>::Recycle(std::make_shared<SceneObjectCacheInfo>(_key, go));
}

hx::GameObject* SceneObjectPoolMangger::Spawn(const std::string& _key, hx::GameObject* _go) {
    SceneObjectListCache* cache = GetSceneObjectListCache(_key, _go);
    return cache ? cache->SpawnSceneObject() : nullptr;
}

void SceneObjectPoolMangger::Recycle(const std::string& _key, hx::GameObject* _go) {
    SceneObjectListCache* cache = GetSceneObjectListCache(_key, _go);
    if (cache && !Gone(_go)) cache->RecycleSceneObject(_go);
}

void SceneObjectPoolMangger::SetMaxSize(uint32_t _size) { ObjectCache<SceneObjectCacheInfo>::SetMaxSize(_size); }

void SceneObjectPoolMangger::SetDestroyDelay(uint32_t _destroyDelay) {
    ObjectCache<SceneObjectCacheInfo>::SetDestroyDelay(static_cast<float>(_destroyDelay));
}

// The first object recycled under a key is both template and parked entry, so the sweep may
// destroy the template. A live `_go` then replaces it under the same cache key, and objects parked
// earlier can still be found.
SceneObjectListCache* SceneObjectPoolMangger::GetSceneObjectListCache(const std::string& _key, hx::GameObject* _go) {
    auto it = sceneObjectListCache.find(_key);
    if (it != sceneObjectListCache.end()) {
        SceneObjectListCache* cache = it->second.get();
        if (Gone(cache->GetTemplate())) {
            if (!Gone(_go)) {
                cache->SetTemplate(_go);
                return cache;
            }
            sceneObjectListCache.erase(it);
            return nullptr;
        }
        return cache;
    }
    if (Gone(_go)) return nullptr;
    auto made = std::make_unique<SceneObjectListCache>(_go);
    SceneObjectListCache* cache = made.get();
    sceneObjectListCache.emplace(_key, std::move(made));
    return cache;
}
