/*
 * Drives the scheduler frame by frame and checks which actions ran, in what order and in which
 * frame. Each Frame() steps the engine by 1/60 s and then runs the Update, LateUpdate and
 * FixedUpdate passes; Update also fires the timed callbacks and the float tweens. A pass works on
 * the entries present when it began, so additions and removals made inside it show only in the
 * next one, though a destroyed target is skipped at once. The first tests cover the ordered set of
 * actions on its own.
 */
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/wake_sources.h"
#include "framework/array_dictionary.h"
#include "framework_fixture.h"

namespace {

using TickTest = FrameworkTest;

TEST(ArrayDictionaryTest, KeepsOrderAndKeysActionsByTargetAndMethod) {
    Recorder r, other;
    ArrayDictionary<hx::Action<>> set;
    set.Add(r.a());
    set.Add(r.b());
    set.Add(r.a());  // made afresh from the same method and target: already held
    set.Add(other.a());
    // An empty action is ignored, so the count below is 3: r.a, r.b and other.a. The same method
    // on another target is a separate key.
    set.Add({});
    ASSERT_EQ(set.Count(), 3);
    EXPECT_TRUE(set.ContainsKey(hx::Action<>(&r, &Recorder::A)));
    EXPECT_FALSE(set.ContainsKey({}));
    set.Remove(r.a());
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.GetList()[0], r.b());
    EXPECT_EQ(set.GetList()[1], other.a());
    // Past the end: nothing is removed. The next call takes r.b from the front and leaves only
    // other.a.
    set.RemoveAt(5);
    set.RemoveAt(0);
    ASSERT_EQ(set.Count(), 1);
    EXPECT_FALSE(set.ContainsKey(r.b()));
}

TEST(ArrayDictionaryTest, ManyRemovalsBetweenReadsLeaveTheRestInOrder) {
    // Removals leave their places empty until the list is next read; adding in between, removing twice and
    // removing by position all see the list as if every removal had closed it up at once.
    ArrayDictionary<hx::Action<>> set;
    std::vector<hx::Action<>> all;
    // Each call to Lambda makes an action with an identity of its own, so these are 60 separate
    // keys although the bodies are alike.
    for (int i = 0; i < 60; ++i) all.push_back(hx::Action<>::Lambda([] {}));
    for (const auto& a : all) set.Add(a);
    for (int i = 0; i < 60; i += 2) set.Remove(all[i]);
    set.Remove(all[0]);  // again: nothing
    const hx::Action<> late = hx::Action<>::Lambda([] {});
    set.Add(late);
    set.Add(all[0]);  // back, at the end
    // 60 less the 30 even ones, plus late and the returning all[0].
    ASSERT_EQ(set.Count(), 32);
    EXPECT_TRUE(set.ContainsKey(all[1]));
    EXPECT_FALSE(set.ContainsKey(all[2]));
    std::vector<hx::Action<>> expected;
    for (int i = 1; i < 60; i += 2) expected.push_back(all[i]);
    expected.push_back(late);
    expected.push_back(all[0]);
    EXPECT_EQ(set.GetList(), expected);
    set.RemoveAt(1);  // all[3]
    set.Remove(all[5]);
    // The expected list starts with all[1], all[3], all[5], so positions 1 and 2 are the two just
    // removed; 32 - 2 = 30.
    expected.erase(expected.begin() + 1, expected.begin() + 3);
    EXPECT_EQ(set.ToArray(), expected);
    EXPECT_EQ(set.Count(), 30);
}

TEST_F(TickTest, RealDeltaTimeIsTimeSinceStartThenTimeBetweenPasses) {
    Frames(3);
    Tick::Update();  // no clock change: a pass without engine frame between
    EXPECT_FLOAT_EQ(Tick::realDeltaTime(), 0);
    // Forgets the previous pass but not the engine's clock. With three frames already run and one
    // more below, the next pass counts as the first and reports 4/60 s.
    Tick::ResetForTests();
    engine.Step();
    Tick::Update();
    EXPECT_FLOAT_EQ(Tick::realDeltaTime(), 4.0f / 60);  // the first pass: all the time since start-up
    Frame();
    EXPECT_NEAR(Tick::realDeltaTime(), 1.0f / 60, 1e-6);
    EXPECT_FLOAT_EQ(Tick::DeltaTimeSinceStartUp(), Tick::realDeltaTime());
}

