// The asset loader's callback contract: synchronous only for an empty path or a pool hit, otherwise in a
// later frame; shared assets or new instances; failures call back with nothing after their one line.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"
#include "resources_test_support.h"

namespace hx::test {
namespace {

// Runs the asset loader on a small set of files written by the fixture and records what its
// callbacks deliver. Recorder stores path, object, parameter and frame number of a callback in
// calls. A test that looks at calls before it runs a frame sees only the answers given inside the
// load call; the rest arrive while world.Frames advances the engine. The captured log is checked
// beside them, because a failed load is told by one error line as well as by an empty object.
struct Call {
    std::string path;
    ResLoadedObject obj;
    std::any parameter;
    int64_t frame;
};

// The world is declared first, so it stands before the loader reference is taken from the
// singleton and is torn down last.
class ResLoadContract : public ::testing::Test {
protected:
    ResLoadContract() {
        // The position given here comes back in the instance test. The paths passed to the loader
        // have no extension, so "Model/Box" is the name for this prefab.
        world.Write("Model/Box.prefab.json", R"({"objects": [{"name": "Box", "position": [1, 2, 3]}]})");
        world.Write("Model/Box.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        world.Write("Config/Table.json", "[1, 2]");
        world.WritePng("Texture/One.png", 1, 1);
        world.Frames(1);
    }

    ResHelper::OnResNodeLoadOver Recorder() {
        // The callback holds the fixture's this pointer, so it may run only while the fixture
        // lives.
        return ResHelper::OnResNodeLoadOver::Lambda(
            [this](const std::string& path, const ResLoadedObject& obj, const std::any& parameter) {
                calls.push_back({path, obj, parameter, Time::frameCount()});
            });
    }

    ResourcesWorld world;
    LogCapture log;
    std::vector<Call> calls;
    ResLoad& loader = *ResLoad::instance();
};

TEST_F(ResLoadContract, EmptyPathAnswersInsideTheCallWithNothing) {
    loader.LoadAssetBundle("", Recorder(), std::any(7), false);
    // No frame has run since the request, so a recorded call can only have come from inside it.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].obj.IsEmpty());
    EXPECT_EQ(std::any_cast<int>(calls[0].parameter), 7);
    loader.LoadString<TextAsset>("", Recorder(), std::any(8));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].obj.IsEmpty());
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"AssetBundle资源请求加载出错，资源路径为null",
                                                                    "LoadString资源请求加载出错，资源路径为null"}));
}

TEST_F(ResLoadContract, MissingPathLogsAtTheRequestAndCallsBackOnceInTheNextFrame) {
    // The frame of the request is kept to show that the answer comes exactly one frame later.
    const int64_t issued = Time::frameCount();
    loader.LoadAssetBundle("Model/None", Recorder(), std::any(1), true);
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"资源加载为null  Model/None"});
    EXPECT_TRUE(calls.empty());
    // Three frames are run although one is enough for the answer, so that a second callback would
    // be seen.
    world.Frames(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].frame, issued + 1);
    EXPECT_EQ(calls[0].path, "Model/None");
    EXPECT_TRUE(calls[0].obj.IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ResLoadContract, MissingTextLogsWhenTheRequestHasFinished) {
    loader.LoadString<TextAsset>("Config/None", Recorder(), std::any(std::string("None")));
    // For text, a missing file is not reported at the request. The line appears only once the
    // request has finished, here within two frames.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    world.Frames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].obj.IsEmpty());
    EXPECT_EQ(std::any_cast<std::string>(calls[0].parameter), "None");
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"加载本地资源出错Config/None"});
}

