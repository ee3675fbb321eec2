// Each generator, run into an empty folder, writes exactly the committed files, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "content_files.hpp"

namespace {

namespace fs = std::filesystem;

class GeneratorRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        out_ = fs::temp_directory_path() /
               ("hexlay_content_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(out_);
        fs::create_directories(out_);
    }
    void TearDown() override { fs::remove_all(out_); }

    void expect_reproduces(const std::string& command, const fs::path& committed_root = content_test::resources()) {
        ASSERT_EQ(std::system((command + " --out '" + out_.string() + "' > /dev/null").c_str()), 0) << command;
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(out_)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const fs::path relative = fs::relative(entry.path(), out_);
            const fs::path committed = committed_root / relative;
            ASSERT_TRUE(fs::exists(committed)) << relative << " is not committed";
            EXPECT_TRUE(content_test::read_text(entry.path()) == content_test::read_text(committed))
                << relative << " differs";
        }
        EXPECT_GT(files, 0);
    }

    fs::path out_;
};

TEST_F(GeneratorRun, LevelsAreReproduced) { expect_reproduces(HEXLAY_LEVELGEN); }
TEST_F(GeneratorRun, ArtIsReproduced) { expect_reproduces(HEXLAY_ARTGEN); }
TEST_F(GeneratorRun, SoundIsReproduced) { expect_reproduces(HEXLAY_SOUNDGEN); }
TEST_F(GeneratorRun, DesktopIconsAreReproduced) {
    expect_reproduces(std::string(HEXLAY_ARTGEN) + " --icons", content_test::resources() / ".." / "dist" / "icons");
}
TEST_F(GeneratorRun, ArenaIsReproduced) { expect_reproduces(HEXLAY_ARENAGEN); }

}  // namespace
