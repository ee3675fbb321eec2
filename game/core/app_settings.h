// AppSettings: what the command line decided for the rest of the game — the resources folder, the application
// data folder that holds it, and whether the debug panel is shown. Set once by the app runner.
#pragma once
#include <filesystem>

struct AppSettings {
    std::filesystem::path resourcesFolder;  // the packaged resources ("Resources/")
    std::filesystem::path dataFolder;       // the folder that holds the resources folder
    bool debugPanel = false;                // --debug-panel

    static AppSettings& current() {
        static AppSettings settings;
        return settings;
    }
};
