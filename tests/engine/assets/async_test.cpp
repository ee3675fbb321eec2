// Requests complete in a later frame, never inside the call, all due ones at once.
#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hx::test {
namespace {

class Host final : public ComponentOf<Host> {};

// The request is taken by value, so the routine keeps it alive while suspended. doneFrame is a
// reference and must outlive the routine.
Routine AwaitRequest(std::shared_ptr<AssetRequest> r, int64_t& doneFrame) {
    // A named awaiter: g++ 12 mishandles a temporary one holding a capturing lambda.
    WaitUntil untilDone{[r] { return r->done; }};
    co_await untilDone;
    doneFrame = Time::frameCount();
}

// Members are built in order: assets is bound through engine and res, so both must be declared
// before it.
class AssetRequests : public ::testing::Test {
protected:
    AssetRequests() {
        res.Write("Config/A.json", "a");
        res.Write("Config/B.json", "b");
        res.Write("Model/T.prefab.json", R"({"objects":[{"name":"T"}]})");
    }
    TempFolder res;
    Engine engine;
    Assets& assets = InstallAssets(engine, res.root());
};

TEST_F(AssetRequests, InstalledAsTheEnginesService) {
    EXPECT_EQ(Assets::current(), &assets);
    EXPECT_EQ(engine.Service<Assets>(), &assets);
}

TEST_F(AssetRequests, SeveralRequestsCompleteTogetherInTheNextFrame) {
    // A first step puts the requests inside a running sequence of frames.
    engine.Step();
    auto a = assets.LoadAsync("Config/A", AssetType::Text);
    auto b = assets.LoadAsync("Config/B", AssetType::Text);
    auto t = assets.LoadAsync("Model/T", AssetType::Template);
    EXPECT_FALSE(a->done);
    assets.CompletePending();  // a second poll within the same frame changes nothing
    EXPECT_FALSE(a->done || b->done || t->done);
    // The next frame completes all three, whatever their type, and leaves none pending.
    engine.Step();
    ASSERT_TRUE(a->ok() && b->ok() && t->ok());
    EXPECT_EQ(std::get<std::shared_ptr<TextAsset>>(a->asset)->text, "a");
    EXPECT_EQ(std::get<std::shared_ptr<TextAsset>>(b->asset)->text, "b");
    // A template arrives as a reference to its root object, while text arrives as a shared asset.
    EXPECT_EQ(std::get<Ref<GameObject>>(t->asset)->name(), "T");
    EXPECT_EQ(assets.pendingCount(), 0u);
}

TEST_F(AssetRequests, ARoutineWaitingOnARequestResumesInTheFrameAfterTheCall) {
    Host* host = engine.scene().CreateObject("host")->AddComponent<Host>();
    engine.Step();
    const int64_t issued = Time::frameCount();
    int64_t doneFrame = -1;
    // The routine starts waiting here. doneFrame staying at -1 shows that it did not run through
    // to its end inside the call.
    host->StartRoutine(AwaitRequest(assets.LoadAsync("Config/A", AssetType::Text), doneFrame));
    EXPECT_EQ(doneFrame, -1);
    engine.Step();
    // A request issued in frame n is done, and its waiting routine resumed, in frame n + 1.
    EXPECT_EQ(doneFrame, issued + 1);
}

TEST_F(AssetRequests, MissingPathCompletesEmptyWithOrWithoutTheLoadersLine) {
    LogCapture log;
    auto loud = assets.LoadAsync("Config/None", AssetType::Text);
    // The last argument, false, silences the loader's error line for this request.
    auto quiet = assets.LoadAsync("Config/None", AssetType::Text, false);
    auto refusedQuiet = assets.LoadAsync("../x", AssetType::Text, false);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);  // nothing is looked at inside the call
    engine.Step();
    EXPECT_TRUE(loud->done && quiet->done && refusedQuiet->done);
    EXPECT_FALSE(loud->ok() || quiet->ok() || refusedQuiet->ok());
    // Only the loud request writes a line; the quiet ones stay silent for a missing file and for a
    // refused path alike.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace hx::test
