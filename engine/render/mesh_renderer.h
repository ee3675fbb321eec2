// MeshRenderer: draws its object's MeshFilter mesh with a material; plain data the renderer reads each frame.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/resources.h"

namespace hx {

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;
    void Awake() override;  // resolves materialPath through the assets (so does a copy)
    // Shared with every copy of the object; changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);  // what its layer's cameras draw changes
    // This renderer's own material: copied from the shared one on first use.
    std::shared_ptr<Material> material();
    std::string materialPath;
    bool castShadows = false;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

private:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;
};

}  // namespace hx
