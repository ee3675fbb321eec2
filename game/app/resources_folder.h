// Where the game's resources folder is looked for. The first that exists wins: --resources DIR, a
// "Resources" folder beside the executable (a build folder), the installed "../share/hexlay/Resources" from
// the executable's folder, and last the source tree's.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppPaths;

// The candidates in search order; the option's folder only when one was given.
std::vector<std::filesystem::path> ResourcesFolderCandidates(const std::string& overrideDir, const AppPaths& paths);

// The first candidate that is a folder (absolute, no trailing separator), or nothing. A folder given as the
// option is the only one tried.
std::optional<std::filesystem::path> FindResourcesFolder(const std::string& overrideDir, const AppPaths& paths);

// The resources of the game that a folder lacks, by their resource paths: the main scene and the tables read
// at start-up. A folder that lacks any holds no game to run.
std::vector<std::string> MissingGameResources(const std::filesystem::path& folder);

// The search order in words, for --help.
extern const char* const kResourcesSearchHelp;
