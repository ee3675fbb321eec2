// Files in a resource's place that the loader must not read whole: a FIFO, a link to a device, and files past
// the bound of their kind (a sparse one of 3 GB among them). Each is refused with one line naming the
// resource and the file, without a byte allocated for its length, and the load goes on.
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hx::test {
namespace {

// A file of `bytes` length that holds no data blocks.
void MakeSparse(const std::filesystem::path& file, uint64_t bytes) {
    std::filesystem::create_directories(file.parent_path());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);
    ::close(fd);
}

TEST(BoundedResourceFiles, DevicesFifosAndHugeFilesAreRefusedWithOneLine) {
    struct Case {
        const char* what;
        AssetType type;
        const char* path;  // the resource; its file is made below
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    const auto link = [](const char* target) {
        return [target](const std::filesystem::path& f) {
            std::filesystem::create_directories(f.parent_path());
            std::filesystem::create_symlink(target, f);
        };
    };
    const auto fifo = [](const std::filesystem::path& f) {
        std::filesystem::create_directories(f.parent_path());
        ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
    };
    const auto sparse = [](uint64_t bytes) {
        return [bytes](const std::filesystem::path& f) { MakeSparse(f, bytes); };
    };
    const uint64_t threeGb = uint64_t{3} << 30;
    const std::vector<Case> cases = {
        {"a link to an endless device as a table", AssetType::Text, "Config/Zero", "Config/Zero.json",
         link("/dev/zero"), "not a regular file (a character device)"},
        {"a FIFO without a writer as a scene", AssetType::Template, "Scene/Pipe", "Scene/Pipe.prefab.json", fifo,
         "not a regular file (a FIFO)"},
        {"a FIFO as a texture", AssetType::Texture, "Texture/Pipe", "Texture/Pipe.png", fifo,
         "not a regular file (a FIFO)"},
        {"a sparse 3 GB sound", AssetType::AudioClip, "Audio/Huge", "Audio/Huge.wav", sparse(threeGb),
         "larger than 64 MB (3221225472 bytes)"},
        {"a sparse 3 GB scene", AssetType::Template, "Scene/Huge", "Scene/Huge.prefab.json", sparse(threeGb),
         "larger than 16 MB (3221225472 bytes)"},
        {"a mesh a byte past its bound", AssetType::Mesh, "Model/Big", "Model/Big.obj",
         sparse(assets::kMaxMeshFileBytes + 1), "larger than 16 MB (16777217 bytes)"},
        {"a material a byte past its bound", AssetType::Material, "Material/Big", "Material/Big.mat.json",
         sparse(assets::kMaxMaterialFileBytes + 1), "larger than 1 MB (1048577 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder res;
        c.make(res.root() / c.file);
        Engine engine;
        Assets& assets = InstallAssets(engine, res.root());
        LogCapture log;
        EXPECT_FALSE(HasAsset(assets.Load(c.path, c.type)));
        const auto lines = log.Lines(LogLevel::Error);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string(c.path) + ": " + (res.root() / c.file).string() + ": " + c.reason);
        // Asked again, the same file fails quietly.
        EXPECT_FALSE(HasAsset(assets.Load(c.path, c.type)));
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    }
}

TEST(BoundedResourceFiles, AFileAtItsBoundIsRead) {
    TempFolder res;
    res.Write("Config/Full.json", std::string(assets::kMaxTextFileBytes, ' '));
    Engine engine;
    Assets& assets = InstallAssets(engine, res.root());
    LogCapture log;
    const std::shared_ptr<TextAsset> text = assets.LoadText("Config/Full");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text.size(), assets::kMaxTextFileBytes);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

}  // namespace
}  // namespace hx::test
