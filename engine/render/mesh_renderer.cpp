/*
 * Resolves the material path into a material that copies share until one of them asks for its own.
 * Waking and copying both resolve through Awake, and later changes of the pointer go through
 * SetSharedMaterial, which also touches the object's layer.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/assets.h"
#include "engine/core/scene.h"

namespace hx {

HX_REGISTER_COMPONENT(MeshRenderer);

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other),
      materialPath(other.materialPath),
      castShadows(other.castShadows),
      sharedMaterial_(other.sharedMaterial_) {  // a copy shares the material until it asks for its own
    Awake();
}

void MeshRenderer::Fields(FieldVisitor& v) { v.Visit("material", materialPath); }

void MeshRenderer::Awake() {
    Assets* assets = Assets::current();
    if (!sharedMaterial_ && !materialPath.empty() && assets) SetSharedMaterial(assets->LoadMaterial(materialPath));
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    if (gameObject() && scene()) scene()->TouchLayer(gameObject()->layer());
}

std::shared_ptr<Material> MeshRenderer::material() {
    // The copy constructor leaves ownsMaterial_ false, so a copy clones on its first call here;
    // later calls return that same clone.
    if (!ownsMaterial_) {
        SetSharedMaterial(sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                          : std::make_shared<Material>());
        ownsMaterial_ = true;
    }
    return sharedMaterial_;
}

}  // namespace hx
