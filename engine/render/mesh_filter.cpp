#include "engine/render/mesh_filter.h"

#include "engine/assets/assets.h"
#include "engine/core/scene.h"

namespace hx {

HX_REGISTER_COMPONENT(MeshFilter);

void MeshFilter::Fields(FieldVisitor& v) { v.Visit("mesh", meshPath); }

// Resources are resolved when an object wakes and when it is copied from a template, so that a copy
// placed hidden already holds its mesh and material.
MeshFilter::MeshFilter(const MeshFilter& other)
    : ComponentOf<MeshFilter>(other), meshPath(other.meshPath), mesh_(other.mesh_) {
    Awake();
}

void MeshFilter::Awake() {
    Assets* assets = Assets::current();
    if (!mesh_ && !meshPath.empty() && assets) SetMesh(assets->LoadMesh(meshPath));
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    if (gameObject() && scene()) scene()->TouchLayer(gameObject()->layer());
}

}  // namespace hx
