// Shared by the resource tests: a headless engine with the assets installed over a throw-away folder, the
// routine host, the hidden parking root, and a component that drives the frame scheduler each frame as the
// application root does. Every registry of the pools starts empty.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "temp_folder.h"

namespace hx::test {

class ResourcesWorld {
public:
    ResourcesWorld();
    ~ResourcesWorld();
    ResourcesWorld(const ResourcesWorld&) = delete;
    ResourcesWorld& operator=(const ResourcesWorld&) = delete;

    void Write(std::string_view relative, std::string_view content) const { folder.Write(relative, content); }
    void WritePng(std::string_view relative, int width, int height) const;  // opaque white
    void Frames(int n = 1) { engine.RunFrames(n); }
    GameObject* Object(const std::string& name) { return engine.scene().CreateObject(name); }

    TempFolder folder{"hexlay-resources"};
    const std::filesystem::path& root = folder.root();
    Engine engine;
    Assets& assets;
    GameObject* hidden = nullptr;
};

}  // namespace hx::test
