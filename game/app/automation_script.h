// The automation script (--script FILE): one command a line, run in order between frames; "#" starts a
// comment. A command that cannot run writes one error line ("script line N: …") and the script goes on.
//   frames N · wait S · swipe DX DY · touch down X Y · touch move X Y · touch up · key NAME · click PATH
//   save KEY int|bool|string|map VALUE · timescale X · dump [PATH] · screenshot FILE · quit
// Input commands queue their events on the engine's scripted input and run the frames that take them, one
// event a frame: swipe takes 8 frames (down, six moves, up), key and click 2 (down, up), each touch command
// 1. `dump` writes one line of JSON to `out`.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file_read.h"

namespace hx {
class Engine;
class ScriptedInput;
class Window;
}  // namespace hx
class AutomationDump;

struct ScriptLine {
    int number;        // 1-based line in the file
    std::string text;  // without comment and surrounding blanks; never empty
};

// The largest script read: hours of commands, far below what would exhaust memory.
inline constexpr uint64_t kMaxScriptBytes = 16 * hx::kMiB;

// The command lines of a script text.
std::vector<ScriptLine> ParseScript(const std::string& text);
// The command lines of a file; none (and one error line) when it cannot be read, is not a regular file (a
// device, a FIFO) or is larger than kMaxScriptBytes.
std::optional<std::vector<ScriptLine>> LoadScript(const std::filesystem::path& file);

class ScriptRunner {
public:
    // `window` is null in headless runs (screenshot then refuses).
    ScriptRunner(hx::Engine& engine, AutomationDump& dump, std::ostream& out, hx::Window* window = nullptr);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs every line until the end, `quit`, or the engine is asked to quit.
    void Run(const std::vector<ScriptLine>& lines);
    // One command; false (after its error line) when it could not run.
    bool Execute(const ScriptLine& line);
    bool quit() const { return quit_; }

private:
    bool Fail(const ScriptLine& line, const std::string& why);

    bool Frames(const ScriptLine& line, const std::vector<std::string>& args);
    bool Wait(const ScriptLine& line, const std::vector<std::string>& args);
    bool Swipe(const ScriptLine& line, const std::vector<std::string>& args);
    bool Touch(const ScriptLine& line, const std::vector<std::string>& args);
    bool Key(const ScriptLine& line, const std::vector<std::string>& args);
    bool Hold(const ScriptLine& line, const std::vector<std::string>& args);
    bool Click(const ScriptLine& line, const std::string& path);
    bool Text(const ScriptLine& line, const std::string& text);
    bool Save(const ScriptLine& line, const std::vector<std::string>& args, const std::string& value);
    bool TimeScale(const ScriptLine& line, const std::vector<std::string>& args);
    bool Dump(const ScriptLine& line, const std::string& path);
    bool Screenshot(const ScriptLine& line, const std::string& file);

    hx::Engine& engine_;
    AutomationDump& dump_;
    std::ostream& out_;
    hx::Window* window_;
    hx::ScriptedInput& scripted_;
    bool quit_ = false;
};
