// A headless engine per test with the packaged resources and fresh game singletons, and the application root
// made on demand.
#pragma once
#include <gtest/gtest.h>

#include "app/analytics.h"
#include "core/game_data.h"
#include "core/game_instance.h"
#include "app/game_main.h"
#include "app/test_state.h"
#include "data/json_controller.h"
#include "data/json_manager.h"
#include "data/language_manager.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/input_manager.h"
#include "puzzle/scene_controller.h"
#include "framework/script_pool.h"

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        ResetGameStateForTests();
        hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
    }
    ~AppTest() override { ResetGameStateForTests(); }

    hx::Scene& scene() { return engine.scene(); }

    // The scene content that start-up expects: the three canvases.
    void AddCanvases() {
        for (const char* name : {"BottomCanvas", "MediumCanvas", "TopCanvas"}) scene().CreateObject(name);
    }

    // The application root: creating GameMain runs the start-up.
    GameMain* StartGame() {
        hx::GameObject* root = scene().CreateObject("Main");
        return root->AddComponent<GameMain>();
    }

    hx::Engine engine;
    hx::LogCapture log;
};
