// Builds the objects of a scene or template file (see docs/formats.md) into a store scene: names, tags,
// layers, active flags, placement, children, registered components filled through their fields, references
// resolved once the whole file stands, and template instances copied in place. Every problem writes one
// error line "<file>: <place>: <message>" and the build goes on without that piece.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/json_values.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace hx::assets {

// The root of template `path`, or null with `why` set (a cycle, nothing there, a broken file).
using TemplateLoader = std::function<GameObject*(std::string_view path, std::string& why)>;

// The file's roots become children of `container`, in file order. False when the document itself is not a
// scene file (not an object, no "objects" array); nothing is built then.
bool BuildSceneFile(Scene& store, GameObject& container, std::string_view file, const Json& doc,
                    const TemplateLoader& loadTemplate);

}  // namespace hx::assets
