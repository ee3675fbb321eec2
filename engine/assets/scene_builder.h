// Builds the objects of a scene or template file (see docs/formats.md) into a store scene: names, tags,
// layers, active flags, placement, children, registered components filled through their fields, references
// resolved once the whole file stands, and template instances copied in place. Every problem writes one
// error line "<file>: <place>: <message>" and the build goes on without that piece.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json_values.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace hx::assets {

// The root of template `path`, or null with `why` set (a cycle, nothing there, a broken file).
using TemplateLoader = std::function<GameObject*(std::string_view path, std::string& why)>;

// Objects one load may build, counting every object of the templates it builds and copies on the way:
// templates that multiply each other stop here instead of taking all memory.
constexpr size_t kMaxBuiltObjects = 200000;

// Shared by the files built for one load.
struct BuildBudget {
    size_t built = 0;
    bool spent = false;  // the limit was reached: the line is written, nothing more is built in this load
    const std::vector<std::string>* chain = nullptr;  // files being built, outermost first, for the line
};

// The file's roots become children of `container`, in file order. False when the document itself is not a
// scene file (not an object, no "objects" array); nothing is built then.
bool BuildSceneFile(Scene& store, GameObject& container, std::string_view file, const Json& doc,
                    const TemplateLoader& loadTemplate, BuildBudget& budget);

}  // namespace hx::assets
