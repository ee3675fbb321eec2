/*
 * Registers JSON tables with the store by record type and table name, lets LoadAll bring the
 * pending loads to their end, then compares the logged lines, the records kept and the pointers
 * that lookups return. AddJson only starts a load, so checks on records follow LoadAll, while
 * LevelMoves and LoadNow read a table on the spot, outside the count that the continuation waits
 * for. Problems do not throw: they show up as error lines, so many tests compare the exact list of
 * lines and clear the log between steps.
 */
#include <algorithm>
#include <functional>

#include "data/language_json_data.h"
#include "data/level_config_json_data.h"
#include "data/level_json_data.h"
#include "data/zhuti_json_data.h"
#include "data_fixture.h"
#include "puzzle/level_moves.h"

namespace {

using JsonManagerTest = DataTest;

// One table file and what loading it must leave behind. A fault of the whole file drops the table,
// while a fault of one record or member costs only that part, which is why the errors and the kept
// ids are listed separately.
struct BadFileCase {
    const char* table;
    bool asLevelConfig;               // else as move records
    std::vector<std::string> errors;  // each line starts with its text
    // False when FindTable must give null. A kept table may still hold no records, as the
    // EmptyArray case shows.
    bool tableKept;
    std::vector<std::string> ids;  // records kept, in order
};

class BadTableFiles : public DataTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadTableFiles, WriteOneLinePerProblemAndKeepWhatTheyCan) {
    const BadFileCase& c = GetParam();
    // A failed file has to report like a good one, or the continuation would never run; the count
    // must therefore be exactly 1 in the failing cases too.
    int continued = 0;
    store().LoadCallback = hx::Action<>::Lambda([&] { ++continued; });
    if (c.asLevelConfig)
        store().AddJson<LevelConfigJsonData>(c.table);
    else
        store().AddJson<LevelJsonData>(c.table);
    LoadAll();
    EXPECT_EQ(continued, 1);

    const std::vector<std::string> errors = Errors();
    // The sizes must agree before the loop below indexes c.errors by position. The message is
    // built only on failure, which can also mean that no line was written, so front() needs the
    // check for empty.
    ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors.front());
    // Only the start is compared because the rest of a parse error is the parser's own wording.
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_TRUE(errors[i].starts_with(c.errors[i])) << errors[i];

    const JsonTable* table = store().FindTable(c.table);
    ASSERT_EQ(table != nullptr, c.tableKept);
    // A table expected to be dropped ends the test here; there are no records to compare.
    if (!table) return;
    std::vector<std::string> ids;
    for (const auto& record : table->records()) ids.push_back(record->id);
    EXPECT_EQ(ids, c.ids);
}

// The first four files fail as a whole, since they do not parse or their top level is not an array
// of objects, and leave no table. The next four keep the table: in BadElements the entries at
// positions 0, 1 and 2 are refused and the record with id 1 survives, while in BadWrongType record
// 0 stays although three of its members were refused. An empty array is valid and writes no line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTableFiles,
    ::testing::Values(
        BadFileCase{"BadMalformed", false, {"json解析失败 BadMalformed   [json.exception.parse_error"}, false, {}},
        BadFileCase{"BadEmpty", false, {"json解析失败 BadEmpty   [json.exception.parse_error"}, false, {}},
        BadFileCase{"BadNull", false, {"json数据不是对象数组 BadNull"}, false, {}},
        BadFileCase{"BadObject", false, {"json数据不是对象数组 BadObject"}, false, {}},
        BadFileCase{"BadElements",
                    false,
                    {"json记录不是对象 BadElements   第0条", "json记录不是对象 BadElements   第1条",
                     "json记录不是对象 BadElements   第2条"},
                    true,
                    {"1"}},
        BadFileCase{
            "BadNoId", false, {"json记录缺少id BadNoId   第0条", "json记录缺少id BadNoId   第1条"}, true, {"2"}},
        BadFileCase{"BadWrongType",
                    false,
                    {"json字段类型错误 BadWrongType   id0   x",
                     "json字段超出范围 BadWrongType   id0   z 4294967296 is out of range for a 32-bit integer",
                     "json字段类型错误 BadWrongType   id0   dragDirection"},
                    true,
                    {"0", "1"}},
        BadFileCase{"BadLevelConfig",
                    true,
                    {"json字段类型错误 BadLevelConfig   id9   yulanCameraX",
                     "json字段超出范围 BadLevelConfig   id9   yulanCameraSize 1e+300 is out of range for a float",
                     "json字段类型错误 BadLevelConfig   id9   cameraBgPath",
                     "json字段超出范围 BadLevelConfig   id9   moveGridCount -2，使用默认值"},
                    true,
                    {"9"}},
        BadFileCase{"EmptyArray", false, {}, true, {}}),
    [](const auto& info) { return std::string(info.param.table); });

