// The hexlay executable's run: parse the command line, open the save store, install the platform and the
// engine services, load the main scene (whose GameMain starts the game), then run frames, an automation
// script, an autoplay range or the window until it closes.
#pragma once
#include <filesystem>
#include <iosfwd>

struct AppOptions;

struct AppPaths {
    std::filesystem::path executable;       // for a resources folder next to it
    std::filesystem::path sourceResources;  // the source tree's Resources/, the last resort
};

// The whole program: the exit code (2 for a bad command line).
int RunHexlay(int argc, const char* const* argv, const AppPaths& paths, std::ostream& out, std::ostream& err);

// A run with parsed options.
int RunApp(const AppOptions& options, const AppPaths& paths, std::ostream& out, std::ostream& err);
