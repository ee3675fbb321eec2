/*
 * Funnels touch, keyboard, D-pad and stick input into one gate, OfferDirection, which announces a
 * direction code or answers with a head shake. Touch callbacks measure a swipe and spend the
 * dragBo flag on it; keys and the controller arrive through OfferKeyDirection instead, with
 * nothing to measure. Both routes consult the same guards, built from the input switch, the main
 * camera, and the move and level state. Init must run before any callback arrives, and Clear
 * undoes its gesture, key and per-frame subscriptions. Joystick events go straight to the bus and
 * pass none of these guards.
 */
#include "puzzle/input_manager.h"

#include <cmath>

#include "core/edata.h"
#include "core/game_data.h"
#include "core/game_utils.h"
#include "data/json_manager.h"
#include "data/level_json_data.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/scene_controller.h"
#include "puzzle/level_moves.h"
#include "puzzle/screen_direction.h"

namespace {
// Clear builds its actions anew instead of keeping those Init added, so removal relies on two
// actions with the same object and method comparing equal. Using this helper on both sides keeps
// the pairs alike.
hx::Action<const hx::Gesture&> Handler(InputManager* m, void (InputManager::*fn)(const hx::Gesture&)) {
    return {m, fn};
}
}  // namespace

// The bus subscription is dropped here and not in Clear, because Clear also runs inside Init.
// Exceptions are caught since one leaving a destructor would end the program.
InputManager::~InputManager() {
    try {
        Clear();
        if (EventCenter::HasEntry(EGameEvent::Input_IsCanHandleInput))
            EventCenter::RemoveListener(EGameEvent::Input_IsCanHandleInput,
                                        Callback<bool>(this, &InputManager::OnHandleInput));
    } catch (const std::exception&) {
        // Nothing to undo on a bus whose signature check refuses the removal.
    }
}

void InputManager::Init() {
    hx::Engine* engine = hx::Engine::current();
    // Gestures and keys are subscribed once per engine; a repeated call with the same engine skips
    // this block. When the engine has changed, Clear finds that the old one is no longer current,
    // so it only resets the fields and removes the update action.
    if (engine && engine_ != engine) {
        Clear();
        engine_ = engine;
        if (hx::TouchGestures* gestures = hx::TouchGestures::current()) {
            gestures->onTap.Add(Handler(this, &InputManager::OnSimpleTap));
            gestures->onTouchStart.Add(Handler(this, &InputManager::OnDragStart));
            gestures->onTouchHeld.Add(Handler(this, &InputManager::OnDrag));
            gestures->onTouchEnd.Add(Handler(this, &InputManager::OnDragEnd));
        }
        if (hx::Input* input = hx::Input::current())
            keyListener_ = input->AddKeyDownListener([this](const std::string& key) { OnKeyDown(key); });
    }
    // Looked up on every call, even for an engine already subscribed, so the references follow the
    // scene as it is now. Without a "Joystick" object both end up null.
    if (engine) {
        joystickGo = engine->scene().Find("Joystick");
        joystick = joystickGo ? joystickGo->GetComponent<hx::VirtualJoystick>() : nullptr;
        if (joystick) {
            joystick->onMoveStart.Add(hx::Action<>(this, &InputManager::onMoveStart));
            joystick->onMove.Add(hx::Action<glm::vec2>(this, &InputManager::onMove));
            joystick->onMoveEnd.Add(hx::Action<>(this, &InputManager::onMoveEnd));
        }
    }
    const hx::Action<> update(this, &InputManager::OnUpdate);
    // Removing before adding leaves one entry however often Init runs; a second one would poll the
    // controller twice a frame.
    Tick::RemoveUpdate(update);
    Tick::AddUpdate(update);
    EventCenter::Rebind(EGameEvent::Input_IsCanHandleInput, Callback<bool>(this, &InputManager::OnHandleInput));
}

void InputManager::Clear() {
    // The stored pointer is only compared until it proves to be the current engine, so an engine
    // that is already gone is not dereferenced.
    if (engine_ && hx::Engine::current() == engine_) {
        if (hx::TouchGestures* gestures = engine_->Service<hx::TouchGestures>()) {
            gestures->onTap.Remove(Handler(this, &InputManager::OnSimpleTap));
            gestures->onTouchStart.Remove(Handler(this, &InputManager::OnDragStart));
            gestures->onTouchHeld.Remove(Handler(this, &InputManager::OnDrag));
            gestures->onTouchEnd.Remove(Handler(this, &InputManager::OnDragEnd));
        }
        if (hx::Input* input = engine_->Service<hx::Input>(); input && keyListener_)
            input->RemoveKeyDownListener(keyListener_);
    }
    engine_ = nullptr;
    keyListener_ = 0;
    Tick::RemoveUpdate(hx::Action<>(this, &InputManager::OnUpdate));
}

