#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/automation_dump.h"
#include "app/automation_script.h"
#include "app/test_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/save_store.h"
#include "engine/platform/window.h"

namespace {

// A headless engine with an empty scene, and a runner for script texts.
class ScriptRun : public ::testing::Test {
protected:
    ScriptRun() : engine(Headless()) {
        ResetGameStateForTests();
        hx::InstallHeadlessPlatform(engine);
    }
    ~ScriptRun() override { ResetGameStateForTests(); }
    void Run(const std::vector<ScriptLine>& lines) {
        ScriptRunner runner(engine, dump, out);
        runner.Run(lines);
    }
    static hx::EngineConfig Headless() {
        hx::EngineConfig config;
        config.headless = true;
        return config;
    }

    hx::Engine engine;
    AutomationDump dump;
    std::ostringstream out;
    hx::LogCapture log;
};

struct BlankCase {
    const char* name;
    std::string text;
    size_t lines;
};

class ScriptBlanks : public ScriptRun, public ::testing::WithParamInterface<BlankCase> {};

// Any blank the word splitter skips also trims a line: a line of blanks is no command, and no line is left
// without a first word to end the run with an exception.
TEST_P(ScriptBlanks, NeverLeaveALineWithoutAFirstWord) {
    const std::vector<ScriptLine> lines = ParseScript(GetParam().text);
    ASSERT_EQ(lines.size(), GetParam().lines);
    EXPECT_NO_THROW(Run(lines));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptBlanks,
    ::testing::Values(
        BlankCase{"VerticalTab", "\v\n", 0}, BlankCase{"FormFeed", " \f \n", 0},
        BlankCase{"MixedBlanks", "\t\v\f\r\n", 0}, BlankCase{"CommandAfterAVerticalTab", "\vframes\v2\f\n", 1},
        // Found by the script fuzzer: a vertical tab alone on the last line ended the run with an exception.
        BlankCase{"FuzzerFinding", "frames 2\nswipe 120 -40\nkey Eframes 2\nswipe 248\n# comment\n\v ", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptRun, ACommandSplitByAnyBlankTakesItsArguments) {
    Run(ParseScript("frames\v3\nsave\fk\vint\f7\n"));
    EXPECT_EQ(engine.clock().frameCount(), 3);
    EXPECT_EQ(engine.saveStore()->LoadInt("k", 0), 7);
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 0u);
}

}  // namespace