TEST_F(JsonManagerTest, AMemberOfTheWrongTypeKeepsItsDefaultAndTheRestIsRead) {
    store().AddJson<LevelJsonData>("BadWrongType");
    store().AddJson<LevelConfigJsonData>("BadLevelConfig");
    LoadAll();
    const LevelJsonData* move = store().GetJson<LevelJsonData>(0, "BadWrongType");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->x, 0);
    // The file gives 4294967296, which is 2^32 and too large for 32 bits. Cutting it to 32 bits
    // would give 0 as well, so it is the error line expected in the BadWrongType case that tells a
    // refusal from a silent wrap.
    EXPECT_EQ(move->z, 0);
    EXPECT_EQ(move->dragDirection, 0);
    const LevelConfigJsonData* level = store().GetJson<LevelConfigJsonData>(9, "BadLevelConfig");
    ASSERT_NE(level, nullptr);
    // This member is good and is read even though yulanCameraX in the same record has the wrong
    // type.
    EXPECT_FLOAT_EQ(level->yulanCameraY, 2);
    EXPECT_EQ(level->moveGridCount, 0);  // -2 is out of range: the default
    EXPECT_FLOAT_EQ(level->yulanCameraSize, 0);
}

TEST_F(JsonManagerTest, AFileOfInvalidUtf8GivesAValidLine) {
    store().AddJson<LevelJsonData>("BadUtf8");
    LoadAll();
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("json解析失败 BadUtf8   ")) << errors[0];
    // Converting text that is already valid UTF-8 changes nothing, so equality shows that none of
    // the file's broken bytes reached the log line.
    EXPECT_EQ(hx::ToValidUtf8(errors[0]), errors[0]);
}

TEST_F(JsonManagerTest, ARunLengthOutsideOneToTwentyIsReportedOnceAndTakesTheDefault) {
    store().AddJson<LevelConfigJsonData>("LevelConfigRanges");
    LoadAll();
    // The ends of the range, 1 and 20, write no line; 21 is the first value too high. The lines
    // come in record order, one for each refused value.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "json字段超出范围 LevelConfigRanges   id4   moveGridCount 21，使用默认值",
                            "json字段超出范围 LevelConfigRanges   id5   moveGridCount -2，使用默认值",
                            "json字段超出范围 LevelConfigRanges   id6   moveGridCount 2147483647，使用默认值"}));
    std::vector<int> counts;
    for (const LevelConfigJsonData* level : store().GetJsonAllList<LevelConfigJsonData>("LevelConfigRanges"))
        counts.push_back(level->moveGridCount);
    // The zeros at positions 3 to 5 are the refused 21, -2 and 2147483647. The leading 0 has no
    // error line, and the 6 at the end shows that reading goes on after the refusals.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 20, 0, 0, 0, 6}));
}

TEST_F(JsonManagerTest, ALookupAsAnotherRecordTypeWritesTheStoresLine) {
    store().AddJson<LevelConfigJsonData>();
    LoadAll();
    // The table exists and holds id 7, but as another record type. The lookup must give null
    // instead of a pointer cast to the wrong type, and it writes the same line as for a missing
    // id.
    EXPECT_EQ(store().GetJson<ZhutiJsonData>("LevelConfigJsonData", "7"), nullptr);
    EXPECT_TRUE(store().GetJsonAllList<ZhutiJsonData>("LevelConfigJsonData").empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"没有找到json数据type LevelConfigJsonData  id 7",
                                                  "没有json数据,或者json数据为0 LevelConfigJsonData"}));
    EXPECT_NE(store().GetJson<LevelConfigJsonData>(7), nullptr);  // the right type still finds it
}

TEST_F(JsonManagerTest, TheContinuationRunsOnceEveryTableHasReportedInALaterFrame) {
    int continued = 0;
    store().LoadCallback = hx::Action<>::Lambda([&] { ++continued; });
    store().AddJson<LanguageJsonData>();
    store().AddJson<ZhutiJsonData>();
    store().AddJson<LevelJsonData>("LevelJsonData404");  // no such file
    // Registration alone raises the count, before a file has been read, so the continuation cannot
    // run early after the first of several tables.
    EXPECT_EQ(store().jsonCount, 3);
    EXPECT_EQ(continued, 0);
    LoadAll();
    EXPECT_EQ(continued, 1);
    // This counts tables that have reported, not tables that were read well: the missing file is
    // one of the three.
    EXPECT_EQ(store().jsonLoadOkCount, 3);
    EXPECT_TRUE(log.HasLine("加载为null   Config/LevelJsonData404"));
    const std::vector<std::string> errors = log.Lines(hx::LogLevel::Error);
    // Searched in the raw log because the tests that compare Errors() after a load with a
    // continuation set do not list this completion line.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "配置加载完成，执行回调"), errors.end());  // an error-level line
    EXPECT_EQ(store().FindTable("LevelJsonData404"), nullptr);
    EXPECT_EQ(store().GetJson<LevelJsonData>(0, "LevelJsonData404"), nullptr);

    // A table registered later runs the continuation again once it has reported.
    store().AddJson<LevelJsonData>("LevelJsonData5");
    LoadAll();
    // The continuation is kept after its first run, so it must bear being called again when a
    // table is added later.
    EXPECT_EQ(continued, 2);
}

