#include "engine/render/mesh_filter.h"

#include "engine/assets/assets.h"

namespace hx {

HX_REGISTER_COMPONENT(MeshFilter);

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

}  // namespace hx