float InputManager::GetAxis(const std::string& name) const {
    const hx::Input* input = hx::Input::current();
    return input ? input->GetAxis(name) : 0.0f;
}

void InputManager::OnUpdate() {
    if (!m_IsCanHandleInput) return;
    horizontal_ = GetAxis("Horizontal");
    vertical_ = GetAxis("Vertical");
    ControllerDirections();
}

// A controller gives the six directions as the keys do. The D-pad's buttons held together make one: up, down,
// or up or down with left or right for the four slanting ones, given when the last is let go; left or right
// alone says no direction. The left stick gives the direction it is pushed, once a push.
void InputManager::ControllerDirections() {
    const hx::Input* input = hx::Input::current();
    if (!input) return;
    static constexpr const char* kPad[] = {"PadUp", "PadDown", "PadLeft", "PadRight"};
    bool held = false;
    for (int i = 0; i < 4; ++i) {
        // GetKeyDown catches a press that GetKey no longer reports. Such a tap joins the chord
        // with nothing held, and the block below resolves it in the same pass.
        if (input->GetKey(kPad[i]) || input->GetKeyDown(kPad[i])) padChord_ |= 1 << i;
        held = held || input->GetKey(kPad[i]);
    }
    if (!held && padChord_) {
        const bool up = padChord_ & 1, down = padChord_ & 2, left = padChord_ & 4, right = padChord_ & 8;
        padChord_ = 0;
        // Up and down both set or both clear name no direction, giving -1. Up with right is 1 | 8
        // = 9: up differs from down, right differs from left, so the code is 1. Down with left is
        // 2 | 4 = 6 and gives 4. Left and right together cancel out, leaving plain up or down.
        const int32_t code = up == down ? -1
                             : up       ? (right == left ? 0
                                           : right       ? 1
                                                         : 5)
                                        : (right == left ? 3
                                           : right       ? 2
                                                         : 4);
        OfferKeyDirection(code);
    }
    const glm::vec2 stick(GetAxis("LeftX"), GetAxis("LeftY"));
    const float push = glm::length(stick);
    // Two thresholds keep a trembling stick from firing repeatedly. A push of 0.7 fires; sinking
    // to 0.5 and rising to 0.7 again does nothing, because only a value under 0.3 re-arms it.
    if (push < kStickRest) {
        stickHeld_ = false;
    } else if (push > kStickPush && !stickHeld_) {
        stickHeld_ = true;
        // With x as the first argument, atan2 measures clockwise from the positive y axis: (0, 1)
        // is 0° and (1, 0) is 90°, the convention CodeOf is given for swipes too.
        OfferKeyDirection(ScreenDirection::CodeOf(glm::degrees(std::atan2(stick.x, stick.y))));
    }
}

bool InputManager::Guarded() const { return m_IsCanHandleInput && CameraManager::instance()->IsMainCameraExist(); }

// Differs from MoveGuarded only in the sign of isMoveState, so the two are never true together.
// When neither holds, a direction is dropped without a head shake.
bool InputManager::Locked() const {
    const GameData* data = GameData::instance();
    return Guarded() && data->isMoveState && data->IsStartGame && SceneController::instance()->isInitOk;
}

bool InputManager::MoveGuarded() const {
    const GameData* data = GameData::instance();
    // Until the level is assembled a swipe would count as a step without laying a run.
    return Guarded() && !data->isMoveState && data->IsStartGame && SceneController::instance()->isInitOk;
}

void InputManager::OnSimpleTap(const hx::Gesture&) {}

// Asks only for Guarded, so a touch may begin while a run is still moving. Listeners can therefore
// receive phase 1 without a later 2 or 3, which need MoveGuarded.
void InputManager::OnDragStart(const hx::Gesture&) {
    if (!Guarded()) return;
    EventCenter::Broadcast(EGameEvent::InputOnDrag, 1);
    dragBo = true;
    isDrag = true;
    lockRefused_ = false;
}

int32_t InputManager::DirectionOf(float angle) { return ScreenDirection::CodeOf(angle); }

