// MeshFilter, MeshRenderer and SpriteRenderer: plain data for the renderer, with resource paths resolved
// through the assets when the object wakes.
#include "engine/assets/assets.h"
#include "engine/render/components.h"

namespace hx {

HX_REGISTER_COMPONENT(MeshFilter);
HX_REGISTER_COMPONENT(MeshRenderer);
HX_REGISTER_COMPONENT(SpriteRenderer);

void MeshFilter::Fields(FieldVisitor& v) { v.Visit("mesh", meshPath); }

// Resources are resolved when an object wakes and when it is copied from a template, so that a copy
// placed hidden already holds its mesh and material.
MeshFilter::MeshFilter(const MeshFilter& other)
    : ComponentOf<MeshFilter>(other), mesh(other.mesh), meshPath(other.meshPath) {
    Awake();
}

void MeshFilter::Awake() {
    Assets* assets = Assets::current();
    if (!mesh && !meshPath.empty() && assets) mesh = assets->LoadMesh(meshPath);
}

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
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : ComponentOf<SpriteRenderer>(other),
      sprite(other.sprite),
      spritePath(other.spritePath),
      color(other.color),
      sortingOrder(other.sortingOrder),
      renderQueue(other.renderQueue) {
    Awake();
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    v.Visit("sprite", spritePath);
    v.Visit("color", color);
    v.Visit("sortingOrder", sortingOrder);
    v.Visit("renderQueue", renderQueue);
}

void SpriteRenderer::Awake() {
    Assets* assets = Assets::current();
    if (sprite || spritePath.empty() || !assets) return;
    if (auto texture = assets->LoadTexture(spritePath)) sprite = Sprite::Whole(std::move(texture));
}

}  // namespace hx
