/*
 * Builds the small world the resource tests run in. Assets are installed while the members are
 * initialised; the body then clears the game state and the pools before it creates the host that
 * carries the routines and the scheduler's driver, so both start on a clean state.
 */
#include "resources_test_support.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/game_instance.h"
#include "app/test_state.h"
#include "framework/singleton.h"
#include "framework/tick.h"
#include "resources/object_cache.h"
#include "resources/scene_object_pool.h"
#include "framework/script_pool.h"

namespace hx::test {
namespace {

class TickDriver final : public ComponentOf<TickDriver> {
protected:
    void Update() override { Tick::Update(); }
};

}  // namespace

ResourcesWorld::ResourcesWorld() : assets(InstallAssets(engine, root)) {
    ResetGameStateForTests();
    // The pools sweep from the scheduler, which the reset leaves empty.
    PoolData::ResetForTests();
    ObjectCache<SceneObjectCacheInfo>::ResetForTests();
    GameObject* host = engine.scene().CreateObject("Main");
    RoutineManager::Init(host);
    host->AddComponent<TickDriver>();
    hidden = GameInstance::instance()->HideRootContainer();
}

// Members go in reverse order of declaration, so the engine is destroyed before the folder its
// assets came from is removed.
ResourcesWorld::~ResourcesWorld() = default;

void ResourcesWorld::WritePng(std::string_view relative, int width, int height) const {
    const std::filesystem::path file = root / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    // Four bytes a pixel, all 255: a 2 × 3 image takes 24 bytes in rows of 8.
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
    stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4);
}

}  // namespace hx::test
