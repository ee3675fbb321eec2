// Scene and template files: fields, placement, references, template instances, copies and scene loading.
#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hx::test {
namespace {

// Loads template and scene files from the fixture folder through the Assets installed on an
// Engine, then checks the objects they produce. A template is built in the asset store and
// Instantiate copies it into the live scene, while LoadSceneInto builds a scene file's objects
// there directly. AssetsProbe is the witness: it holds one field of each tested kind and records
// what it could see when it awoke. The captured log is the second witness, since a good load must
// log no error and a bad one exactly one.
class SceneFiles : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared, so the engine must stay above this
    // line, which already uses it.
    Assets& assets = InstallAssets(engine, FixtureRoot());
    LogCapture log;
};

TEST_F(SceneFiles, TemplateCarriesEveryKindOfField) {
    GameObject* cube = assets.LoadTemplate("Model/Cube");
    ASSERT_NE(cube, nullptr);
    // The template lives in the asset store's own scene, so loading it adds nothing to the live
    // one.
    EXPECT_EQ(cube->scene(), &assets.templateStore());
    EXPECT_EQ(cube->name(), "Cube");
    EXPECT_EQ(cube->tag(), "Block");
    EXPECT_EQ(cube->layer(), 3);
    EXPECT_EQ(cube->transform()->localPosition(), glm::vec3(1, 2, 3));
    // The angle is compared within a tolerance, while position and scale must match exactly.
    EXPECT_NEAR(cube->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(cube->transform()->localScale(), glm::vec3(2));
    GameObject* top = cube->transform()->Find("Top")->gameObject();
    EXPECT_FALSE(top->activeSelf());

    auto* p = cube->GetComponent<AssetsProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "cube");
    EXPECT_EQ(p->size, glm::vec2(1, 2));
    EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(p->tint, glm::vec4(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(p->mode, ProbeMode::Done);
    EXPECT_EQ(p->ids, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    // The three references name an object, a component and a transform, and each must resolve to
    // the instance inside this same template.
    EXPECT_EQ(p->target.get(), top);
    EXPECT_EQ(p->peer.get(), top->GetComponent<AssetsProbe>());
    EXPECT_EQ(p->anchorPoint.get(), top->transform());
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), cube);
    EXPECT_EQ(p->targets[1].get(), top);
    // An empty reference keeps its slot in the list, so the entries around it do not shift.
    EXPECT_FALSE(p->targets[2]);
    EXPECT_EQ(p->awakeCount, 0);  // the store runs no lifecycle
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(assets.LoadTemplate("Model/Cube"), cube);  // built once
}

// References that point inside the template must be redirected to the matching object of each
// copy. A link left as it was would tie live objects to the store, and both copies to each other.
TEST_F(SceneFiles, CopiesOfATemplatePointIntoThemselves) {
    GameObject* cube = assets.LoadTemplate("Model/Cube");
    ASSERT_NE(cube, nullptr);
    GameObject* a = engine.scene().Instantiate(*cube);
    GameObject* b = engine.scene().Instantiate(*cube);
    for (GameObject* copy : {a, b}) {
        auto* p = copy->GetComponent<AssetsProbe>();
        GameObject* top = copy->transform()->Find("Top")->gameObject();
        EXPECT_EQ(p->target.get(), top);
        EXPECT_EQ(p->peer.get(), top->GetComponent<AssetsProbe>());
        EXPECT_EQ(p->targets[0].get(), copy);
        EXPECT_EQ(p->awakeCount, 1);
        // The path was recorded during Awake. It starts with the copy's name, so the link had been
        // redirected before Awake ran; a link still aimed at the template would have started with
        // plain "Cube".
        EXPECT_EQ(p->targetPathAtAwake, "Cube(Clone)/Top");
        EXPECT_EQ(top->GetComponent<AssetsProbe>()->awakeCount, 0);  // "Top" is inactive
    }
    EXPECT_NE(a->GetComponent<AssetsProbe>()->target.get(), b->GetComponent<AssetsProbe>()->target.get());
}

TEST_F(SceneFiles, LoadSceneIntoPlacesEveryRootAndLinksThemBeforeAnythingWakes) {
    ASSERT_TRUE(assets.LoadSceneInto(engine.scene(), "Scene/Main"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Scene& live = engine.scene();
    // Fatal on purpose: the lookups below dereference what they find, so a scene with missing
    // roots must end the test here.
    ASSERT_EQ(live.roots().size(), 4u);
    std::vector<std::string> names;
    for (Transform* t : live.roots()) names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"PartA", "PartB", "Director", "Late"}));

    GameObject* partA = live.FindPath("PartA");
    GameObject* partAChild = live.FindPath("PartA/Child");
    GameObject* partB = live.FindPath("PartB");
    EXPECT_EQ(partA->transform()->localPosition(), glm::vec3(1, 0, 0));  // overridden
    EXPECT_EQ(partB->transform()->localPosition(), glm::vec3(0, 5, 0));  // the template's own
    EXPECT_FALSE(partB->activeSelf());

    auto* director = live.FindPath("Director")->GetComponent<AssetsProbe>();
    auto* late = live.FindPath("Late")->GetComponent<AssetsProbe>();
    EXPECT_EQ(director->target.get(), partAChild);
    EXPECT_EQ(director->peer.get(), late);
    EXPECT_EQ(director->targets[0].get(), partA);
    // PartB is inactive, yet references into it resolve like any other.
    EXPECT_EQ(director->targets[1].get(), live.FindPath("PartB/Child"));
    // Director and Late refer to each other, so whichever is created first points at an object
    // that does not exist yet. Links can only be set once every object is there.
    EXPECT_EQ(late->target.get(), live.FindPath("Director"));
    // The template's inner reference followed both copies (template → file → scene).
    EXPECT_EQ(partAChild->GetComponent<AssetsProbe>()->target.get(), partA);

    EXPECT_EQ(director->awakeCount, 1);
    EXPECT_EQ(director->targetPathAtAwake, "PartA/Child");
    EXPECT_TRUE(director->peerSetAtAwake);
    // The child is not switched off itself; its inactive parent PartB is enough to hold back its
    // Awake.
    EXPECT_EQ(live.FindPath("PartB/Child")->GetComponent<AssetsProbe>()->awakeCount, 0);
}