TEST_F(ResLoadContract, SharedTemplateOrANewInstanceEachTime) {
    // The calls arrive in request order, so indexes 0 and 2 are the shared requests and 1 and 3
    // the instances.
    for (int i = 0; i < 2; ++i) {
        loader.LoadAssetBundle("Model/Box", Recorder(), {}, false);
        loader.LoadAssetBundle("Model/Box", Recorder(), {}, true);
    }
    EXPECT_TRUE(calls.empty());
    world.Frames(1);
    ASSERT_EQ(calls.size(), 4u);
    GameObject* shared = world.assets.LoadTemplate("Model/Box");
    EXPECT_EQ(calls[0].obj.gameObject(), shared);
    EXPECT_EQ(calls[2].obj.gameObject(), shared);
    EXPECT_FALSE(calls[0].obj.IsInstance());
    GameObject* a = calls[1].obj.instance.get();
    GameObject* b = calls[3].obj.instance.get();
    ASSERT_TRUE(a && b);
    // Two requests for an instance must not be answered with one object, or moving one would move
    // the other.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->scene(), &world.engine.scene());
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ResLoadContract, SharedAssetsAreTheRuntimesOwnAndCloningThemGivesNothing) {
    loader.LoadAssetBundle("Texture/One", Recorder(), {}, false);
    // A texture cannot be instantiated, so this request is answered with an empty object, and no
    // error is logged for it.
    loader.LoadAssetBundle("Texture/One", Recorder(), {}, true);
    world.Frames(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].obj.texture(), world.assets.LoadTexture("Texture/One"));
    EXPECT_TRUE(calls[1].obj.IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Unloading takes the texture out of the cache only. The recorded call still holds it, which
    // is why its width can be read afterwards.
    loader.UnLoadAssetBundle("Texture/One", {}, calls[0].obj, false);
    EXPECT_FALSE(world.assets.IsCached("Texture/One", AssetType::Texture));
    EXPECT_EQ(calls[0].obj.texture()->width, 1);  // the caller's handle lives on
}

TEST_F(ResLoadContract, APooledPathIsAnsweredInsideTheCallFromThePool) {
    GameObject* parked = world.Object("parked");
    // Parking an object under the load path is what makes the pool answer first. The object comes
    // back inactive, and showing it is left to the caller.
    SceneObjectPoolMangger::instance()->Recycle("Model/Box", parked);
    loader.LoadAssetBundle("Model/Box", Recorder(), std::any(3), false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].obj.instance.get(), parked);
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(world.assets.pendingCount(), 0u);  // no request was issued
    // The next answer copies the key's template (the first object parked), still inside the call.
    loader.LoadAssetBundle("Model/Box", Recorder(), {}, true);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[1].obj.instance.get(), parked);
    EXPECT_EQ(calls[1].obj.instance->name(), "parked(Clone)");
}

TEST_F(ResLoadContract, LoadStringNeverAnswersFromThePool) {
    // If LoadString looked in the pool, this object would be the answer and would arrive inside
    // the call. Instead the file's own text comes one frame later.
    SceneObjectPoolMangger::instance()->Recycle("Config/Table", world.Object("parked"));
    loader.LoadString<TextAsset>("Config/Table", Recorder(), {});
    EXPECT_TRUE(calls.empty());
    world.Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_NE(calls[0].obj.text(), nullptr);
    EXPECT_EQ(calls[0].obj.text()->text, "[1, 2]");
}

TEST_F(ResLoadContract, TwoLoadsOfOnePathInOneFrameGiveTwoCallbacks) {
    loader.LoadString<TextAsset>("Config/Table", Recorder(), std::any(1));
    loader.LoadString<TextAsset>("Config/Table", Recorder(), std::any(2));
    world.Frames(1);
    ASSERT_EQ(calls.size(), 2u);
    // The sum proves that both parameters arrived without fixing their order: 1 + 2 is 3, while
    // the same one twice would give 2 or 4.
    EXPECT_EQ(std::any_cast<int>(calls[0].parameter) + std::any_cast<int>(calls[1].parameter), 3);
    EXPECT_EQ(calls[0].obj.text(), calls[1].obj.text());
}

TEST_F(ResLoadContract, WithoutACallbackOnlyTheLineIsWritten) {
    loader.LoadAssetBundle("", {}, {}, false);
    loader.LoadAssetBundle("Model/None", {}, {}, false);
    loader.LoadString<TextAsset>("Config/None", {}, {});
    // The first two lines are written at their requests. The third comes when the text request
    // finishes, so frames must pass before counting.
    world.Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace hx::test
