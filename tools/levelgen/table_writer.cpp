/*
 * Builds the JSON tables by joining strings and writes finished text to disk. The table functions
 * touch no files: the caller passes their result to write_file, after making the folder. Theme
 * numbers are 1-based throughout and select the resource paths, while ids are written as strings
 * and counts as numbers.
 */
#include "table_writer.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "levelkit/content_paths.hpp"
#include "themes.hpp"

namespace levelgen {
namespace {

// Adds quotes but escapes nothing, so the text must hold no quote, backslash or control character.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Fixed three decimals, so 1.5 becomes 1.500. The decimal point comes from the C locale and must
// stay a dot for valid JSON.
std::string decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

std::string level_config_table(const std::vector<BuiltLevel>& levels) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const BuiltLevel& l = levels[i];
        const int theme = rules::theme_of_level(l.level);
        // The star target is the number of moves in the level's own walk. The keys are literal
        // output, so respelling one changes the file format.
        out += "{\"id\":" + quoted(std::to_string(l.level)) + ",\"pifuModelPath\":" + quoted(levelkit::kBlockModel) +
               ",\"pifuTexturePath\":" + quoted(levelkit::skin_texture(theme)) +
               ",\"defaultModelPath\":" + quoted(levelkit::kHeadModel) +
               ",\"defaultTexturPath\":" + quoted(levelkit::head_texture(theme)) +
               ",\"fullStarSteps\":" + std::to_string(l.moves.size()) + ",\"yulanCameraX\":" + decimal(l.frame.x) +
               ",\"yulanCameraY\":" + decimal(l.frame.y) + ",\"yulanCameraSize\":" + decimal(l.frame.size) +
               ",\"cameraBgPath\":" + quoted(levelkit::background_texture(theme)) +
               // 0 stands for the default run of five.
               ",\"moveGridCount\":" + std::to_string(l.run_length == 5 ? 0 : l.run_length) + "}";
        // JSON allows no comma after the last record, so that one gets only the line end.
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

// Ids are zero-based positions in the walk, and an empty walk gives []. The order of the records
// is the order of the moves.
std::string move_table(const BuiltLevel& level) {
    std::string out = "[";
    for (std::size_t i = 0; i < level.moves.size(); ++i) {
        if (i > 0) out += ",";
        out += "{\"id\":" + quoted(std::to_string(i)) +
               ",\"x\":0,\"z\":0,\"dragDirection\":" + std::to_string(level.moves[i]) + "}";
    }
    return out + "]\n";
}

std::string theme_table() {
    std::string out = "[\n";
    for (int theme = 1; theme <= rules::kThemeCount; ++theme) {
        // Themes count from 1 and the name array from 0; the array is sized by kThemeCount, so the
        // index stays in range.
        out += "{\"id\":" + quoted(std::to_string(theme)) + ",\"name\":" + quoted(kThemeNames[theme - 1]) +
               ",\"showModelPath\":" + quoted(levelkit::theme_picture(theme)) + "}";
        out += theme < rules::kThemeCount ? ",\n" : "\n";
    }
    return out + "]\n";
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing before the test brings out errors that buffering would hide until the destructor,
    // such as a full disk. A failed open shows here too.
    if (!file.flush()) {
        std::cerr << "levelgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace levelgen
