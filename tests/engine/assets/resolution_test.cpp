// Which file a path names for each kind of asset, caching and release, and the readers of each format.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "asset_test_support.h"
#include "engine/assets/decoders.h"
#include "engine/core/log.h"

namespace hx::test {
namespace {

// Checks which file the loader picks for a path, how long it shares what it loaded, and what each
// format's reader accepts. PNG and WAV inputs are built in memory by two helpers, so a test can
// choose sizes, cut bytes off or insert chunks; the text formats are written as literals. Each
// test puts its files into a temporary resources folder, loads them through an Assets on that
// folder and looks at the asset or at the captured error lines. The last test runs randomly
// damaged files through the readers of four formats.
std::vector<uint8_t> PngOf(int w, int h, const std::vector<uint8_t>& rgbaTopDown) {
    std::vector<uint8_t> out;
    // The writer hands over its output through a callback with a context pointer, here the vector
    // to append to. The lambda captures nothing because it has to convert to a plain function
    // pointer. The pixels must be w * h * 4 bytes, as the row stride is w * 4.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgbaTopDown.data(), w * 4);
    return out;
}

// Writes a header, a chunk to be skipped, the format chunk and, unless withData is false, a data
// chunk of dataBytes zeros. The numbers are copied as they lie in memory, so the result is a valid
// WAV only on a little-endian machine.
std::vector<uint8_t> WavOf(int rate, int channels, int bitsPerSample, uint32_t dataBytes, bool withData = true) {
    std::vector<uint8_t> b;
    auto put = [&](const void* p, size_t n) {
        b.insert(b.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The overall size stays 0, so a reader that relied on this field would fail on these files.
    u32(0);
    put("WAVE", 4);
    put("LIST", 4);  // a chunk the reader must step over
    // The stated size is 3 but four bytes follow, as chunks are padded to an even length. A reader
    // that skips only three would look for the next chunk one byte too early.
    u32(3);
    put("abc\0", 4);  // odd size, padded
    put("fmt ", 4);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame. For 22050 Hz, two channels and 16 bits these
    // are 88200 and 4.
    u32(static_cast<uint32_t>(rate * channels * bitsPerSample / 8));
    u16(static_cast<uint16_t>(channels * bitsPerSample / 8));
    u16(static_cast<uint16_t>(bitsPerSample));
    if (withData) {
        put("data", 4);
        u32(dataBytes);
        b.resize(b.size() + dataBytes, 0);
    }
    return b;
}

// Where both files exist the .json one wins, and .txt is used only in its absence. The asset's
// name is the last part of the path.
TEST(AssetResolution, TextPrefersJsonThenTxt) {
    TempFolder res;
    res.Write("Config/Both.json", "json");
    res.Write("Config/Both.txt", "txt");
    res.Write("Config/Only.txt", "only txt");
    Assets assets(res.root());
    EXPECT_EQ(assets.LoadText("Config/Both")->text, "json");
    EXPECT_EQ(assets.LoadText("Config/Only")->text, "only txt");
    EXPECT_EQ(assets.LoadText("Config/Only")->name, "Only");
}

// Probe answers with the kind of file it finds first for a path, and with an empty optional when
// there is none.
TEST(AssetResolution, ProbeFindsTheTemplateBeforeTheMeshOfTheSameName) {
    TempFolder res;
    res.Write("Model/Box.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    res.Write("Model/Box.prefab.json", R"({"objects":[{"name":"Box"}]})");
    res.Write("Model/Plain.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    res.Write("Config/T.json", "[]");
    Assets assets(res.root());
    EXPECT_EQ(assets.Probe("Model/Box"), AssetType::Template);
    EXPECT_EQ(assets.Probe("Model/Plain"), AssetType::Mesh);
    EXPECT_EQ(assets.Probe("Config/T"), AssetType::Text);
    EXPECT_FALSE(assets.Probe("Model/None"));
    // The typed loads still reach the file of their own kind.
    EXPECT_NE(assets.LoadMesh("Model/Box"), nullptr);
    EXPECT_NE(assets.LoadTemplate("Model/Box"), nullptr);
}

// The same path is asked for as six kinds of asset. The log capture is made anew for each, so the
// count of one holds per kind.
TEST(AssetResolution, MissingAssetWritesOneLineNamingThePath) {
    TempFolder res;
    Assets assets(res.root());
    for (AssetType type : {AssetType::Text, AssetType::Texture, AssetType::AudioClip, AssetType::Template,
                           AssetType::Material, AssetType::Mesh}) {
        LogCapture log;
        EXPECT_FALSE(HasAsset(assets.Load("Nope/Thing", type)));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("\"Nope/Thing\""));
    }
}

TEST(AssetResolution, SharedUntilReleasedAndHandedOutAssetsLiveOn) {
    TempFolder res;
    res.Write("Config/A.json", "first");
    Assets assets(res.root());
    auto first = assets.LoadText("Config/A");
    // Equal pointers: the second load hands out the same object instead of reading the file again.
    EXPECT_EQ(assets.LoadText("Config/A"), first);
    EXPECT_TRUE(assets.IsCached("Config/A", AssetType::Text));

    // The file changes before the release, so the text loaded next shows that it was read again.
    res.Write("Config/A.json", "second");
    assets.Release("Config/A", AssetType::Text);
    EXPECT_FALSE(assets.IsCached("Config/A", AssetType::Text));
    auto second = assets.LoadText("Config/A");
    // The first asset is still held here, so its address cannot have been reused and different
    // pointers do mean different objects. Its text stays "first": a release drops the cache entry,
    // not the asset that callers hold.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->text, "second");
    EXPECT_EQ(first->text, "first");

    // Releasing by the asset itself must clear the same cache entry as releasing by path and kind.
    assets.ReleaseAsset(AssetPtr(second));
    EXPECT_FALSE(assets.IsCached("Config/A", AssetType::Text));
}

TEST(AssetReaders, TextureRowsAreStoredBottomUp) {
    TempFolder res;
    // Top row red, bottom row blue, in file order.
    const std::vector<uint8_t> topDown = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    res.WriteBytes("Texture/Two.png", PngOf(2, 2, topDown));
    res.Write("Texture/Broken.png", "not a png");
    Assets assets(res.root());
    auto tex = assets.LoadTexture("Texture/Two");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 2);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->name, "Two");
    // Two by two pixels of four bytes. A row takes 8 bytes, so index 8 starts the second stored
    // row, and index 2 is the blue value of the very first pixel.
    ASSERT_EQ(tex->rgba.size(), 16u);
    EXPECT_EQ(tex->rgba[2], 255);  // first stored row is the bottom (blue) one
    EXPECT_EQ(tex->rgba[0], 0);
    EXPECT_EQ(tex->rgba[8], 255);  // then the top (red) row

    LogCapture log;
    EXPECT_EQ(assets.LoadTexture("Texture/Broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Texture/Broken: not a readable PNG"));
}

// The bound applies to each side separately, so one picture passes it in width and another in
// height. They are one pixel thick to keep them small, and the picture exactly at the bound must
// still load.
TEST(AssetReaders, ATextureWiderOrTallerThanTheBoundIsRefused) {
    TempFolder res;
    const int side = assets::kMaxTextureSide;
    res.WriteBytes("Texture/Widest.png", PngOf(side, 1, std::vector<uint8_t>(static_cast<size_t>(side) * 4, 9)));
    res.WriteBytes("Texture/Wide.png", PngOf(side + 1, 1, std::vector<uint8_t>(static_cast<size_t>(side + 1) * 4, 9)));
    res.WriteBytes("Texture/Tall.png", PngOf(1, side + 1, std::vector<uint8_t>(static_cast<size_t>(side + 1) * 4, 9)));
    Assets assets(res.root());
    LogCapture log;
    ASSERT_NE(assets.LoadTexture("Texture/Widest"), nullptr);
    EXPECT_EQ(assets.LoadTexture("Texture/Wide"), nullptr);
    EXPECT_EQ(assets.LoadTexture("Texture/Tall"), nullptr);
    // Comparing the whole list also shows that the widest allowed picture logged nothing.
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"Texture/Wide: not a readable PNG (Very large image (corrupt?))",
                                        "Texture/Tall: not a readable PNG (Very large image (corrupt?))"}));
}

