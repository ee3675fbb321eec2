// Each generator, run into an empty folder, writes exactly the committed files, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content_files.hpp"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class GeneratorRun : public ::testing::Test {
protected:
    // Runs the generator, then looks up each file it wrote under the same relative path in
    // committed_root. A failed ASSERT leaves just this helper, so the tests here call it as their
    // last step.
    void expect_reproduces(const std::string& command, const fs::path& committed_root = content_test::resources()) {
        // The quotes keep a folder path with spaces in one argument, and the generator's error
        // output still reaches the test log.
        ASSERT_EQ(std::system((command + " --out '" + out_.root().string() + "' > /dev/null").c_str()), 0) << command;
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(out_.root())) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const fs::path relative = fs::relative(entry.path(), out_.root());
            const fs::path committed = committed_root / relative;
            ASSERT_TRUE(fs::exists(committed)) << relative << " is not committed";
            // Comparing inside EXPECT_TRUE keeps whole files, pictures among them, out of the
            // failure message.
            EXPECT_TRUE(content_test::read_text(entry.path()) == content_test::read_text(committed))
                << relative << " differs";
        }
        // Without this a generator that exits with 0 but writes nothing would pass.
        EXPECT_GT(files, 0);
    }

    hx::test::TempFolder out_{"hexlay-content"};
};

TEST_F(GeneratorRun, LevelsAreReproduced) { expect_reproduces(HEXLAY_LEVELGEN); }
TEST_F(GeneratorRun, ArtIsReproduced) { expect_reproduces(HEXLAY_ARTGEN); }
TEST_F(GeneratorRun, SoundIsReproduced) { expect_reproduces(HEXLAY_SOUNDGEN); }
TEST_F(GeneratorRun, DesktopIconsAreReproduced) {
    expect_reproduces(std::string(HEXLAY_ARTGEN) + " --icons", content_test::resources() / ".." / "dist" / "icons");
}
TEST_F(GeneratorRun, ArenaIsReproduced) { expect_reproduces(HEXLAY_ARENAGEN); }

}  // namespace
