/*
 * Exercises three ways of reaching one shared object: a plain class created on first read, a
 * component that gets its own scene object, and a manager that must be given a host first. Each
 * test walks the object through creation, reuse and removal, then reads it again to see whether it
 * is remade or refused. Refusals arrive as exceptions, whose texts are compared through one
 * helper. The component tests need a live engine before the first read, because the object is
 * looked up in that engine's scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "framework/singleton.h"

namespace singleton_test {

// The static count outlives a test, so the test sets it to zero before the first read.
struct Counter : Singleton<Counter> {
    static inline int constructed = 0;
    int value = 7;
    Counter() { ++constructed; }
};

class Marker : public ComponentSingleton<Marker> {};

}  // namespace singleton_test

namespace {

using singleton_test::Counter;
using singleton_test::Marker;

std::string MessageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(SingletonTest, FirstReadCreatesOnceAndASecondInstanceIsRefused) {
    Counter::constructed = 0;
    Counter* first = Counter::instance();
    EXPECT_EQ(Counter::instance(), first);
    EXPECT_EQ(Counter::constructed, 1);

    // The message carries the namespace with a dot, while the scene object below is named by the
    // bare class name. The constructor throws, so the delete is not reached.
    EXPECT_EQ(MessageOf([] { delete new Counter(); }), "singleton_test.Counter单例！");
    EXPECT_EQ(Counter::instance(), first);  // the slot keeps the first object

    first->value = 99;
    // Dispose only empties the slot. The old object stays readable, which is why its 99 can still
    // be checked afterwards.
    first->Dispose();
    Counter* fresh = Counter::instance();
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->value, 7);   // constructor defaults again
    EXPECT_EQ(first->value, 99);  // whoever still holds the old one may go on using it
    fresh->Dispose();
}

TEST(ComponentSingletonTest, ADestroyedInstanceIsMadeAgainOnAnObjectOfItsName) {
    hx::Engine engine;
    Marker* first = Marker::GetSingleton();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Marker");
    EXPECT_TRUE(first->gameObject()->survivesSceneLoad());
    EXPECT_EQ(Marker::GetSingleton(), first);

    // Destroying the scene object takes the component with it, so the next read has to build a new
    // pair and must not return the stale pointer.
    engine.scene().DestroyImmediate(first->gameObject());
    Marker* again = Marker::GetSingleton();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), "Marker");
    EXPECT_EQ(engine.scene().Find("Marker"), again->gameObject());
}

TEST(RoutineManagerTest, GuardsItsHostAndRunsRoutinesOnIt) {
    hx::Engine engine;
    hx::GameObject* host = engine.scene().CreateObject("Main");
    // Before Init (or once the host is gone) the manager is refused.
    EXPECT_EQ(MessageOf([] { RoutineManager::instance(); }), "需要初始化或者卸载早了!");
    EXPECT_EQ(MessageOf([] { RoutineManager::Init(nullptr); }).empty(), false);

    RoutineManager::Init(host);
    RoutineManager* manager = RoutineManager::instance();
    EXPECT_EQ(manager->gameObject(), host);
    EXPECT_EQ(MessageOf([manager] { manager->StartRoutine(std::string("Load")); }), "还未实现");

    int steps = 0;
    // The counter goes in as a parameter, which the coroutine frame copies, so the routine depends
    // on no lambda capture.
    auto count = [](int* n) -> hx::Routine {
        for (;;) {
            ++*n;
            co_await hx::NextFrame{};
        }
    };
    manager->StartRoutine(count(&steps));
    // One step runs at the start and one in each of the two frames, giving 3. After the stop, two
    // more frames leave it at 3.
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
    manager->StopAllRoutines();
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);

    engine.scene().DestroyImmediate(host);
    EXPECT_EQ(MessageOf([] { RoutineManager::instance(); }), "需要初始化或者卸载早了!");
}

}  // namespace