TEST(AssetReaders, EmptyDataChunksAreSkipped) {
    TempFolder res;
    const std::vector<uint8_t> topDown = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    std::vector<uint8_t> png = PngOf(2, 2, topDown);
    // A complete chunk without content: four bytes of length, all zero, four of type and four of
    // checksum.
    const std::vector<uint8_t> emptyIdat = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    // The PNG signature takes 8 bytes and the header chunk 25 (length, type, 13 bytes of data,
    // checksum), so the first data chunk begins at byte 33. The end chunk has no data and takes 12
    // bytes.
    png.insert(png.begin() + 33, emptyIdat.begin(), emptyIdat.end());  // right after the header chunk
    png.insert(png.end() - 12, emptyIdat.begin(), emptyIdat.end());    // and before the end chunk
    res.WriteBytes("Texture/Gaps.png", png);
    Assets assets(res.root());
    auto tex = assets.LoadTexture("Texture/Gaps");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->rgba[2], 255);
    EXPECT_EQ(tex->rgba[8], 255);

    // Inputs found by the PNG fuzzer: an empty first data chunk in a damaged file, the last one cut short.
    Assets fixtures(FixtureRoot());
    Log::SetStderrEnabled(false);
    for (const char* path : {"Texture/EmptyDataChunk", "Texture/EmptyDataChunk2", "Texture/EmptyDataChunk3"}) {
        LogCapture log;
        // Either outcome is accepted for these files, but a refusal must cost exactly one line.
        if (!fixtures.LoadTexture(path)) {
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
        }
    }
    Log::SetStderrEnabled(true);
}

