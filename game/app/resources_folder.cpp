/*
 * Finds the folder that holds the game's resources and checks what a folder lacks. The candidate
 * builder turns the option and the program's paths into an ordered list; the finder returns the
 * first entry that is a directory, normalised, and tests the option's folder alone when one is
 * given. The last function is separate: it looks the required resources up in a folder and returns
 * those not found.
 */
#include "app/resources_folder.h"

#include <system_error>

#include "app/app_runner.h"
#include "engine/assets/assets.h"

const char* const kResourcesSearchHelp =
    "The resources folder is the first of these that exists:\n"
    "  --resources DIR\n"
    "  Resources/ beside the executable (a build folder)\n"
    "  ../share/hexlay/Resources from the executable's folder (an installed copy)\n"
    "  the source tree's Resources/";

std::vector<std::filesystem::path> ResourcesFolderCandidates(const std::string& overrideDir, const AppPaths& paths) {
    std::vector<std::filesystem::path> candidates;
    if (!overrideDir.empty()) candidates.emplace_back(overrideDir);
    if (!paths.executable.empty()) {
        const std::filesystem::path bin = paths.executable.parent_path();
        candidates.push_back(bin / "Resources");
        // Resolved as text without touching the disk: an executable in /opt/bin gives
        // /opt/share/hexlay/Resources, whether or not that folder exists.
        candidates.push_back((bin / ".." / "share" / "hexlay" / "Resources").lexically_normal());
    }
    if (!paths.sourceResources.empty()) candidates.push_back(paths.sourceResources);
    return candidates;
}

namespace {

// Absolute and without a trailing separator, so that its parent is the folder that holds it.
std::filesystem::path Tidy(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path tidy = std::filesystem::absolute(folder, ec).lexically_normal();
    // The error code keeps a failed lookup from throwing; the path then stays relative if it was
    // given so.
    if (ec) tidy = folder.lexically_normal();
    // "/data/Resources/" has an empty last name, so its parent is "/data/Resources". A bare root
    // has no relative part and is left as it is.
    if (!tidy.has_filename() && tidy.has_relative_path()) tidy = tidy.parent_path();
    return tidy;
}

}  // namespace

std::optional<std::filesystem::path> FindResourcesFolder(const std::string& overrideDir, const AppPaths& paths) {
    std::error_code ec;
    // A folder named on the command line is the only one tried: falling back would hide a typo.
    if (!overrideDir.empty())
        return std::filesystem::is_directory(overrideDir, ec) ? std::optional(Tidy(overrideDir)) : std::nullopt;
    for (const std::filesystem::path& candidate : ResourcesFolderCandidates(overrideDir, paths)) {
        // A candidate that cannot be examined counts as no directory, and the search goes on to
        // the next.
        if (std::filesystem::is_directory(candidate, ec)) return Tidy(candidate);
    }
    return std::nullopt;
}

std::vector<std::string> MissingGameResources(const std::filesystem::path& folder) {
    static const std::pair<const char*, hx::AssetType> kNeeded[] = {
        {"Scene/Main", hx::AssetType::Template},
        {"Config/LanguageJsonData", hx::AssetType::Text},
        {"Config/LevelConfigJsonData", hx::AssetType::Text},
        {"Config/ZhutiJsonData", hx::AssetType::Text},
    };
    const hx::Assets assets(folder);
    std::vector<std::string> missing;
    for (const auto& [path, type] : kNeeded)
        if (!assets.Find(path, type)) missing.emplace_back(path);
    return missing;
}
