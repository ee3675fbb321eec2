// The poolable load-request records.
#include <gtest/gtest.h>

#include "resources/res_load_info.h"
#include "resources_test_support.h"

namespace hx::test {
namespace {

// Takes the two load-request records through their life: Init from an argument list, a result set
// on the record, CallBack, then Clear or a return to the pool. Sink has one method per callback
// shape and turns a call into one log line, so a test can compare path, parameter and result as a
// single string. The last test gets its records from ScriptPool instead of the stack and checks
// that the two record types do not share a pool.
struct Sink {
    void Node(const std::string& path, const ResLoadedObject& obj, const std::any& p) {
        // The cast throws unless the parameter holds an int, so the tests pass ints. The " obj"
        // ending appears only when the loaded object converts to true.
        log.push_back("node " + path + " " + std::to_string(std::any_cast<int>(p)) + (obj ? " obj" : ""));
    }
    void All(const std::string& path, const std::vector<ResLoadedObject>& objs, const std::any& p) {
        log.push_back("all " + path + " " + std::to_string(std::any_cast<int>(p)) + " " + std::to_string(objs.size()));
    }
    void Untyped(const std::string& path, const std::any& obj, const std::any& p) {
        log.push_back("untyped " + path + " " + std::to_string(std::any_cast<int>(p)) +
                      (obj.has_value() ? " obj" : ""));
    }
    std::vector<std::string> log;
};

TEST(ResLoadInfoRecord, InitReadsItsFiveArgumentsOrRefuses) {
    Sink sink;
    const ResHelper::OnResNodeLoadOver node(&sink, &Sink::Node);
    const ResHelper::OnResObjectsLoadOver all(&sink, &Sink::All);
    const std::string path = "Model/Box";
    struct Case {
        const char* what;
        ScriptPoolArgs args;
        bool accepted;
    };
    // A refused row fails on the argument count, on a type, or on a callback that does not fit the
    // flag. The flag 0 is an int and is not taken for false. Path and name may also arrive as
    // string literals.
    const std::vector<Case> cases = {
        {"four arguments", {path, node, std::any(1), std::string("Box")}, false},
        {"nothing", {}, false},
        {"path not a string", {5, node, std::any(1), std::string("Box"), false}, false},
        {"isLoadAll not a bool", {path, node, std::any(1), std::string("Box"), 0}, false},
        {"multi-asset callback without isLoadAll", {path, all, std::any(1), std::string("Box"), false}, false},
        {"single", {path, node, std::any(1), std::string("Box"), false}, true},
        {"string literals", {"Model/Box", node, std::any(1), "Box", false}, true},
        {"all", {path, all, std::any(1), std::string("Box"), true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record per row keeps an accepted Init from influencing the next one.
        ResLoadInfo info;
        EXPECT_EQ(info.Init(c.args), c.accepted);
    }

    ResLoadInfo single;
    ASSERT_TRUE(single.Init({path, node, std::any(1), std::string("Box"), false}));
    EXPECT_EQ(single.m_sPath, "Model/Box");
    EXPECT_EQ(single.ResName(), "Box");
    EXPECT_TRUE(single.IsCallBack(node));
    EXPECT_FALSE(single.IsCallBack(all));
    EXPECT_TRUE(single.IsCallBack(ResHelper::OnResNodeLoadOver(&sink, &Sink::Node)));  // same target and method
    Sink other;
    EXPECT_FALSE(single.IsCallBack(ResHelper::OnResNodeLoadOver(&other, &Sink::Node)));  // another target
    // The object holds a real asset, so the line logged by CallBack ends in " obj".
    single.SetObj(ResLoadedObject(AssetPtr(std::make_shared<TextAsset>())));
    single.CallBack();

    ResLoadInfo many;
    ASSERT_TRUE(many.Init({path, all, std::any(2), std::string("Box"), true}));
    EXPECT_TRUE(many.IsCallBack(all));
    EXPECT_FALSE(many.IsCallBack(node));
    // Two empty objects still count as two: in "all Model/Box 2 2" the first 2 is the parameter
    // and the second the number of objects.
    many.SetObjs({ResLoadedObject(), ResLoadedObject()});
    many.CallBack();
    EXPECT_EQ(sink.log, (std::vector<std::string>{"node Model/Box 1 obj", "all Model/Box 2 2"}));

    // Clear has to drop the result as well as the request, or a reused record would look finished
    // before its load began.
    many.Clear();
    EXPECT_TRUE(many.m_sPath.empty());
    EXPECT_FALSE(many.m_bIsLoadAll);
    EXPECT_FALSE(many.ObjsLoadOver());
    EXPECT_FALSE(many.m_oParameter.has_value());
    EXPECT_TRUE(many.m_oObjs.empty());
}

TEST(ResLoadInfoRecord, ObjectRecordTakesAnOptionalCompressFlag) {
    Sink sink;
    const ResHelper::OnObjectLoadOver cb(&sink, &Sink::Untyped);
    ResObjectLoadInfo info;
    // Three arguments are one too few, and a flag of int 1 is refused. Four are enough, and then
    // the record is not compressed.
    EXPECT_FALSE(info.Init({std::string("a"), cb, std::any(1)}));
    EXPECT_FALSE(info.Init({std::string("a"), cb, std::any(1), std::string("r"), 1}));
    ASSERT_TRUE(info.Init({std::string("a"), cb, std::any(1), std::string("r")}));
    EXPECT_FALSE(info.IsCompress());
    // A second Init on the same record replaces the old values: the parameter goes from 1 to 3,
    // which the logged line shows.
    ASSERT_TRUE(info.Init({std::string("a"), cb, std::any(3), std::string("r"), true}));
    EXPECT_TRUE(info.IsCompress());
    EXPECT_EQ(info.ResName(), "r");
    info.SetObj(std::any(42));
    info.CallBack();
    EXPECT_EQ(sink.log, std::vector<std::string>{"untyped a 3 obj"});
    info.Clear();
    EXPECT_FALSE(info.LoadOver());
    EXPECT_FALSE(info.m_oObj.has_value());
}

TEST(ResLoadInfoRecord, RecordsGoBackToTheirOwnPool) {
    ResourcesWorld world;
    Sink sink;
    auto info = ScriptPool<ResLoadInfo>::GetIdleObject(
        {std::string("p"), ResHelper::OnResNodeLoadOver(&sink, &Sink::Node), std::any(1), std::string("r"), false});
    ASSERT_NE(info, nullptr);
    info->RecoveryScriptPool();
    EXPECT_TRUE(info->IsIdle);
    // The empty path shows that going back to the pool also cleared the record.
    EXPECT_TRUE(info->m_sPath.empty());
    EXPECT_EQ(ScriptPool<ResLoadInfo>::GetIdleObject({}), nullptr);  // refused: too few arguments
    EXPECT_NE(
        ScriptPool<ResObjectLoadInfo>::GetIdleObject(
            {std::string("p"), ResHelper::OnObjectLoadOver(&sink, &Sink::Untyped), std::any(1), std::string("r")}),
        nullptr);
}

}  // namespace
}  // namespace hx::test
