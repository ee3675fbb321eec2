// The object cache and the scene-object pool: order, eviction, the delay sweep on game time, templates per key.
#include <gtest/gtest.h>

#include "resources/scene_object_pool.h"
#include "resources_test_support.h"

namespace hx::test {
namespace {

// A plain cache entry that records its destruction.
class Entry final : public ICache {
public:
    // The list is borrowed, not owned, so it has to outlive any Destroy call on the entry.
    Entry(std::string key, bool strong, std::vector<std::string>* destroyed)
        : key_(std::move(key)), strong_(strong), destroyed_(destroyed) {}
    bool isStrong() const override { return strong_; }
    const std::string& key() const override { return key_; }
    // Nothing is freed here. The key is only noted, so the list shows what the cache destroyed and
    // in which order.
    void Destroy() override { destroyed_->push_back(key_); }

private:
    std::string key_;
    bool strong_;
    std::vector<std::string>* destroyed_;
};
using Cache = ObjectCache<Entry>;

class ObjectCacheTest : public ::testing::Test {
protected:
    // The cache is static and shared by the tests of this entry type. Without the reset, entries
    // and limits from an earlier test would change the counts here.
    ObjectCacheTest() { Cache::ResetForTests(); }
    std::shared_ptr<Entry> Make(const std::string& key, bool strong = false) {
        return std::make_shared<Entry>(key, strong, &destroyed);
    }
    ResourcesWorld world;
    std::vector<std::string> destroyed;
};

TEST_F(ObjectCacheTest, GetTakesTheOldestEntryOfAKey) {
    auto a1 = Make("a"), b = Make("b"), a2 = Make("a");
    // The key "b" is parked between the two "a" entries, so Get has to pass over it. It hands out
    // a1, then a2, then nothing, and b remains as the single entry.
    Cache::Recycle(a1);
    Cache::Recycle(b);
    Cache::Recycle(a2);
    EXPECT_TRUE(Cache::Has("a"));
    EXPECT_FALSE(Cache::Has("A"));
    EXPECT_EQ(Cache::Get("a"), a1);
    EXPECT_EQ(Cache::Get("a"), a2);
    EXPECT_EQ(Cache::Get("a"), nullptr);
    EXPECT_EQ(Cache::GetSize(), 1);
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(ObjectCacheTest, ParkingBeyondMaxSizeDestroysTheOldestEvenIfStrong) {
    // With room for two, parking the third pushes out the first. Being strong does not help it:
    // that protects from the delay sweep and from Clear(false), not from the size limit.
    Cache::SetMaxSize(2);
    Cache::Recycle(Make("first", true));
    Cache::Recycle(Make("second"));
    Cache::Recycle(Make("third"));
    EXPECT_EQ(destroyed, std::vector<std::string>{"first"});
    EXPECT_EQ(Cache::GetSize(), 2);
}

TEST_F(ObjectCacheTest, TheDelaySweepRunsEvery30FramesAndSparesStrongEntries) {
    // At 60 frames to the second, 600 frames are 10 s. The first two entries are therefore parked
    // at 10 s, while "young" follows 31 frames later, at about 10.52 s.
    world.Frames(600);  // game time 10
    Cache::Recycle(Make("strong", true));
    Cache::Recycle(Make("weak"));
    world.Frames(31);  // past the next sweep's 30 s by a little
    Cache::Recycle(Make("young"));
    // At frame 2400 a sweep is due, but "weak" is exactly 30 s old, and the age must be greater
    // than the delay.
    world.Frames(2400 - static_cast<int>(Time::frameCount()));  // game time 40: exactly 30 s old
    EXPECT_TRUE(destroyed.empty());
    world.Frames(29);
    EXPECT_TRUE(destroyed.empty());  // no sweep between the 30th frames
    // Frame 2430 is 40.5 s: "weak" is now 30.5 s old and goes, while "young" is at 29.98 s and
    // stays.
    world.Frames(1);
    // The strong entry stays, and the walk goes on past it to the weak one; "young" is not yet 30 s old.
    EXPECT_EQ(destroyed, std::vector<std::string>{"weak"});
    EXPECT_TRUE(Cache::Has("strong"));
    EXPECT_TRUE(Cache::Has("young"));
    // Frame 2460 is 41 s, which makes "young" about 30.48 s old, so this sweep takes it.
    world.Frames(30);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"weak", "young"}));
    EXPECT_TRUE(Cache::Has("strong"));
}

