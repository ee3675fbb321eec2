/*
 * Turns the argument list into AppOptions, or into an exit code when the run ends here. Validators
 * check values while CLI11 parses, so a bad value surfaces as a ParseError just as an unknown
 * option does. Most options are bound straight to their AppOptions fields; --size and --autoplay
 * pass through local strings and are split into numbers after a successful parse. ParseSize and
 * ParseRange therefore run twice for a given option, once to check and once to store.
 */
#include "app/command_line.h"

#include "app/resources_folder.h"

#include <limits>
#include <optional>
#include <ostream>
#include <regex>

#include <CLI/CLI.hpp>

#include "engine/core/text.h"
#include "rules/levels.h"

namespace {

// Validators that check without adding their name to the help's type column.
CLI::Validator Quiet(CLI::Validator v) { return v.description(""); }

// "W" "x" "H" with W and H from 1 to 16384.
bool ParseSize(const std::string& text, int& w, int& h) {
    // At most five digits keep std::stoi from overflowing, and the range test then sets the real
    // limits: 750x1334 passes, while 0x600 and 20000x600 match the pattern but are refused. w and
    // h are already overwritten when the range test fails.
    static const std::regex pattern(R"(([0-9]{1,5})[xX]([0-9]{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

// "FIRST-LAST", 1 ≤ FIRST ≤ LAST.
bool ParseRange(const std::string& text, int& first, int& last) {
    // Six digits a side fit an int. 3-12 gives 3 and 12, 5-5 is a range of one level, and 12-3 or
    // 0-4 match the pattern but return false.
    static const std::regex pattern(R"(([0-9]{1,6})-([0-9]{1,6}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    first = std::stoi(m[1]);
    last = std::stoi(m[2]);
    return first >= 1 && first <= last;
}

const std::string kLevels = "levels are 1 to " + std::to_string(rules::kLevelCount);

// Used as a CLI11 validator: an empty string accepts the value, any other text refuses it and
// becomes the error message.
std::string CheckLevel(const std::string& v) {
    const std::optional<int> level = hx::text::ParseWhole<int>(v);
    if (!level) return "expected a level number, got '" + v + "'";
    if (*level < 1 || *level > rules::kLevelCount) return "there is no level " + v + " (" + kLevels + ")";
    return {};
}

std::string CheckAutoplay(const std::string& v) {
    int first, last;
    if (!ParseRange(v, first, last)) return "expected FIRST-LAST with 1 <= FIRST <= LAST, got '" + v + "'";
    // Testing last is enough, since ParseRange has ensured 1 <= first <= last.
    if (last > rules::kLevelCount) return "there is no level " + std::to_string(last) + " (" + kLevels + ")";
    return {};
}

// An empty name would fall back to a default folder (the player's own save folder) without a word.
std::string CheckFolderName(const std::string& v) { return v.empty() ? "expected a folder, got an empty name" : ""; }

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& o, std::ostream& out,
                                    std::ostream& err) {
    CLI::App app{"hexlay: lay runs of blocks on a six-way grid until they make the level's figure.", "hexlay"};
    app.set_version_flag("--version", std::string("hexlay ") + HEXLAY_VERSION, "Print the version and exit");
    app.footer(std::string(kResourcesSearchHelp) +
               "\n\nThe save store is save.db in $XDG_DATA_HOME/hexlay (~/.local/share/hexlay) unless --save-dir.\n\n"
               "Exit codes: 0 done; 1 a run that failed (a level that did not clear in --autoplay, a script\n"
               "or screenshot that could not be read or written, no window, no resources folder or one\n"
               "without the game's tables and scenes, a scene that did not load); 2 a bad command line (an\n"
               "unknown option, a bad value, a level that does not exist, an empty folder name).\n"
               "See hexlay(6) for the keys and the automation script.");
    std::string size, autoplay;

    app.add_flag("--headless", o.headless, "Run without a window (exact clock, 750x1334 screen)");
    app.add_option("--size", size, "Screen size in pixels, WxH")->type_name("WxH")->check([](const std::string& v) {
        int w, h;
        return ParseSize(v, w, h) ? std::string() : "expected WxH, e.g. 750x1334, got '" + v + "'";
    });
    app.add_option("--resources", o.resources, "Resources folder (the search order is below)")
        ->type_name("DIR")
        ->check(CheckFolderName)
        ->check(Quiet(CLI::ExistingDirectory));
    app.add_option("--save-dir", o.saveDir, "Folder of the save store (save.db)")
        ->type_name("DIR")
        ->check(CheckFolderName);
    app.add_option("--lang", o.lang, "Interface language code, e.g. en, zh_CN, de")->type_name("CODE");
    app.add_option("--level", o.level, "Start this level directly (1 to " + std::to_string(rules::kLevelCount) + ")")
        ->type_name("N")
        ->check(CheckLevel);
    app.add_option("--autoplay", autoplay,
                   "Play the levels FIRST to LAST (within 1 to " + std::to_string(rules::kLevelCount) +
                       ") from their move tables and exit")
        ->type_name("FIRST-LAST")
        ->check(CheckAutoplay);
    app.add_option("--scene", o.scene, "Load another scene: arena (the combat arena)")
        ->type_name("arena")
        ->check(Quiet(CLI::IsMember({"arena"})));
    app.add_flag("--debug-panel", o.debugPanel, "Show the debug panel for recording level solutions");
    app.add_option("--script", o.script, "Run this automation script, then exit")
        ->type_name("FILE")
        ->check(Quiet(CLI::ExistingFile));
    // Negative counts are refused, which keeps the default -1 free to mean that no count was
    // given; 0 is a valid count.
    app.add_option("--frames", o.frames, "Run N frames, then exit")
        ->type_name("N")
        ->check(Quiet(CLI::Range(0, std::numeric_limits<int>::max())));
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the window before exiting")->type_name("FILE");

    // CLI11 reports help and version requests as exceptions that also derive from ParseError, so
    // their handlers must stand before the general one, or such requests would end as bad command
    // lines with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        // Line breaks become blanks so that the error stays one line on err.
        for (char& c : message)
            if (c == '\n') c = ' ';
        err << "hexlay: " << message << " (see hexlay --help)\n";
        return 2;
    }
    // The validators have accepted both texts, so the results need no test. An option not given
    // leaves its string empty and its fields at their default 0.
    if (!size.empty()) ParseSize(size, o.width, o.height);
    if (!autoplay.empty()) ParseRange(autoplay, o.autoplayFirst, o.autoplayLast);
    return std::nullopt;
}
