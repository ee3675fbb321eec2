// Every asset the tables name exists and has the form the game loads: templates with their
// meshes and materials, outward-facing block meshes, textures, tutorial arrows and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>

// Static, so the engine's own copy of the decoder cannot clash with this one at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "content_files.hpp"
#include "levelkit/content_paths.hpp"
#include "rules/lattice.h"

namespace {

using content_test::ordered_json;
using content_test::read_json;
using content_test::resource_exists;
using content_test::resource_file;

TEST(Assets, EveryLevelPathResolves) {
    // Levels may share models and textures, so each path with its extension is looked up once; a
    // missing file fails one time, under the first level that names it.
    std::set<std::string> checked;
    for (const auto& level : content_test::levels()) {
        const auto& r = level.record;
        const std::string model = r["pifuModelPath"], head = r["defaultModelPath"];
        // The get<std::string>() calls give all the pairs one type, which the initializer list
        // needs.
        for (const auto& [path, ext] :
             {std::pair{model, ".prefab.json"}, std::pair{model + levelkit::kHollowSuffix, ".prefab.json"},
              std::pair{head, ".prefab.json"}, std::pair{r["pifuTexturePath"].get<std::string>(), ".png"},
              std::pair{r["defaultTexturPath"].get<std::string>(), ".png"},
              std::pair{r["cameraBgPath"].get<std::string>(), ".png"}}) {
            if (checked.insert(path + ext).second) {
                EXPECT_TRUE(resource_exists(path, ext)) << "level " << level.number << ": " << path << ext;
            }
        }
    }
}

std::vector<std::string> component_types(const ordered_json& object) {
    std::vector<std::string> types;
    for (const auto& c : object["components"]) types.push_back(c["type"]);
    return types;
}

TEST(Assets, TemplatesCarryTheirComponentsMeshesAndMaterials) {
    struct Case {
        std::string path;
        std::vector<std::string> components;
    };
    const std::string box = levelkit::kBlockModel;
    for (const Case& c : {Case{box, {"MeshFilter", "MeshRenderer", "BoxData"}},
                          Case{box + levelkit::kHollowSuffix, {"MeshFilter", "MeshRenderer", "BoxData"}},
                          Case{levelkit::kHeadModel, {"MeshFilter", "MeshRenderer"}}}) {
        SCOPED_TRACE(c.path);
        // A missing file reads as empty text, which the JSON parser rejects with an exception, so
        // the test fails here without an existence check.
        const auto prefab = read_json(resource_file(c.path, ".prefab.json"));
        ASSERT_EQ(prefab["objects"].size(), 1u) << "a template has one root";
        const auto& root = prefab["objects"][0];
        EXPECT_EQ(component_types(root), c.components);
        for (const auto& component : root["components"]) {
            if (component.contains("mesh")) {
                EXPECT_TRUE(resource_exists(component["mesh"], ".obj"));
            }
            if (!component.contains("material")) continue;
            const auto material = read_json(resource_file(component["material"], ".mat.json"));
            EXPECT_EQ(material["shader"], "lit");
            EXPECT_EQ(material["renderQueue"], 2000);
            EXPECT_TRUE(resource_exists(material["mainTexture"], ".png"));
        }
    }
}

struct Vec3 {
    double x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Mesh {
    std::vector<Vec3> v, vn;
    std::vector<std::vector<std::pair<int, int>>> faces;  // (position, normal), 0-based
};

// Reads the v, vn and f lines of an OBJ file and passes over the rest. A missing file gives a mesh
// without faces, which the caller has to reject.
Mesh read_obj(const std::string& path) {
    Mesh m;
    std::istringstream in(content_test::read_text(resource_file(path, ".obj")));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        Vec3 p{};
        // The tag is tested before numbers are extracted, so on an f line the stream still stands
        // before the first corner. A line whose numbers fail to parse adds nothing.
        if (tag == "v" && l >> p.x >> p.y >> p.z) m.v.push_back(p);
        if (tag == "vn" && l >> p.x >> p.y >> p.z) m.vn.push_back(p);
        if (tag != "f") continue;
        std::vector<std::pair<int, int>> face;
        std::string corner;
        while (l >> corner) {
            int a = 0, b = 0, c = 0;
            // An OBJ corner is position/texture/normal counted from 1, so "3/1/2" becomes {2, 1}.
            // A corner lacking one of the three numbers is left out of the face.
            if (std::sscanf(corner.c_str(), "%d/%d/%d", &a, &b, &c) == 3) face.push_back({a - 1, c - 1});
        }
        m.faces.push_back(face);
    }
    return m;
}

// Faces wind counter-clockwise seen from outside in the game's left-handed frame: the
// right-handed cross product of a face's edges points against its normal.
TEST(Assets, BlockMeshesFaceOutward) {
    for (const std::string& path :
         {std::string(levelkit::kBlockModel), std::string(levelkit::kBlockModel) + levelkit::kHollowSuffix,
          std::string(levelkit::kHeadModel)}) {
        SCOPED_TRACE(path);
        const Mesh m = read_obj(path);
        ASSERT_FALSE(m.faces.empty());
        int upward = 0;
        for (const auto& face : m.faces) {
            ASSERT_GE(face.size(), 3u);
            for (const auto& [vi, ni] : face)
                ASSERT_TRUE(vi >= 0 && vi < static_cast<int>(m.v.size()) && ni >= 0 &&
                            ni < static_cast<int>(m.vn.size()));
            // The first corner's normal and the first three corners stand for the whole face,
            // which holds for flat faces with one normal.
            const Vec3 n = m.vn[static_cast<std::size_t>(face[0].second)];
            const Vec3 a = m.v[static_cast<std::size_t>(face[0].first)],
                       b = m.v[static_cast<std::size_t>(face[1].first)],
                       c = m.v[static_cast<std::size_t>(face[2].first)];
            // Corners (0, 0, 0), (1, 0, 0), (0, 0, 1) give the product (0, -1, 0); against the
            // normal (0, 1, 0) that is -1 and passes, while the reverse order gives 1. Three
            // corners in a line give 0 and fail too.
            EXPECT_LT(dot(cross(b - a, c - a), n), 0);
            EXPECT_NEAR(dot(n, n), 1, 1e-4);  // written with five decimals
            if (n.y > 0.9) ++upward;
        }
        EXPECT_GE(upward, 1) << "a face the camera sees from above";
    }
}

TEST(Assets, TutorialArrowsPointAlongTheirCodes) {
    for (int code = 0; code < rules::kCodeCount; ++code) {
        SCOPED_TRACE(code);
        int w = 0, h = 0, n = 0;
        // The last argument asks for four channels whatever the file holds, so alpha is the byte
        // at offset 3 of each pixel.
        unsigned char* px =
            stbi_load(resource_file("Ui/jiantou/" + std::to_string(code), ".png").string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        // The arrow's head outweighs its tail, so its opaque area leans toward where it points.
        double sx = 0, sy = 0, sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double a = px[(y * w + x) * 4 + 3];
                // Half a pixel is added to measure from pixel centres. In a picture 4 wide the
                // columns lie at -1.5, -0.5, 0.5 and 1.5, so even opacity sums to 0.
                sx += a * (x + 0.5 - w / 2.0), sy += a * (y + 0.5 - h / 2.0), sum += a;
            }
        stbi_image_free(px);
        // Rows grow downward, hence the minus on y, and passing x first puts 0 degrees at the top
        // with angles growing clockwise: a lean to the right alone gives 90. A wholly transparent
        // picture makes 0/0, and the resulting NaN fails the comparison below.
        double angle = std::atan2(sx / sum, -sy / sum) * 180 / 3.14159265358979;
        if (angle < 0) angle += 360;
        // Wraps the difference into -180 to 180, so a code 0 arrow at 358 degrees is off by -2:
        // 358 + 180 = 538, which leaves 178 after 360, less 180.
        const double off = std::fmod(std::abs(angle - 60.0 * code) + 180, 360) - 180;
        EXPECT_LT(std::abs(off), 5) << "points at " << angle << " degrees";
    }
}

// A format left at 0 marks a file read_wav() turned down, since PCM is format 1; the test stops on
// it.
struct Wav {
    int rate = 0, channels = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
};

// Takes just the plain layout, a 44-byte header whose fmt chunk is followed directly by data. A
// file with another chunk between them comes back as an empty Wav.
Wav read_wav(const std::string& path) {
    const std::string s = content_test::read_text(resource_file(path, ".wav"));
    Wav w;
    // WAV numbers are little-endian. The casts to unsigned char keep bytes above 127 from turning
    // negative: 0x44, 0xAC gives 68 + 172 * 256 = 44100.
    auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::size_t>(u16(at)) | static_cast<std::size_t>(u16(at + 2)) << 16;
    };
    if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0 ||
        s.compare(36, 4, "data") != 0)
        return w;
    w.format = u16(20), w.channels = u16(22), w.rate = static_cast<int>(u32(24)), w.bits = u16(34);
    // Takes the smaller of the declared length and what follows the header, so a cut-off file is
    // read to its end and no further.
    const std::size_t bytes = std::min(u32(40), s.size() - 44);
    // The i + 1 bound drops a last odd byte: 5 bytes give 2 samples.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) w.samples.push_back(static_cast<std::int16_t>(u16(44 + i)));
    return w;
}