TEST(AssetReaders, WavHeaderGivesRateChannelsAndLength) {
    TempFolder res;
    // At 4 bytes per frame a second takes 88200 bytes, so these 44100 give the 0.5 seconds
    // expected below.
    const auto bytes = WavOf(22050, 2, 16, 22050 * 4 / 2);  // half a second
    res.WriteBytes("Audio/half.wav", bytes);
    Assets assets(res.root());
    auto clip = assets.LoadAudioClip("Audio/half");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    // The clip keeps the file's bytes whole, header and skipped chunk included.
    EXPECT_EQ(clip->wav, bytes);
    EXPECT_EQ(clip->name, "half");
}

TEST(AssetReaders, BrokenWavFilesAreRefusedWithOneLine) {
    auto truncatedFormat = WavOf(8000, 1, 8, 10);
    // Keeps the 12-byte RIFF header, the 12-byte LIST chunk with its padding, the 8-byte head of
    // the format chunk and only 6 of its 16 bytes, so the chunk promises more than the file holds.
    truncatedFormat.resize(12 + 12 + 8 + 6);
    // Each input is paired with a part of the message it must cause. The second has a proper RIFF
    // start but another form type, and the last is sound except for its rate of 0, which would
    // leave the length undefined.
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{}, "no RIFF/WAVE header"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "no RIFF/WAVE header"},
        {WavOf(8000, 1, 8, 0, false), "no data chunk"},
        {truncatedFormat, "truncated"},
        {WavOf(0, 1, 8, 10), "zero rate"},
    };
    for (const auto& [bytes, why] : cases) {
        SCOPED_TRACE(why);
        TempFolder res;
        res.WriteBytes("Audio/bad.wav", bytes);
        Assets assets(res.root());
        LogCapture log;
        EXPECT_EQ(assets.LoadAudioClip("Audio/bad"), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(why));
    }
}

