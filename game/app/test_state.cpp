/*
 * Takes down the state that tests share, in a fixed order. Singletons that exist are disposed
 * first, then the static registries are reset, and the scheduler and event bus are emptied at the
 * end. The order matters: objects that use a manager go before it, and whatever an earlier step
 * registers is swept away by the last two.
 */
#include "app/test_state.h"

#include "app/analytics.h"
#include "combat/arena_tools.h"
#include "core/game_data.h"
#include "core/game_instance.h"
#include "core/progress.h"
#include "combat/bullet_controller.h"
#include "combat/ceshi.h"
#include "data/json_controller.h"
#include "data/json_manager.h"
#include "data/language_manager.h"
#include "framework/event_center.h"
#include "framework/queue_action.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/game_layer.h"
#include "puzzle/input_manager.h"
#include "puzzle/scene_controller.h"
#include "resources/audio_manager.h"
#include "resources/icon_manager.h"
#include "resources/object_cache.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"
#include "framework/script_pool.h"
#include "ui/main_ui.h"
#include "ui/ui_panel_manager.h"

namespace {

template <class T>
void DisposeIfAny() {
    // Checked first, so that a singleton the test never used is not asked for merely to be
    // disposed of.
    if (T::HasInstance()) T::instance()->Dispose();
}

}  // namespace

void ResetGameStateForTests() {
    // Screens and the play field first: they hold on to the managers below.
    DisposeIfAny<UIPanelManager>();
    DisposeIfAny<SceneController>();
    DisposeIfAny<InputManager>();
    DisposeIfAny<CameraManager>();
    DisposeIfAny<Qorv::Engine::Layer::GameLayer>();
    DisposeIfAny<BulletController>();
    DisposeIfAny<GameInstance>();
    DisposeIfAny<GameData>();
    DisposeIfAny<Progress>();
    DisposeIfAny<JsonController>();
    DisposeIfAny<JsonManager>();
    DisposeIfAny<LanguageManager>();
    DisposeIfAny<AudioManager>();
    DisposeIfAny<IconManager>();
    DisposeIfAny<ResLoad>();
    DisposeIfAny<SceneObjectPoolMangger>();
    // These classes keep static state beside any singleton, so they are reset without asking
    // whether an instance exists.
    QueueAction::ResetForTests();
    MainUi::ResetForTests();
    ceshi::ResetShared();
    ArenaTools::ResetForTests();
    PoolData::ResetForTests();
    ObjectCache<SceneObjectCacheInfo>::ResetForTests();
    Analytics::instance().Reset();
    // Last: the resets above may hook into the scheduler or the bus again.
    Tick::ResetForTests();
    EventCenter::ResetForTests();
}