TEST_F(SceneFiles, LoadingASceneTwiceGivesTwoIndependentSets) {
    ASSERT_TRUE(assets.LoadSceneInto(engine.scene(), "Scene/Main"));
    ASSERT_TRUE(assets.LoadSceneInto(engine.scene(), "Scene/Main"));
    ASSERT_EQ(engine.scene().roots().size(), 8u);
    // Each load appends four roots in file order, so Director is at 2 and again at 4 + 2 = 6, with
    // its Late one place after it at 3 and 7.
    auto* first = engine.scene().roots()[2]->gameObject()->GetComponent<AssetsProbe>();
    auto* second = engine.scene().roots()[6]->gameObject()->GetComponent<AssetsProbe>();
    EXPECT_EQ(first->peer.get(), engine.scene().roots()[3]->gameObject()->GetComponent<AssetsProbe>());
    // The second Director must find the second Late; a lookup by name across the whole scene could
    // return the first.
    EXPECT_EQ(second->peer.get(), engine.scene().roots()[7]->gameObject()->GetComponent<AssetsProbe>());
}

TEST_F(SceneFiles, ACycleOfTemplateInstancesIsCutWithOneLine) {
    GameObject* a = assets.LoadTemplate("Scene/LoopA");
    ASSERT_NE(a, nullptr);
    // Fatal, because the next check indexes the first line.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // The message gives the place in the file that holds the offending instance, then the whole
    // chain from the outermost template back to itself.
    EXPECT_EQ(log.Lines(LogLevel::Error)[0],
              "Scene/LoopB: objects[0]/B/children[0]: template instance \"Scene/LoopA\": it instantiates itself "
              "(Scene/LoopA → Scene/LoopB → Scene/LoopA)");
    EXPECT_NE(a->transform()->Find("B/AfterLoop"), nullptr);  // the rest of the file still stands
}

TEST_F(SceneFiles, ReleasingATemplateKeepsItsCopies) {
    GameObject* cube = assets.LoadTemplate("Model/Cube");
    GameObject* copy = engine.scene().Instantiate(*cube);
    // A Ref can tell that its object is gone, which the raw pointer cannot; cube must not be
    // dereferenced after the release.
    Ref<GameObject> stored(cube);
    assets.Release("Model/Cube", AssetType::Template);
    EXPECT_TRUE(stored.missing());
    EXPECT_EQ(copy->GetComponent<AssetsProbe>()->label, "cube");
    // Loading after a release builds the template again from its file, with its fields filled in
    // as before.
    GameObject* again = assets.LoadTemplate("Model/Cube");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<AssetsProbe>()->count, 7);
}

TEST_F(SceneFiles, MissingSceneFileFailsWithOneLine) {
    EXPECT_FALSE(assets.LoadSceneInto(engine.scene(), "Scene/None"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // A failed load leaves the target scene untouched.
    EXPECT_TRUE(engine.scene().roots().empty());
}

}  // namespace
}  // namespace hx::test
