// A headless engine whose resources are tests/game/data/fixtures, with a routine host for the asset loader
// and fresh table store and localization singletons; LoadAll() runs frames until every table has reported.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/test_state.h"
#include "data/json_controller.h"
#include "data/json_manager.h"
#include "data/language_manager.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/singleton.h"

class DataTest : public ::testing::Test {
protected:
    explicit DataTest(const std::string& resources = HEXLAY_TEST_DATA "/game/data/fixtures") {
        ResetGameStateForTests();
        hx::InstallAssets(engine, resources);
        RoutineManager::Init(engine.scene().CreateObject("GameMain"));  // the loader's routines run here
    }
    ~DataTest() override { ResetGameStateForTests(); }

    JsonManager& store() { return *JsonManager::instance(); }

    // Frames until the counts meet (or a bound is reached); returns the frames run.
    int LoadAll(int maxFrames = 10) {
        int frames = 0;
        while (frames < maxFrames && store().jsonLoadOkCount < store().jsonCount) {
            engine.Step();
            ++frames;
        }
        return frames;
    }

    // Error lines other than the two completion messages.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines(hx::LogLevel::Error))
            if (line != "配置加载完成，执行回调" && line != "配置加载完成回调为null") out.push_back(line);
        return out;
    }

    hx::Engine engine;
    hx::LogCapture log;
};
