/*
 * Reads an automation script and plays it against the engine. ParseScript reduces the text to
 * trimmed, numbered lines; Run takes them in order and Execute picks a handler by the first word.
 * Handlers for input pass it to ScriptedInput and flush it, while those that let time pass step
 * the engine themselves. A line that fails leaves an error in the log and the script goes on with
 * the next; a quit, from the script or from the engine, ends it early.
 */
#include "app/automation_script.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/automation_dump.h"
#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/text.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/wake_sources.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/save_store.h"
#include "engine/platform/window.h"
#include "engine/ui/automation.h"
#include "engine/ui/ui_system.h"
#include "framework/tick.h"

namespace {

// `wait` gives up after this many frames (about 28 hours at 60 fps): the clock is not advancing.
constexpr int64_t kMaxWaitFrames = 6'000'000;

// The blanks that separate words: the same set as the stream extraction in Words and as hx::text::Trim, so
// that a line that trims to something always has a first word.
constexpr const char* kBlanks = " \t\n\v\f\r";

std::string Trim(const std::string& s) { return std::string(hx::text::Trim(s)); }

// Extraction skips runs of blanks, so extra spaces between words make no empty words, and blank
// text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The text after the first `skip` words.
std::string RestAfter(const std::string& text, int skip) {
    size_t at = 0;
    // Each round moves to the start of a word and then to its end. For "save name string a  b" and
    // a skip of 3 the rest is "a  b", with its inner blanks kept. Text that ends within the
    // skipped words gives an empty string.
    for (int i = 0; i < skip; ++i) {
        at = text.find_first_not_of(kBlanks, at);
        if (at == std::string::npos) return "";
        at = text.find_first_of(kBlanks, at);
        if (at == std::string::npos) return "";
    }
    return Trim(text.substr(at));
}

// Writes `out` only on success, so callers may pass an uninitialised variable as long as they read
// it only after a true result.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
    const std::optional<T> value = hx::text::ParseWhole<T>(s);
    if (value) out = *value;
    return value.has_value();
}

}  // namespace

std::vector<ScriptLine> ParseScript(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before comments and blank lines are dropped, so the number in an error message
        // is the line's place in the file.
        ++number;
        // A # cuts the line wherever it stands, with no escape: "text a#b" types only "a", and a
        // path or a saved string cannot hold one either.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (!line.empty()) lines.push_back({number, line});
    }
    return lines;
}

std::optional<std::vector<ScriptLine>> LoadScript(const std::filesystem::path& file) {
    std::string text, why;
    // A file that cannot be read within the size limit gives no value, which the caller can tell
    // from an empty script: that gives an empty list.
    if (!hx::ReadBoundedFile(file, kMaxScriptBytes, text, why)) {
        hx::Log::Error("script: " + file.string() + ": " + why);
        return std::nullopt;
    }
    return ParseScript(text);
}

// The ScriptedInput service is dereferenced here, so it must be installed before a runner is made.
// The window may be null. Engine, dump, stream and window are held without ownership and must
// outlive the runner.
ScriptRunner::ScriptRunner(hx::Engine& engine, AutomationDump& dump, std::ostream& out, hx::Window* window)
    : engine_(engine), dump_(dump), out_(out), window_(window), scripted_(*engine.Service<hx::ScriptedInput>()) {}

// The result is false in every case, so a handler can log its reason and fail in a single return
// statement.
bool ScriptRunner::Fail(const ScriptLine& line, const std::string& why) {
    hx::Log::Error("script line " + std::to_string(line.number) + ": " + why);
    return false;
}

void ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        // Checked before each line, since a quit may also come from the game itself while an
        // earlier line was stepping frames.
        if (quit_ || engine_.quitRequested()) break;
        Execute(line);
    }
}

bool ScriptRunner::Execute(const ScriptLine& line) {
    const std::vector<std::string> words = Words(line.text);
    // Relies on ParseScript having dropped blank lines; a ScriptLine with blank text made
    // elsewhere would throw here.
    const std::string& command = words.at(0);
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (command == "frames") return Frames(line, args);
    if (command == "wait") return Wait(line, args);
    if (command == "swipe") return Swipe(line, args);
    if (command == "touch") return Touch(line, args);
    if (command == "key") return Key(line, args);
    if (command == "hold") return Hold(line, args);
    // Commands that take a path, a file or free text get the rest of the line in one piece, so a
    // name with a blank in it, such as "Canvas/Start Button", needs no quotes.
    if (command == "click") return Click(line, RestAfter(line.text, 1));
    if (command == "text") return Text(line, RestAfter(line.text, 1));
    if (command == "save") return Save(line, args, RestAfter(line.text, 3));
    if (command == "timescale") return TimeScale(line, args);
    if (command == "dump") return Dump(line, RestAfter(line.text, 1));
    if (command == "screenshot") return Screenshot(line, RestAfter(line.text, 1));
    if (command == "quit") {
        if (!args.empty()) return Fail(line, "quit takes no arguments");
        quit_ = true;
        engine_.RequestQuit();
        return true;
    }
    return Fail(line, "unknown command '" + command + "'");
}

