/*
 * Turns resource paths into assets or scene objects and hands them to callbacks. A request is
 * first checked for an empty path, then against the scene-object pool, and otherwise becomes a
 * routine that waits for the engine's asset request. Text takes its own routine, without the pool
 * or the type probe. In both routines the callback comes last and runs on success and failure
 * alike, so callers must test the result.
 */
#include "resources/res_load.h"

#include "engine/core/engine.h"
#include "resources/scene_object_pool.h"

void ResLoad::LoadAssetBundle(const std::string& path, const ResHelper::OnResNodeLoadOver& callback,
                              const std::any& parameter, bool isClone, const std::string&, bool) {
    if (path.empty()) {
        hx::Log::Error("AssetBundle资源请求加载出错，资源路径为null");
        // The callback can run before this function returns, here and in the pool branch, so
        // callers must have their state ready first.
        if (callback) callback(path, ResLoadedObject(), parameter);
        return;
    }
    // A path the pool knows is answered at once from it, whatever isClone says.
    if (SceneObjectListCache* cache = SceneObjectPoolMangger::instance()->GetSceneObjectListCache(path, nullptr)) {
        hx::GameObject* go = cache->Spawn();
        if (callback) callback(path, ResLoadedObject(go), parameter);
        return;
    }
    // Parameters are copied into the routine, since the caller's references may be gone by the
    // time the load finishes.
    RoutineManager::instance()->StartRoutine(OnLoadRes(path, callback, parameter, isClone));
}

hx::Routine ResLoad::OnLoadRes(std::string path, ResHelper::OnResNodeLoadOver callback, std::any parameter,
                               bool isClone) {
    hx::Assets* assets = hx::Assets::current();
    // An unknown path leaves the type empty; the request below then falls back to Template, so it
    // still goes through the normal wait and callback.
    const std::optional<hx::AssetType> type = assets ? assets->Probe(path) : std::nullopt;
    // The loader writes the one line for a path with nothing behind it, so the request itself stays quiet.
    std::shared_ptr<hx::AssetRequest> request =
        assets ? assets->LoadAsync(path, type.value_or(hx::AssetType::Template), false) : nullptr;
    // Without an asset system the type is empty too, so this line covers that case as well.
    if (!type) hx::Log::Error("资源加载为null  " + path);
    // A missing request counts as finished; otherwise the wait would dereference null. The
    // captured shared pointer keeps the request alive while it is polled.
    hx::WaitUntil finished{[request] { return !request || request->done; }};
    co_await finished;

    ResLoadedObject result;
    if (request && request->ok()) {
        if (!isClone) {
            // The shared asset goes out as it is, so a change made to it shows for its other users
            // too.
            result = ResLoadedObject(request->asset);
        } else if (auto* tpl = std::get_if<hx::Ref<hx::GameObject>>(&request->asset); tpl && *tpl) {
            if (hx::Engine* engine = hx::Engine::current())
                result = ResLoadedObject(engine->scene().Instantiate(**tpl));
        }
    }
    if (callback) callback(path, result, parameter);
}

hx::Routine ResLoad::LoadText(std::string path, ResHelper::OnResNodeLoadOver callback, std::any parameter) {
    hx::Assets* assets = hx::Assets::current();
    std::shared_ptr<hx::AssetRequest> request = assets ? assets->LoadAsync(path, hx::AssetType::Text, false) : nullptr;
    hx::WaitUntil finished{[request] { return !request || request->done; }};
    co_await finished;
    // The null test comes first, so the asset below is read only from a request that exists and
    // succeeded.
    const bool ok = request && request->ok();
    if (!ok) hx::Log::Error("加载本地资源出错" + path);
    if (callback) callback(path, ok ? ResLoadedObject(request->asset) : ResLoadedObject(), parameter);
}

void ResLoad::UnLoadAssetBundle(const std::string&, const ResHelper::OnResObjectsLoadOver&, const ResLoadedObject& obj,
                                bool) {
    // An object holding just an instance has an empty asset and passes through here without
    // effect.
    if (hx::Assets* assets = hx::Assets::current(); assets && hx::HasAsset(obj.asset)) assets->ReleaseAsset(obj.asset);
}

void ResLoad::UnLoadString(const std::string& path, const ResHelper::OnResObjectsLoadOver& callback,
                           const ResLoadedObject& obj, bool isDependent) {
    UnLoadAssetBundle(path, callback, obj, isDependent);
}
