// ResLoad: loads packaged assets by resource path and reports each result through a load callback. A call
// answers inside itself only for an empty path (with nothing) or, for LoadAssetBundle, when the scene-object
// pool holds the path (with a pooled or copied object the caller owns); otherwise the answer comes in a later
// frame from a routine on RoutineManager. isClone false hands out the shared asset, true a new instance of a
// template (nothing for other kinds). Failures still call back, with nothing, after the error line.
#pragma once
#include <any>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "framework/singleton.h"
#include "resources/res_helper.h"

class ResLoad final : public Singleton<ResLoad> {
public:
    // `resName` and `isOnlyBundle` are accepted and not used.
    void LoadAssetBundle(const std::string& path, const ResHelper::OnResNodeLoadOver& callback,
                         const std::any& parameter = {}, bool isClone = false, const std::string& resName = {},
                         bool isOnlyBundle = false);
    hx::Routine OnLoadRes(std::string path, ResHelper::OnResNodeLoadOver callback, std::any parameter, bool isClone);

    // A text asset by path; never answered from the pool. `isClone`, `resName` and `isOnlyBundle` are not used.
    template <class T>
    void LoadString(const std::string& path, const ResHelper::OnResNodeLoadOverT<T>& callback,
                    const std::any& parameter = {}, bool isClone = false, const std::string& resName = {},
                    bool isOnlyBundle = false) {
        (void)resName;
        (void)isOnlyBundle;
        if (path.empty()) {
            hx::Log::Error("LoadString资源请求加载出错，资源路径为null");
            if (callback) callback(path, ResLoadedObject(), parameter);
            return;
        }
        RoutineManager::instance()->StartRoutine(OnLoadResString<T>(path, callback, parameter, isClone));
    }
    template <class T>
    hx::Routine OnLoadResString(std::string path, ResHelper::OnResNodeLoadOverT<T> callback, std::any parameter,
                                bool isClone) {
        (void)isClone;
        return LoadText(std::move(path), std::move(callback), std::move(parameter));
    }

    // Release the given shared asset; `path`, `callback` and `isDependent` are not used. Instances are not
    // assets and are left alone.
    void UnLoadAssetBundle(const std::string& path, const ResHelper::OnResObjectsLoadOver& callback,
                           const ResLoadedObject& obj, bool isDependent);
    void UnLoadString(const std::string& path, const ResHelper::OnResObjectsLoadOver& callback,
                      const ResLoadedObject& obj, bool isDependent);

private:
    static hx::Routine LoadText(std::string path, ResHelper::OnResNodeLoadOver callback, std::any parameter);
};
