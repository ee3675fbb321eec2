// A headless engine per test with fresh game singletons, and the application root made on demand.
#pragma once
#include <gtest/gtest.h>

#include "app/analytics.h"
#include "app/game_data.h"
#include "app/game_instance.h"
#include "app/game_main.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        GameInstance::instance()->Dispose();
        GameData::instance()->Dispose();
        Analytics::instance().Reset();
    }
    ~AppTest() override {
        GameInstance::instance()->Dispose();
        GameData::instance()->Dispose();
    }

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
