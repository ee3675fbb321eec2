// Broken scene and template files: each fault writes one line naming the file and the place, and the rest
// of the file is still built.
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hx::test {
namespace {

// Feeds deliberately faulty JSON to the asset loader and compares what it logs with the expected
// text. The first test wraps each fault in a file whose other parts are sound, loads it into a new
// engine's scene and checks both the single error line and the survivors. The second uses
// documents that give no template at all, some of them nested far past the parser's limit. The
// last damages fixture files with a seeded generator and passes as long as the process lives
// through the loads and one engine step.
struct BrokenCase {
    const char* what;
    std::string objects;  // the members of "objects" after the root
    std::string line;     // the one error line, exactly
};

// Each case's file: {"objects": [ <Root with a probe>, <case objects>, {"name": "Keep"} ]}; the root's
// probe must keep its other fields whatever the case breaks.
std::string FileOf(const std::string& probeExtra, const std::string& objects) {
    // Both arguments are spliced in as raw text, so a non-empty one must begin with its own comma.
    // Root is objects[0] and a case's object objects[1], which is why the expected lines use those
    // places. Keep comes last, so finding it shows that the loader went on past the fault.
    return R"({"objects": [{"name": "Root", "components": [{"type": "AssetsProbe", "label": "kept")" + probeExtra +
           "}]}" + objects + R"(, {"name": "Keep"}]})";
}

// A fault must not cost more than the value or object it sits in: the load still succeeds, Root's
// probe keeps its label and Keep is built.
TEST(BrokenSceneFiles, EachFaultCostsOneLineAndOnlyItsPiece) {
    // Builds 71 objects inside one another, D0 to D70. The first loop leaves every object and
    // children array open, the second closes 70 pairs from the inside out, and the last brace
    // closes D0.
    std::string deep = R"({"name": "D0")";
    for (int i = 1; i <= 70; ++i) deep += R"(, "children": [{"name": "D)" + std::to_string(i) + "\"";
    for (int i = 1; i <= 70; ++i) deep += "}]";
    deep += "}";
    // The place expected in the error line. D0 is level 1, so D63 is level 64 and the last one
    // built. D64 is refused before its name joins the place, so the path ends in a bare
    // "/children[0]" at i == 64.
    std::string deepPlace = "objects[1]/D0";
    for (int i = 1; i <= 64; ++i) deepPlace += "/children[0]" + std::string(i == 64 ? "" : "/D" + std::to_string(i));

    // The first string of each pair goes into the probe of Root, so these cases leave the objects
    // part empty. Wrong type and out of range are told apart: 1.5 is not an integer at all, while
    // -3e9 is a whole number that 32 bits cannot hold. In a list of references the place carries
    // the index of the bad item, targets[1] here, because targets[0] resolves.
    const std::vector<std::pair<std::string, BrokenCase>> probeCases = {
        {R"(, "count": "seven")",
         {"wrong value type", "",
          "Scene/Broken: objects[0]/Root/components[0]/count: expected a 32-bit integer, found a string"}},
        {R"(, "count": 1.5)",
         {"fraction for an integer", "",
          "Scene/Broken: objects[0]/Root/components[0]/count: expected a 32-bit integer, found a number"}},
        {R"(, "count": 9999999999999)",
         {"integer out of range", "",
          "Scene/Broken: objects[0]/Root/components[0]/count: 9999999999999 is out of range for a 32-bit integer"}},
        {R"(, "count": -3e9)",
         {"integral number out of range", "",
          "Scene/Broken: objects[0]/Root/components[0]/count: -3000000000.0 is out of range for a 32-bit integer"}},
        {R"(, "speed": 1e39)",
         {"float out of range", "",
          "Scene/Broken: objects[0]/Root/components[0]/speed: 1e+39 is out of range for a float"}},
        {R"(, "offset": [1, -1e300, 2])",
         {"vector item out of range", "",
          "Scene/Broken: objects[0]/Root/components[0]/offset: -1e+300 is out of range for a float"}},
        {R"(, "ids": [1, 4294967296])",
         {"list item out of range", "",
          "Scene/Broken: objects[0]/Root/components[0]/ids: 4294967296 is out of range for a 32-bit integer"}},
        {R"(, "offset": [1, 2])",
         {"short vector", "",
          "Scene/Broken: objects[0]/Root/components[0]/offset: expected an array of 3 numbers, found an array"}},
        {R"(, "ids": [1, "two"])",
         {"bad list item", "",
          "Scene/Broken: objects[0]/Root/components[0]/ids: expected an array of integers, found an array"}},
        {R"(, "bogus": 1)",
         {"unknown field", "", "Scene/Broken: objects[0]/Root/components[0]: unknown field \"bogus\" of AssetsProbe"}},
        {R"(, "target": {"ref": "Root/Nowhere"})",
         {"dangling reference", "",
          "Scene/Broken: objects[0]/Root/components[0]/target: dangling reference \"Root/Nowhere\""}},
        {R"(, "peer": {"ref": "Keep"})",
         {"reference of the wrong type", "",
          "Scene/Broken: objects[0]/Root/components[0]/peer: reference \"Keep\" does not fit this field"}},
        {R"(, "peer": {"ref": "Keep", "component": "AssetsProbe"})",
         {"component not on the target", "",
          "Scene/Broken: objects[0]/Root/components[0]/peer: dangling reference \"Keep\": it has no AssetsProbe"}},
        {R"(, "target": "Keep")",
         {"reference written as a string", "",
          "Scene/Broken: objects[0]/Root/components[0]/target: expected a reference {\"ref\": \"Root/Child\"}, found a "
          "string"}},
        {R"(, "targets": [{"ref": "Keep"}, {"ref": "Gone"}])",
         {"dangling item of a reference list", "",
          "Scene/Broken: objects[0]/Root/components[0]/targets[1]: dangling reference \"Gone\""}},
    };
    // These faults sit in an object of their own after Root. The place includes the object's name
    // only once the loader has it: a nameless entry is just objects[1], while an instance of
    // Scene/Part that gives no name is reported as objects[1]/Part. In the position case 3.4e38
    // still fits a float, so only 1e39 is named.
    const std::vector<BrokenCase> objectCases = {
        {"unknown component type", R"(, {"name": "X", "components": [{"type": "AssetsProbe"}, {"type": "Foo"}]})",
         "Scene/Broken: objects[1]/X/components[1]: unknown component type \"Foo\""},
        {"component without a type", R"(, {"name": "X", "components": [{"label": "x"}]})",
         "Scene/Broken: objects[1]/X/components[0]: a component needs a \"type\""},
        {"object without a name", R"(, {"components": []})", "Scene/Broken: objects[1]: an object needs a name"},
        {"entry that is not an object", ", 5", "Scene/Broken: objects[1]: expected an object, found an integer"},
        {"layer out of range", R"(, {"name": "X", "layer": 40})",
         "Scene/Broken: objects[1]/X/layer: expected an integer from 0 to 31, found an integer"},
        {"children not a list", R"(, {"name": "X", "children": {}})",
         "Scene/Broken: objects[1]/X/children: expected an array, found an object"},
        {"unknown object member", R"(, {"name": "X", "colour": 1})",
         "Scene/Broken: objects[1]/X: unknown member \"colour\""},
        {"bad rotation", R"(, {"name": "X", "rotation": "up"})",
         "Scene/Broken: objects[1]/X/rotation: expected an array of 3 numbers (Euler degrees), found a string"},
        {"position out of range", R"(, {"name": "X", "position": [0, 3.4e38, 1e39]})",
         "Scene/Broken: objects[1]/X/position: 1e+39 is out of range for a float"},
        {"missing template", R"(, {"prefab": "Scene/None", "name": "X"})",
         "Scene/Broken: objects[1]: template instance \"Scene/None\": there is no template at that path"},
        {"refused template path", R"(, {"prefab": "../x"})",
         "Scene/Broken: objects[1]: template instance \"../x\": there is no template at that path"},
        {"template instance with components", R"(, {"prefab": "Scene/Part", "components": []})",
         "Scene/Broken: objects[1]/Part: unknown member \"components\" for a template instance"},
        {"nesting too deep", ", " + deep,
         "Scene/Broken: " + deepPlace + ": objects nested deeper than 64 levels are not built"},
    };

    // Both tables run through the same loop. The object cases get an empty probe text, which
    // leaves Root's probe sound.
    std::vector<std::pair<std::string, BrokenCase>> all = probeCases;
    for (const BrokenCase& c : objectCases) all.push_back({"", c});
    for (const auto& [extra, c] : all) {
        SCOPED_TRACE(c.what);
        TempFolder res;
        // The case that adds components to a template instance needs this template to exist;
        // otherwise it would fail as a missing template instead.
        res.Write("Scene/Part.prefab.json", R"({"objects": [{"name": "Part"}]})");
        res.Write("Scene/Broken.prefab.json", FileOf(extra, c.objects));
        // A new engine, resources folder and log for each case, so an object found or a line
        // counted below can come only from this case's file.
        Engine engine;
        Assets& assets = InstallAssets(engine, res.root());
        LogCapture log;
        // True is expected although the file has a fault: a broken piece does not fail the whole
        // load.
        ASSERT_TRUE(assets.LoadSceneInto(engine.scene(), "Scene/Broken"));
        const auto lines = log.Lines(LogLevel::Error);
        // The count is checked before lines[0] is read. The message allows for an empty log, where
        // there is no first line to print.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
        EXPECT_EQ(lines[0], c.line);
        EXPECT_NE(engine.scene().FindPath("Keep"), nullptr);
        GameObject* root = engine.scene().FindPath("Root");
        ASSERT_NE(root, nullptr);
        // A bad field must not take its component with it, so the probe is still there and holds
        // the label written next to the fault.
        ASSERT_NE(root->GetComponent<AssetsProbe>(), nullptr);
        EXPECT_EQ(root->GetComponent<AssetsProbe>()->label, "kept");
    }
}

// Here the document as a whole is unusable, so LoadTemplate returns null, again with exactly one
// line.
TEST(BrokenSceneFiles, UnreadableFilesGiveNothingWithOneLine) {
    // Repeats the opening text 100,000 times, then the inner text, then the closing text as often.
    // An empty closing text leaves the document unclosed, which does not matter when the depth
    // limit stops the parser first.
    const auto nested = [](const std::string& open, const std::string& close, const std::string& inner = "") {
        std::string text;
        for (int i = 0; i < 100'000; ++i) text += open;
        text += inner;
        for (int i = 0; i < 100'000; ++i) text += close;
        return text;
    };
    const std::string tooDeep = "nested deeper than 256 levels";
    // Each text is paired with the beginning of its expected line. Where that ends in "malformed
    // JSON: " the parser's own wording follows and is left open. In the case with brackets inside
    // a string, the escaped quote must not end the string either: 15 characters open one level,
    // and the 256th bracket after them fails at column 271.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {nested("[", "]"),
         "Scene/Bad: malformed JSON: parse error at line 1, column 257: arrays and objects " + tooDeep},
        {R"({"objects": [{"name": "X", "components": [{"type": "AssetsProbe", "count": )" +
             nested("{\"a\": ", "}", "1") + "}]}]}",
         "Scene/Bad: malformed JSON: parse error at line 1, column 1582: arrays and objects " + tooDeep},
        {"{\"objects\": [\n" + nested(R"({"name": "X", "children": [)", "]}") + "\n]}",
         "Scene/Bad: malformed JSON: parse error at line 2, column 3430: arrays and objects " + tooDeep},
        // Brackets inside a string do not count.
        {"[\"[[[[\\\"]]]]\", " + nested("[", ""),
         "Scene/Bad: malformed JSON: parse error at line 1, column 271: arrays and objects " + tooDeep},
        {R"({"objects": [)", "Scene/Bad: malformed JSON: "},
        {"", "Scene/Bad: malformed JSON: "},
        {"{\"objects\": [{\"name\": \"\xff\xfe\"}]}", "Scene/Bad: malformed JSON: "},
        {"[1, 2]", "Scene/Bad: document: expected an object with an \"objects\" array, found an array"},
        {R"({"objects": {}})", "Scene/Bad: document: expected an array, found an object"},
        {R"({"object": []})", "Scene/Bad: document: no \"objects\" array"},
        {R"({"objects": []})", "Scene/Bad: the template has no root object"},
    };
    for (const auto& [text, line] : cases) {
        // Some of these texts run to hundreds of thousands of characters, so the trace shows only
        // the first 80.
        SCOPED_TRACE(text.substr(0, 80));
        TempFolder res;
        res.Write("Scene/Bad.prefab.json", text);
        Assets assets(res.root());
        LogCapture log;
        EXPECT_EQ(assets.LoadTemplate("Scene/Bad"), nullptr);
        const auto lines = log.Lines(LogLevel::Error);
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(lines[0].rfind(line, 0), 0u) << lines[0];
    }
}

// Damaged copies of a real scene file (cut short, bytes changed) must load or fail, never crash.
TEST(BrokenSceneFiles, DamagedCopiesOfASceneNeverCrash) {
    TempFolder res;
    res.Write("Scene/Part.prefab.json", R"({"objects": [{"name": "Part", "children": [{"name": "Child"}]}]})");
    Engine engine;
    Assets& assets = InstallAssets(engine, res.root());
    // A fixed seed makes every run damage the files in the same way, so a crash can be reproduced.
    std::mt19937 rng(20240601);
    // Characters that mean something in JSON, so that a changed byte tends to disturb brackets,
    // strings, numbers or literals.
    const char noise[] = "{}[],:\"0-9.eE ntrufalsl\\/x";
    Log::SetStderrEnabled(false);
    // Counts on across both fixtures, giving F0 to F599, so no path is used twice and no earlier
    // result can answer for a new file.
    int file = 0;
    for (const char* fixture : {"Model/Cube.prefab.json", "Scene/Main.prefab.json"}) {
        std::ifstream in(FixtureRoot() / fixture);
        const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty fixture would make the remainders below divide by zero.
        ASSERT_FALSE(original.empty());
        for (int i = 0; i < 300; ++i) {
            std::string text = original;
            if (i % 2 == 0) {
                // The remainder is at most size - 1, so at least one byte is always lost, and the
                // text may end up empty.
                text.resize(rng() % text.size());
            } else {
                // The - 1 leaves out the zero that ends the noise literal.
                for (int k = 0; k < 3; ++k) text[rng() % text.size()] = noise[rng() % (sizeof(noise) - 1)];
            }
            const std::string path = "Scene/F" + std::to_string(file++);
            res.Write(path + ".prefab.json", text);
            // The result is ignored on purpose: loading and refusing are both acceptable here.
            assets.LoadSceneInto(engine.scene(), path);
            assets.Release(path, AssetType::Template);
        }
    }
    Log::SetStderrEnabled(true);
    // Whatever the damaged files left in the scene must also get through a step of the engine, not
    // just through loading.
    engine.Step();
}

}  // namespace
}  // namespace hx::test
