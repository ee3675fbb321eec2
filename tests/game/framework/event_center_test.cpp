/*
 * Checks EventCenter, which keeps an ordered chain of listeners for each event id, and the event
 * object and dispatchers used beside it. The first listener of an event fixes its signature;
 * adding, removing or broadcasting with a different one throws until the last listener is gone and
 * the entry with it. The table is static state shared by all callers, so FrameworkTest resets it
 * around each test. Most listeners are Recorder methods that note their calls, which lets a test
 * compare order and arguments in one step.
 */
#include <functional>
#include <stdexcept>

#include "engine/core/log.h"
#include "framework/c_event.h"
#include "framework/event_dispatcher.h"
#include "framework_fixture.h"

namespace {

using EventCenterTest = FrameworkTest;
using E = EGameEvent;

// Returns the message of the Ex that fn throws. Another exception or none gives a text that no
// expected message equals, so one comparison checks both type and wording. Ex has to be caught
// first, since the std::exception handler would also take types derived from it.
template <class Ex>
std::string MessageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Ex& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong exception: ") + e.what();
    }
    return "no exception";
}

struct MismatchCase {
    const char* name;
    // Gets the same Recorder whose i() is already registered, so a case can build its listeners on
    // that target.
    std::function<void(Recorder&)> act;
    bool broadcast;  // BroadcastException, else ListenerException
    const char* message;
};

class SignatureMismatch : public FrameworkTest, public ::testing::WithParamInterface<MismatchCase> {};

