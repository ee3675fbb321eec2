#include "soak_driver.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/automation.h"
#include "core/app_settings.h"
#include "engine/assets/assets.h"
#include "ui/main_ui.h"

namespace {

constexpr double kLevelChangeChance = 0.01;
// Every move lays blocks that live until the level ends, so a level's memory grows with the moves made on it.
// A player gives up or wins long before this many actions on one level; the soak does too.
constexpr long kMaxActionsPerLevel = 400;
// The soak plays a fixed set of levels, two of every theme, and visits each of them once first: the table store
// keeps every table it has loaded and each theme brings its pictures, so a warm-up that has seen them all
// leaves only the game's own growth to be measured.
constexpr int kThemes = 15, kLevelsPerTheme = 20;
constexpr int kSoakLevels = 2 * kThemes;
int SoakLevel(int i) { return (i / 2) * kLevelsPerTheme + (i % 2 == 0 ? 1 : 11); }
constexpr double kPi = 3.14159265358979323846;

void CollectShown(hx::GameObject& go, std::vector<hx::GameObject*>& out) {
    glm::vec4 rect;
    if (go.activeInHierarchy() && hx::UiScreenRect(go, rect) && rect.z > 0 && rect.w > 0) out.push_back(&go);
    for (hx::Transform* child : go.transform()->children()) CollectShown(*child->gameObject(), out);
}

}  // namespace

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Pictures and meshes stay in the asset cache once loaded, and each first appears with the screen, page or
// level that shows it: load them all up front, so that the cache filling is not read as growth.
static void WarmAssetCache() {
    hx::Assets* assets = hx::Assets::current();
    const std::filesystem::path root = AppSettings::current().resourcesFolder;
    std::error_code ec;
    if (!assets || !std::filesystem::is_directory(root, ec)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
        const std::filesystem::path& file = entry.path();
        const std::string ext = file.extension().string();
        if (ext != ".png" && ext != ".obj") continue;
        const std::string path = file.lexically_relative(root).replace_extension().generic_string();
        if (ext == ".png")
            assets->LoadTexture(path);
        else
            assets->LoadMesh(path);
    }
}

SoakDriver::SoakDriver(hx::Engine& engine, double seconds, unsigned seed)
    : engine_(engine), seconds_(seconds), rng_(seed) {
    WarmAssetCache();
    engine_.AddHook(hx::Phase::Input, [this] { Frame(); });
}

void SoakDriver::Frame() {
    ++frames_;
    const double now = std::chrono::duration<double>(Clock::now() - start_).count();
    if (now >= nextSample_) {
        samples_.push_back({now, ResidentKilobytes()});
        nextSample_ += 1;
    }
    if (now >= seconds_) {
        engine_.RequestQuit();
        return;
    }
    // Input goes through the engine's scripted queue, a player's path; the next action waits until it is fed.
    if (!hx::ScriptedInput::current()->empty()) return;
    if (next_ >= queued_.size()) {
        queued_.clear();
        next_ = 0;
        Plan();
    }
    if (next_ < queued_.size()) queued_[next_++]();
}

void SoakDriver::Plan() {
    ++actions_;
    std::uniform_real_distribution<double> roll(0, 1);
    const double r = roll(rng_);
    if (levelChanges_ < kSoakLevels || r < kLevelChangeChance || ++actionsOnLevel_ > kMaxActionsPerLevel)
        return ChangeLevel();
    if (r < 0.45) return Swipe();
    if (r < 0.7) return Key();
    if (r < 0.85) return Click();
    if (r < 0.95) return Tap();
    // A pause of a few frames, so that moves and their animations also run undisturbed.
    const int idle = std::uniform_int_distribution<int>(1, 30)(rng_);
    for (int i = 0; i < idle; ++i) queued_.push_back([] {});
}

void SoakDriver::Swipe() {
    // From the screen's centre, mostly along one of the six board directions, sometimes anywhere, short or long.
    const int sector = std::uniform_int_distribution<int>(0, 6)(rng_);
    const double angle =
        sector < 6 ? kPi / 6 + sector * kPi / 3 : std::uniform_real_distribution<double>(0, 2 * kPi)(rng_);
    const float length = std::uniform_real_distribution<float>(10, 500)(rng_);
    const glm::vec2 delta(static_cast<float>(std::cos(angle)) * length, static_cast<float>(std::sin(angle)) * length);
    hx::ScriptedInput::current()->Swipe(delta);
}

void SoakDriver::Key() {
    static const std::vector<std::string> keys = {"W",      "E",         "D", "S", "A", "Q",      "W",
                                                  "E",      "D",         "S", "A", "Q", "Escape", "Space",
                                                  "Return", "Backspace", "R", "N", "1", "F11"};
    const std::string key = keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(rng_)];
    hx::ScriptedInput::current()->Key(key);
}

void SoakDriver::Tap() {
    const glm::vec2 at(std::uniform_real_distribution<float>(0, static_cast<float>(engine_.screenWidth()))(rng_),
                       std::uniform_real_distribution<float>(0, static_cast<float>(engine_.screenHeight()))(rng_));
    hx::ScriptedInput::current()->Tap(at);
}

// A click on the centre of a control on screen now: whatever the screens show, the soak presses it.
void SoakDriver::Click() {
    std::vector<hx::GameObject*> shown;
    for (hx::Transform* root : engine_.scene().roots()) CollectShown(*root->gameObject(), shown);
    if (shown.empty()) return Tap();
    hx::GameObject* go = shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(rng_)];
    glm::vec4 rect;
    hx::UiScreenRect(*go, rect);
    const glm::vec2 centre(rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f);
    hx::ScriptedInput::current()->Tap(centre);
}

void SoakDriver::ChangeLevel() {
    ++levelChanges_;
    actionsOnLevel_ = 0;
    const int level =
        SoakLevel(levelChanges_ <= kSoakLevels ? static_cast<int>(levelChanges_ - 1)
                                               : std::uniform_int_distribution<int>(0, kSoakLevels - 1)(rng_));
    queued_.push_back([level] { MainUi::EnterLevelWhenReady(level); });  // as a level cell does, once the tables are in
    for (int i = 0; i < 30; ++i) queued_.push_back([] {});               // let it load
}