TEST_F(TickTest, PerFrameActionsAreKeptOncePerTargetAndMethod) {
    Recorder r;
    Tick::AddUpdate(r.a());
    Tick::AddUpdate(hx::Action<>(&r, &Recorder::A));
    Tick::AddLateUpdate(r.b());
    Tick::AddFixUpdate(r.c());
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B", "C"}));
    Tick::RemoveUpdate(hx::Action<>(&r, &Recorder::A));  // a fresh action made the same way
    Frame();
    // The second frame adds only B and C: an action built anew from the same target and method is
    // enough to remove the one registered.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B", "C", "B", "C"}));
}

// One timer and the frames in which it must fire. A repeat of 0 means without end, and realTime
// picks the clock: real time ignores timeScale, game time follows it.
struct CallbackCase {
    const char* name;
    float interval;
    uint32_t repeat;
    bool realTime;
    float timeScale;
    int frames;
    std::vector<int> firingFrames;
};

class CallbackTiming : public FrameworkTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CallbackTiming, FiresOnItsClock) {
    const CallbackCase& c = GetParam();
    Recorder r;
    // Set before the callback is added, so the whole wait runs at this scale.
    Tick::SetTimeScale(c.timeScale);
    Tick::AddCallback(r.a(), c.interval, c.repeat, c.realTime);
    Frames(c.frames);
    EXPECT_EQ(r.frames, c.firingFrames);
}

// At 60 frames a second 0.25 s is 15 frames, so three firings fall on frames 15, 30 and 45. On
// game time at half speed the same wait takes 0.5 s, which is frame 30. An interval of 0 fires
// once per pass from the next pass on, never several times in one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallbackTiming,
    ::testing::Values(CallbackCase{"IntervalZeroOnceAtNextPass", 0, 1, true, 1, 5, {1}},
                      CallbackCase{"IntervalZeroThreeTimes", 0, 3, true, 1, 6, {1, 2, 3}},
                      CallbackCase{"ThreeFiringsQuarterSecond", 0.25f, 3, true, 1, 60, {15, 30, 45}},
                      CallbackCase{"RepeatZeroNeverEnds", 0.5f, 0, true, 1, 150, {30, 60, 90, 120, 150}},
                      CallbackCase{"RealTimeIgnoresTimeScale", 0.25f, 1, true, 0.5f, 60, {15}},
                      CallbackCase{"GameTimeFollowsTimeScale", 0.25f, 1, false, 0.5f, 60, {30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, LastFiringLeavesTheSetBeforeItRunsAndMayRegisterAgain) {
    Recorder r;
    std::vector<uint32_t> seen;
    std::vector<bool> stillRegistered;
    // Filled only after AddCallback returns. The action captures it by reference and first runs in
    // a later pass, when it is set.
    std::shared_ptr<CallBackData<>> data;
    int again = -1;
    auto fire = hx::Action<>::Lambda([&] {
        seen.push_back(data->curRepeat);
        stillRegistered.push_back(Tick::callbacks().ContainsKey(data));
        // Registers from inside the last firing, in frame 3. The new callback has no delay, yet it
        // runs in frame 4 because the current pass no longer takes in new entries.
        if (data->curRepeat == 3 && again < 0) again = Tick::AddDelayCallback(r.a(), 0);
    });
    const int id = Tick::AddCallback(fire, 0, 3);
    // A new registration goes to the end of the list, so the last entry is the one just made.
    data = Tick::callbacks().GetList().back();
    ASSERT_EQ(data->id, id);
    Frames(5);
    // The count is raised before the action runs, so the first firing already sees 1.
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(stillRegistered, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(r.frames, (std::vector<int>{4}));
    EXPECT_EQ(Tick::callbacks().Count(), 0);
}

TEST_F(TickTest, RemovalAndAdditionDuringAPassTakeEffectInTheNext) {
    Recorder r;
    int second = -1;
    auto first = hx::Action<>::Lambda([&] {
        r.Note("first");
        Tick::RemoveCallback(second);    // still fires in this pass
        Tick::AddCallback(r.c(), 0, 1);  // first seen in the next pass
    });
    Tick::AddCallback(first, 0, 1);
    // Repeats without end, so only the removal made by the first callback can stop it after one
    // firing.
    second = Tick::AddCallback(r.a(), 0, 0);
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "A"}));
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "A", "C"}));
    Frame();
    // C was registered for a single firing, so the third frame adds nothing.
    EXPECT_EQ(r.calls.size(), 3u);
}

