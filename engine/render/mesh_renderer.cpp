/*
 * Resolves a renderer's material from its path on waking or copying, and replaces it with a
 * private clone the first time one is asked for.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/assets.h"

namespace hx {

HX_REGISTER_COMPONENT(MeshRenderer);

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other),
      sharedMaterial(other.sharedMaterial),
      materialPath(other.materialPath),
      castShadows(other.castShadows) {  // a copy shares the material until it asks for its own
    Awake();
}

void MeshRenderer::Fields(FieldVisitor& v) { v.Visit("material", materialPath); }

void MeshRenderer::Awake() {
    Assets* assets = Assets::current();
    if (!sharedMaterial && !materialPath.empty() && assets) sharedMaterial = assets->LoadMaterial(materialPath);
}

std::shared_ptr<Material> MeshRenderer::material() {
    // The copy constructor leaves this flag false, so a copy of an owning renderer shares its
    // material and clones again on its own first call.
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

}  // namespace hx