bool ScriptRunner::Frames(const ScriptLine& line, const std::vector<std::string>& args) {
    int n;
    // The order of the tests matters: the size check guards args[0], and n is read only once the
    // parse has filled it.
    if (args.size() != 1 || !ParseWhole(args[0], n) || n < 0) return Fail(line, "usage: frames N (N >= 0)");
    // Frames at the frame rate, resting or not, as a script's author counts them.
    for (int i = 0; i < n && !engine_.quitRequested(); ++i) engine_.Step(0);
    return true;
}

bool ScriptRunner::Wait(const ScriptLine& line, const std::vector<std::string>& args) {
    double seconds;
    if (args.size() != 1 || !ParseWhole(args[0], seconds) || seconds < 0)
        return Fail(line, "usage: wait S (seconds of game time, S >= 0)");
    // A little slack so that a wait of whole frames does not run one frame more to rounding.
    const double target = engine_.clock().timeAsDouble() + seconds - 1e-7;
    // From time 10, "wait 0.5" aims at 10.4999999. Thirty frames of 1/60 s whose sum falls just
    // short, at 10.49999999, therefore end the loop instead of running a 31st.
    for (int64_t frames = 0; engine_.clock().timeAsDouble() < target; ++frames) {
        if (engine_.quitRequested()) return true;
        // At a time scale of 0 the target is never reached, and this count is what ends the loop.
        if (frames >= kMaxWaitFrames) return Fail(line, "wait: game time is not advancing");
        // A resting window wakes at the wait's end rather than after it.
        const hx::Clock& clock = engine_.clock();
        // Worked out afresh for each step, because the clock moves on and the game may change the
        // time scale during a frame.
        engine_.Step(hx::SecondsUntil(target, clock.timeAsDouble(), clock.timeScale()));
    }
    return true;
}

bool ScriptRunner::Swipe(const ScriptLine& line, const std::vector<std::string>& args) {
    float dx, dy;
    if (args.size() != 2 || !ParseWhole(args[0], dx) || !ParseWhole(args[1], dy))
        return Fail(line, "usage: swipe DX DY (pixels, y up)");
    scripted_.Swipe({dx, dy});
    scripted_.Flush();
    return true;
}

bool ScriptRunner::Touch(const ScriptLine& line, const std::vector<std::string>& args) {
    const char* usage = "usage: touch down X Y | touch move X Y | touch up";
    if (args.empty()) return Fail(line, usage);
    // Handled apart because it takes no position; whatever is left must be "down" or "move" with
    // exactly two numbers.
    if (args[0] == "up") {
        if (args.size() != 1) return Fail(line, usage);
        scripted_.Release();
        scripted_.Flush();
        return true;
    }
    float x, y;
    if ((args[0] != "down" && args[0] != "move") || args.size() != 3 || !ParseWhole(args[1], x) ||
        !ParseWhole(args[2], y))
        return Fail(line, usage);
    if (args[0] == "down")
        scripted_.Press({x, y});
    else
        scripted_.Move({x, y});
    scripted_.Flush();
    return true;
}

bool ScriptRunner::Key(const ScriptLine& line, const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail(line, "usage: key NAME (an SDL key name: W, Escape, F11, …)");
    scripted_.Key(args[0]);
    scripted_.Flush();
    return true;
}

bool ScriptRunner::Hold(const ScriptLine& line, const std::vector<std::string>& args) {
    double seconds;
    if (args.size() != 2 || !ParseWhole(args[1], seconds) || seconds < 0)
        return Fail(line, "usage: hold NAME S (an SDL key name, seconds of game time, S >= 0)");
    const std::string key = args[0];
    const double target = engine_.clock().timeAsDouble() + seconds - 1e-7;
    scripted_.KeyDown(key);
    scripted_.Flush();
    // With S at 0 the target already lies behind the clock, so the body does not run and the
    // release follows the flushed press. A quit or the frame limit also falls through to KeyUp, so
    // the key is not left held.
    for (int64_t frames = 0; engine_.clock().timeAsDouble() < target && !engine_.quitRequested(); ++frames) {
        if (frames >= kMaxWaitFrames) break;  // the clock is not advancing; let go all the same
        engine_.Step();
    }
    scripted_.KeyUp(key);
    scripted_.Flush();
    return true;
}