TEST(AssetReaders, ObjFacesAreFannedAndMissingNormalsComputed) {
    TempFolder res;
    res.Write("Model/Quad.obj",
              "# a unit quad\no Quad\nv 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
              "vn 0 1 0\ns off\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
    // Negative (relative) indices and no normals at all.
    res.Write("Model/Tri.obj", "v 0 0 0\nv 0 0 1\nv 1 0 0\nf -3 -2 -1\n");
    Assets assets(res.root());
    auto quad = assets.LoadMesh("Model/Quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->positions.size(), 4u);
    // A face of more than three corners becomes a fan around its first: 1 2 3 4 gives the
    // triangles 0 1 2 and 0 2 3. The two shared corners are not stored twice, hence four
    // positions.
    EXPECT_EQ(quad->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(quad->uvs[2], glm::vec2(1, 1));
    EXPECT_EQ(quad->boundsMin, glm::vec3(0, 0, 0));
    EXPECT_EQ(quad->boundsMax, glm::vec3(1, 0, 1));

    auto tri = assets.LoadMesh("Model/Tri");
    // Relative indices count back from the latest vertex, so -3 -2 -1 name the three vertices
    // above. These all lie at y = 0, so the computed normal must point along y; the test leaves
    // its sign open.
    ASSERT_NE(tri, nullptr);
    ASSERT_EQ(tri->normals.size(), 3u);
    EXPECT_NEAR(std::abs(tri->normals[0].y), 1.0f, 1e-6f);
}

TEST(AssetReaders, ObjBadLinesAreSkippedWithOneLine) {
    // The flag says whether a mesh still comes out. The first text has two bad faces but logs one
    // line, for the first of them. In the third the bad vertex must keep its number, or face 1 2 3
    // would reach past the two good ones and no mesh would remain. The last text is given with its
    // length because a zero byte would otherwise end it.
    const std::vector<std::tuple<std::string, bool, std::string>> cases = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 9\nf 1 x 3\n", true, "line 5: face index out of range"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\nf 1 2 3\n", true, "line 4: a face needs three corners"},
        {"v 0 0 zero\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", true, "line 1: bad v statement"},
        {"v 0 0 0\nv 1 0 0\n", false, "no faces"},
        {"f 1 2 3\n", false, "no usable face"},
        {std::string("\0\0\xff\n", 4), false, "no faces"},
    };
    for (const auto& [text, usable, why] : cases) {
        SCOPED_TRACE(why);
        TempFolder res;
        res.Write("Model/M.obj", text);
        Assets assets(res.root());
        LogCapture log;
        EXPECT_EQ(assets.LoadMesh("Model/M") != nullptr, usable);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(why)) << log.Lines(LogLevel::Error)[0];
    }
}

