// Shared by the asset tests: the fixture folder, and a registered component that carries one field of every
// kind a scene file can fill. Throw-away resources folders are TempFolder (temp_folder.h).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/component_registry.h"
#include "temp_folder.h"

namespace hx::test {

// The committed fixture folder of these tests.
std::filesystem::path FixtureRoot();

enum class ProbeMode { Idle = 0, Busy = 1, Done = 2 };

class AssetsProbe final : public ComponentOf<AssetsProbe> {
public:
    HX_COMPONENT_TYPE;
    void Fields(FieldVisitor& v) override;

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 tint{0};
    ProbeMode mode = ProbeMode::Idle;
    std::vector<int> ids;
    std::vector<float> weights;
    std::vector<std::string> names;
    Ref<GameObject> target;
    Ref<AssetsProbe> peer;
    Ref<Transform> anchorPoint;
    std::vector<Ref<GameObject>> targets;

    // What the object saw when it woke.
    int awakeCount = 0;
    std::string targetPathAtAwake;
    bool peerSetAtAwake = false;

protected:
    void Awake() override;
};

}  // namespace hx::test
