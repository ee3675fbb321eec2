// The command line of the hexlay executable: the options and their parsing (CLI11). Help and version go to
// `out`; an unknown option or a bad value is one line on `err` and exit code 2.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    int width = 0, height = 0;                // --size; 0: the default of the mode
    std::string resources;                    // --resources DIR
    std::string saveDir;                      // --save-dir DIR
    std::string lang;                         // --lang CODE
    int level = 0;                            // --level N; 0: none
    int autoplayFirst = 0, autoplayLast = 0;  // --autoplay FIRST-LAST; 0: none
    std::string scene;                        // --scene arena
    bool debugPanel = false;
    std::string script;      // --script FILE
    int frames = -1;         // --frames N; -1: run until quit
    std::string screenshot;  // --screenshot FILE
};

// The options, or the exit code when the run ends here (0 after --help or --version, 2 on a bad command line).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                                    std::ostream& err);
