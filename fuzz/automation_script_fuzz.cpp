// libFuzzer target: any bytes as an automation script, parsed and run against a headless engine with an
// empty scene. Frame counts and waits are capped so that one input stays quick; everything else runs as
// written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/automation_dump.h"
#include "app/automation_script.h"
#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "framework/tick.h"
#include "fuzz_support.h"

namespace {

// A frames line of more than 9 frames runs 3, a wait whose time reads as a number waits none; a line that
// does not parse is kept as written.
std::string Capped(const std::string& text) {
    std::istringstream in(text);
    std::string command, arg;
    in >> command >> arg;
    if (command == "frames" && arg.size() > 1) return "frames 3";
    if (command == "wait" && !arg.empty()) {
        char* end = nullptr;
        std::strtod(arg.c_str(), &end);
        if (end != arg.c_str()) return "wait 0";
    }
    return text;
}

std::unique_ptr<hx::Engine> NewEngine() {
    hx::EngineConfig config;
    config.headless = true;
    auto engine = std::make_unique<hx::Engine>(config);
    hx::InstallHeadlessPlatform(*engine);
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static std::unique_ptr<hx::Engine> engine = NewEngine();
    std::vector<ScriptLine> lines = ParseScript(std::string(fuzz::AsText(data, size)));
    if (lines.size() > 64) lines.resize(64);
    for (ScriptLine& line : lines) line.text = Capped(line.text);
    AutomationDump dump;
    std::ostringstream out;
    {
        ScriptRunner runner(*engine, dump, out);
        runner.Run(lines);
    }
    if (engine->quitRequested()) {  // a quit line ends this engine's life, as it ends a run
        engine.reset();
        engine = NewEngine();
    }
    Tick::SetTimeScale(1);
    return 0;
}
