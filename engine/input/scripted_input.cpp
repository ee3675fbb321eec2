/*
 * Driver calls become entries in a queue, and FeedNext hands the oldest one to Input, one per
 * input phase. Composite gestures such as Swipe and Tap are only several queued entries, so they
 * span several frames. Flush steps the engine itself until the queue is empty, for drivers that
 * must wait for the result.
 */
#include "engine/input/scripted_input.h"

#include "engine/core/engine.h"
#include "engine/core/wake_sources.h"
#include "engine/input/input.h"

namespace hx {

// The wake source reports 0.0, due at once, while entries wait, and kNeverDue otherwise.
ScriptedInput::ScriptedInput(Engine& engine)
    : engine_(engine), wake_(AddWakeSource([this] { return queue_.empty() ? kNeverDue : 0.0; })) {}

// The wake callback reads queue_ through this, so it must go before the members do.
ScriptedInput::~ScriptedInput() { RemoveWakeSource(wake_); }

ScriptedInput* ScriptedInput::current() {
    Engine* e = Engine::current();
    return e ? e->Service<ScriptedInput>() : nullptr;
}

void ScriptedInput::Press(glm::vec2 at) { queue_.push_back({Event::Kind::Press, at, {}}); }
void ScriptedInput::Move(glm::vec2 at) { queue_.push_back({Event::Kind::Move, at, {}}); }
void ScriptedInput::Release(glm::vec2 at) { queue_.push_back({Event::Kind::Release, at, {}}); }
void ScriptedInput::Release() { queue_.push_back({Event::Kind::Release, std::nullopt, {}}); }
void ScriptedInput::KeyDown(const std::string& key) { queue_.push_back({Event::Kind::KeyDown, std::nullopt, key}); }
void ScriptedInput::KeyUp(const std::string& key) { queue_.push_back({Event::Kind::KeyUp, std::nullopt, key}); }
void ScriptedInput::Text(const std::string& utf8) { queue_.push_back({Event::Kind::Text, std::nullopt, utf8}); }

void ScriptedInput::Swipe(glm::vec2 delta) {
    const glm::vec2 centre(static_cast<float>(engine_.screenWidth()) / 2.0f,
                           static_cast<float>(engine_.screenHeight()) / 2.0f);
    Press(centre);
    // For a delta of (0, 300) the moves land 50, 100, 150, 200, 250 and 300 pixels above the
    // centre.
    for (int i = 1; i <= kSwipeMoves; ++i) Move(centre + delta * (static_cast<float>(i) / kSwipeMoves));
    Release(centre + delta);
}

void ScriptedInput::Tap(glm::vec2 at) {
    Press(at);
    Release(at);
}

void ScriptedInput::Key(const std::string& key) {
    KeyDown(key);
    KeyUp(key);
}

void ScriptedInput::Flush() {
    // Without an input service nothing would ever take the events.
    if (!engine_.Service<Input>()) queue_.clear();
    while (!queue_.empty()) engine_.Step();
}

void ScriptedInput::FeedNext(Input& input) {
    if (queue_.empty()) return;
    // Off the queue before it is fed: a handler may queue more.
    const Event e = std::move(queue_.front());
    queue_.pop_front();
    // Only the Release without a position lacks one here; it lifts at the last position Input
    // knows. Key and text entries ignore the value.
    const glm::vec2 at = e.at.value_or(input.pointerPosition());
    switch (e.kind) {
        case Event::Kind::Press: input.FeedPointer({PointerEvent::Kind::Down, 0, at}); break;
        case Event::Kind::Move: input.FeedPointer({PointerEvent::Kind::Move, 0, at}); break;
        case Event::Kind::Release: input.FeedPointer({PointerEvent::Kind::Up, 0, at}); break;
        case Event::Kind::KeyDown: input.FeedKey(e.text, true); break;
        case Event::Kind::KeyUp: input.FeedKey(e.text, false); break;
        case Event::Kind::Text: input.FeedText(e.text); break;
    }
}

}  // namespace hx
