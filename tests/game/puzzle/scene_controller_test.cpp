// The scene controller on a headless scene: loading and assembly, the runs it lays, the head block's arrival
// and the move lock, clearance, the camera framing, tear-down and reloads.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/game_instance.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "framework/event_center.h"
#include "puzzle/camera_manager.h"
#include "puzzle_scene.h"

namespace {

using glm::vec3;
using puzzle_test::PuzzleScene;

void ExpectVec(const vec3& actual, const vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<vec3> Positions(const std::vector<hx::Ref<hx::GameObject>>& list, size_t from = 0) {
    std::vector<vec3> out;
    for (size_t i = from; i < list.size(); ++i) out.push_back(list[i]->transform()->localPosition());
    return out;
}

hx::Material* MaterialOf(const hx::GameObject* box) {
    return box->GetComponent<hx::MeshRenderer>()->sharedMaterial().get();
}

// The reveal scales from zero to one over 0.15 s with the default out-quad ease; the frame that assembles the
// level has already advanced it by one frame of 1/60 s.
constexpr float kRevealedOneFrame = 1 - (8.0f / 9) * (8.0f / 9);

class SceneControllerTest : public ::testing::Test {
public:
    PuzzleScene scene;
    SceneController& sc = *scene.controller;
    GameData& data = *GameData::instance();
    hx::Transform* field = GameInstance::instance()->ScenesContainer()->transform();
    hx::Camera* camera = CameraManager::instance()->MainCamera();
    int clearances = 0;
    void CountClearances() {
        EventCenter::AddListener(EGameEvent::GameClearance, Callback<>(this, &SceneControllerTest::OnClearance));
    }
    void OnClearance() { ++clearances; }
};

TEST_F(SceneControllerTest, LoadingAssemblesTheFieldAndRebuildsThePreview) {
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(sc.yulanCamera && sc.yulanCameraGo && sc.cameraBg) << "scene objects bound by name";
    int assembled = 0;
    sc.SceneInitOk = hx::Action<>::Lambda([&] { ++assembled; });
    sc.LoadScene(1, true);
    EXPECT_EQ(data.sceneId, 1);
    EXPECT_EQ(data.moveCount, 5);  // moveGridCount 0
    ExpectVec(sc.yulanCamera->transform()->localPosition(), {2.5f, -0.5f, 0});
    EXPECT_FLOAT_EQ(sc.yulanCamera->orthographicSize, 3.25f);
    EXPECT_FALSE(sc.isInitOk);  // the loads answer in later frames
    ASSERT_TRUE(scene.RunUntil([&] { return sc.isInitOk; }, 30));
    EXPECT_EQ(sc.loadModel, 6);
    EXPECT_EQ(assembled, 1);

    // Head block, template and hollow block under the scenes container; only the head shows.
    ASSERT_TRUE(sc.defaulGo && sc.modelGo && sc.loukongGo && sc.loukongMesh);
    for (hx::GameObject* go : {sc.defaulGo.get(), sc.modelGo.get(), sc.loukongGo.get()})
        EXPECT_EQ(go->transform()->parent(), field);
    EXPECT_TRUE(sc.defaulGo->activeSelf());
    EXPECT_FALSE(sc.modelGo->activeSelf());
    EXPECT_FALSE(sc.loukongGo->activeSelf());
    ExpectVec(sc.defaulGo->transform()->localPosition(), {0, 0.01f, 0});
    ExpectVec(sc.defaulGo->transform()->localScale(), vec3(1.1f));
    EXPECT_EQ(sc.defaulGo->GetComponent<hx::MeshRenderer>()->sharedMaterial()->mainTexture, sc.defaulTexture);
    EXPECT_EQ(sc.modelGo->GetComponent<hx::MeshRenderer>()->sharedMaterial()->mainTexture, sc.modelTexture);
    ASSERT_TRUE(sc.modelTexture && sc.defaulTexture && sc.cameraBg->sprite);
    EXPECT_EQ(sc.cameraBg->sprite->rect, glm::vec4(0, 0, 4, 8));

    // The diagonal material set for n = 5.
    std::vector<std::string> names;
    std::vector<int> queues;
    for (const auto& m : sc.materialList) {
        names.push_back(m->name);
        queues.push_back(m->renderQueue);
        EXPECT_EQ(m->mainTexture, sc.modelTexture);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(queues, (std::vector<int>{3000, 2999, 3003, 3002, 3000}));

    // The preview: the level's moves replayed under the preview container, on the preview layer, and not
    // recorded as the player's.
    EXPECT_TRUE(sc.dragDirectionlist.empty());
    EXPECT_EQ(sc.xianduanId, 2);
    ASSERT_EQ(sc.yulanList.size(), 10u);
    for (const auto& box : sc.yulanList) {
        EXPECT_EQ(box->transform()->parent(), sc.yulanCameraGo->transform());
        EXPECT_EQ(box->layer(), 16);
        EXPECT_TRUE(box->activeSelf());
        EXPECT_NEAR(box->transform()->localScale().x, kRevealedOneFrame, 1e-4f);
    }
    ExpectVec(sc.yulanList[9]->transform()->localPosition(), {4, 0, 4});
    EXPECT_TRUE(sc.listGo.empty());
    ExpectVec(sc.defaulGo->transform()->localPosition(), {0, 0.01f, 0});  // back where play starts
    EXPECT_NEAR(field->localScale().x, kRevealedOneFrame, 1e-4f);
    scene.engine.RunFrames(8);  // 0.15 s in all
    ExpectVec(field->localScale(), vec3(1), 0);
    ExpectVec(sc.yulanList[0]->transform()->localScale(), vec3(1), 0);
}

TEST_F(SceneControllerTest, AssemblyWaitsForAllSixCallbacksInAnyOrder) {
    // The callbacks fed by hand, in reverse order, with instances made here.
    hx::Assets& assets = *hx::Assets::current();
    auto instance = [&](const char* path) {
        return ResLoadedObject(scene.engine.scene().Instantiate(*assets.LoadTemplate(path)));
    };
    data.moveCount = 3;
    int assembled = 0;
    sc.SceneInitOk = hx::Action<>::Lambda([&] { ++assembled; });
    sc.OnCameraBgLoadOK("Texture/bg", ResLoadedObject(assets.Load("Texture/bg", hx::AssetType::Texture)), {});
    sc.OnPifuTexturLoadOK("Texture/skin", ResLoadedObject(), {});  // a failed texture still counts
    sc.OnLoukongModelLoadOK("Model/Block_noTop", instance("Model/Block_noTop"), {});
    sc.OnModelLoadOK("Model/Block", instance("Model/Block"), {});
    sc.OnDefaultTexturLoadOK("Texture/head", ResLoadedObject(assets.Load("Texture/head", hx::AssetType::Texture)), {});
    EXPECT_EQ(sc.loadModel, 5);
    EXPECT_FALSE(sc.isInitOk);
    EXPECT_EQ(assembled, 0);
    sc.OnDefaultLoadOK("Model/Head", instance("Model/Head"), {});
    EXPECT_TRUE(sc.isInitOk);
    EXPECT_EQ(assembled, 1);
    // n = 3: queues 3000, 2999, 3000; with no skin texture the set's texture is cleared.
    ASSERT_EQ(sc.materialList.size(), 3u);
    EXPECT_EQ(sc.materialList[1]->renderQueue, 2999);
    EXPECT_EQ(sc.materialList[2]->renderQueue, 3000);
    EXPECT_EQ(sc.materialList[0]->mainTexture, nullptr);
    // A failed model load (or an empty background) does not step the count.
    sc.OnModelLoadOK("Model/Block", ResLoadedObject(), {});
    sc.OnCameraBgLoadOK("Texture/bg", ResLoadedObject(), {});
    EXPECT_EQ(sc.loadModel, 6);
}

TEST_F(SceneControllerTest, RunsOfEachCode) {
    struct Case {
        int code;
        vec3 step;                // from one block of the run to the next
        std::vector<int> queues;  // of blocks 0 … 4
        int hollow;               // the block showing the hollow mesh, -1 for none
    } cases[] = {
        {0, {1, 0, 1}, {3000, 3002, 3003, 2999, 3000}, 2},   {1, {1, 0, 0}, {2000, 2000, 2000, 2000, 2000}, -1},
        {2, {0, 0, -1}, {2000, 2000, 2000, 2000, 2000}, -1}, {3, {-1, 0, -1}, {3000, 2999, 3003, 3002, 3000}, 2},
        {4, {-1, 0, 0}, {2000, 2000, 2000, 2000, 2000}, -1}, {5, {0, 0, 1}, {2000, 2000, 2000, 2000, 2000}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        ASSERT_TRUE(scene.Load(1));
        ASSERT_TRUE(scene.Swipe(c.code));
        ASSERT_EQ(sc.listGo.size(), 5u);
        EXPECT_EQ(sc.dragDirectionlist, (std::vector<int>{c.code}));
        EXPECT_EQ(sc.xianduanId, 3);
        for (int i = 0; i < 5; ++i) {
            const hx::GameObject* box = sc.listGo[i].get();
            ExpectVec(box->transform()->localPosition(), c.step * static_cast<float>(i));
            EXPECT_EQ(box->transform()->parent(), field);
            EXPECT_EQ(box->layer(), 0);
            EXPECT_EQ(box->name(), "3_" + std::to_string(c.queues[i]));
            EXPECT_EQ(MaterialOf(box)->renderQueue, c.queues[i]);
            const bool hollow = box->GetComponent<hx::MeshFilter>()->mesh() == sc.loukongMesh;
            EXPECT_EQ(hollow, i == c.hollow) << "block " << i;
        }
        ExpectVec(sc.defaulGo->transform()->localPosition(), c.step * 4.0f + vec3(0, 0.01f, 0));
    }
}

TEST_F(SceneControllerTest, DiagonalSetOfShortRuns) {
    ASSERT_TRUE(scene.Load(4));  // runs of 3: moves 0, 3
    EXPECT_EQ(data.moveCount, 3);
    ASSERT_EQ(sc.yulanList.size(), 6u);
    std::vector<std::string> names;
    for (const auto& box : sc.yulanList) names.push_back(box->name());
    // Code 0 gives its upper end entry 0, code 3 its first block; entry "2" is the lower end for n = 3.
    EXPECT_EQ(names, (std::vector<std::string>{"1_3000", "1_2999", "1_3000", "2_3000", "2_2999", "2_3000"}));
    EXPECT_EQ(MaterialOf(sc.yulanList[0].get())->name, "2");
    EXPECT_EQ(sc.yulanList[0]->GetComponent<hx::MeshFilter>()->mesh(), sc.loukongMesh);
    EXPECT_EQ(MaterialOf(sc.yulanList[5].get())->name, "2");
    EXPECT_NE(sc.yulanList[1]->GetComponent<hx::MeshFilter>()->mesh(), sc.loukongMesh);
}

TEST_F(SceneControllerTest, APlayMoveAnimatesAndHoldsTheLockUntilAfterTheArrival) {
    ASSERT_TRUE(scene.Load(1));
    scene.engine.RunFrames(10);
    scene.device().haptics.clear();
    const float start = hx::Time::realtimeSinceStartup();
    sc.InputDragDirection(1);
    EXPECT_TRUE(data.isMoveState);
    EXPECT_EQ(scene.device().haptics, std::vector<hx::Haptic>{hx::Haptic::LightImpact});
    ASSERT_EQ(sc.listGo.size(), 5u);
    EXPECT_EQ(sc.defaulGo->transform()->localScale().x, 0.0f);
    for (const auto& box : sc.listGo) EXPECT_EQ(box->transform()->localScale().x, 0.0f);

    // The blocks grow one after another: block i starts after i × 0.025 s.
    scene.engine.RunFrames(3);  // 0.05 s
    EXPECT_GT(sc.listGo[0]->transform()->localScale().x, 0.0f);
    EXPECT_EQ(sc.listGo[4]->transform()->localScale().x, 0.0f);

    float arrived = -1, released = -1;
    scene.RunUntil([&] {
        if (arrived < 0 && sc.defaulGo->transform()->localPosition().x == 4.0f)
            arrived = hx::Time::realtimeSinceStartup();
        if (released < 0 && !data.isMoveState) released = hx::Time::realtimeSinceStartup();
        return released >= 0;
    });
    EXPECT_NEAR(arrived - start, 0.1f, 1e-3f);  // (n − 1) × 0.025 s
    EXPECT_NEAR(released - arrived, 0.1f, 1.5f / 60);
    ExpectVec(sc.defaulGo->transform()->localPosition(), {4, 0.01f, 0}, 0);
    scene.engine.RunFrames(15);
    ExpectVec(sc.defaulGo->transform()->localScale(), vec3(1.1f), 1e-5f);
    for (const auto& box : sc.listGo) ExpectVec(box->transform()->localScale(), vec3(1), 0);
}

TEST_F(SceneControllerTest, TheLockIsReleasedOnRealTimeWhateverTheTimeScale) {
    ASSERT_TRUE(scene.Load(1));
    hx::Time::SetTimeScale(0.5f);
    const float start = hx::Time::realtimeSinceStartup();
    float arrived = -1;
    sc.InputDragDirection(5);
    scene.RunUntil([&] {
        if (arrived < 0 && sc.defaulGo->transform()->localPosition().z == 4.0f)
            arrived = hx::Time::realtimeSinceStartup();
        return !data.isMoveState;
    });
    const float released = hx::Time::realtimeSinceStartup();
    EXPECT_NEAR(arrived - start, 0.2f, 1.5f / 60);     // the head travels on game time
    EXPECT_NEAR(released - arrived, 0.1f, 1.5f / 60);  // the lock on real time
}

TEST_F(SceneControllerTest, TheHeadBlockSnapsToTheNearestCellHalvesToEven) {
    struct Case {
        vec3 from;
        int code;
        vec3 snapped;
    } cases[] = {
        {{-1.5f, 0.01f, 0}, 1, {2, 0.01f, 0}},     // arrives at 2.5
        {{-0.5f, 0.01f, 0}, 1, {4, 0.01f, 0}},     // 3.5
        {{0, 0.01f, 1.5f}, 2, {0, 0.01f, -2}},     // -2.5
        {{0.2f, 0.01f, -0.3f}, 0, {4, 0.01f, 4}},  // 4.2, 3.7
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(scene.Load(1));
        sc.defaulGo->transform()->SetLocalPosition(c.from);
        ASSERT_TRUE(scene.Swipe(c.code));
        ExpectVec(sc.defaulGo->transform()->localPosition(), c.snapped, 0);
    }
}

TEST_F(SceneControllerTest, ClearanceIsTwoWay) {
    CountClearances();
    struct Case {
        const char* what;
        int level;
        std::vector<int> moves;
        bool cleared;
    } cases[] = {
        {"the target's own moves", 1, {1, 5}, true},
        {"the figure laid from its other end", 1, {2, 4}, true},
        {"one run short", 1, {1}, false},
        {"the same cells with a run too many", 1, {1, 4, 1, 5}, false},
        {"runs of 2: target 1, 4 against 1, 1 has a cell the target lacks", 2, {1, 1}, false},
        {"runs of 2: the retrace the other way round", 2, {4, 1}, true},
        {"no target (missing move table)", 5, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearances = 0;
        ASSERT_TRUE(scene.Load(c.level));
        scene.device().haptics.clear();
        for (int code : c.moves) ASSERT_TRUE(scene.Swipe(code));
        EXPECT_EQ(clearances, c.cleared ? 1 : 0);
        EXPECT_EQ(sc.defaulGo->activeSelf(), !c.cleared);  // the head block hides on clearance
        const size_t vibrations =
            std::count(scene.device().haptics.begin(), scene.device().haptics.end(), hx::Haptic::Vibrate);
        EXPECT_EQ(vibrations, c.cleared ? 1u : 0u);
        EXPECT_EQ(sc.listGo.size(), c.moves.size() * static_cast<size_t>(data.moveCount));
    }
}

TEST_F(SceneControllerTest, TwoRunsShareTheirJointAndVibrationCanBeOff) {
    ASSERT_TRUE(scene.Load(1));
    data.zhendongState = false;
    scene.device().haptics.clear();
    ASSERT_TRUE(scene.Swipe(1));
    ASSERT_TRUE(scene.Swipe(5));  // clears level 1
    ASSERT_EQ(sc.listGo.size(), 10u);
    const std::vector<vec3> laid = Positions(sc.listGo);
    EXPECT_EQ(std::count(laid.begin(), laid.end(), vec3(4, 0, 0)), 2);
    ExpectVec(sc.defaulGo->transform()->localPosition(), {4, 0.01f, 4}, 0);
    EXPECT_TRUE(scene.device().haptics.empty());
}

// The attempt is the field's one state: its laid and target cells stand one per block, at its place, through
// runs, an undo and a reload that keeps the preview.
TEST_F(SceneControllerTest, TheCellsStayBesideTheirBlocks) {
    auto expectBeside = [](const std::vector<hx::Ref<hx::GameObject>>& blocks, const std::vector<rules::Cell>& cells,
                           const char* what) {
        ASSERT_EQ(blocks.size(), cells.size()) << what;
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(blocks[i]->transform()->localPosition(), vec3(cells[i].x, 0, cells[i].z)) << what << " " << i;
    };
    ASSERT_TRUE(scene.Load(1));
    expectBeside(sc.yulanList, sc.attempt().target(), "preview");
    ASSERT_TRUE(scene.Swipe(0));
    ASSERT_TRUE(scene.Swipe(4));
    ASSERT_TRUE(sc.UndoLastRun());
    ASSERT_TRUE(scene.Swipe(2));  // starts where the undone run began: at (4, 4)
    expectBeside(sc.listGo, sc.attempt().laid(), "after the undo");
    EXPECT_EQ(sc.attempt().laid().back(), (rules::Cell{4, 0}));
    sc.LoadScene(1, false);
    EXPECT_TRUE(sc.attempt().laid().empty());
    expectBeside(sc.yulanList, sc.attempt().target(), "kept preview");
    ASSERT_TRUE(scene.Load(1, false));
    ASSERT_TRUE(scene.Swipe(1));
    EXPECT_EQ(sc.attempt().laid().back(), (rules::Cell{4, 0}));  // the reload starts the head again at (0, 0)
}

// The figure on screen stays inside the free area with a block's width of air, after every change: the
// level's start, a run, an undo, the clearance, and a free area that changes shape.
TEST_F(SceneControllerTest, FramingKeepsTheFigureInsideTheFreeArea) {
    const PuzzleFraming::Area free{{0, 0.14f}, {1, 0.55f}};
    sc.SetFreeArea(free);
    const float w = static_cast<float>(scene.engine.screenWidth()), h = static_cast<float>(scene.engine.screenHeight());
    auto expectFramed = [&](const char* when, const PuzzleFraming::Area& area) {
        SCOPED_TRACE(when);
        scene.RunUntil([this] { return !hx::Tweens::IsTweening(camera); }, 200);
        scene.engine.Step();  // what a drawn frame shows
        const puzzle_test::FigureOnScreen f = puzzle_test::FigureSeenBy(sc, *camera);
        ASSERT_FALSE(f.empty());
        const float margin = f.blockWidth > 0 ? f.blockWidth : 1;
        EXPECT_GE(f.lo.x - area.min.x * w, margin);
        EXPECT_GE(f.lo.y - area.min.y * h, margin);
        EXPECT_GE(area.max.x * w - f.hi.x, margin);
        EXPECT_GE(area.max.y * h - f.hi.y, margin);
        EXPECT_GE(camera->orthographicSize, PuzzleFraming::kSmallestSize);
        // The background covers the whole view.
        const glm::vec3 bg = sc.cameraBg->transform()->localScale();
        const glm::vec4 rect = sc.cameraBg->sprite->rect / sc.cameraBg->sprite->pixelsPerUnit;
        EXPECT_GE(bg.x * rect.z, 2 * camera->orthographicSize * camera->aspect());
        EXPECT_GE(bg.y * rect.w, 2 * camera->orthographicSize);
    };
    ASSERT_TRUE(scene.Load(1));
    expectFramed("the level's start", free);
    ASSERT_TRUE(scene.Swipe(1));
    expectFramed("a run", free);
    ASSERT_TRUE(scene.Swipe(0));
    ASSERT_TRUE(sc.UndoLastRun());
    expectFramed("an undo", free);
    CountClearances();
    ASSERT_TRUE(scene.Swipe(5));
    ASSERT_EQ(clearances, 1);
    sc.defaulGo->SetActive(true);  // hidden on clearance; counted here as a block that must fit too
    expectFramed("the clearance", free);
    const PuzzleFraming::Area shorter{{0, 0.3f}, {1, 0.5f}};
    sc.SetFreeArea(shorter);
    EXPECT_FALSE(hx::Tweens::IsTweening(camera)) << "a new shape re-frames at once";
    expectFramed("a new shape", shorter);
}

TEST_F(SceneControllerTest, ClearingAndReloadingKeepThePreviewWhenAsked) {
    ASSERT_TRUE(scene.Load(1));
    ASSERT_TRUE(scene.Swipe(2));
    const std::vector<hx::Ref<hx::GameObject>> preview = sc.yulanList;
    const std::vector<hx::Ref<hx::GameObject>> laid = sc.listGo;
    const hx::Ref<hx::GameObject> oldHead = sc.defaulGo;
    ASSERT_TRUE(hx::Tweens::IsTweening(camera));
    sc.yulanCamera->gameObject()->SetActive(false);  // as the results screen does

    sc.LoadScene(1, false);
    EXPECT_TRUE(sc.listGo.empty());
    EXPECT_TRUE(sc.dragDirectionlist.empty());
    EXPECT_EQ(sc.xianduanId, 0);
    EXPECT_EQ(sc.loadModel, 0);
    EXPECT_FALSE(sc.isInitOk);
    EXPECT_FALSE(sc.defaulGo);
    EXPECT_FALSE(hx::Tweens::IsTweening(camera));
    EXPECT_FALSE(hx::Tweens::IsTweening(camera->transform()));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.5f);
    ExpectVec(camera->transform()->localPosition(), {0, 1.2f, 0}, 0);
    EXPECT_TRUE(sc.yulanCamera->gameObject()->activeSelf());
    EXPECT_TRUE(sc.materialList.empty());
    scene.engine.Step();  // destruction takes effect at the end of the frame
    for (const auto& box : laid) EXPECT_FALSE(box);
    EXPECT_FALSE(oldHead);

    ASSERT_TRUE(scene.RunUntil([&] { return sc.isInitOk; }, 30));
    EXPECT_EQ(sc.yulanList, preview);  // the same blocks, not replayed
    EXPECT_TRUE(sc.dragDirectionlist.empty());
    EXPECT_EQ(sc.xianduanId, 0);
    EXPECT_NEAR(sc.yulanList[3]->transform()->localScale().x, kRevealedOneFrame, 1e-4f);  // revealed again
    scene.engine.RunFrames(8);
    EXPECT_EQ(sc.yulanList[3]->transform()->localScale().x, 1.0f);
    ASSERT_TRUE(scene.Swipe(1));
    EXPECT_EQ(sc.listGo[0]->name(), "1_2000");

    sc.LoadScene(1, true);  // rebuilds the preview
    scene.engine.Step();
    for (const auto& box : preview) EXPECT_FALSE(box);
    ASSERT_TRUE(scene.RunUntil([&] { return sc.isInitOk; }, 30));
    EXPECT_EQ(sc.yulanList.size(), 10u);
    EXPECT_TRUE(sc.dragDirectionlist.empty());
}

TEST_F(SceneControllerTest, ASecondLoadBeforeTheFirstHasAnsweredWins) {
    sc.LoadScene(1, true);
    sc.LoadScene(2, true);  // a reset pressed twice: the first load's answers are still on their way
    ASSERT_TRUE(scene.RunUntil([&] { return sc.isInitOk; }, 30));
    scene.engine.RunFrames(30);
    EXPECT_EQ(sc.loadModel, 6);
    EXPECT_EQ(data.sceneId, 2);
    EXPECT_EQ(sc.materialList.size(), 2u);  // level 2's runs of 2
    EXPECT_TRUE(sc.dragDirectionlist.empty());
    EXPECT_EQ(sc.yulanList.size(), 4u);  // level 2's preview: two runs of 2
    // Only this load's head block, template and hollow block stand under the scenes container.
    EXPECT_EQ(field->childCount(), 3u);
    ASSERT_TRUE(scene.Swipe(1));
    ASSERT_TRUE(scene.Swipe(4));
    EXPECT_FALSE(sc.defaulGo->activeSelf());  // cleared
}

TEST_F(SceneControllerTest, ContentFailuresLeaveTheLevelUnloadedWithoutCrashing) {
    hx::LogCapture log;
    // A missing background: five callbacks, never assembled, no preview.
    sc.LoadScene(3, true);
    scene.engine.RunFrames(30);
    EXPECT_FALSE(sc.isInitOk);
    EXPECT_EQ(sc.loadModel, 5);
    EXPECT_TRUE(sc.yulanList.empty());
    EXPECT_TRUE(log.Contains("Texture/missing_bg"));
    sc.InputDragDirection(1);  // laid on the unassembled field: no crash
    scene.engine.RunFrames(30);

    // A missing level record: the store's line, nothing loaded.
    log.Clear();
    sc.LoadScene(99, true);
    scene.engine.RunFrames(5);
    EXPECT_TRUE(log.HasLine("没有找到json数据type LevelConfigJsonData  id 99"));
    EXPECT_FALSE(sc.isInitOk);
    EXPECT_EQ(sc.loadModel, 0);
    sc.InputDragDirection(1);  // nothing to lay with: one line, no lock
    EXPECT_FALSE(data.isMoveState);
    EXPECT_TRUE(sc.listGo.empty());

    // A missing move table: the level assembles with an empty preview.
    ASSERT_TRUE(scene.Load(5));
    EXPECT_TRUE(sc.yulanList.empty());
    EXPECT_TRUE(log.Contains("LevelJsonData5"));
}

}  // namespace