TEST_F(ObjectCacheTest, ClearKeepsStrongEntriesUnlessAsked) {
    Cache::Recycle(Make("strong", true));
    Cache::Recycle(Make("weak"));
    Cache::Clear(false);
    EXPECT_EQ(destroyed, std::vector<std::string>{"weak"});
    Cache::Clear(true);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"weak", "strong"}));
    EXPECT_EQ(Cache::GetSize(), 0);
}

// The pool is a singleton, and its reference is bound after the world has been set up.
class ScenePoolTest : public ::testing::Test {
protected:
    ResourcesWorld world;
    SceneObjectPoolMangger& pool = *SceneObjectPoolMangger::instance();
};

TEST_F(ScenePoolTest, ParkedObjectsComeBackOldestFirstThenTheTemplateIsCopied) {
    GameObject* a = world.Object("Fx");
    GameObject* b = world.Object("Fx");
    GameObject* c = world.Object("Fx");
    // The position is set before parking, so that the later check can tell whether moving the
    // object under the hidden parent kept its place in the world.
    a->transform()->SetLocalPosition({1, 2, 3});
    for (GameObject* go : {a, b, c}) pool.Recycle("Effect/Fx", go);
    for (GameObject* go : {a, b, c}) {
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform()->parent(), world.hidden->transform());
    }
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));  // the world placement is kept
    EXPECT_EQ(pool.Spawn("Effect/Fx", nullptr), a);
    EXPECT_EQ(pool.Spawn("Effect/Fx", nullptr), b);
    EXPECT_EQ(pool.Spawn("Effect/Fx", nullptr), c);
    EXPECT_FALSE(a->activeSelf());  // still parked until the caller shows it
    // Nothing is parked any more, so Spawn copies the template. That is a, the first object parked
    // under this key, even though a itself has been handed out.
    GameObject* copy = pool.Spawn("Effect/Fx", nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->name(), "Fx(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
}

TEST_F(ScenePoolTest, TheFirstObjectParkedUnderANewKeyBecomesItsTemplate) {
    GameObject* obj = world.Object("Sound");
    pool.Recycle("Audio/button", obj);
    SceneObjectListCache* cache = pool.GetSceneObjectListCache("Audio/button", nullptr);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetTemplate(), obj);
    // rfind from position 0 tests for a prefix. The cache key begins with the object's name but
    // may carry more, as templates with equal names need different keys.
    EXPECT_EQ(cache->key().rfind("Sound", 0), 0u);
    // The template is itself a parked object, so the first Spawn hands out the original and not a
    // copy.
    EXPECT_EQ(pool.Spawn("Audio/button", nullptr), obj);
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(ScenePoolTest, UnknownKeyWithoutATemplateGivesNothing) {
    EXPECT_EQ(pool.GetSceneObjectListCache("Nothing", nullptr), nullptr);
    EXPECT_EQ(pool.Spawn("Nothing", nullptr), nullptr);
    // Recycling null under an unknown key must not leave an entry behind, because that entry would
    // have no template to copy.
    pool.Recycle("Nothing", nullptr);
    EXPECT_TRUE(pool.sceneObjectListCache.empty());
}

