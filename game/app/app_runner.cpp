/*
 * Takes the program from its arguments to an exit code. RunHexlay parses the command line and
 * hands the options to RunApp, which works in a fixed order: the script and the resources folder
 * are checked before an engine exists, then the save store and the platform go in, then the engine
 * services, then the scenes. After that an autoplay range, a frame count, a script or the open
 * window drives the frames. A failed step ends the run with 1.
 */
#include "app/app_runner.h"

#include <ostream>

#include "core/app_settings.h"
#include "app/automation_dump.h"
#include "app/automation_script.h"
#include "app/command_line.h"
#include "core/edata.h"
#include "app/resources_folder.h"
#include "combat/arena_tools.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/save_store.h"
#include "engine/platform/window.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "app/autoplay.h"
#include "ui/main_ui.h"

namespace {

constexpr const char* kMainScene = "Scene/Main";

}  // namespace

int RunHexlay(int argc, const char* const* argv, const AppPaths& paths, std::ostream& out, std::ostream& err) {
    AppOptions options;
    // The test is on the optional, not on the number in it, so an exit code of 0 ends the run here
    // too.
    if (std::optional<int> exit = ParseCommandLine(argc, argv, options, out, err)) return *exit;
    return RunApp(options, paths, out, err);
}

int RunApp(const AppOptions& o, const AppPaths& paths, std::ostream& out, std::ostream& err) {
    // The dump collects the log from the first line on, so a script's first dump shows the start-up.
    std::unique_ptr<AutomationDump> dump;
    // Stays empty without a script. Further down its presence, not its length, picks the script
    // branch, so a script of nothing but comments ends the run instead of opening the window loop.
    std::optional<std::vector<ScriptLine>> script;
    if (!o.script.empty()) {
        dump = std::make_unique<AutomationDump>();
        script = LoadScript(o.script);
        if (!script) return 1;
    }

    const std::optional<std::filesystem::path> found = FindResourcesFolder(o.resources, paths);
    if (!found) {
        err << "hexlay: no resources folder found (looked in:";
        for (const std::filesystem::path& candidate : ResourcesFolderCandidates(o.resources, paths))
            err << " " << candidate.string();
        err << "; see --resources)\n";
        return 1;
    }
    const std::filesystem::path resources = *found;
    if (const std::vector<std::string> missing = MissingGameResources(resources); !missing.empty()) {
        err << "hexlay: " << resources.string() << " holds no game (missing:";
        for (const std::string& path : missing) err << " " << path;
        err << "; see --resources)\n";
        return 1;
    }

    hx::EngineConfig config;
    config.headless = o.headless;
    // The width alone tells whether a size was given, and the height is taken along with it;
    // otherwise the config's own defaults stand.
    if (o.width > 0) {
        config.screenWidth = o.width;
        config.screenHeight = o.height;
    }
    // Owned on the heap: a browser page keeps it past this call (see RunUntilQuit).
    auto ownedEngine = std::make_unique<hx::Engine>(config);
    hx::Engine& engine = *ownedEngine;

    const std::filesystem::path saveDir = o.saveDir.empty() ? hx::DefaultSaveDir() : std::filesystem::path(o.saveDir);
    std::unique_ptr<hx::SaveStore> store =
        hx::OpenSqliteSaveStore(saveDir, [](const std::string& line) { hx::Log::Error(line); });
    // Declared while the store is still owned here, so that no save made through the engine can
    // come before its merge rules.
    EDATA::DeclareMerges(*store);
    engine.SetSaveStore(std::move(store));

    // Declared after the engine, so on an ordinary return the window is destroyed first, while the
    // engine it was opened on still exists.
    std::unique_ptr<hx::Window> window;
    if (o.headless) {
        hx::InstallHeadlessPlatform(engine);
    } else {
        hx::WindowOptions windowOptions;
        if (o.width > 0) {
            windowOptions.width = o.width;
            windowOptions.height = o.height;
        }
        windowOptions.fill = o.scene == "arena";  // the puzzle keeps its portrait picture; the arena fills the window
        window = hx::OpenWindow(engine, windowOptions);
        if (!window) {
            err << "hexlay: no window could be opened (try --headless)\n";
            return 1;
        }
    }
    if (!o.lang.empty()) engine.device().SetLanguageOverride(o.lang);

    hx::Log::Info("Resources: " + resources.string());
    AppSettings& settings = AppSettings::current();
    settings.resourcesFolder = resources;
    // With resources at /game/Resources the data folder is /game.
    settings.dataFolder = resources.parent_path();
    settings.debugPanel = o.debugPanel;

    hx::Assets& assets = hx::InstallAssets(engine, resources);
    hx::InstallAudio(engine, o.headless);
    hx::InstallUi(engine);
    hx::InstallTweens(engine);

    // The loader has written why a scene did not load; this line says that the run ends for it.
    if (!assets.LoadSceneInto(engine.scene(), kMainScene)) {
        err << "hexlay: the main scene (" << kMainScene << ") did not load\n";
        return 1;
    }
    if (o.scene == "arena") {
        if (!ArenaTools::Load(engine)) {
            err << "hexlay: the scene arena (" << ArenaTools::kScene << ") did not load\n";
            return 1;
        }
        MainUi::HideScreens();  // the arena has its own controls
    }

    // Autoplay gives its own exit code and returns at once, so a frame count, a script or a
    // screenshot has no effect in such a run.
    if (o.autoplayFirst > 0) return RunAutoplay(engine, o.autoplayFirst, o.autoplayLast, out);
    // Without --level the game opens on its start screen; the arena has no puzzle level.
    if (o.level > 0 && o.scene != "arena") MainUi::EnterLevelWhenReady(o.level);

    // Frames come before the script: a count of 10 runs ten frames and then the first script line.
    // A count of 0 runs none, yet still keeps the window loop below from starting; only a negative
    // one means that no count was given.
    if (o.frames >= 0) engine.RunFrames(o.frames);
    if (script) {
        ScriptRunner runner(engine, *dump, out, window.get());
        runner.Run(*script);
    } else if (o.frames < 0) {
        // Both owners are moved away, so neither `engine` nor `window` may be used after this
        // call.
        hx::RunUntilQuit(std::move(ownedEngine), std::move(window));
        return 0;
    }
    if (!o.screenshot.empty()) {
        if (!window) {
            err << "hexlay: --screenshot needs a window (this run is headless)\n";
            return 1;
        }
        if (!window->SaveScreenshot(o.screenshot)) return 1;
    }
    return 0;
}
