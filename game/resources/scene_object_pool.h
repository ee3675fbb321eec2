// The scene-object pool: objects no longer shown are parked, inactive, under the hidden root
// ("HideRootContainer") and handed out again for the same key (an asset path or a fixed name). Each key has a
// SceneObjectListCache holding the template copied when nothing is parked and a unique cache key; parked
// objects are ObjectCache<SceneObjectCacheInfo> entries under that cache key (30 s, 200 entries).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "framework/singleton.h"
#include "resources/object_cache.h"

class SceneObjectCacheInfo final : public ICache {
public:
    SceneObjectCacheInfo(std::string cacheKey, hx::GameObject* _go) : sceneObject(_go), _key(std::move(cacheKey)) {}
    bool isStrong() const override { return false; }
    const std::string& key() const override { return _key; }
    void Destroy() override;  // destroys the parked object (at the end of the frame)

    hx::Ref<hx::GameObject> sceneObject;
    std::string _key;
};

class SceneObjectCacheAutoID {
public:
    static int AutoID() { return ++_autoID; }  // 1 first
    static inline int _autoID = 0;
};

class SceneObjectListCache {
public:
    // The cache key is the template's name followed by a fresh number: "Box12".
    explicit SceneObjectListCache(hx::GameObject* _template);

    const std::string& key() const { return _key; }
    void SetTemplate(hx::GameObject* _template) { template_ = _template; }
    hx::GameObject* GetTemplate() const { return template_.get(); }

    hx::GameObject* Spawn() { return SpawnSceneObject(); }
    template <class T>
    hx::GameObject* Spawn(T*& component) {
        hx::GameObject* go = SpawnSceneObject();
        component = go ? go->GetComponent<T>() : nullptr;
        return go;
    }
    // A parked instance (still inactive, under the hidden root), else a new copy of the template at the
    // top of the scene with the template's placement and active flag. Parked objects destroyed from outside
    // are skipped.
    hx::GameObject* SpawnSceneObject();
    void Recycle(hx::GameObject* go) { RecycleSceneObject(go); }
    void RecycleSceneObject(hx::GameObject* go);

private:
    std::string _key;
    hx::Ref<hx::GameObject> template_;
};

class SceneObjectPoolMangger final : public Singleton<SceneObjectPoolMangger> {
public:
    // Null when `_key` is new and no template is given (there is nothing to copy).
    hx::GameObject* Spawn(const std::string& _key, hx::GameObject* _go);
    template <class T>
    hx::GameObject* Spawn(const std::string& _key, hx::GameObject* _go, T*& component) {
        component = nullptr;
        SceneObjectListCache* cache = GetSceneObjectListCache(_key, _go);
        return cache ? cache->Spawn(component) : nullptr;
    }
    // Parks `_go` under `_key`; the first object parked under a new key becomes its template.
    void Recycle(const std::string& _key, hx::GameObject* _go);
    void SetMaxSize(uint32_t _size);
    void SetDestroyDelay(uint32_t _destroyDelay);  // whole seconds
    // Finds or makes the list cache of `_key`; a key whose template is gone takes `_go` as its new template,
    // or is dropped (null) when there is none.
    SceneObjectListCache* GetSceneObjectListCache(const std::string& _key, hx::GameObject* _go);

    std::map<std::string, std::unique_ptr<SceneObjectListCache>> sceneObjectListCache;
};
