#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "run_hexlay.h"

using nlohmann::json;

namespace {

class ArenaRun : public ::testing::Test {
protected:
    // The dumps of a headless arena run of `script`.
    std::vector<json> Dumps(const std::string& script, std::vector<std::string> extra = {"--scene", "arena"}) {
        std::vector<std::string> args{"--headless", "--save-dir", (tmp / "save").string(), "--script",
                                      tmp.Write("run.script", script).string()};
        // The extra arguments choose the scene; an empty list starts the program without the
        // arena.
        args.insert(args.end(), extra.begin(), extra.end());
        result = RunHexlay(args, tmp);
        // EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<json> dumps;
        for (const std::string& line : result.outLines()) dumps.push_back(json::parse(line));
        return dumps;
    }
    // The result points into the given JSON, so the dump must outlive it. Null means that no
    // listed enemy has the path.
    static const json* Enemy(const json& arena, const std::string& path) {
        for (const json& e : arena["enemies"])
            if (e["path"] == path) return &e;
        return nullptr;
    }
    TempDir tmp;
    RunResult result;
};

TEST_F(ArenaRun, WalkIntoAVolumeFightPickUpAWeaponAndManTheGun) {
    const std::vector<json> dumps = Dumps(R"(frames 5
dump
# Along x, then along z into the western volume.
hold A 0.6
hold W 1.6
wait 0.5
dump
# Back down and east to the weapon pickup.
hold S 1.0
hold D 1.4
wait 0.2
dump
# West and south into the gun.
hold A 1.3
hold S 1.8
wait 0.5
dump
hold D 1
dump
)");
    ASSERT_EQ(dumps.size(), 5u);
    const json& start = dumps[0]["arena"];
    EXPECT_EQ(start["hero"]["position"], json::array({0, 1, -40}));
    EXPECT_EQ(start["hero"]["wuqiId"], 0);
    EXPECT_GE(start["enemies"].size(), 9u);
    for (const json& e : start["enemies"]) EXPECT_FALSE(e["released"]) << e["path"];
    EXPECT_EQ(start["volumes"].size(), 3u);
    EXPECT_EQ(start["gun"]["isAttack"], false);
    EXPECT_EQ(start["projectiles"], 0);

    // In the volume: its enemies are released, and the hero is shooting them.
    const json& fight = dumps[1]["arena"];
    EXPECT_TRUE(fight["volumes"][0]["isAdd"]);
    EXPECT_FALSE(fight["volumes"][1]["isAdd"]);
    EXPECT_GT(fight["projectiles"].get<int>(), 0);
    int hurt = 0;
    for (const char* path : {"VolumeWest/Enemy1", "VolumeWest/Enemy2", "VolumeWest/Enemy3"}) {
        const json* e = Enemy(fight, path);
        if (!e) {
            ++hurt;  // already dead and gone
            continue;
        }
        EXPECT_TRUE((*e)["released"] || (*e)["waitDie"]) << path;
        if ((*e)["hp"].get<int>() < 150) ++hurt;
    }
    EXPECT_GE(hurt, 1);

    // The pickup: weapon 1, gone from the floor, and every other volume released.
    const json& armed = dumps[2]["arena"];
    EXPECT_EQ(armed["hero"]["wuqiId"], 1);
    for (const json& p : armed["pickups"]) EXPECT_NE(p["path"], "WeaponPickup");
    for (const json& v : armed["volumes"]) EXPECT_TRUE(v["isAdd"]) << v["path"];

    // The gun: manned, the stick no longer moves the hero.
    const json& manned = dumps[3]["arena"];
    EXPECT_TRUE(manned["gun"]["isAttack"]);
    EXPECT_FALSE(manned["hero"]["isCanMove"]);
    EXPECT_EQ(manned["hero"]["wuqiId"], 3);
    const json& after = dumps[4]["arena"];
    const double moved =
        std::hypot(after["hero"]["position"][0].get<double>() - manned["hero"]["position"][0].get<double>(),
                   after["hero"]["position"][2].get<double>() - manned["hero"]["position"][2].get<double>());
    EXPECT_LT(moved, 2.0) << "only the gun's turning moves the seated hero";
    EXPECT_GT(after["projectiles"].get<int>(), manned["projectiles"].get<int>());
}

TEST_F(ArenaRun, TheOnScreenStickShowsWhileAFingerHoldsItAndMovesTheHero) {
    const std::vector<json> dumps = Dumps(R"(frames 3
touch down 375 300
touch move 375 450
frames 30
dump StickCanvas
touch up
frames 2
dump StickCanvas
hold D 0.5
dump StickCanvas
)");
    ASSERT_EQ(dumps.size(), 3u);
    auto ringShown = [](const json& d) {
        for (const json& o : d["objects"])
            if (o["path"] == "StickCanvas/StickRing") return o["active"].get<bool>();
        // A ring absent from the dump also reads as hidden.
        return false;
    };
    EXPECT_TRUE(ringShown(dumps[0]));
    // The walk starts at z = -40, so the finger must have carried the hero past -37.
    EXPECT_GT(dumps[0]["arena"]["hero"]["position"][2].get<double>(), -40 + 3) << "stick up walks +z";
    EXPECT_FALSE(ringShown(dumps[1]));
    EXPECT_FALSE(ringShown(dumps[2])) << "keys move the stick unseen";
    EXPECT_GT(dumps[2]["arena"]["hero"]["position"][0].get<double>(), 4);
}

TEST_F(ArenaRun, TheTestersKeysShowPauseStepAndRestart) {
    const std::vector<json> dumps = Dumps(R"(frames 5
key F1
frames 2
dump ToolsCanvas
key F2
frames 2
dump
hold A 0.6
key P
frames 10
dump
key .
frames 3
dump
key P
key R
frames 3
dump
key F1
key F2
frames 2
dump ToolsCanvas
)");
    ASSERT_EQ(dumps.size(), 6u);
    auto object = [](const json& d, const std::string& path) -> const json& {
        for (const json& o : d["objects"])
            if (o["path"] == path) return o;
        static const json none;
        return none;
    };
    // F1: the overlay, with the hero's hit points, weapon, enemies, projectiles and frame rate.
    EXPECT_TRUE(object(dumps[0], "ToolsCanvas/Overlay")["active"]);
    const std::string text = object(dumps[0], "ToolsCanvas/Overlay/Text")["text"];
    for (const char* part : {"hp 5000", "weapon 0", "enemies 10 alive, 0 released", "projectiles 0 in flight", "fps"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    // The clothing pickup is listed beside the weapon pickup.
    ASSERT_EQ(dumps[0]["arena"]["clothing"].size(), 1u);
    EXPECT_EQ(dumps[0]["arena"]["clothing"][0]["path"], "yifu");
    EXPECT_EQ(dumps[0]["arena"]["pickups"].size(), 1u);
    // F2: the mesh, the colliders and the paths are drawn.
    EXPECT_GT(dumps[1]["arena"]["debugLines"].get<int>(), 100);
    // P: the game's clock and the hero stand still while frames go by.
    const json& paused = dumps[2];
    EXPECT_TRUE(paused["arena"]["paused"]);
    EXPECT_EQ(dumps[3]["arena"]["paused"], true);
    EXPECT_NEAR(dumps[3]["time"].get<double>() - paused["time"].get<double>(), 1 / 60.0, 1e-4) << "one step";
    // R: a fresh arena, running again, the hero at the start.
    const json& fresh = dumps[4]["arena"];
    EXPECT_FALSE(fresh["paused"]);
    EXPECT_EQ(fresh["hero"]["position"], json::array({0, 1, -40}));
    EXPECT_EQ(fresh["projectiles"], 0);
    EXPECT_EQ(fresh["enemies"].size(), dumps[0]["arena"]["enemies"].size());
    // The fresh arena's keys work once, as the first's did: its tools are its own.
    EXPECT_TRUE(object(dumps[5], "ToolsCanvas/Overlay")["active"]);
    EXPECT_GT(dumps[5]["arena"]["debugLines"].get<int>(), 100);
}

// The arena's picture fills a landscape window to its edges; the puzzle keeps its portrait picture there.
TEST_F(ArenaRun, TheArenaFillsALandscapeWindowAndThePuzzleKeepsItsPortrait) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test.sh runs this under Xvfb)";
    struct Case {
        std::vector<std::string> scene;
        bool filled;
    };
    for (const Case& c : {Case{{"--scene", "arena"}, true}, Case{{}, false}}) {
        const std::filesystem::path shot = tmp / "shot.png";
        std::vector<std::string> args{"--save-dir", (tmp / "save").string(), "--size",     "1280x720", "--frames",
                                      "20",         "--screenshot",          shot.string()};
        args.insert(args.end(), c.scene.begin(), c.scene.end());
        const RunResult r = RunHexlay(args, tmp);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 720);
        // The outermost columns, sampled down the height: lit when the picture fills the window, black bars
        // beside the portrait picture.
        int lit = 0, samples = 0;
        for (int x : {2, w - 3})
            for (int y = 20; y < h - 20; y += 40, ++samples) {
                const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
                lit += p[0] + p[1] + p[2] > 60;
            }
        stbi_image_free(px);
        EXPECT_EQ(lit, c.filled ? samples : 0) << (c.filled ? "arena" : "puzzle");
    }
}

TEST_F(ArenaRun, EscapeQuitsTheArena) {
    // The dump after Escape must not run, which leaves one line instead of two.
    const std::vector<json> dumps = Dumps("frames 3\ndump\nkey Escape\ndump\n");
    EXPECT_EQ(dumps.size(), 1u) << "the run ended at Esc";
}

TEST_F(ArenaRun, HoldNeedsAKeyAndSecondsAndTheDumpHasNoArenaOutsideIt) {
    // The three holds lack the seconds, give a negative number and give a word. Each must log the
    // usage line, and the script must still reach its dump.
    const std::vector<json> dumps = Dumps("hold W\nhold W -1\nhold W soon\ndump\n", {});
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_FALSE(dumps[0].contains("arena"));
    int usage = 0;
    for (const json& line : dumps[0]["log"])
        usage += line.get<std::string>().find("usage: hold NAME S") != std::string::npos;
    EXPECT_EQ(usage, 3);
}

}  // namespace