TEST_F(JsonManagerTest, WithoutAContinuationTheCompletionIsOnlyLogged) {
    store().AddJson<ZhutiJsonData>();
    LoadAll();
    EXPECT_TRUE(log.HasLine("配置加载完成回调为null"));
}

TEST_F(JsonManagerTest, DuplicateIdsKeepTheFirstRecord) {
    store().AddJson<LanguageJsonData>();
    LoadAll();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"重复json LanguageJsonData   id3"}));
    ASSERT_NE(store().GetJson<LanguageJsonData>("3"), nullptr);
    EXPECT_EQ(store().GetJson<LanguageJsonData>("3")->ENGLISH, "first three");
    // The second record with id 3 is left out of the list too, not just hidden from lookups by id.
    EXPECT_EQ(store().GetJsonAllList<LanguageJsonData>().size(), 3u);
}

// A repeated name is noticed at two points. Registration sees only tables that have already
// arrived, so two requests in a row pass it silently and the later arrival is dropped. Once the
// table is there, a new request writes a line at once, is loaded all the same and is dropped on
// arrival with a second line.
TEST_F(JsonManagerTest, ASecondTableOfTheSameNameIsReportedAndDropped) {
    store().AddJson<ZhutiJsonData>();
    store().AddJson<ZhutiJsonData>();  // the first has not arrived: no line yet
    EXPECT_TRUE(Errors().empty());
    LoadAll();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"重复json ZhutiJsonData"}));
    const ZhutiJsonData* first = store().GetJson<ZhutiJsonData>(1);

    log.Clear();
    store().AddJson<ZhutiJsonData>();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"添加重复json= ZhutiJsonData"}));
    LoadAll();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"添加重复json= ZhutiJsonData", "重复json ZhutiJsonData"}));
    // The same pointer as before: a dropped duplicate does not replace the stored records, so
    // pointers handed out earlier stay good.
    EXPECT_EQ(store().GetJson<ZhutiJsonData>(1), first);
}

TEST_F(JsonManagerTest, LookupsHandOutTheStoredRecords) {
    store().AddJson<LevelConfigJsonData>();
    store().AddJson<LevelJsonData>("LevelJsonData12");
    store().AddJson<LevelJsonData>("LevelJsonData5");
    store().AddJson<LevelJsonData>("EmptyArray");
    LoadAll();

    const LevelConfigJsonData* level = store().GetJson<LevelConfigJsonData>(7);  // id "7"
    ASSERT_NE(level, nullptr);
    // The number 7 and the text "7" lead to the same record, and without a table name the record
    // type's own name is used.
    EXPECT_EQ(level, store().GetJson<LevelConfigJsonData>("LevelConfigJsonData", "7"));
    EXPECT_EQ(level->pifuModelPath, "Model/Box");
    EXPECT_EQ(level->defaultTexturPath, "Texture/default/1");
    EXPECT_EQ(level->fullStarSteps, 4);
    EXPECT_FLOAT_EQ(level->yulanCameraX, -2.5f);
    EXPECT_FLOAT_EQ(level->yulanCameraSize, 3.625f);
    EXPECT_EQ(level->moveGridCount, 0);  // absent: runs of the default length
    EXPECT_EQ(store().GetJson<LevelConfigJsonData>(8)->moveGridCount, 3);

    const std::vector<LevelJsonData*> moves = store().GetJsonAllList<LevelJsonData>("LevelJsonData12");
    std::vector<int> codes;
    for (const LevelJsonData* m : moves) codes.push_back(m->dragDirection);
    EXPECT_EQ(codes, (std::vector<int>{2, 5, 0, 3}));
    // Both kinds of lookup give pointers to the stored record, not copies.
    EXPECT_EQ(moves[1], store().GetJson<LevelJsonData>(1, "LevelJsonData12"));
    ASSERT_EQ(store().GetJsonAllList<LevelJsonData>("LevelJsonData5").size(), 1u);
    EXPECT_EQ(store().GetJson<LevelJsonData>(0, "LevelJsonData5")->dragDirection, 2);
    // Checked before the failing lookups below, so that the three lines expected at the end can
    // come only from them.
    EXPECT_TRUE(Errors().empty());

    EXPECT_EQ(store().GetJson<LevelConfigJsonData>(99), nullptr);
    // An empty table and, on the next line, one that was never registered give the same result: an
    // empty list and the same kind of line.
    EXPECT_TRUE(store().GetJsonAllList<LevelJsonData>("EmptyArray").empty());
    EXPECT_TRUE(store().GetJsonAllList<ZhutiJsonData>().empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"没有找到json数据type LevelConfigJsonData  id 99",
                                                  "没有json数据,或者json数据为0 EmptyArray",
                                                  "没有json数据,或者json数据为0 ZhutiJsonData"}));
}

