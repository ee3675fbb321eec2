/*
 * Turns the JSON text of a material into a Material, one member at a time. Text that does not
 * parse, or whose top level is not an object, ends the read with null. After that a bad or unknown
 * member only adds to a list of problems, which is joined into the error text at the end, so a
 * returned material can come with an error.
 */
#include "engine/assets/decoders.h"
#include "engine/assets/json_values.h"

namespace hx::assets {
namespace {
// Puts the range message before the general one: [1, 1, 1] has nothing out of range and gets the
// expected-array text, while an item of 1e39 is named as too large.
std::string Or(std::string why, const char* otherwise) { return why.empty() ? otherwise : why; }
}  // namespace

std::shared_ptr<Material> ParseMaterial(std::string_view text, std::string_view path, const TextureLoader& loadTexture,
                                        std::string& error) {
    Json j;
    if (!ParseJson(text, j, error)) return nullptr;
    if (!j.is_object()) {
        error = std::string("a material file holds an object, not ") + JsonKind(j);
        return nullptr;
    }
    auto mat = std::make_shared<Material>();
    mat->name = AssetName(path);
    std::vector<std::string> problems;
    for (const auto& [key, value] : j.items()) {
        if (key == "shader") {
            std::string shader;
            if (!ReadString(value, shader) || (shader != "unlit" && shader != "lit" && shader != "unlit_transparent"))
                problems.push_back("shader: expected \"unlit\", \"lit\" or \"unlit_transparent\"");
            else
                mat->shader = shader;
        } else if (key == "color") {
            if (!ReadVec<4>(value, mat->color))
                problems.push_back("color: " +
                                   Or(OutOfRange(value, NumberField::Float), "expected an array of 4 numbers"));
        } else if (key == "renderQueue") {
            if (!ReadInt(value, mat->renderQueue))
                problems.push_back("renderQueue: " + Or(OutOfRange(value, NumberField::Int), "expected an integer"));
        } else if (key == "mainTexture") {
            std::string texPath;
            // Null, like the empty string below, means no texture and is not a problem.
            if (value.is_null()) continue;
            if (!ReadString(value, texPath)) {
                problems.push_back("mainTexture: expected a resource path");
            } else if (!texPath.empty()) {
                mat->mainTexture = loadTexture(texPath);
                if (!mat->mainTexture) problems.push_back("mainTexture: no texture \"" + texPath + "\"");
            }
        } else {
            problems.push_back("unknown member \"" + key + "\"");
        }
    }
    // Appends, so error must come in empty to hold just these problems.
    for (size_t i = 0; i < problems.size(); ++i) error += (i ? "; " : "") + problems[i];
    return mat;
}

}  // namespace hx::assets
