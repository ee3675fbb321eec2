/*
 * Builds the block templates and their materials as JSON text in memory, without writing a file.
 * template_files pairs each text with a path put together mainly from the levelkit constants. A
 * prefab names its mesh and material by path without the .prefab.json or .mat.json ending, so a
 * renamed material must change in both places.
 */
#include "templates.hpp"

#include <nlohmann/json.hpp>

#include "levelkit/content_paths.hpp"

namespace artgen {
namespace {

using nlohmann::ordered_json;

std::string prefab(const std::string& name, const std::string& mesh, const std::string& material, bool box_data) {
    ordered_json components = ordered_json::array();
    components.push_back({{"type", "MeshFilter"}, {"mesh", mesh}});
    components.push_back({{"type", "MeshRenderer"}, {"material", material}});
    if (box_data) components.push_back({{"type", "BoxData"}});
    ordered_json object = {{"name", name}, {"components", components}};
    // array() is spelled out so that "objects" stays a list even with its single entry.
    return ordered_json{{"objects", ordered_json::array({object})}}.dump(2) + "\n";
}

std::string material(const std::string& texture) {
    // Blocks draw opaque; the puzzle's diagonal runs copy this material into later queues.
    ordered_json m = {{"shader", "lit"}, {"color", {1, 1, 1, 1}}, {"mainTexture", texture}, {"renderQueue", 2000}};
    return m.dump() + "\n";
}

}  // namespace

// The hollow block's path is the plain block's path plus the suffix, and both share one material.
std::vector<TextFile> template_files() {
    const std::string box = levelkit::kBlockModel, hollow = box + levelkit::kHollowSuffix, head = levelkit::kHeadModel;
    return {
        {box + ".prefab.json", prefab("Box", box, "Material/Box", true)},
        {hollow + ".prefab.json", prefab("Box_noTop", hollow, "Material/Box", true)},
        {head + ".prefab.json", prefab("default", head, "Material/default", false)},
        {"Material/Box.mat.json", material(levelkit::skin_texture(1))},
        {"Material/default.mat.json", material(levelkit::head_texture(1))},
    };
}

}  // namespace artgen