void InputManager::SwipeMeasure(glm::vec2 displacement) {
    // Screen x goes to world x and screen y to z, which makes the forward vector below stand for
    // screen-up.
    endV3 = glm::vec3(displacement.x, 0.0f, displacement.y);
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    direction = DirectionOf(GameUtils::GetAngle(forward, endV3, false));
    juli = GameUtils::Distance(forward, endV3);
}

void InputManager::OnDrag(const hx::Gesture& gesture) {
    if (!MoveGuarded()) {
        // A swipe made while a run still moves is refused, visibly, once a touch; the touch is left as it was.
        if (Locked() && !lockRefused_ && glm::length(gesture.delta()) > kDragFireDistance) {
            lockRefused_ = true;
            SceneController::instance()->ShakeHead();
        }
        // dragBo stays set, so if the run ends while the finger is still down, this same touch can
        // yet lay a move.
        return;
    }
    SwipeMeasure(gesture.delta());
    if (juli > kDragFireDistance && dragBo) {
        // Spent before the offer and whatever its outcome: a code refused by the script also uses
        // up the touch, and OnDragEnd will not offer it again.
        dragBo = false;
        OfferDirection(direction);
    }
    EventCenter::Broadcast(EGameEvent::InputOnDrag, 2);
}

void InputManager::OnDragEnd(const hx::Gesture&) {
    if (!MoveGuarded()) return;
    EventCenter::Broadcast(EGameEvent::InputOnDrag, 3);
    // Catches short swipes that OnDrag let pass: one of about 40 pixels never reaches the 70 limit
    // but exceeds 10 here. A long swipe has already cleared dragBo.
    if (dragBo && juli > kReleaseFireDistance) OfferDirection(direction);
    dragBo = false;
    isCameraDrag = true;
    isDrag = false;
    // A following touch that OnDrag never measures then compares 0 with the release limit and
    // fires nothing.
    juli = 0;
}

int32_t InputManager::KeyDirection(const std::string& key) {
    // The position in this array is the code, so the order matters: "D" is at index 2 and gives 2.
    // The match is exact, capitals included.
    static constexpr const char* kKeys[] = {"W", "E", "D", "S", "A", "Q"};
    for (int32_t code = 0; code < 6; ++code)
        if (key == kKeys[code]) return code;
    return -1;
}

void InputManager::OnKeyDown(const std::string& key) {
    const int32_t code = KeyDirection(key);
    // Other keys must stop here; passed on, their -1 would make OfferKeyDirection shake the head
    // at every unrelated key.
    if (code < 0) return;
    // Letters typed into a focused input field are text, not moves.
    if (const hx::UiSystem* ui = hx::UiSystem::current(); ui && ui->WantsKeyboard()) return;
    OfferKeyDirection(code);
}

void InputManager::OfferKeyDirection(int32_t code) {
    // A valid code is laid when a move is allowed. The head shakes for any code during a run, and
    // for -1 when a move would have been possible.
    if (code >= 0 && MoveGuarded())
        OfferDirection(code);
    else if (Locked() || (code < 0 && MoveGuarded()))
        SceneController::instance()->ShakeHead();
}

bool InputManager::IsScriptedMode() { return GameData::instance()->IsScriptedFilterOn(); }

void InputManager::OfferDirection(int32_t code) {
    if (IsScriptedMode()) {
        const GameData* data = GameData::instance();
        const auto moves = LevelMoves(data->sceneId);
        // Past the last scripted step nothing more is allowed.
        const int32_t step = data->xinshouYindaoBushu;
        // The range tests come before the indexing and guard it. With three moves, step 3 refuses
        // every code, and an empty table refuses all from step 0. The step is only read here, not
        // advanced.
        if (step < 0 || static_cast<size_t>(step) >= moves.size() || moves[step]->dragDirection != code) {
            SceneController::instance()->ShakeHead();
            return;
        }
    }
    onDirection.Invoke(code);
    EventCenter::Broadcast(EGameEvent::InputDragDirection, code);
}

// The number tells listeners the phase: 0 start, 1 movement with the axis, 2 end. Start and end
// carry a zero vector.
void InputManager::onMoveStart() { EventCenter::Broadcast(EGameEvent::InputJoystickDirection, 0, glm::vec2(0.0f)); }

void InputManager::onMove(glm::vec2 axis) { EventCenter::Broadcast(EGameEvent::InputJoystickDirection, 1, axis); }

void InputManager::onMoveEnd() { EventCenter::Broadcast(EGameEvent::InputJoystickDirection, 2, glm::vec2(0.0f)); }