// Each case starts with one Callback<int> listener on InputDragDirection.
TEST_P(SignatureMismatch, FailsWithItsMessageAndChangesNothing) {
    const MismatchCase& c = GetParam();
    Recorder r;
    EventCenter::AddListener(E::InputDragDirection, r.i());
    // The exception type is a template argument and must be known at compile time, so the flag
    // chooses between two complete calls.
    const std::string message = c.broadcast ? MessageOf<EventCenter::BroadcastException>([&] { c.act(r); })
                                            : MessageOf<EventCenter::ListenerException>([&] { c.act(r); });
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(r.calls.empty());
    // The refused call must leave the chain as it was: still one listener, which then receives 4
    // from a proper broadcast.
    EXPECT_EQ(EventCenter::ListenerCount(E::InputDragDirection), 1u);
    EventCenter::Broadcast(E::InputDragDirection, 4);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Int4"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignatureMismatch,
    ::testing::Values(
        MismatchCase{"AddWithoutArgument", [](Recorder& r) { EventCenter::AddListener(E::InputDragDirection, r.a()); },
                     false,
                     "Attempting to add listener with inconsistent signature for event type InputDragDirection. "
                     "Current listeners have type Callback<int> and listener being added has type Callback"},
        MismatchCase{
            "AddTwoArguments",
            [](Recorder& r) {
                // The message writes glm::vec2 as Vector2, so signature names in messages are not
                // the C++ type names.
                EventCenter::AddListener(E::InputDragDirection, Callback<int, glm::vec2>(&r, &Recorder::Vec));
            },
            false,
            "Attempting to add listener with inconsistent signature for event type InputDragDirection. "
            "Current listeners have type Callback<int> and listener being added has type Callback<int, Vector2>"},
        MismatchCase{"RemoveWithOtherSignature",
                     [](Recorder& r) { EventCenter::RemoveListener(E::InputDragDirection, r.a()); }, false,
                     "Attempting to remove listener with inconsistent signature for event type InputDragDirection. "
                     "Current listeners have type Callback<int> and listener being removed has type Callback"},
        MismatchCase{"RemoveFromUnknownEvent",
                     [](Recorder& r) { EventCenter::RemoveListener(E::GameClearance, r.a()); }, false,
                     "Attempting to remove listener for type \"GameClearance\" but Messenger doesn't know about this "
                     "event type."},
        MismatchCase{"BroadcastWithoutArgument", [](Recorder&) { EventCenter::Broadcast(E::InputDragDirection); }, true,
                     "Broadcasting message \"InputDragDirection\" but listeners have a different signature than the "
                     "broadcaster."},
        MismatchCase{"BroadcastOtherType", [](Recorder&) { EventCenter::Broadcast(E::InputDragDirection, 1.5f); }, true,
                     "Broadcasting message \"InputDragDirection\" but listeners have a different signature than the "
                     "broadcaster."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCenterTest, ListenersRunInChainOrderAndDuplicatesCount) {
    Recorder r;
    EventCenter::Broadcast(E::GameClearance);  // never had a listener: nothing
    EventCenter::AddListener(E::GameClearance, r.a());
    EventCenter::AddListener(E::GameClearance, r.b());
    // The same action again: it is not merged with the first, and each occurrence gets its own
    // call.
    EventCenter::AddListener(E::GameClearance, r.a());
    EventCenter::Broadcast(E::GameClearance);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B", "A"}));

    r.calls.clear();
    // A newly built action matches the registered ones because target and method are the same.
    // From A, B, A the result is A, B; taking out the first occurrence would have left B, A.
    EventCenter::RemoveListener(E::GameClearance, hx::Action<>(&r, &Recorder::A));  // the last occurrence
    EventCenter::Broadcast(E::GameClearance);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventCenterTest, RebindingKeepsOneCopyOfTheHandlerBesideTheOthers) {
    Recorder r;
    EventCenter::Rebind(E::GameClearance, r.a());  // no entry yet: a plain add
    EventCenter::AddListener(E::GameClearance, r.b());
    // Takes the handler out of its place and appends it: A, B becomes B, A. The second call finds
    // it at the end and leaves B, A again, so repeated rebinding never adds copies.
    EventCenter::Rebind(E::GameClearance, r.a());
    EventCenter::Rebind(E::GameClearance, r.a());
    EXPECT_EQ(EventCenter::ListenerCount(E::GameClearance), 2u);
    EventCenter::Broadcast(E::GameClearance);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B", "A"}));  // the rebound handler runs last
}

TEST_F(EventCenterTest, RemovingTheLastListenerDropsTheEntry) {
    Recorder r;
    EventCenter::AddListener(E::InputDragDirection, r.i());
    EventCenter::RemoveListener(E::InputDragDirection, r.i());
    EXPECT_FALSE(EventCenter::HasEntry(E::InputDragDirection));
    EventCenter::Broadcast(E::InputDragDirection);  // no entry, so no signature to disagree with
    // With the entry gone, even a removal with the former signature counts as one from an unknown
    // event and throws.
    EXPECT_EQ(
        MessageOf<EventCenter::ListenerException>([&] { EventCenter::RemoveListener(E::InputDragDirection, r.i()); }),
        "Attempting to remove listener for type \"InputDragDirection\" but Messenger doesn't know about this "
        "event type.");
    EventCenter::AddListener(E::InputDragDirection, r.a());  // a fresh chain takes any signature
    EventCenter::Broadcast(E::InputDragDirection);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A"}));
}

TEST_F(EventCenterTest, ABroadcastCallsTheChainAsItWasWhenItBegan) {
    Recorder r;
    // Changes the chain while it is being called. The first broadcast still runs Second1 and not
    // the new Int. The second runs the chain left behind, adder and Int, and its removal of the
    // absent IntText2 must pass without an exception because the event is known and the signature
    // fits.
    auto adder = Callback<int>::Lambda([&](int v) {
        r.Note("adder" + std::to_string(v));
        EventCenter::AddListener(E::InputDragDirection, r.i());
        EventCenter::RemoveListener(E::InputDragDirection, Callback<int>(&r, &Recorder::IntText2));
    });
    EventCenter::AddListener(E::InputDragDirection, adder);
    EventCenter::AddListener(E::InputDragDirection, Callback<int>(&r, &Recorder::IntText2));
    EventCenter::Broadcast(E::InputDragDirection, 1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"adder1", "Second1"}));
    r.calls.clear();
    EventCenter::Broadcast(E::InputDragDirection, 2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"adder2", "Int2"}));
}