TEST(Assets, SoundsAreCleanPcm) {
    struct Case {
        const char* path;
        double min_seconds, max_seconds;
        bool loops;
    };
    for (const Case& c : {Case{"Audio/button", 0.02, 0.5, false}, Case{"Audio/pass", 0.5, 3, false},
                          Case{"Audio/slide", 0.05, 0.6, false}, Case{"Audio/bgm", 20, 40, true}}) {
        SCOPED_TRACE(c.path);
        const Wav w = read_wav(c.path);
        ASSERT_EQ(w.format, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.channels, 1);
        ASSERT_GT(w.rate, 0);
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, c.min_seconds);
        EXPECT_LE(seconds, c.max_seconds);
        int peak = 0;
        double power = 0;
        for (std::int16_t v : w.samples)
            peak = std::max(peak, std::abs(static_cast<int>(v))), power += static_cast<double>(v) * v;
        EXPECT_LT(peak, 32000) << "clips";
        EXPECT_GT(peak, 3000) << "inaudible";
        const int first = w.samples.front(), last = w.samples.back();
        if (c.loops) {
            // Across the seam the wave moves no more than between any two neighbouring samples.
            int step = 0;
            for (std::size_t i = 1; i < w.samples.size(); ++i)
                step = std::max(step, std::abs(w.samples[i] - w.samples[i - 1]));
            EXPECT_LE(std::abs(last - first), step) << "the loop's seam jumps";
            // The root mean square has to stay under 12 percent of full scale, about 3932.
            EXPECT_LT(std::sqrt(power / static_cast<double>(w.samples.size())), 0.12 * 32767)
                << "background music is quiet";
        } else {
            // A one-shot sound starts from silence and falls back to it, so its outer samples must
            // lie near zero, here within 1 percent of full scale.
            EXPECT_LT(std::abs(first), 300) << "starts with a click";
            EXPECT_LT(std::abs(last), 300) << "ends with a click";
        }
    }
}

}  // namespace
