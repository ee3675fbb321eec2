/*
 * Turns resource paths into files under HEXLAY_SOURCE_RESOURCES and reads them as text, JSON
 * tables or levels. The readers build on one another: tables go through read_json(), which goes
 * through read_text(). The level list joins the level table with one move table per level on first
 * use, and callers share that same list from then on.
 */
#include "content_files.hpp"

#include <fstream>
#include <sstream>

namespace content_test {

std::filesystem::path resources() { return HEXLAY_SOURCE_RESOURCES; }

std::filesystem::path resource_file(const std::string& path, const std::string& extension) {
    return resources() / (path + extension);
}

bool resource_exists(const std::string& path, const std::string& extension) {
    return std::filesystem::is_regular_file(resource_file(path, extension));
}

// Binary mode keeps the bytes as stored, which comparing files and reading WAV data rely on. A
// file that cannot be opened gives an empty string.
std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ordered_json read_json(const std::filesystem::path& file) { return ordered_json::parse(read_text(file)); }

ordered_json read_table(const std::string& name) { return read_json(resources() / "Config" / (name + ".json")); }

std::vector<std::string> member_names(const ordered_json& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

const std::vector<Level>& levels() {
    static const std::vector<Level> all = [] {
        std::vector<Level> out;
        for (const ordered_json& record : read_table("LevelConfigJsonData")) {
            Level level;
            level.number = std::stoi(record.at("id").get<std::string>());
            const int count = record.at("moveGridCount").get<int>();
            // The table writes a run of 5 as 0; a count of 3 stays 3.
            level.run_length = count == 0 ? 5 : count;
            for (const ordered_json& move : read_table("LevelJsonData" + std::to_string(level.number)))
                level.moves.push_back(move.at("dragDirection").get<int>());
            level.record = record;
            out.push_back(std::move(level));
        }
        return out;
    }();
    return all;
}

}  // namespace content_test
