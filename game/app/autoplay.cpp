/*
 * Plays a range of levels without a player and reports how many were cleared. RunAutoplay first
 * steps the engine until the start-up tables have reported, then hands the levels one by one to
 * PlayLevel, which swipes the moves that LevelMoves returns. Progress is read from shared game
 * state: isInitOk for a loaded scene, isMoveState for the move lock and dragDirectionlist for a
 * taken swipe. The waits go through RunUntil with a frame limit, so a stuck level becomes a failed
 * result line instead of a hang.
 */
#include "app/autoplay.h"

#include <ostream>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "data/json_manager.h"
#include "data/level_json_data.h"
#include "engine/input/scripted_input.h"
#include "framework/event_center.h"
#include "puzzle/scene_controller.h"
#include "puzzle/level_moves.h"
#include "puzzle/screen_direction.h"
#include "ui/main_ui.h"

namespace {

constexpr float kSwipeLength = 150.0f;  // pixels; fires once past the input's 70
constexpr int kStartupFrames = 600;
constexpr int kLoadFrames = 300;
constexpr int kMoveFrames = 300;  // for a taken swipe to finish its move

bool StartupDone() { return JsonManager::instance()->AllReported(); }

// Tests done before each Step and once more at the end, so a condition that already holds costs no
// frame and one met by the final Step still counts. A quit request ends the wait early, and the
// same last test decides the result.
template <class F>
bool RunUntil(hx::Engine& engine, F done, int limit) {
    for (int i = 0; i < limit && !engine.quitRequested(); ++i) {
        if (done()) return true;
        engine.Step();
    }
    return done();
}

// Counts the clearances broadcast while it lives.
class ClearanceWatch {
public:
    ClearanceWatch() : listener_(Callback<>::Lambda([this] { ++count; })) {
        EventCenter::AddListener(EGameEvent::GameClearance, listener_);
    }
    ~ClearanceWatch() { EventCenter::RemoveListener(EGameEvent::GameClearance, listener_); }
    int count = 0;

private:
    // Kept as a member so that the destructor removes the callback that was added. The lambda
    // holds this, so a copied watch would count into the old object.
    Callback<> listener_;
};

struct LevelResult {
    bool cleared = false;
    std::string line;
};

// Starts a level as a player would (see MainUi::StartLevel); without the screens, a plain fresh attempt.
void StartLevel(int level) {
    if (MainUi* ui = MainUi::current()) {
        ui->StartLevel(level);
        return;
    }
    SceneController::instance()->LoadScene(level, true);
    GameData::instance()->Init(false);
}

// Plays one level by its move table.
LevelResult PlayLevel(hx::Engine& engine, hx::ScriptedInput& input, int level) {
    SceneController* sc = SceneController::instance();
    GameData* data = GameData::instance();
    const std::string name = "level " + std::to_string(level);
    StartLevel(level);
    if (data->sceneId != level || !RunUntil(
                                      engine, [sc] { return sc->isInitOk; }, kLoadFrames))
        return {false, name + " did not load"};

    const std::vector<LevelJsonData*> moves = LevelMoves(level);
    if (moves.empty()) return {false, name + " has no moves"};

    ClearanceWatch cleared;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (!RunUntil(
                engine, [data] { return !data->isMoveState; }, kMoveFrames))
            return {false, name + ": move " + std::to_string(i) + " never released the move lock"};
        const size_t before = sc->dragDirectionlist.size();
        // Read before the swipe, since the swipe's own frames may already move the step on. With 2
        // here and still 2 afterwards the loop makes it 3; a 3 found afterwards is left alone.
        const int32_t step = data->xinshouYindaoBushu;
        input.Swipe(ScreenDirection::Of(moves[i]->dragDirection) * kSwipeLength);
        input.Flush();
        if (sc->dragDirectionlist.size() == before)
            return {false, name + ": the swipe of move " + std::to_string(i) + " (code " +
                               std::to_string(moves[i]->dragDirection) + ") was not taken"};
        // The tutorial lets only its current step through; the screens move the step on, or we do.
        if (data->xinshouYindaoBushu == step) ++data->xinshouYindaoBushu;
    }
    // The last move has no next turn of the loop to wait for it. A timeout here is not reported;
    // the clearance count decides.
    RunUntil(
        engine, [data] { return !data->isMoveState; }, kMoveFrames);
    const std::string count = std::to_string(moves.size()) + " moves";
    if (cleared.count == 0) return {false, name + " not cleared after " + count};
    return {true, name + " cleared in " + count};
}

}  // namespace

int RunAutoplay(hx::Engine& engine, int first, int last, std::ostream& out) {
    if (!RunUntil(engine, StartupDone, kStartupFrames)) {
        out << "autoplay: the start-up tables did not load" << std::endl;
        return 1;
    }
    engine.Step();  // the start-up continuation has run in this frame; let it settle
    SceneController::instance()->Init();
    hx::ScriptedInput& input = *engine.Service<hx::ScriptedInput>();
    int failed = 0, played = 0;
    for (int level = first; level <= last && !engine.quitRequested(); ++level) {
        const LevelResult result = PlayLevel(engine, input, level);
        if (!result.cleared) ++failed;
        ++played;
        out << result.line << std::endl;
    }
    // Levels not reached after a quit request count neither as played nor as failed.
    out << "autoplay: " << (played - failed) << " of " << played << " levels cleared" << std::endl;
    return failed == 0 ? 0 : 1;
}