TEST_F(ScenePoolTest, AKeyWhoseTemplateWasDestroyedTakesANewOneOrIsDropped) {
    GameObject* first = world.Object("Tpl");
    SceneObjectListCache* cache = pool.GetSceneObjectListCache("k", first);
    // The key is saved before the template dies, to show that a new template does not change it.
    // Objects already parked are filed under that key and could not be found under another.
    const std::string cacheKey = cache->key();
    world.engine.scene().DestroyImmediate(first);
    GameObject* second = world.Object("Tpl");
    EXPECT_EQ(pool.GetSceneObjectListCache("k", second), cache);
    EXPECT_EQ(cache->GetTemplate(), second);
    EXPECT_EQ(cache->key(), cacheKey);

    world.engine.scene().DestroyImmediate(second);
    // With no living template and none offered, the lookup drops the key from the map. The cache
    // pointer is not used after this.
    EXPECT_EQ(pool.GetSceneObjectListCache("k", nullptr), nullptr);
    EXPECT_EQ(pool.sceneObjectListCache.count("k"), 0u);
}

TEST_F(ScenePoolTest, TemplatesOfTheSameNameNeverShareParkedObjects) {
    GameObject* x = world.Object("Same");
    GameObject* y = world.Object("Same");
    pool.Recycle("one", x);
    pool.Recycle("two", y);
    EXPECT_NE(pool.GetSceneObjectListCache("one", nullptr)->key(), pool.GetSceneObjectListCache("two", nullptr)->key());
    // If both keys shared one list, the oldest object, x, would come out here instead of y.
    EXPECT_EQ(pool.Spawn("two", nullptr), y);
    EXPECT_EQ(pool.Spawn("one", nullptr), x);
}

TEST_F(ScenePoolTest, AParkedObjectDestroyedFromOutsideIsSkipped) {
    GameObject* tpl = world.Object("Fx");
    GameObject* a = world.Object("Fx");
    GameObject* b = world.Object("Fx");
    // Registering a separate template first keeps it alive when a and b are destroyed, so there is
    // still something to copy at the end.
    pool.GetSceneObjectListCache("fx", tpl);
    pool.Recycle("fx", a);
    pool.Recycle("fx", b);
    world.engine.scene().Destroy(a);  // on its way out: as good as gone
    EXPECT_EQ(pool.Spawn("fx", nullptr), b);
    world.Frames(1);
    pool.Recycle("fx", b);
    // This was the last parked object that could be handed out, so the next Spawn falls back to
    // copying the template.
    world.engine.scene().DestroyImmediate(b);
    GameObject* copy = pool.Spawn("fx", nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Fx(Clone)");
}

TEST_F(ScenePoolTest, SpawnWithAComponentAndTheSweepDestroysOldParkedObjects) {
    struct Marker final : ComponentOf<Marker> {};
    GameObject* tpl = world.Object("Marked");
    tpl->AddComponent<Marker>();
    Marker* marker = nullptr;
    // Spawn fills the third argument with the component it finds on the spawned object, so the
    // caller needs no lookup of its own.
    GameObject* spawned = pool.Spawn("m", tpl, marker);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(marker, spawned->GetComponent<Marker>());

    pool.Recycle("m", spawned);
    // The reference can be asked whether its object is gone, so the raw pointer need not be
    // touched after the sweep.
    Ref<GameObject> parked(spawned);
    // This is 31 s of game time: more than the 30 s delay, with a sweep every half second to
    // notice it.
    world.Frames(60 * 31);
    EXPECT_TRUE(parked.missing());
    EXPECT_FALSE(ObjectCache<SceneObjectCacheInfo>::Has(pool.GetSceneObjectListCache("m", nullptr)->key()));
}

TEST_F(ScenePoolTest, SettersChangeTheSharedCache) {
    // The limits belong to the one cache behind all keys, not to a single key. With a size of 1,
    // parking under "b" pushes out the object parked under "a".
    pool.SetMaxSize(1);
    pool.SetDestroyDelay(5);
    EXPECT_EQ(ObjectCache<SceneObjectCacheInfo>::maxSize(), 1u);
    EXPECT_EQ(ObjectCache<SceneObjectCacheInfo>::destroyDelay(), 5.0f);
    GameObject* a = world.Object("A");
    GameObject* b = world.Object("B");
    pool.Recycle("a", a);
    pool.Recycle("b", b);
    EXPECT_TRUE(a->IsDestroyRequested());
    EXPECT_EQ(ObjectCache<SceneObjectCacheInfo>::GetSize(), 1);
}

}  // namespace
}  // namespace hx::test
