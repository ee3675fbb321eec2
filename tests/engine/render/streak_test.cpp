#include "engine/render/streak.h"

#include <gtest/gtest.h>

namespace hx {
namespace {

glm::vec3 Corner(const DrawInstance& quad, int i) { return glm::vec3(quad.model[i]); }

// Seen along +z (orthographic): a streak in the x-y plane lies flat to the camera.
constexpr glm::vec3 kForward{0, 0, 1};

TEST(Streak, FollowsItsWayForItsLengthFadingWithTheDistance) {
    const StreakLook look{4, 1, 0, {1, 1, 1, 1}, {1, 0, 0, 0}};
    const std::vector<glm::vec3> path = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {2, 9, 0}};
    struct Case {
        const char* what;
        float length;
        size_t count;
        std::vector<glm::vec3> path;
        glm::vec3 end;
        float endWidth;
    } cases[] = {
        {"cut between two points", 4, 3, path, {2, 2, 0}, 0},
        {"cut on a point", 5, 3, path, {2, 3, 0}, 0},
        // (2, 3) lies on the line from (2, 0) to (2, 9): left out.
        {"a way shorter than the length ends unfaded", 20, 3, path, {2, 9, 0}, 1 - 11.0f / 20},
        {"no length: the whole way", 0, 3, path, {2, 9, 0}, 0},
        {"a straight way is one segment", 0, 2, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {3, 0, 0}, 0},
        {"the emitter alone", 4, 1, {{1, 1, 1}}, {1, 1, 1}, 1},
    };
    for (const Case& k : cases) {
        StreakLook l = look;
        l.length = k.length;
        std::vector<StreakPoint> points;
        StreakAlong(k.path, l, points);
        ASSERT_EQ(points.size(), k.count) << k.what;
        EXPECT_EQ(points.front().position, k.path.front()) << k.what;
        EXPECT_EQ(points.front().width, 1.0f) << k.what;
        EXPECT_EQ(points.front().color, look.headColor) << k.what;
        EXPECT_EQ(points.back().position, k.end) << k.what;
        EXPECT_NEAR(points.back().width, k.endWidth, 1e-6f) << k.what;
    }
    std::vector<StreakPoint> points;
    StreakAlong(path, look, points);
    EXPECT_FLOAT_EQ(points[1].width, 0.5f) << "halfway along";
    EXPECT_EQ(points[1].color, glm::vec4(1, 0.5f, 0.5f, 0.5f));
}

TEST(Streak, SegmentsAreQuadsAcrossTheWayItRunsSharingTheirJointsCorners) {
    const glm::vec4 head{1, 1, 1, 1}, middle{1, 0.5f, 0, 0.5f}, tail{1, 0, 0, 0};
    const std::vector<StreakPoint> points = {{{0, 0, 0}, 0.4f, head}, {{2, 0, 0}, 0.2f, middle}, {{2, 2, 0}, 0, tail}};
    std::vector<DrawInstance> quads;
    AppendStreak(points, kForward, true, quads);
    ASSERT_EQ(quads.size(), 2u);
    // Square to the first segment at the head, half the width to either side; colours of each end.
    EXPECT_EQ(Corner(quads[0], 0), glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(Corner(quads[0], 1), glm::vec3(0, -0.2f, 0));
    EXPECT_EQ(quads[0].color, head);
    EXPECT_EQ(quads[0].uvRect, middle);
    EXPECT_EQ(quads[1].color, middle);
    EXPECT_EQ(quads[1].uvRect, tail);
    // At the bend the side is square to the way from the point before to the point after, and both segments
    // meet on it.
    EXPECT_EQ(Corner(quads[0], 2), Corner(quads[1], 1));
    EXPECT_EQ(Corner(quads[0], 3), Corner(quads[1], 0));
    const glm::vec3 side = Corner(quads[0], 2) - glm::vec3(2, 0, 0);
    EXPECT_NEAR(glm::length(side), 0.1f, 1e-6f);
    EXPECT_NEAR(glm::dot(side, glm::vec3(2, 2, 0)), 0.0f, 1e-6f);
    // A tail of no width ends in a point.
    EXPECT_EQ(Corner(quads[1], 2), glm::vec3(2, 2, 0));
    EXPECT_EQ(Corner(quads[1], 3), glm::vec3(2, 2, 0));
}

TEST(Streak, LeavesOutWhatHasNoAreaOnScreen) {
    const glm::vec4 c{1, 1, 1, 1};
    struct Case {
        const char* what;
        std::vector<StreakPoint> points;
        glm::vec3 eye;
        bool orthographic;
        size_t quads;
    } cases[] = {
        {"a single point", {{{0, 0, 0}, 1, c}}, kForward, true, 0},
        {"a repeated point drops its segment only",
         {{{0, 0, 0}, 1, c}, {{0, 0, 0}, 1, c}, {{1, 0, 0}, 1, c}},
         kForward,
         true,
         1},
        {"seen end on", {{{0, 0, 0}, 1, c}, {{0, 0, 1}, 1, c}}, kForward, true, 0},
        {"end on to a perspective eye", {{{0, 0, 0}, 1, c}, {{0, 0, 1}, 1, c}}, {0, 0, -10}, false, 0},
        {"across a perspective eye's sight", {{{0, 0, 0}, 1, c}, {{1, 0, 0}, 1, c}}, {0, 0, -10}, false, 1},
    };
    for (const Case& k : cases) {
        std::vector<DrawInstance> quads;
        AppendStreak(k.points, k.eye, k.orthographic, quads);
        EXPECT_EQ(quads.size(), k.quads) << k.what;
    }
}

}  // namespace
}  // namespace hx