TEST_F(TickTest, UpdateActionRemovedByAnEarlierOneStillRunsThatPass) {
    Recorder r;
    auto remover = hx::Action<>::Lambda([&] {
        // The remover is still registered and does this again in the second frame. Removing r.b
        // again has no effect and r.c is already held, so C runs once per frame.
        Tick::RemoveUpdate(r.b());
        Tick::AddUpdate(r.c());
    });
    Tick::AddUpdate(remover);
    Tick::AddUpdate(r.b());
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B"}));
    Frame();
    // B is from the first frame and C from the second. C was added during the first pass and had
    // to wait.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B", "C"}));
}

TEST_F(TickTest, RemoveCallbackByActionTakesEveryRegistrationButNoArgumentForm) {
    Recorder r;
    Tick::AddCallback(r.a(), 2, 1);
    // Callbacks, unlike the per-frame lists, accept the same action more than once; each
    // registration has its own id and timer.
    Tick::AddCallback(r.a(), 2, 1);
    Tick::AddCallback(r.b(), 2, 1);
    // The arguments are the value 7, the interval 0 and one firing. It is the only entry due in
    // the single frame below, since the others wait 2 s.
    Tick::AddCallback<int>(r.i(), 7, 0, 1);
    ASSERT_EQ(Tick::callbacks().Count(), 4);
    Tick::RemoveCallback(hx::Action<>());  // empty: matches none, not the argument form
    EXPECT_EQ(Tick::callbacks().Count(), 4);
    // Takes both registrations of r.a and leaves r.b and the callback with an argument.
    Tick::RemoveCallback(r.a());
    EXPECT_EQ(Tick::callbacks().Count(), 2);
    Tick::RemoveCallback(12345);  // no callback has it
    EXPECT_EQ(Tick::callbacks().Count(), 2);
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Int7"}));
}

TEST_F(TickTest, RemovingCallbacksByHandleKeepsTheRestInOrderAndASecondRemovalDoesNothing) {
    Recorder r;
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(Tick::AddCallback<int>(r.i(), i, 0, 0));
    const int once = Tick::AddCallback(r.b(), 0, 1);
    Tick::RemoveCallback(ids[3]);
    // An id is not given to another callback once it is free, so a handle kept too long removes
    // nothing. The same holds for the id in once, used after its callback has finished.
    Tick::RemoveCallback(ids[3]);  // gone already: nothing else goes with it
    Tick::RemoveCallback(ids[7]);
    Tick::AddCallback<int>(r.i(), 10, 0, 0);  // registered after the removals: last
    Frame();
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"Int0", "Int1", "Int2", "Int4", "Int5", "Int6", "Int8", "Int9", "B", "Int10"}));
    Tick::RemoveCallback(once);  // it left on its only firing
    Tick::RemoveCallback(ids[0]);
    r.calls.clear();
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Int1", "Int2", "Int4", "Int5", "Int6", "Int8", "Int9", "Int10"}));
    // Ten numbered callbacks less 3, 7 and 0 make seven, and Int10 is the eighth; B left after its
    // only firing.
    EXPECT_EQ(Tick::callbacks().Count(), 8);
}

