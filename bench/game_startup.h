// The game as `hexlay` runs it, for the benchmarks that measure it whole: the headless platform (a windowed engine
// has opened its window already), assets, UI and tweens, the main scene, and then (RunStartUp) the start-up
// frames up to the table loads.
#pragma once
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "app/autoplay.h"

inline hx::Assets& LoadGame(hx::Engine& engine) {
    hx::Log::SetStderrEnabled(false);
    if (engine.headless()) hx::InstallHeadlessPlatform(engine);
    hx::Assets& assets = hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
    hx::InstallUi(engine);
    hx::InstallTweens(engine);
    assets.LoadSceneInto(engine.scene(), "Scene/Main");
    return assets;
}

inline void RunStartUp(hx::Engine& engine) {
    std::ostringstream quiet;
    RunAutoplay(engine, 1, 0, quiet);  // start-up only: an empty range
}
