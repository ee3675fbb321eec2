// Content that multiplies work: templates that copy each other, and one broken resource asked for by many
// users. Each costs one line and a bounded amount of work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "asset_test_support.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace hx::test {
namespace {

size_t ObjectsUnder(GameObject& root) {
    size_t n = 1;
    for (Transform* t : root.transform()->children()) n += ObjectsUnder(*t->gameObject());
    return n;
}

TEST(AmplifyingContent, TemplatesThatDoubleEachOtherStopAtTheBudgetWithOneLine) {
    // T0 is one object; each further template holds two copies of the one before: T24 would be 2^25 objects.
    TempFolder res;
    res.Write("Prefab/T0.prefab.json", R"({"objects": [{"name": "Leaf"}]})");
    for (int k = 1; k <= 24; ++k) {
        const std::string inner = "Prefab/T" + std::to_string(k - 1);
        res.Write("Prefab/T" + std::to_string(k) + ".prefab.json",
                  R"({"objects": [{"name": "N", "children": [{"prefab": ")" + inner + R"("}, {"prefab": ")" + inner +
                      R"("}]}]})");
    }
    Assets assets(res.root());
    LogCapture log;
    Log::SetStderrEnabled(false);
    GameObject* root = assets.LoadTemplate("Prefab/T24");
    Log::SetStderrEnabled(true);
    ASSERT_NE(root, nullptr);
    EXPECT_LE(ObjectsUnder(*root), assets::kMaxBuiltObjects);
    const auto lines = log.Lines(LogLevel::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the load would build more than 200000 objects (Prefab/T24 → Prefab/T23 → "),
              std::string::npos)
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with("); nothing more of it is built")) << lines[0];

    // A later load has a budget of its own, and a template within it loads whole.
    log.Clear();
    GameObject* small = assets.LoadTemplate("Prefab/T10");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(ObjectsUnder(*small), 2047u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(AmplifyingContent, AHundredThousandSiblingsLoadWhole) {
    TempFolder res;
    std::string text = R"({"objects": [{"name": "Root", "children": [)";
    for (int i = 0; i < 100000; ++i) text += std::string(i ? "," : "") + R"({"name": "S"})";
    text += "]}]}";
    res.Write("Scene/Wide.prefab.json", text);
    Assets assets(res.root());
    LogCapture log;
    GameObject* root = assets.LoadTemplate("Scene/Wide");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform()->children().size(), 100000u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

struct BrokenResource {
    const char* name;
    const char* file;  // under the resources folder; empty: nothing there
    std::string content;
    AssetType type;
    const char* path;
};

class FailedResources : public ::testing::TestWithParam<BrokenResource> {};

TEST_P(FailedResources, AreReportedOnceAndReadAgainWhenTheFileChanges) {
    const BrokenResource& c = GetParam();
    TempFolder res;
    if (*c.file) res.Write(c.file, c.content);
    Assets assets(res.root());
    LogCapture log;
    for (int i = 0; i < 32; ++i) EXPECT_FALSE(HasAsset(assets.Load(c.path, c.type)));
    const size_t firstLines = log.Count(LogLevel::Error);
    EXPECT_GE(firstLines, 1u);
    log.Clear();
    for (int i = 0; i < 32; ++i) assets.Load(c.path, c.type);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A file that appears or changes is read again, and its fault reported again.
    const std::string file = *c.file ? c.file : std::string(c.path) + ".obj";
    res.Write(file, c.content + " ");
    std::filesystem::last_write_time(res.root() / file,
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_FALSE(HasAsset(assets.Load(c.path, c.type)));
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    log.Clear();
    assets.Release(c.path, c.type);  // a release forgets the failure too
    assets.Load(c.path, c.type);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedResources,
    ::testing::Values(
        BrokenResource{"MeshWithoutFaces", "Model/Bad.obj", "v 0 0 0\n", AssetType::Mesh, "Model/Bad"},
        BrokenResource{"MissingMesh", "", "v 0 0 0\n", AssetType::Mesh, "Model/Gone"},
        BrokenResource{"TextureNotAPng", "Texture/Bad.png", "not a png", AssetType::Texture, "Texture/Bad"},
        BrokenResource{"ClipNotAWav", "Sound/Bad.wav", "RIFF", AssetType::AudioClip, "Sound/Bad"},
        BrokenResource{"MaterialNotJson", "Mat/Bad.mat.json", "{", AssetType::Material, "Mat/Bad"},
        BrokenResource{"TemplateNotJson", "Prefab/Bad.prefab.json", "{", AssetType::Template, "Prefab/Bad"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hx::test
