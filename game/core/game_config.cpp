/*
 * Applies the screen, frame rate and orientation settings through the current engine.
 */
#include "core/game_config.h"

#include "core/progress.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"

void GameConfig::Init() {
    hx::Engine* engine = hx::Engine::current();
    hx::Device& device = engine->device();
    device.SetNeverSleep(true);
    device.SetTargetFrameRate(frameRate);
    device.SetRunInBackground(true);
    device.SetOrientation(hx::ScreenOrientation::Portrait);
    device.SetAutorotation(/*portrait=*/true, /*upsideDown=*/false, /*landscapeLeft=*/false,
                           /*landscapeRight=*/false);
    // Progress reaches the save store through the same current engine and skips the write when it
    // has no store.
    Progress::instance()->WarmUp();
}
