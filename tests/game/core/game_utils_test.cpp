/*
 * Pins down the behaviour of the static helpers in GameUtils and BezierUtils: angles and
 * distances, text parsing, time texts, random picks, curve points and scene graph edits. The value
 * helpers are called directly with fixed inputs, several of them through tables of cases, while
 * the scene helpers run on objects created in an engine that the fixture builds anew for each
 * test. Fallback values and logged messages count as part of the contract, so wrong input is
 * tested beside good input and a log capture compares the exact texts. Object destruction is the
 * one effect here that needs an engine step before it can be seen.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/bezier_utils.h"
#include "core/game_utils.h"
#include "app/test_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

using ::testing::ElementsAre;

namespace {

// The angle is taken between the +Z axis and the movement v2 - v1, not between the two vectors.
// From (0,0,1) to (100,0,101) the movement is (100,0,100), hence 45 degrees. Positive means
// towards +X. With ignoreY the height difference is dropped, so going from y 5 to y -7 in the last
// row still gives 90.
TEST(GameUtilsAngles, SignedAngleFromForwardToTheDrag) {
    struct Case {
        glm::vec3 v1, v2;
        bool ignoreY;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 100}, false, 0.0f},
        {{0, 0, 1}, {100, 0, 1}, false, 90.0f},
        {{0, 0, 1}, {-100, 0, 1}, false, -90.0f},
        {{0, 0, 1}, {0, 0, -100}, false, 180.0f},  // cross product 0: counts as positive
        {{0, 0, 1}, {100, 0, 101}, false, 45.0f},
        {{0, 0, 1}, {0, 0, 1}, false, 0.0f},  // no movement: zero vector, angle 0
        {{0, 5, 1}, {100, -7, 1}, true, 90.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameUtils::GetAngle(c.v1, c.v2, c.ignoreY), c.expected, 1e-3f)
            << c.v2.x << "," << c.v2.y << "," << c.v2.z;
}

// This overload takes a single direction. Zero lies on +Y and the angle grows clockwise, unlike
// the usual atan2(y, x), which starts at +X and grows the other way.
TEST(GameUtilsAngles, PlaneAngleIsZeroUpAndPositiveToTheRight) {
    EXPECT_FLOAT_EQ(GameUtils::GetAngle(glm::vec2(0, 1)), 0.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetAngle(glm::vec2(1, 0)), 90.0f);
    EXPECT_NEAR(GameUtils::GetAngle(glm::vec2(-1, 0)), -90.0f, 1e-4f);
}

TEST(GameUtilsAngles, Distances) {
    // Only x and z count: the offsets 3 and 4 give 5, and the height change from 5 to -2 has no
    // effect.
    EXPECT_FLOAT_EQ(GameUtils::XOZDistance({0, 5, 0}, {3, -2, 4}), 5.0f);
    // The result is the absolute difference, |5 - (-2)| = 7, so the order of the points does not
    // matter.
    EXPECT_FLOAT_EQ(GameUtils::YDistance({0, 5, 0}, {3, -2, 4}), 7.0f);
    EXPECT_FLOAT_EQ(GameUtils::Distance(glm::vec3(1, 2, 2), glm::vec3(0)), 3.0f);
    EXPECT_FLOAT_EQ(GameUtils::Distance(glm::vec2(3, 4), glm::vec2(0)), 5.0f);
    EXPECT_TRUE(GameUtils::IsInFixedRange({0, 0, 0}, {2.9f, 0, 0}, 3));
    EXPECT_FALSE(GameUtils::IsInFixedRange({0, 0, 0}, {3, 0, 0}, 3));  // strictly less
}

// Surrounding blanks and a leading plus sign are accepted, but anything else left over makes the
// whole text invalid rather than yielding a partial number. The fallback is -1 for the signed
// types and 0 for the unsigned ones, so a caller cannot tell a failed signed parse from a real
// "-1".
TEST(GameUtilsParsing, WholeTextOrTheFallback) {
    struct Case {
        const char* text;
        // Both columns are 64 bits wide so that one row can hold 4294967295, which fits the long
        // result but overflows the int one and falls back to -1 there.
        int64_t asInt, asLong;
        uint32_t asUInt;
        int asByte, asSbyte, asShort, asUInt16;
    };
    const Case cases[] = {
        {"42", 42, 42, 42, 42, 42, 42, 42},
        {"  7\t", 7, 7, 7, 7, 7, 7, 7},
        {"+8", 8, 8, 8, 8, 8, 8, 8},
        {"-3", -3, -3, 0, 0, -3, -3, 0},
        {"abc", -1, -1, 0, 0, -1, -1, 0},
        {"", -1, -1, 0, 0, -1, -1, 0},
        {"12x", -1, -1, 0, 0, -1, -1, 0},
        {"1 2", -1, -1, 0, 0, -1, -1, 0},
        {"3.5", -1, -1, 0, 0, -1, -1, 0},
        {"300", 300, 300, 300, 0, -1, 300, 300},       // out of range for 8 bits
        {"70000", 70000, 70000, 70000, 0, -1, -1, 0},  // out of range for 16 bits
        {"4294967295", -1, 4294967295LL, 4294967295u, 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        // Eight checks share each row, so the trace adds the input text to a failure message.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameUtils::GetIntFromString(c.text), c.asInt);
        EXPECT_EQ(GameUtils::GetLongFromString(c.text), c.asLong);
        EXPECT_EQ(GameUtils::GetUIntFromString(c.text), c.asUInt);
        EXPECT_EQ(GameUtils::GetUInt32FromString(c.text), c.asUInt);
        EXPECT_EQ(GameUtils::GetByteFromString(c.text), c.asByte);
        EXPECT_EQ(GameUtils::GetSbyteFromString(c.text), c.asSbyte);
        EXPECT_EQ(GameUtils::GetShortFromString(c.text), c.asShort);
        EXPECT_EQ(GameUtils::GetUInt16FromString(c.text), c.asUInt16);
    }
    // The largest unsigned 64-bit value does not fit a signed 64-bit integer, so this breaks if
    // parsing goes through a signed type.
    EXPECT_EQ(GameUtils::GetUInt64FromString("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    // A negative text must give the fallback. The C function strtoull would accept it and wrap
    // around to the maximum.
    EXPECT_EQ(GameUtils::GetUInt64FromString("-1"), 0u);
}

TEST(GameUtilsParsing, FloatsBoolsAndCharacters) {
    EXPECT_FLOAT_EQ(GameUtils::GetFloatFromString(" 2.5 "), 2.5f);
    EXPECT_FLOAT_EQ(GameUtils::GetFloatFromString("-0.25"), -0.25f);
    EXPECT_FLOAT_EQ(GameUtils::GetFloatFromString("1e3"), 1000.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetFloatFromString("x"), -1.0f);
    EXPECT_DOUBLE_EQ(GameUtils::GetDoubleFromString("0.125"), 0.125);
    EXPECT_DOUBLE_EQ(GameUtils::GetDoubleFromString(""), -1.0);

    // Case and surrounding blanks are ignored, but only the word itself counts as true; "1" and
    // "yes" are false like any unknown text.
    for (const char* yes : {"True", "true", "TRUE", " tRuE "}) EXPECT_TRUE(GameUtils::GetBoolFromString(yes)) << yes;
    for (const char* no : {"False", "false", "1", "yes", ""}) EXPECT_FALSE(GameUtils::GetBoolFromString(no)) << no;

    EXPECT_EQ(GameUtils::GetCharFromString("a"), u'a');
    // One character means one UTF-16 unit, not one byte: this text takes several bytes in UTF-8
    // and still converts.
    EXPECT_EQ(GameUtils::GetCharFromString("星"), u'星');
    // Longer text gives the null character instead of its first letter.
    EXPECT_EQ(GameUtils::GetCharFromString("ab"), u'\0');
    EXPECT_EQ(GameUtils::GetCharFromString(""), u'\0');
    EXPECT_EQ(GameUtils::GetCharFromString("\xF0\x9F\x98\x80"), u'\0');  // outside 16 bits
    EXPECT_EQ(GameUtils::GetCharFromString("\xE6\x98"), u'\0');          // cut short
}

// The span is split into two-digit parts, and showNum picks how many of the smallest ones fill the
// placeholders. 3725 is 1 h, 2 min and 5 s, giving 01:02:05. Larger parts are dropped, not carried
// over: 65 with one part shows 05s, and 86399 with two shows 59:59 without its 23 hours. At 86400
// the parts start from the hours whatever showNum is, hence 24:00 for two placeholders. A showNum
// of 0 or 4 gives an empty text.
TEST(GameUtilsTime, FormatStringsOfASpanOfSeconds) {
    struct Case {
        int total;
        const char* format;
        int showNum;
        const char* expected;
    };
    const Case cases[] = {
        {3725, "{0}:{1}:{2}", 3, "01:02:05"},
        {86400, "{0}:{1}", 2, "24:00"},
        {86400, "{0}:{1}:{2}", 1, "24:00:00"},
        {86399, "{0}:{1}", 2, "59:59"},
        {65, "{0}s", 1, "05s"},
        {600, "{0}:{1}", 2, "10:00"},
        {3725, "{0}", 4, ""},
        {3725, "{0}", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtils::GetTimeFormatString(c.total, c.format, c.showNum), c.expected) << c.total;
}

// The expected milliseconds are built with mktime from local time and converted back to local time
// by the helper, so the test does not depend on the time zone of the machine.
TEST(GameUtilsTime, DateStringsInLocalTime) {
    std::tm local{};
    local.tm_year = 2021 - 1900;
    // Months count from 0 in std::tm, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 7;
    // A value of -1 lets mktime work out whether daylight saving time applies on that date; a
    // fixed 0 could shift the hour in some zones.
    local.tm_isdst = -1;
    // The additional 999 ms stay within the same second and must not alter the text.
    const int64_t ms = static_cast<int64_t>(std::mktime(&local)) * 1000 + 999;
    EXPECT_EQ(GameUtils::GetTimeStringByJavaTime(ms, true), "2021-03-05 09:07");
    EXPECT_EQ(GameUtils::GetTimeStringByJavaTime(ms, false), "03-05-2021");

    // mktime writes normalized values back into the struct, so it is cleared before the next date.
    local = std::tm{};
    local.tm_year = 2020 - 1900;
    local.tm_mon = 10;
    local.tm_mday = 21;
    local.tm_hour = 23;
    local.tm_min = 45;
    local.tm_isdst = -1;
    EXPECT_EQ(GameUtils::GetTimeStringByJavaTime(static_cast<int64_t>(std::mktime(&local)) * 1000, true),
              "2020-11-21 23:45");
}

// Negative spans are clamped to zero, and the largest unsigned value must stay positive rather
// than wrap to -1 second.
TEST(GameUtilsTime, TimeSpans) {
    EXPECT_EQ(GameUtils::GetTimeSpanByJavaTime(uint32_t{3725}), std::chrono::seconds(3725));
    EXPECT_EQ(GameUtils::GetTimeSpanByJavaTime(int32_t{-5}), std::chrono::seconds(0));
    EXPECT_EQ(GameUtils::GetTimeSpanByJavaTime(uint32_t{4294967295u}), std::chrono::seconds(4294967295LL));
}

TEST(GameUtilsTexts, SemicolonListsSkipEmptyPiecesAndRejectNonNumbers) {
    EXPECT_THAT(GameUtils::GetStringToList("1;;2;"), ElementsAre(1, 2));
    EXPECT_THAT(GameUtils::GetStringToList(" 3 ;-4"), ElementsAre(3, -4));
    EXPECT_TRUE(GameUtils::GetStringToList("").empty());
    EXPECT_TRUE(GameUtils::GetStringToList(";;").empty());
    // Unlike the single-value parsers above, a piece that is not a number throws instead of giving
    // a fallback, so callers reading such lists must expect an exception.
    EXPECT_THROW(GameUtils::GetStringToList("1;x;2"), std::invalid_argument);
}

TEST(GameUtilsTexts, LineBreaks) {
    // Each separator becomes its own line break, so two in a row keep an empty line between the
    // pieces.
    EXPECT_EQ(GameUtils::GetStringWithNewLine("a#b##c", "#"), "a\nb\n\nc");
    EXPECT_EQ(GameUtils::GetStringWithNewLine("", "#"), "");
    EXPECT_EQ(GameUtils::GetStringWithNewLine("a<br>b", "<br>"), "a\nb");
    // The input holds a backslash followed by the letter n, two characters, which are turned into
    // one real line break.
    EXPECT_EQ(GameUtils::SetTextLinefeed("one\\ntwo\\n"), "one\ntwo\n");
    // A placeholder without a matching argument stays in the text as it is.
    EXPECT_EQ(GameUtils::Format("{1}-{0}-{5}", {"a", "b"}), "b-a-{5}");
}

TEST(GameUtilsLists, GetRandomDrawsWithoutRepetition) {
    hx::LogCapture log;
    const std::vector<int> nums = {10, 20, 30, 40, 50};
    // Drawing as many as there are must return each element once in whatever order, so sorting the
    // result restores the ascending source list.
    std::vector<int> all = GameUtils::GetRandom(nums, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, nums);

    // A repeated pick would show up only in some draws, hence the 20 rounds. The source values are
    // all different, so unequal values prove that different positions were drawn.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> two = GameUtils::GetRandom(nums, 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        for (int v : two) EXPECT_NE(std::find(nums.begin(), nums.end(), v), nums.end());
    }
    EXPECT_TRUE(GameUtils::GetRandom(nums, 0).empty());
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 0u);

    // Asking for more than the list holds returns the list in its original order and logs one
    // error. The error count is checked as zero just before, so the message can only come from
    // this call.
    EXPECT_EQ(GameUtils::GetRandom(nums, 6), nums);
    EXPECT_THAT(log.Lines(hx::LogLevel::Error), ElementsAre("要取的个数大于数组长度！"));
}

TEST(GameUtilsLists, CloneIsADeepCopy) {
    std::map<int, std::vector<int>> original = {{1, {2, 3}}};
    auto copy = GameUtils::Clone(original);
    copy[1].push_back(4);
    EXPECT_EQ(original[1].size(), 2u);
    EXPECT_EQ(copy[1].size(), 3u);
}

// Three points define the curve, with weights (1-t)², 2t(1-t) and t². At t = 0.5 these are 0.25,
// 0.5 and 0.25, so x = 0.5·1 + 0.25·2 = 1 and y = 0.5·2 = 1.
TEST(BezierUtilsTest, PointsOfTheCurve) {
    hx::LogCapture log;
    const glm::vec3 start(0, 0, 0), control(1, 2, 0), end(2, 0, 0);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0.0f, start, control, end), start);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(1.0f, start, control, end), end);
    // A count of 2 samples t = 1/2 and t = 2/2: the start point is left out and the end point is
    // included. Each sampled point is also logged at info level with two decimals.
    const auto points = BezierUtils::GetBeizerList(start, control, end, 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], glm::vec3(1, 1, 0));
    EXPECT_EQ(points[1], end);
    EXPECT_THAT(log.Lines(hx::LogLevel::Info), ElementsAre("(1.00, 1.00, 0.00)", "(2.00, 0.00, 0.00)"));
    EXPECT_TRUE(BezierUtils::GetBeizerList(start, control, end, 0).empty());
}

// ---- Scene graph ----

// A headless engine of its own and fresh game state.
class GameUtilsSceneTest : public ::testing::Test {
protected:
    // Members are constructed before this body and destroyed after the destructor body, so both
    // resets run while the engine exists. Resetting on both sides keeps state from leaking in from
    // an earlier test or out to a later one.
    GameUtilsSceneTest() { ResetGameStateForTests(); }
    ~GameUtilsSceneTest() override { ResetGameStateForTests(); }
    hx::Scene& scene() { return engine.scene(); }

    hx::Engine engine;
    hx::LogCapture log;
};

// Attaching puts the child at its parent's origin with identity rotation and unit scale; its
// former placement is not preserved. The parent is moved and scaled by 3 so that a version keeping
// the world placement would leave different local values and fail.
TEST_F(GameUtilsSceneTest, SetParentResetsThePlacementAndSetsTheActiveFlag) {
    hx::GameObject* parent = scene().CreateObject("parent");
    parent->transform()->SetLocalPosition({5, 5, 5});
    parent->transform()->SetLocalScale(glm::vec3(3.0f));
    hx::GameObject* child = scene().CreateObject("child");
    child->transform()->SetLocalPosition({1, 2, 3});
    child->transform()->SetLocalEulerAngles({10, 20, 30});

    GameUtils::SetParent(child->transform(), parent->transform(), false);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    EXPECT_EQ(child->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(child->transform()->localScale(), glm::vec3(1.0f));
    // The glm quaternion constructor takes w first, so this is the identity rotation.
    EXPECT_TRUE(glm::all(glm::equal(child->transform()->localRotation(), glm::quat(1, 0, 0, 0))));
    EXPECT_FALSE(child->activeSelf());
    GameUtils::SetParent(child, parent, true);
    EXPECT_TRUE(child->activeSelf());
}

// The guard has to come before any change: each call passes false for the active flag, yet the
// object must stay active and keep its position.
TEST_F(GameUtilsSceneTest, SetParentWithAMissingOrTheSameTransformChangesNothing) {
    hx::GameObject* go = scene().CreateObject("go");
    go->transform()->SetLocalPosition({1, 2, 3});
    GameUtils::SetParent(go->transform(), go->transform(), false);
    GameUtils::SetParent(go->transform(), nullptr, false);
    GameUtils::SetParent(nullptr, go->transform(), false);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(go->activeSelf());
}

// The tree is root with children a and c, and b below a. Both b and c are named "target", which
// lets the search order show.
TEST_F(GameUtilsSceneTest, LayersTagsAndChildSearchOverTheSubtree) {
    hx::GameObject* root = scene().CreateObject("root");
    hx::GameObject* a = scene().CreateObject("a", root->transform());
    hx::GameObject* b = scene().CreateObject("target", a->transform());
    hx::GameObject* c = scene().CreateObject("target", root->transform());

    GameUtils::SetLayer(root->transform(), GameLayerEnum::Box, false);
    EXPECT_EQ(root->layer(), 16);
    EXPECT_EQ(a->layer(), 0);
    GameUtils::SetLayer(root->transform(), GameLayerEnum::Hero, true);
    EXPECT_EQ(b->layer(), 28);
    // The overload without a flag covers the whole subtree, as b is two levels below the root.
    GameUtils::SetLayer(root, 5);
    EXPECT_EQ(b->layer(), 5);
    root->SetLayer(8);
    // The parent's layer goes to the object and on to its descendants, so b changes along with a.
    GameUtils::SetLayerFromParent(a);
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(b->layer(), 8);
    GameUtils::SetLayerFromParent(root);  // no parent: nothing
    EXPECT_EQ(root->layer(), 8);

    GameUtils::SetTag(a->transform(), "Player", true);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(b->tag(), "Player");
    EXPECT_EQ(root->tag(), "Untagged");

    // b is found before c although c is nearer to the root, because the branch of a is searched to
    // its end first. The starting transform itself also counts as a match.
    EXPECT_EQ(GameUtils::FindChildByName(root->transform(), "target"), b->transform()) << "depth first";
    EXPECT_EQ(GameUtils::FindChildByName(root->transform(), "root"), root->transform());
    EXPECT_EQ(GameUtils::FindChildByName(c->transform(), "a"), nullptr);
    EXPECT_EQ(GameUtils::FindChildByName(root->transform(), ""), nullptr);
    EXPECT_EQ(GameUtils::FindChildByName(nullptr, "a"), nullptr);
}

// The given scale, position and angles are local to the new parent and replace those of the
// original. Only the top object of the copy takes the parent's layer, which is why inner starts on
// a layer of its own.
TEST_F(GameUtilsSceneTest, AddChildCopiesUnderTheParentWithItsLayer) {
    hx::GameObject* parent = scene().CreateObject("parent");
    parent->SetLayer(16);
    hx::GameObject* original = scene().CreateObject("piece");
    original->transform()->SetLocalPosition({9, 9, 9});
    hx::GameObject* inner = scene().CreateObject("inner", original->transform());
    inner->SetLayer(3);

    hx::GameObject* copy = GameUtils::AddChild(original, parent->transform(), glm::vec3(2.0f), {1, 0, 0}, {0, 90, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(1, 0, 0));
    EXPECT_NEAR(copy->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy->layer(), 16);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), 3) << "children keep their layers";

    // Without placement arguments the copy sits at the parent's origin and does not inherit the
    // original's (9,9,9).
    hx::GameObject* plain = GameUtils::AddChild(original, parent->transform());
    EXPECT_EQ(plain->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(GameUtils::AddChild(nullptr, parent->transform()), nullptr);
}

TEST_F(GameUtilsSceneTest, DestroyChildRemovesEveryDirectChildAtTheEndOfTheFrame) {
    hx::GameObject* root = scene().CreateObject("root");
    for (int i = 0; i < 3; ++i) scene().CreateObject("c" + std::to_string(i), root->transform());
    GameUtils::DestroyChild(root->transform());
    // Destruction is deferred, so code that counts or walks the children in the same frame still
    // meets the old ones.
    EXPECT_EQ(root->transform()->childCount(), 3u);
    engine.Step();
    EXPECT_EQ(root->transform()->childCount(), 0u);
    GameUtils::DestroyChild(nullptr);
}

// With a null second argument the canvas is looked up among the parents, and the effects get its
// order plus one: 20 becomes 21. This applies to the object itself and to its descendants.
TEST_F(GameUtilsSceneTest, UiEffectsDrawJustAboveTheirCanvas) {
    hx::GameObject* canvasGo = scene().CreateObject("TopCanvas");
    canvasGo->AddComponent<hx::Canvas>()->sortingOrder = 20;
    hx::GameObject* panel = scene().CreateObject("panel", canvasGo->transform());
    auto* own = panel->AddComponent<hx::ParticleSystem>();
    hx::GameObject* spark = scene().CreateObject("spark", panel->transform());
    auto* child = spark->AddComponent<hx::ParticleSystem>();
    // An inactive effect must be updated too, otherwise it would appear with the wrong order once
    // switched on.
    spark->SetActive(false);
    GameUtils::SetUIEffectLayer(panel, nullptr);
    EXPECT_EQ(own->sortingOrder, 21);
    EXPECT_EQ(child->sortingOrder, 21);
    EXPECT_EQ(log.Count(hx::LogLevel::Error), 0u);

    hx::GameObject* loose = scene().CreateObject("loose");
    auto* looseFx = loose->AddComponent<hx::ParticleSystem>();
    // With no canvas above it the effect keeps its order, and the problem is reported only through
    // an error line that starts with the object's name.
    GameUtils::SetUIEffectLayer(loose, nullptr);
    EXPECT_EQ(looseFx->sortingOrder, 0);
    EXPECT_TRUE(log.HasLine("loose父级没有Canvas"));
}

// 125 seconds are 2 minutes and 5 seconds, written straight into the component. A null text is
// accepted and ignored.
TEST_F(GameUtilsSceneTest, TimeTextGoesIntoTheUiText) {
    auto* text = scene().CreateObject("timer")->AddComponent<hx::Text>();
    GameUtils::ConvertSceontToFormatString(text, 125, "{0}:{1}", 2);
    EXPECT_EQ(text->text(), "02:05");
    GameUtils::ConvertSceontToFormatString(nullptr, 125, "{0}:{1}", 2);
}

}  // namespace
