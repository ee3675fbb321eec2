// The resources folder search: the first folder that exists, in the order option, beside the executable,
// installed share folder, source tree.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "app/app_runner.h"
#include "app/resources_folder.h"

namespace {

namespace fs = std::filesystem;

// A fake installation prefix with bin/hexlay and whichever resources folders a case makes.
class ResourcesFolderSearch : public ::testing::Test {
protected:
    ResourcesFolderSearch() {
        std::string pattern = (fs::temp_directory_path() / "hexlay-resources-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
        paths_.executable = root_ / "prefix" / "bin" / "hexlay";
        paths_.sourceResources = root_ / "source" / "Resources";
    }
    ~ResourcesFolderSearch() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path Folder(const std::string& which) const {
        if (which == "option") return root_ / "chosen";
        if (which == "beside") return root_ / "prefix" / "bin" / "Resources";
        if (which == "installed") return root_ / "prefix" / "share" / "hexlay" / "Resources";
        return paths_.sourceResources;
    }

    fs::path root_;
    AppPaths paths_;
};

TEST_F(ResourcesFolderSearch, TheFirstExistingFolderWins) {
    struct Case {
        std::vector<std::string> existing;
        bool option;
        std::string expected;  // empty: none found
    };
    const Case cases[] = {
        {{"option", "beside", "installed", "source"}, true, "option"},
        {{"beside", "installed", "source"}, false, "beside"},
        {{"installed", "source"}, false, "installed"},
        {{"source"}, false, "source"},
        {{}, false, ""},
        // A folder named on the command line that is not there is not replaced by another.
        {{"beside", "installed", "source"}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.existing) + (c.option ? " with the option" : ""));
        for (const char* which : {"option", "beside", "installed", "source"}) fs::remove_all(Folder(which));
        for (const std::string& which : c.existing) fs::create_directories(Folder(which));
        const std::string option = c.option ? Folder("option").string() : "";
        const std::optional<fs::path> found = FindResourcesFolder(option, paths_);
        if (c.expected.empty()) {
            EXPECT_EQ(found, std::nullopt);
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_TRUE(fs::equivalent(*found, Folder(c.expected))) << *found;
        }
    }
}

TEST_F(ResourcesFolderSearch, AFolderGivenRelativeOrWithATrailingSlashComesBackAbsoluteAndTidy) {
    // The folder's parent is the application data folder, so "Resources/" must not become its own parent.
    fs::create_directories(root_ / "data" / "Resources");
    struct WorkIn {
        fs::path previous = fs::current_path();
        explicit WorkIn(const fs::path& folder) { fs::current_path(folder); }
        ~WorkIn() { fs::current_path(previous); }
    } workIn(root_ / "data");
    for (const std::string option : {"Resources", "Resources/", "./Resources//"}) {
        SCOPED_TRACE(option);
        const std::optional<fs::path> found = FindResourcesFolder(option, paths_);
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(found->is_absolute());
        EXPECT_EQ(found->filename(), "Resources");
        EXPECT_TRUE(fs::equivalent(found->parent_path(), root_ / "data"));
    }
}

TEST_F(ResourcesFolderSearch, TheInstalledFolderIsNamedWithoutDotDot) {
    const std::vector<fs::path> candidates = ResourcesFolderCandidates("", paths_);
    EXPECT_THAT(candidates, ::testing::ElementsAre(Folder("beside"), Folder("installed"), Folder("source")));
}

}  // namespace
