// IconManager: a picture loaded by resource path onto a UI image (as its override sprite), or a material
// loaded by path onto a mesh renderer. The target travels with the load; a destroyed target is left alone,
// and an asset of the wrong kind clears the target (no sprite, no material). Each picture load makes a new
// sprite over the whole texture with its pivot at the lower-left corner.
#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "framework/singleton.h"
#include "resources/res_helper.h"

class IconManager final : public Singleton<IconManager> {
public:
    void SetIcon(hx::GameObject* go, const std::string& iconPath);
    void SetIcon(hx::UiImage* image, const std::string& iconPath);
    void SetMaterial(hx::MeshRenderer* meshRenderer, const std::string& materialPath);
    void SetIcon(hx::GameObject* obj, std::shared_ptr<hx::Sprite> sprite);
    void SetIcon(hx::UiImage* image, std::shared_ptr<hx::Sprite> sprite);

    // `paramter` holds the target as a handle: Ref<GameObject>, Ref<UiImage> or Ref<MeshRenderer>.
    void OnLoadCallBackOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);

    // The sprite a loaded picture becomes.
    static std::shared_ptr<hx::Sprite> SpriteOf(const std::shared_ptr<hx::Texture>& texture);

private:
    friend class Singleton<IconManager>;
    IconManager() = default;
    void Load(const std::string& path, std::any target);
};