bool ScriptRunner::Click(const ScriptLine& line, const std::string& path) {
    if (path.empty()) return Fail(line, "usage: click PATH");
    const hx::GameObject* go = engine_.scene().FindPath(path);
    if (!go) return Fail(line, "click: no object at '" + path + "'");
    glm::vec4 rect;
    if (!hx::UiScreenRect(*go, rect)) return Fail(line, "click: '" + path + "' is not shown on a canvas");
    // The rect holds x, y, width and height: one at (100, 40) of 60 by 20 is tapped at (130, 50).
    // The tap is given as a point on the screen, not as a call on the object.
    const glm::vec2 centre(rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f);
    scripted_.Tap(centre);
    scripted_.Flush();
    return true;
}

// Typed text takes the keyboard's path: the input's text listeners, which feed the focused input field.
bool ScriptRunner::Text(const ScriptLine& line, const std::string& text) {
    if (text.empty()) return Fail(line, "usage: text STRING (typed into the focused input field)");
    const hx::UiSystem* ui = engine_.Service<hx::UiSystem>();
    if (!ui || !ui->WantsKeyboard()) return Fail(line, "text: no input field has focus (click one first)");
    scripted_.Text(text);
    scripted_.Flush();
    return true;
}

bool ScriptRunner::Save(const ScriptLine& line, const std::vector<std::string>& args, const std::string& value) {
    // Three words at least means that the value is not empty: "save name string" is refused rather
    // than storing an empty string.
    if (args.size() < 3) return Fail(line, "usage: save KEY int|bool|string|map VALUE");
    hx::SaveStore* store = engine_.saveStore();
    if (!store) return Fail(line, "save: no save store");
    const std::string& key = args[0];
    const std::string& type = args[1];
    // A write that fails has already written the store's own error line.
    if (type == "int") {
        int v;
        // The whole rest of the line has to be the number, so "5 6" is refused rather than read as
        // 5.
        if (!ParseWhole(value, v)) return Fail(line, "save: '" + value + "' is not an int");
        return store->SaveInt(key, v);
    }
    if (type == "bool") {
        if (value != "true" && value != "false")
            return Fail(line, "save: a bool is true or false, not '" + value + "'");
        return store->SaveBool(key, value == "true");
    }
    if (type == "string") return store->SaveString(key, value);
    if (type == "map") {
        nlohmann::json j;
        // Valid JSON is not enough: "[1]" parses but is no object, and gets the same message as
        // broken text.
        if (std::string error; !hx::ParseJsonText(value, j, error) || !j.is_object())
            return Fail(line, "save: a map is a JSON object such as {\"1\": 3}");
        // Filled completely before the store is called, so one bad entry leaves the saved map as
        // it was.
        std::map<int, int> map;
        for (const auto& [k, v] : j.items()) {
            int level;
            // JSON keys are text, so "1" is parsed into 1. The value's stored type decides, not
            // its size: 3.0 is read as a float and refused.
            if (!ParseWhole(k, level) || !v.is_number_integer())
                return Fail(line, "save: map keys and values are ints, not \"" + k + "\": " + v.dump());
            map[level] = v.get<int>();
        }
        return store->SaveIntMap(key, map);
    }
    return Fail(line, "save: unknown type '" + type + "' (int, bool, string or map)");
}

bool ScriptRunner::TimeScale(const ScriptLine& line, const std::vector<std::string>& args) {
    float scale;
    if (args.size() != 1 || !ParseWhole(args[0], scale) || scale < 0) return Fail(line, "usage: timescale X (X >= 0)");
    // An exception from SetTimeScale becomes an ordinary failed line, so the script goes on.
    try {
        Tick::SetTimeScale(scale);
    } catch (const std::exception& e) {
        return Fail(line, e.what());
    }
    return true;
}

bool ScriptRunner::Dump(const ScriptLine& line, const std::string& path) {
    const hx::GameObject* objects = nullptr;
    if (!path.empty()) {
        objects = engine_.scene().FindPath(path);
        // Returning before Make leaves the collected log lines in place, so a mistyped path does
        // not lose them; the next dump has them.
        if (!objects) return Fail(line, "dump: no object at '" + path + "'");
    }
    // The indent of -1 puts the whole dump on one line, so a reader can split the output at
    // newlines. The replace handler swaps bytes that are not valid UTF-8 for the replacement
    // character, where the default would throw.
    out_ << dump_.Make(engine_, objects).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Pushed out at once, so a program reading the output can act on this dump while the script is
    // still running.
    out_.flush();
    return true;
}

bool ScriptRunner::Screenshot(const ScriptLine& line, const std::string& file) {
    if (file.empty()) return Fail(line, "usage: screenshot FILE");
    if (!window_) return Fail(line, "screenshot: needs a window (this run is headless)");
    // Fail runs only when saving returned false, and its own false then becomes the result.
    return window_->SaveScreenshot(file) || Fail(line, "screenshot: could not write " + file);
}
