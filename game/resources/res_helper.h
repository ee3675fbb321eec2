// The load callbacks of the asset loader and the value they carry. Every callback receives the path the
// caller asked for, what was loaded (empty on failure) and the caller's own parameter, untouched.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/action.h"

// What a load hands back: either a shared asset of the run-time (texture, audio clip, text, material, mesh,
// or a template itself, which stays the run-time's), or a scene object in the live scene that the caller
// owns (a new instance of a template, or one spawned from the scene-object pool). Empty on failure.
struct ResLoadedObject {
    hx::AssetPtr asset;
    hx::Ref<hx::GameObject> instance;

    ResLoadedObject() = default;
    explicit ResLoadedObject(hx::AssetPtr shared) : asset(std::move(shared)) {}
    explicit ResLoadedObject(hx::GameObject* owned) : instance(owned) {}

    bool IsInstance() const { return static_cast<bool>(instance); }
    bool IsEmpty() const { return !instance && !hx::HasAsset(asset); }
    explicit operator bool() const { return !IsEmpty(); }

    // The shared asset of that kind (Texture, AudioClip, TextAsset, Material, Mesh), else null.
    template <class T>
    std::shared_ptr<T> Get() const {
        if (auto* p = std::get_if<std::shared_ptr<T>>(&asset)) return *p;
        return nullptr;
    }
    std::shared_ptr<hx::Texture> texture() const { return Get<hx::Texture>(); }
    std::shared_ptr<hx::TextAsset> text() const { return Get<hx::TextAsset>(); }
    // The instance, else the shared template, else null.
    hx::GameObject* gameObject() const {
        if (instance) return instance.get();
        if (auto* t = std::get_if<hx::Ref<hx::GameObject>>(&asset)) return t->get();
        return nullptr;
    }
};

class ResHelper {
public:
    ResHelper() = delete;

    // The result of LoadAssetBundle.
    using OnResNodeLoadOver = hx::Action<const std::string&, const ResLoadedObject&, const std::any&>;
    // The result of LoadString<T>: the same arguments; T only tags the callback.
    template <class T>
    using OnResNodeLoadOverT = OnResNodeLoadOver;
    // A multi-asset result.
    using OnResObjectsLoadOver = hx::Action<const std::string&, const std::vector<ResLoadedObject>&, const std::any&>;
    // An untyped result.
    using OnObjectLoadOver = hx::Action<const std::string&, const std::any&, const std::any&>;
};