TEST(LevelJsonDataTest, WritesTheMoveTableOnOneLine) {
    std::vector<LevelJsonData> moves(2);
    moves[0].id = "0";
    moves[0].dragDirection = 1;
    moves[1].id = "1";
    moves[1].dragDirection = 5;
    // The text is compared whole, so the order of the members, the id as a string, the numbers
    // without quotes and the closing newline are all part of the format.
    EXPECT_EQ(
        LevelJsonData::ToJson(moves),
        "[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":1},{\"id\":\"1\",\"x\":0,\"z\":0,\"dragDirection\":5}]\n");
    EXPECT_EQ(LevelJsonData::ToJson({}), "[]\n");
}

// Runs on the resources in the source tree instead of the test data, so a broken start-up table or
// move table fails here.
class StartUpTables : public DataTest {
protected:
    StartUpTables() : DataTest(HEXLAY_SOURCE_RESOURCES) {}
};

TEST_F(StartUpTables, WaitsForTheTextLevelAndThemeTablesAndReadsAMoveTableWhenItsLevelNeedsIt) {
    int continued = 0;
    JsonController::instance()->Init(hx::Action<>::Lambda([&] { ++continued; }));
    EXPECT_EQ(store().jsonCount, 3);
    LoadAll();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(store().dicJsonData.size(), 3u);
    for (const char* name : {"LanguageJsonData", "LevelConfigJsonData", "ZhutiJsonData"})
        EXPECT_NE(store().FindTable(name), nullptr) << name;
    EXPECT_EQ(store().FindTable("LevelJsonData1"), nullptr);

    // LevelMoves reads the table itself, with no LoadAll in between; the check above showed that
    // level 1's table was not held before.
    for (int level : {1, 300}) EXPECT_FALSE(LevelMoves(level).empty()) << level;
    EXPECT_NE(store().FindTable("LevelJsonData300"), nullptr);
    EXPECT_EQ(continued, 1);  // read outside the start-up count
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(JsonManagerTest, AMoveTableIsReadAtItsFirstUseAndABrokenOneReportsThenOnce) {
    int continued = 0;
    store().LoadCallback = hx::Action<>::Lambda([&] { ++continued; });
    const std::vector<LevelJsonData*> moves = LevelMoves(12);  // no frame needed
    std::vector<int> codes;
    for (const LevelJsonData* m : moves) codes.push_back(m->dragDirection);
    EXPECT_EQ(codes, (std::vector<int>{2, 5, 0, 3}));
    // The vectors hold pointers, so equality means the very same records and not merely equal
    // values.
    EXPECT_EQ(LevelMoves(12), moves);  // held: the same records
    EXPECT_TRUE(Errors().empty());

    struct Case {
        const char* table;
        std::vector<std::string> firstUse;  // each line starts with its text
    };
    const Case cases[] = {
        {"LevelJsonData404", {"加载为null   Config/LevelJsonData404", "没有json数据,或者json数据为0 LevelJsonData404"}},
        {"BadMalformed",
         {"json解析失败 BadMalformed   [json.exception.parse_error", "没有json数据,或者json数据为0 BadMalformed"}},
    };
    // The first use writes two lines, the load's own and then the lookup's for the empty result.
    // The failure is remembered, so the second round expects only the last entry of firstUse.
    for (const Case& c : cases) {
        log.Clear();
        store().LoadNow<LevelJsonData>(c.table);
        EXPECT_TRUE(store().GetJsonAllList<LevelJsonData>(c.table).empty());
        std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), c.firstUse.size()) << c.table;
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_TRUE(errors[i].starts_with(c.firstUse[i])) << errors[i];
        // Not read again: later uses write only the lookup's line.
        log.Clear();
        store().LoadNow<LevelJsonData>(c.table);
        store().GetJsonAllList<LevelJsonData>(c.table);
        EXPECT_EQ(Errors(), std::vector<std::string>{c.firstUse.back()}) << c.table;
    }
    EXPECT_EQ(continued, 0);
    // LoadNow never joins the count of pending tables, which is also why the continuation set
    // above has not run.
    EXPECT_EQ(store().jsonCount, 0);
}

}  // namespace