TEST_F(TickTest, CallbacksOfBothClocksFireInTheOrderTheyWereRegisteredWhenTheyFallDue) {
    // Later registrations due sooner, on either clock, and a timer cancelled and set again a hundred times:
    // each pass fires exactly those due, in the order they were registered.
    Recorder r;
    Tick::AddCallback<int>(r.i(), 1, 0.5f, 1, true);
    Tick::AddCallback<int>(r.i(), 2, 0.25f, 1, false);
    Tick::AddCallback<int>(r.i(), 3, 0.25f, 2, true);
    // Only the last of the hundred registrations survives. It counts its 0.3 s from the start, as
    // no frame has run yet, and therefore fires once, at frame 18.
    for (int i = 0; i < 100; ++i) {
        Tick::RemoveCallback(r.a());
        Tick::AddCallback(r.a(), 0.3f, 1);
    }
    Frames(60);
    // In frame 30 both Int1 and the second firing of Int3 are due. Int1 comes first because it was
    // registered first, although Int3 has fired before.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Int2", "Int3", "A", "Int1", "Int3"}));
    EXPECT_EQ(r.frames, (std::vector<int>{15, 15, 18, 30, 30}));
    EXPECT_EQ(Tick::callbacks().Count(), 0);
}

TEST_F(TickTest, CallbacksRemovedDuringAPassByHandleOrActionStillRunThereAndAreGoneAfter) {
    // A callback removes, from inside the pass, one before it, one after it (twice), every registration of an
    // action and itself: this pass still runs them all in order, the next one only those left.
    Recorder r;
    // The remover captures these by reference, and they get their ids before the first pass runs.
    // Had it captured copies, it would remove -1.
    int self = -1, before = -1, after = -1;
    before = Tick::AddCallback(r.c(), 0, 0);
    Tick::AddCallback(r.a(), 0, 0);
    self = Tick::AddCallback(hx::Action<>::Lambda([&] {
                                 r.Note("remover");
                                 Tick::RemoveCallback(before);
                                 Tick::RemoveCallback(after);
                                 Tick::RemoveCallback(after);
                                 Tick::RemoveCallback(r.a());
                                 Tick::RemoveCallback(self);
                             }),
                             0, 0);
    after = Tick::AddCallback<int>(r.i(), 1, 0, 0);
    Tick::AddCallback(r.a(), 0, 0);
    Tick::AddCallback<int>(r.i(), 2, 0, 0);
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"C", "A", "remover", "Int1", "A", "Int2"}));
    r.calls.clear();
    Frames(2);
    // In the next passes only the callback with argument 2 is left: the removal by action took r.a
    // from both sides of the remover.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Int2", "Int2"}));
    EXPECT_EQ(Tick::callbacks().Count(), 1);
}

TEST_F(TickTest, CallbacksCarryTheirArguments) {
    Recorder r;
    // The argument types are spelled out because a braced action gives the compiler nothing to
    // deduce them from. The values follow the action, then come the interval and the repeat count.
    Tick::AddCallback<int, std::string>({&r, &Recorder::IntText}, 3, "x", 0, 1);
    Tick::AddCallback<int, int, int>({&r, &Recorder::Three}, 1, 2, 3, 0, 1);
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"IntText3x", "Three123"}));
}

struct RefusedScale {
    const char* name;
    float value;
};

class RefusedTimeScale : public FrameworkTest, public ::testing::WithParamInterface<RefusedScale> {};

TEST_P(RefusedTimeScale, IsRefusedLikeZeroAndChangesNothing) {
    // Moves the scale away from its default first, so that a refused value which reset the scale
    // to 1 would be noticed as well.
    Tick::SetTimeScale(2);
    EXPECT_FLOAT_EQ(Tick::reciprocalTimeScale(), 0.5f);
    // The exception is caught by hand so that its text can be compared; the same message is used
    // for each refused value, not just for zero.
    try {
        Tick::SetTimeScale(GetParam().value);
        FAIL() << "time scale accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "不能设置为0");
    }
    EXPECT_FLOAT_EQ(Tick::timeScale(), 2);
    EXPECT_FLOAT_EQ(Tick::reciprocalTimeScale(), 0.5f);
}

