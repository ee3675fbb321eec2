// Reading the committed content for the tests: resource files, tables and levels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_test {

using nlohmann::ordered_json;

std::filesystem::path resources();
// The file of a resource path with its extension (".png", ".prefab.json", ...).
std::filesystem::path resource_file(const std::string& path, const std::string& extension);
bool resource_exists(const std::string& path, const std::string& extension);

std::string read_text(const std::filesystem::path& file);
ordered_json read_json(const std::filesystem::path& file);
ordered_json read_table(const std::string& name);  // "Config/" + name + ".json"

// The member names of a JSON object, in file order.
std::vector<std::string> member_names(const ordered_json& object);

struct Level {
    int number = 0;
    int run_length = 5;
    std::vector<int> moves;
    ordered_json record;
};

// Every level of the level table with its move table.
const std::vector<Level>& levels();

}  // namespace content_test
