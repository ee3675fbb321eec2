// MeshFilter: the mesh a MeshRenderer on the same object draws.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/resources.h"

namespace hx {

class MeshFilter final : public ComponentOf<MeshFilter> {
public:
    HX_COMPONENT_TYPE;
    void Fields(FieldVisitor& v) override;
    void Awake() override;  // resolves meshPath through the assets
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);  // what its layer's cameras draw changes
    std::string meshPath;

    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);  // a copy resolves its path at once, awake or not

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace hx
