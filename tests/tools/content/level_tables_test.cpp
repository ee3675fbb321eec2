// The committed level, move and theme tables: their form, and that every level is a fair puzzle.
#include <gtest/gtest.h>

#include <set>

#include "content_files.hpp"
#include "levelkit/content_paths.hpp"
#include "rules/preview_frame.h"
#include "levelkit/solver.hpp"

namespace {

using content_test::levels;
using content_test::member_names;
using content_test::read_table;
using Names = std::vector<std::string>;

TEST(LevelTable, HoldsEveryLevelInItsThemeWithMembersInOrder) {
    const Names expected = {
        "id",           "pifuModelPath", "pifuTexturePath", "defaultModelPath", "defaultTexturPath", "fullStarSteps",
        "yulanCameraX", "yulanCameraY",  "yulanCameraSize", "cameraBgPath",     "moveGridCount"};
    const auto& all = levels();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(rules::kLevelCount));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& level = all[i];
        const auto& r = level.record;
        SCOPED_TRACE("level " + std::to_string(level.number));
        // Row i holds level i + 1, so the table has no gaps, repeats or reordering.
        EXPECT_EQ(level.number, static_cast<int>(i) + 1);
        EXPECT_EQ(member_names(r), expected);
        const int theme = rules::theme_of_level(level.number);
        // Integer division puts 20 levels in a theme: level 20 gives 39 / 20 = 1 and level 21
        // gives 40 / 20 = 2.
        EXPECT_EQ(theme, (level.number + 19) / 20);
        EXPECT_EQ(r["pifuTexturePath"], levelkit::skin_texture(theme));
        EXPECT_EQ(r["defaultTexturPath"], levelkit::head_texture(theme));
        EXPECT_EQ(r["cameraBgPath"], levelkit::background_texture(theme));
        // The step count for full stars is the length of the stored solution, which a test below
        // holds to be the shortest.
        EXPECT_EQ(r["fullStarSteps"].get<int>(), static_cast<int>(level.moves.size()));
        const int count = r["moveGridCount"].get<int>();
        EXPECT_TRUE(count == 0 || count == 3 || count == 4 || count == 6) << "5 is written as 0, got " << count;
    }
}

TEST(LevelTable, EveryMoveTableIsWellFormed) {
    for (const auto& level : levels()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        // Read again from the file because levels() keeps just the drag directions of a move,
        // while this test looks at the whole record.
        const auto table = read_table("LevelJsonData" + std::to_string(level.number));
        ASSERT_FALSE(table.empty());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(member_names(table[i]), (Names{"id", "x", "z", "dragDirection"}));
            // Move ids are strings counting from "0", unlike theme ids, which start at "1".
            EXPECT_EQ(table[i]["id"], std::to_string(i));
            EXPECT_EQ(table[i]["x"], 0);
            EXPECT_EQ(table[i]["z"], 0);
            const int code = table[i]["dragDirection"];
            EXPECT_TRUE(code >= 0 && code < rules::kCodeCount) << code;
        }
    }
}

// Its table is a shortest solution, and every shortest walk that covers the preview's cells lays
// exactly the table's figure, so whatever shortest order the player finds clears the level.
TEST(LevelTable, NoLevelHasAShorterOrDifferentSolution) {
    for (const auto& level : levels()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        const auto blocks = rules::replay(level.moves, level.run_length);
        const int runs = static_cast<int>(level.moves.size());
        const auto exact = levelkit::solve(blocks, level.run_length);
        const auto cover = levelkit::shortest_cover(blocks, level.run_length, runs);
        // The results are compared below once both searches report that they completed.
        ASSERT_TRUE(exact.complete && cover.complete);
        EXPECT_EQ(exact.runs, runs);
        EXPECT_EQ(cover.runs, runs);
        // A sequence that lays the exact figure also covers its cells, so at equal run counts the
        // covers include the exact solutions. Equal counts therefore leave no cover that lays a
        // different figure; a T of three equal arms would have more covers and fail here.
        EXPECT_EQ(cover.count, exact.count);
    }
}

TEST(LevelTable, TutorialLevelsAreShort) {
    // Indexes 0 and 1 are levels 1 and 2.
    EXPECT_LE(levels()[0].moves.size(), 2u);
    EXPECT_EQ(levels()[1].moves.size(), 3u);
}

TEST(LevelTable, NoTwoLevelsShareAFigure) {
    std::set<std::vector<rules::Cell>> seen;
    for (const auto& level : levels()) {
        // Repeated cells are dropped first, so two levels that differ just in which cells are laid
        // twice count as one figure.
        const auto cells = rules::distinct_cells(rules::replay(level.moves, level.run_length));
        EXPECT_TRUE(seen.insert(rules::normalized(cells)).second) << "level " << level.number;
    }
}

TEST(LevelTable, EveryFigureFitsItsPreviewWithAMargin) {
    for (const auto& level : levels()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        const auto blocks = rules::replay(level.moves, level.run_length);
        const rules::PreviewFrame frame{level.record["yulanCameraX"].get<double>(),
                                        level.record["yulanCameraY"].get<double>(),
                                        level.record["yulanCameraSize"].get<double>()};
        // The figure must still fit a view shrunk to 85 percent, so a size of 10 has to work at
        // 8.5.
        EXPECT_TRUE(rules::fits({frame.x, frame.y, frame.size * 0.85}, blocks)) << "no margin left";
        EXPECT_GE(frame.size, rules::kPreviewMinSize);
        // Not so loose that the figure is lost in the window.
        EXPECT_FALSE(rules::fits({frame.x, frame.y, frame.size * 0.5}, blocks) && frame.size > rules::kPreviewMinSize);
    }
}

TEST(ThemeTable, NamesFifteenThemesWithPictures) {
    const auto themes = read_table("ZhutiJsonData");
    ASSERT_EQ(themes.size(), static_cast<std::size_t>(rules::kThemeCount));
    std::set<std::string> names;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(member_names(themes[i]), (Names{"id", "name", "showModelPath"}));
        EXPECT_EQ(themes[i]["id"], std::to_string(i + 1));
        // insert() reports a name already seen, so two themes with the same name fail.
        EXPECT_TRUE(names.insert(themes[i]["name"].get<std::string>()).second);
        EXPECT_TRUE(content_test::resource_exists(themes[i]["showModelPath"], ".png")) << themes[i]["showModelPath"];
    }
}

}  // namespace