// Not a number differs from zero in a comparison and needs its own refusal. The smallest denormal,
// about 1.4e-45, is above zero, but its reciprocal of about 7e44 exceeds the largest float, about
// 3.4e38, and would become infinite.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTimeScale,
    ::testing::Values(RefusedScale{"Zero", 0.0f}, RefusedScale{"NegativeZero", -0.0f}, RefusedScale{"Negative", -1.0f},
                      RefusedScale{"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                      RefusedScale{"Infinite", std::numeric_limits<float>::infinity()},
                      RefusedScale{"MinusInfinite", -std::numeric_limits<float>::infinity()},
                      RefusedScale{"ReciprocalOverflows", std::numeric_limits<float>::denorm_min()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, ATinyButUsableTimeScaleIsKept) {
    Tick::SetTimeScale(1e-30f);
    // 1e30 still fits in a float, so the limit lies at the reciprocal's overflow and not at some
    // larger smallest scale.
    EXPECT_FLOAT_EQ(Tick::reciprocalTimeScale(), 1e30f);
}

TEST_F(TickTest, AFailingEntryIsLoggedByNameAndEveryOtherEntryStillRuns) {
    Recorder r, failing;
    // In each list the failing entry stands before the good one, so the good one runs only if the
    // exception is caught for each entry and not around the whole pass.
    Tick::AddUpdate({&failing, &Recorder::Throw});
    Tick::AddUpdate(r.a());
    Tick::AddCallback({&failing, &Recorder::Throw}, 0, 0);
    Tick::AddCallback(r.b(), 0, 0);
    Tick::StartTweenFloat(0, 1, 1, {&failing, &Recorder::ThrowValue}, {});
    Tick::StartTweenFloat(0, 1, 1, {&r, &Recorder::Value}, {});
    Tick::AddLateUpdate({&failing, &Recorder::Throw});
    Tick::AddLateUpdate(r.c());
    Tick::AddFixUpdate({&failing, &Recorder::Throw});
    Tick::AddFixUpdate(r.a());
    hx::LogCapture log;
    Frames(2);
    // One frame gives A from Update, B from the callbacks, C from LateUpdate and A from
    // FixedUpdate. The failing entries stay registered and fail again in the second frame.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B", "C", "A", "A", "B", "C", "A"}));
    EXPECT_EQ(r.values.size(), 2u);
    // The three Update lines are the per-frame action, the callback and the tween. The name in the
    // line is the target's type, which is Recorder for them all.
    const std::vector<std::string> once = {"Tick.Update: Recorder failed: boom", "Tick.Update: Recorder failed: boom",
                                           "Tick.Update: Recorder failed: boom",
                                           "Tick.LateUpdate: Recorder failed: boom",
                                           "Tick.FixedUpdate: Recorder failed: boom"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(log.Lines(hx::LogLevel::Error), twice);
}

TEST_F(TickTest, AFailingCallbackKeepsItsCountAndItsRemoval) {
    Recorder r;
    Tick::AddCallback(hx::Action<>::Lambda([] { throw std::runtime_error("boom"); }), 0, 1);
    Tick::AddCallback(r.a(), 0, 1);
    hx::LogCapture log;
    Frame();
    // The last firing is taken off the list before the action runs, so an exception cannot leave
    // it there to fire again.
    EXPECT_EQ(Tick::callbacks().Count(), 0);  // the failing one left on its last firing
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A"}));
    ASSERT_EQ(log.Count(hx::LogLevel::Error), 1u);
    // Only the end is compared, because the name given to a lambda's type depends on the compiler.
    EXPECT_TRUE(log.Lines(hx::LogLevel::Error)[0].ends_with(" failed: boom"));
}

// Each list an action can sit in: how to register it, and how many entries the list holds.
struct ListCase {
    const char* name;
    // Plain function pointers are enough: the lambdas in the cases capture nothing, and the
    // counters of Tick convert directly.
    void (*add)(Reborn*);
    int (*count)();
};

class DeadTargets : public FrameworkTest, public ::testing::WithParamInterface<ListCase> {};

// An action whose target was destroyed must not run on whatever now lives at that address. The
// slot puts a new object exactly where the old one was, with its call count back at 0, so a stray
// call would be seen.
TEST_P(DeadTargets, LeaveTheListAndANewObjectAtTheSameAddressRegisters) {
    const ListCase& c = GetParam();
    SameAddress slot;
    c.add(slot.get());
    Frame();
    EXPECT_EQ(slot.get()->calls, 1);
    slot.Renew();
    Frame();
    // The pass that meets the dead target also drops its entry, so no explicit removal is needed.
    EXPECT_EQ(c.count(), 0);  // the dead one is gone
    Reborn* fresh = slot.get();
    c.add(fresh);
    EXPECT_EQ(c.count(), 1);
    Frames(2);
    EXPECT_EQ(fresh->calls, 2);
}

TEST_P(DeadTargets, ANewObjectAtTheSameAddressRegistersBeforeAnyPass) {
    const ListCase& c = GetParam();
    SameAddress slot;
    c.add(slot.get());
    Reborn* fresh = slot.Renew();
    // The dead entry is still listed with the same address and method. It must not pass for a
    // duplicate, or the new object would never be registered.
    c.add(fresh);
    Frame();
    // Exactly one call: 0 would mean that the registration was lost, 2 that the dead entry had
    // also reached the new object.
    EXPECT_EQ(fresh->calls, 1);
}

TEST_F(TickTest, AnObjectRenewedDuringAPassKeepsItsNewRegistration) {
    SameAddress slot;
    Reborn* fresh = nullptr;
    Tick::AddUpdate(hx::Action<>::Lambda([&] {
        // Runs in each pass but renews the object only in the first.
        if (fresh) return;
        fresh = slot.Renew();
        Tick::AddUpdate({fresh, &Reborn::Hit});
    }));
    Tick::AddUpdate({slot.get(), &Reborn::Hit});  // still in this pass's copy, dead by then
    Frames(3);
    ASSERT_NE(fresh, nullptr);
    // In the first frame the old entry is dead and the new one is not yet part of the pass. The
    // new object is therefore called in frames 2 and 3 only.
    EXPECT_EQ(fresh->calls, 2);
    EXPECT_EQ(Tick::updateCount(), 2);
}

// The callbacks use interval 0 and repeat 0, so they fire once in each pass like the per-frame
// lists, and the same expected counts fit all the lists.
INSTANTIATE_TEST_SUITE_P(Cases, DeadTargets,
                         ::testing::Values(ListCase{"Update",
                                                    [](Reborn* o) {
                                                        Tick::AddUpdate({o, &Reborn::Hit});
                                                    },
                                                    &Tick::updateCount},
                                           ListCase{"LateUpdate",
                                                    [](Reborn* o) {
                                                        Tick::AddLateUpdate({o, &Reborn::Hit});
                                                    },
                                                    &Tick::lateUpdateCount},
                                           ListCase{"FixedUpdate",
                                                    [](Reborn* o) {
                                                        Tick::AddFixUpdate({o, &Reborn::Hit});
                                                    },
                                                    &Tick::fixUpdateCount},
                                           ListCase{"Callback",
                                                    [](Reborn* o) {
                                                        Tick::AddCallback({o, &Reborn::Hit}, 0, 0);
                                                    },
                                                    [] { return Tick::callbacks().Count(); }},
                                           ListCase{"CallbackWithArgument",
                                                    [](Reborn* o) {
                                                        Tick::AddCallback<int>({o, &Reborn::HitInt}, 1, 0, 0);
                                                    },
                                                    [] { return Tick::callbacks().Count(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TweenCase {
    const char* name;
    // The interval is the least rise in value since the last report, not a time; 0 reports in each
    // pass. The end value is reported regardless of it.
    float from, to, duration, interval;
    int frames;
    std::vector<float> values;  // every onUpdate value
};

class TweenValues : public FrameworkTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenValues, ReportsAndCompletesOnce) {
    const TweenCase& c = GetParam();
    Recorder r;
    Tick::StartTweenFloat(c.from, c.to, c.duration, {&r, &Recorder::Value}, r.a(), c.interval);
    Frames(c.frames);
    // Compared first because the loop reads r.values by the expected length.
    ASSERT_EQ(r.values.size(), c.values.size());
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(r.values[i], c.values[i], 1e-4) << i;
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A"}));
    EXPECT_EQ(Tick::tweenCount(), 0u);
}

// With interval 1.5 the second pass stands at 1.33 and stays silent, the third reaches 2 and is
// reported, and so on in steps of 2. In the falling case the change is negative and never reaches
// the positive interval, so only the end value arrives. A duration of 0 skips the values between
// and reports 7 at the next pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenValues,
    ::testing::Values(
        // 0.25 s at 60 frames a second: 1/15 of the way each pass, the 15th pass completes with the end value.
        TweenCase{"EveryPass",
                  0,
                  10,
                  0.25f,
                  0,
                  20,
                  {10.f / 15, 20.f / 15, 30.f / 15, 40.f / 15, 50.f / 15, 60.f / 15, 70.f / 15, 80.f / 15, 90.f / 15,
                   100.f / 15, 110.f / 15, 120.f / 15, 130.f / 15, 140.f / 15, 10}},
        // Values 2/3 apart: reported when at least 1.5 above the last report.
        TweenCase{"IntervalOneAndAHalf", 0, 10, 0.25f, 1.5f, 20, {2, 4, 6, 8, 10}},
        TweenCase{"DurationZeroCompletesAtNextPass", 3, 7, 0, 0, 3, {7}},
        TweenCase{"FallingWithPositiveIntervalReportsOnlyTheEnd", 10, 0, 0.25f, 1, 20, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, KilledTweenCallsNothingAgain) {
    Recorder r;
    const int first = Tick::StartTweenFloat(0, 1, 1, {&r, &Recorder::Value}, r.a());
    const int second = Tick::StartTweenFloat(0, 1, 1, {&r, &Recorder::Value}, r.b());
    EXPECT_EQ(second, first + 1);
    Frames(2);
    Tick::KillTweenFloat(first);
    Tick::KillTweenFloat(second);
    const size_t before = r.values.size();
    // 90 frames are 1.5 s, longer than the tweens would have lasted, so a completion that survived
    // the kill would show up in r.calls.
    Frames(90);
    EXPECT_EQ(r.values.size(), before);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(TickTest, TweenIdsStartAtOneAndCallbackIdsAtZero) {
    Recorder r;
    // Tweens and callbacks count their ids separately, so a tween id and a callback id can be
    // equal and each must go to its own kill or remove call. Empty actions are accepted here.
    EXPECT_EQ(Tick::StartTweenFloat(0, 1, 1, {}, {}), 1);
    EXPECT_EQ(Tick::AddCallback(r.a(), 1, 1), 0);
    EXPECT_EQ(Tick::AddCallback(r.a(), 1, 1), 1);
}

}  // namespace

namespace {

// What the scheduler tells a resting main loop: the soonest callback on its own clock, 0 while a float
// tween runs.
TEST_F(TickTest, TellsTheMainLoopWhenItsNextCallbackIsDue) {
    Recorder r;
    EXPECT_EQ(Tick::SecondsUntilDue(), hx::kNeverDue);
    Tick::AddCallback(r.a(), 1.5f, 1, true);
    Tick::AddCallback(r.b(), 1.0f, 1, false);  // game time, which runs at a quarter speed below
    hx::Time::SetTimeScale(0.25f);
    // The game-time callback would need 1.0 / 0.25 = 4 s of real time, so the real-time one at 1.5
    // s comes first.
    EXPECT_NEAR(Tick::SecondsUntilDue(), 1.5, 1e-5);
    Frames(30);  // half a second of real time
    EXPECT_NEAR(Tick::SecondsUntilDue(), 1.0, 1e-4);
    const int id = Tick::StartTweenFloat(0, 1, 2, hx::Action<float>::Lambda([](float) {}), {});
    // A tween changes its value in each pass, so the loop may not rest while one runs. Killing it
    // brings the wait back to the callbacks.
    EXPECT_EQ(Tick::SecondsUntilDue(), 0);
    Tick::KillTweenFloat(id);
    // Makes 90 frames in all, or 1.5 s of real time, which is just when A is due. Game time has
    // moved 0.375 s, so B has not fired and has 0.625 s of game time left, 2.5 s in real time.
    Frames(60);
    EXPECT_EQ(r.calls, std::vector<std::string>{"A"});
    // The game-time callback: 1 s at scale 0.25 from the start, 1.5 s of real time gone.
    EXPECT_NEAR(Tick::SecondsUntilDue(), (1.0 - 1.5 * 0.25) / 0.25, 1e-3);
}

}  // namespace
