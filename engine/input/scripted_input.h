// ScriptedInput: pointer, key and text events queued by a driver (the automation script, the autoplay) instead
// of a player. The engine feeds them to Input at the start of each input phase, ahead of the window's events,
// so they take a player's path from there: the UI's pointer dispatch, the touch gestures, the key listeners.
// One queued event enters each input phase, in the order queued; an event queued during a frame waits for the
// next frame's input phase. Pointer events are pointer 0 (the mouse), at screen pixels, origin bottom-left,
// y up; keys are SDL key names ("W", "Escape").
#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace hx {

class Engine;
class Input;

class ScriptedInput {
public:
    static constexpr int kSwipeMoves = 6;

    // While events wait in the queue the engine's loop does not rest: the queue is a wake source.
    explicit ScriptedInput(Engine& engine);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;
    static ScriptedInput* current();  // the engine's

    // One event each.
    void Press(glm::vec2 at);
    void Move(glm::vec2 at);
    void Release(glm::vec2 at);
    void Release();  // where the pointer is when the release is fed
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void Text(const std::string& utf8);  // typed text, for the focused input field

    // A press at the screen's centre, kSwipeMoves equal moves one a frame to the centre + `delta` (pixels,
    // y up), and the release there: 8 frames.
    void Swipe(glm::vec2 delta);
    void Tap(glm::vec2 at);            // press, then release there the next frame
    void Key(const std::string& key);  // down, then up the next frame

    bool empty() const { return queue_.empty(); }
    size_t size() const { return queue_.size(); }
    // Runs the engine's frames until every queued event has been fed.
    void Flush();

    // The engine calls this at the start of each input phase: the first queued event goes to `input`.
    void FeedNext(Input& input);

private:
    struct Event {
        enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text } kind;
        std::optional<glm::vec2> at;  // pointer events; none: where the pointer is
        std::string text;             // the key's name or the typed text
    };

    Engine& engine_;
    std::deque<Event> queue_;
    int wake_ = 0;
};

}  // namespace hx