TEST_F(EventCenterTest, AFailingListenerEndsTheBroadcast) {
    Recorder r;
    // The exception goes through Broadcast to its caller, and listeners further down the chain are
    // not called.
    EventCenter::AddListener(E::GameClearance, Callback<>::Lambda([] { throw std::runtime_error("listener"); }));
    EventCenter::AddListener(E::GameClearance, r.a());
    EXPECT_THROW(EventCenter::Broadcast(E::GameClearance), std::runtime_error);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(EventCenterTest, FourArgumentsArriveInOrder) {
    std::string got;
    EventCenter::AddListener(
        E::SDK_REPORT_SCORE,
        Callback<int, bool, std::string, float>::Lambda([&](int a, bool b, std::string c, float d) {
            got = std::to_string(a) + (b ? "T" : "F") + c + std::to_string(static_cast<int>(d));
        }));
    // Argument types form the broadcast's signature, so the text is passed as a std::string and
    // the last number as a float, exactly as the listener declares them.
    EventCenter::Broadcast(E::SDK_REPORT_SCORE, 1, true, std::string("x"), 2.0f);
    EXPECT_EQ(got, "1Tx2");
}

TEST_F(EventCenterTest, CleanupKeepsOnlyPermanentEvents) {
    Recorder r;
    EventCenter::AddListener(E::GameClearance, r.a());
    EventCenter::AddListener(E::InputDragDirection, r.i());
    EventCenter::AddListener(E::MainUI_Show_Loading, r.b());
    // The mark belongs to the event id, not to a listener. Cleanup drops the entries of unmarked
    // events even though they still have listeners.
    EventCenter::MarkAsPermanent(E::GameClearance);
    EventCenter::Cleanup();
    EXPECT_TRUE(EventCenter::HasEntry(E::GameClearance));
    EXPECT_FALSE(EventCenter::HasEntry(E::InputDragDirection));
    EXPECT_FALSE(EventCenter::HasEntry(E::MainUI_Show_Loading));
}

TEST_F(EventCenterTest, TableDumpFormat) {
    Recorder r;
    EventCenter::AddListener(E::GameClearance, r.a());
    EventCenter::AddListener(E::InputDragDirection, r.i());
    hx::LogCapture log;
    EventCenter::PrEGameEventEventTable();
    std::vector<std::string> lines;
    // Takes the entries of every level in the order logged. The table ends with an entry that is
    // just a newline.
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "\t\t\t=== MESSENGER PrEGameEventEventTable ===", "\t\t\tGameClearance\t\tCallback",
                         "\t\t\tInputDragDirection\t\tCallback<int>", "\n"}));
}

TEST_F(EventCenterTest, CEventParametersAndSendEvent) {
    CEvent evt(E::SceneLoadComplete);
    // An unknown name gives an empty std::any and no exception, so check has_value or HasParam
    // before a cast.
    EXPECT_FALSE(evt.GetParam("missing").has_value());
    evt.AddParam("level", 3);
    evt.AddParam("level", 5);  // replaces
    EXPECT_EQ(evt.GetParamCount(), 1);
    EXPECT_TRUE(evt.HasParam("level"));
    EXPECT_EQ(std::any_cast<int>(evt.GetParam("level")), 5);
    EXPECT_EQ(CEvent().GetEventId(), E::GameEvent_None);

    CEvent* received = nullptr;
    EventCenter::AddListener(E::SceneLoadComplete, Callback<CEvent*>::Lambda([&](CEvent* e) { received = e; }));
    // Broadcasts under the event's own id and passes a pointer to this very object, not a copy. A
    // listener that keeps the pointer must not use it after the event is gone.
    EventCenter::SendEvent(evt);
    EXPECT_EQ(received, &evt);
}

TEST_F(EventCenterTest, DispatchersCallEveryHandlerWithThemselvesAndOnePayload) {
    TEventDispatcher dispatcher;
    dispatcher.dispatchEvent(TEventDispatcher::EVENTTYPE_COMPLETE, 1);  // no handler: nothing happens
    // The payload addresses are kept only to be compared. They are not dereferenced after the
    // dispatch, when the payload may no longer exist.
    std::vector<std::pair<void*, const XEventArgs*>> seen;
    auto handler =
        XEventHandler::Lambda([&](void* sender, const XEventArgs& args) { seen.emplace_back(sender, &args); });
    // Same body as handler but a separate action, so both are kept and each can be removed by
    // itself.
    auto other = XEventHandler::Lambda([&](void* sender, const XEventArgs& args) { seen.emplace_back(sender, &args); });
    dispatcher.AddEventListener(handler);
    dispatcher.AddEventListener(other);
    std::string name;
    dispatcher.AddEventListener(XEventHandler::Lambda([&](void*, const XEventArgs& args) {
        // The payload travels as std::any, so the cast must name the exact type that was
        // dispatched, here int.
        name = args.name + ":" + std::to_string(std::any_cast<int>(args.data));
    }));
    dispatcher.dispatchEvent(TEventDispatcher::EVENTTYPE_COMPLETE, 7);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, &dispatcher);
    EXPECT_EQ(seen[0].second, seen[1].second);
    EXPECT_EQ(name, "EVENTTYPE_COMPLETE:7");

    // Three handlers were added; only this one goes, which leaves other and the one that fills
    // name.
    dispatcher.RemoveEventListener(handler);
    EXPECT_EQ(dispatcher.eventListener().size(), 2u);

    auto* component = engine.scene().CreateObject("d")->AddComponent<EventDispatcherComponent>();
    void* sender = nullptr;
    component->AddEventListener(XEventHandler::Lambda([&](void* s, const XEventArgs&) { sender = s; }));
    // The payload may be left out. The sender is the component itself, so a handler can tell which
    // component dispatched.
    component->dispatchEvent("x");
    EXPECT_EQ(sender, component);
}

}  // namespace