TEST(AssetReaders, MaterialSharesItsTextureAndSurvivesBadMembers) {
    TempFolder res;
    res.WriteBytes("Texture/One.png", PngOf(1, 1, {1, 2, 3, 255}));
    res.Write(
        "Material/Good.mat.json",
        R"({"shader":"unlit_transparent","color":[1,0.5,0.25,1],"mainTexture":"Texture/One","renderQueue":3000})");
    // Four faults in one file: an unknown shader, a color with two numbers, a missing texture and
    // an unknown member. The material still loads, with the defaults checked below, and all four
    // are named in a single line.
    res.Write("Material/Odd.mat.json", R"({"shader":"toon","color":[1,1],"mainTexture":"Texture/None","glow":1})");
    Assets assets(res.root());
    auto good = assets.LoadMaterial("Material/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->shader, "unlit_transparent");
    EXPECT_EQ(good->color, glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(good->renderQueue, 3000);
    // The same object, not an equal copy: the material took its texture from the cache that direct
    // loads use.
    EXPECT_EQ(good->mainTexture, assets.LoadTexture("Texture/One"));

    LogCapture log;
    auto odd = assets.LoadMaterial("Material/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->shader, "unlit");
    EXPECT_EQ(odd->color, glm::vec4(1));
    EXPECT_EQ(odd->mainTexture, nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    for (const char* part : {"Material/Odd: shader", "color", "no texture \"Texture/None\"", "unknown member \"glow\""})
        EXPECT_TRUE(log.Contains(part)) << part;
}

// A material's texture waits with its size for its first draw; decoded then, it has the pixels an eager load
// gives. Only what the header already shows is refused at load; damaged data is found when decoded.
TEST(AssetReaders, AMaterialsTextureIsDecodedWhenFirstWanted) {
    TempFolder res;
    const std::vector<uint8_t> topDown = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::vector<uint8_t> png = PngOf(2, 2, topDown);
    std::vector<uint8_t> damaged = png;
    // The end chunk accounts for 12 of these bytes; the other 8 are the data chunk's checksum and
    // the last 4 bytes of its compressed data.
    damaged.resize(damaged.size() - 20);  // the data chunk cut short, the header whole
    res.WriteBytes("Texture/Two.png", png);
    res.WriteBytes("Texture/Cut.png", damaged);
    res.WriteBytes("Texture/Wide.png",
                   PngOf(assets::kMaxTextureSide + 1, 1, std::vector<uint8_t>((assets::kMaxTextureSide + 1) * 4, 9)));
    for (const char* name : {"Two", "Cut", "Wide"})
        res.Write(std::string("Material/") + name + ".mat.json",
                  std::string(R"({"shader":"unlit","mainTexture":"Texture/)") + name + "\"}");
    Assets assets(res.root());
    LogCapture log;

    const std::shared_ptr<Texture> two = assets.LoadMaterial("Material/Two")->mainTexture;
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(glm::ivec2(two->width, two->height), glm::ivec2(2, 2));
    // The size is known but there are no pixels yet; the file's bytes wait in encoded until
    // DecodePending turns them into rgba and empties it.
    EXPECT_TRUE(two->rgba.empty());
    std::string why;
    EXPECT_TRUE(assets::DecodePending(*two, why));
    EXPECT_TRUE(two->encoded.empty());
    std::string error;
    // The eager decoder serves as the reference, so both ways must give the same pixels in the
    // same row order.
    EXPECT_EQ(two->rgba, assets::DecodePng(png, "Texture/Two", error)->rgba);
    // A second call finds nothing to do and still reports success, so a caller need not remember
    // whether it has decoded already.
    EXPECT_TRUE(assets::DecodePending(*two, why)) << "decoded already";

    const std::shared_ptr<Texture> cut = assets.LoadMaterial("Material/Cut")->mainTexture;
    ASSERT_NE(cut, nullptr);
    // The header is whole, so the load accepted this texture and the damage shows only now. The
    // reason comes back in why, and rgba stays empty.
    EXPECT_FALSE(assets::DecodePending(*cut, why));
    EXPECT_TRUE(why.starts_with("not a readable PNG")) << why;
    EXPECT_TRUE(cut->rgba.empty());

    // Has to come before the next load, which does log. Until here nothing was written, not even
    // for the cut picture, since DecodePending reports through its argument.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(assets.LoadMaterial("Material/Wide")->mainTexture, nullptr);
    EXPECT_TRUE(log.Contains("Texture/Wide: not a readable PNG")) << "refused at load, as a picture too large";
}

// Cut short or with bytes changed, every reader either loads or refuses; none crashes.
TEST(AssetReaders, DamagedFilesOfEveryKindNeverCrash) {
    const std::vector<uint8_t> png = PngOf(2, 2, std::vector<uint8_t>(16, 200));
    const std::vector<uint8_t> wav = WavOf(8000, 1, 16, 64);
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\nf -1 -2 -3\n";
    // Names the first picture that the loop writes, itself a damaged one, so a material can also
    // meet a texture that does not load.
    const std::string mat = R"({"shader":"lit","color":[1,1,1,1],"mainTexture":"Texture/P0","renderQueue":2000})";
    std::mt19937 rng(99);
    // Takes its bytes by value, so the sound originals serve every round. Even rounds cut the file
    // to any length from nothing to whole; odd rounds overwrite four bytes with random values. The
    // generator has a fixed seed, so a crash can be repeated.
    auto damage = [&](std::vector<uint8_t> bytes, int i) {
        if (i % 2 == 0)
            bytes.resize(rng() % (bytes.size() + 1));
        else if (!bytes.empty())
            for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        return bytes;
    };
    TempFolder res;
    // Made before any file exists, so each file has to be found at the moment it is asked for.
    Assets assets(res.root());
    Log::SetStderrEnabled(false);
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        res.WriteBytes("Texture/P" + n + ".png", damage(png, i));
        res.WriteBytes("Audio/W" + n + ".wav", damage(wav, i));
        res.WriteBytes("Model/O" + n + ".obj", damage(std::vector<uint8_t>(obj.begin(), obj.end()), i));
        res.WriteBytes("Material/M" + n + ".mat.json", damage(std::vector<uint8_t>(mat.begin(), mat.end()), i));
        // The results are dropped because a load and a refusal are equally good; only a crash
        // fails the test.
        assets.LoadTexture("Texture/P" + n);
        assets.LoadAudioClip("Audio/W" + n);
        assets.LoadMesh("Model/O" + n);
        assets.LoadMaterial("Material/M" + n);
    }
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace hx::test
