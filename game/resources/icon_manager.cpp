/*
 * Starts loads for pictures and materials and applies each result to the target that asked for it.
 * The target travels as a Ref inside a std::any and comes back in OnLoadCallBackOK, where the held
 * type decides how the asset is applied. The overloads that take a sprite act at once, without a
 * load.
 */
#include "resources/icon_manager.h"

#include "resources/res_load.h"

void IconManager::Load(const std::string& path, std::any target) {
    if (path.empty()) return;
    ResLoad::instance()->LoadAssetBundle(path, ResHelper::OnResNodeLoadOver(this, &IconManager::OnLoadCallBackOK),
                                         target, false, {}, false);
}

void IconManager::SetIcon(hx::GameObject* go, const std::string& iconPath) {
    // any_cast matches exact types, so the Ref wrapped here must be one of those OnLoadCallBackOK
    // tests for; a raw pointer would match none and be ignored.
    if (go) Load(iconPath, hx::Ref<hx::GameObject>(go));
}

void IconManager::SetIcon(hx::UiImage* image, const std::string& iconPath) {
    if (image) Load(iconPath, hx::Ref<hx::UiImage>(image));
}

void IconManager::SetMaterial(hx::MeshRenderer* meshRenderer, const std::string& materialPath) {
    if (meshRenderer) Load(materialPath, hx::Ref<hx::MeshRenderer>(meshRenderer));
}

void IconManager::SetIcon(hx::GameObject* obj, std::shared_ptr<hx::Sprite> sprite) {
    if (obj) SetIcon(obj->GetComponent<hx::UiImage>(), std::move(sprite));
}

void IconManager::SetIcon(hx::UiImage* image, std::shared_ptr<hx::Sprite> sprite) {
    if (image) image->overrideSprite = std::move(sprite);
}

std::shared_ptr<hx::Sprite> IconManager::SpriteOf(const std::shared_ptr<hx::Texture>& texture) {
    if (!texture) return nullptr;
    return hx::Sprite::Create(
        texture, {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)}, {0.0f, 0.0f});
}

void IconManager::OnLoadCallBackOK(const std::string&, const ResLoadedObject& obj, const std::any& paramter) {
    // A failed load stops here, so the target keeps the picture or material it had.
    if (!obj || !paramter.has_value()) return;
    const std::shared_ptr<hx::Sprite> sprite = SpriteOf(obj.texture());
    const std::shared_ptr<hx::Material> material = obj.Get<hx::Material>();
    if (const auto* go = std::any_cast<hx::Ref<hx::GameObject>>(&paramter)) {
        if (*go) SetIcon(go->get(), sprite);
    } else if (const auto* image = std::any_cast<hx::Ref<hx::UiImage>>(&paramter)) {
        if (*image) SetIcon(image->get(), sprite);
    } else if (const auto* renderer = std::any_cast<hx::Ref<hx::MeshRenderer>>(&paramter)) {
        if (*renderer) (*renderer)->SetSharedMaterial(material);
    }
}
