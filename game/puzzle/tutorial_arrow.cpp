/*
 * Guides the player through a scripted level with an arrow that is placed, animated and shown in
 * separate steps. A request hides the arrow and sets a timer; when it fires, the current step's
 * direction and the head block's screen position give the arrow's place, the nudge starts, and the
 * picture for that direction is requested. The arrow becomes visible when that picture arrives.
 * The nudge keeps itself going by starting again each time a slide completes.
 */
#include "puzzle/tutorial_arrow.h"

#include <cmath>

#include "app/game_data.h"
#include "data/json_manager.h"
#include "data/level_json_data.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/scene_controller.h"
#include "resources/res_load.h"

namespace {
constexpr float kOffset = 50.0f;  // canvas units from the head block
// Added to kOffset, so the arrow swings between 50 and 70 units from the head block.
constexpr float kNudge = 20.0f;
constexpr float kNudgeTime = 0.5f;
}  // namespace

hx::GameObject* TutorialArrow::arrow() {
    // An empty handle is looked up again on the next call, so a failed search is not remembered.
    if (!arrow_) {
        if (hx::Engine* engine = hx::Engine::current()) arrow_ = hx::Ref<hx::GameObject>(engine->scene().Find("xinshouYindaoGo"));
    }
    return arrow_.get();
}

void TutorialArrow::Hide() {
    // Takes back a show that is still waiting for its time, which would otherwise start the nudge
    // again after the hide.
    Tick::RemoveCallback(hx::Action<>(this, &TutorialArrow::DelayShowXinshouYindaoGo));
    if (hx::GameObject* go = arrow()) {
        hx::Tweens::Kill(go->transform());
        go->SetActive(false);
    }
}

void TutorialArrow::ShowXinshouYindaoPos(float time) {
    // Hiding first also drops an earlier waiting show, so repeated calls restart the wait instead
    // of piling up.
    Hide();
    Tick::AddCallback(hx::Action<>(this, &TutorialArrow::DelayShowXinshouYindaoGo), time, 1, true);
}

void TutorialArrow::DelayShowXinshouYindaoGo() {
    hx::GameObject* go = arrow();
    const GameData* data = GameData::instance();
    const auto steps =
        JsonManager::instance()->GetJsonAllList<LevelJsonData>("LevelJsonData" + std::to_string(data->sceneId));
    // The sign is tested before the cast, as a negative step would become a huge index; a step
    // past the last one shows nothing.
    if (!go || data->xinshouYindaoBushu < 0 || static_cast<size_t>(data->xinshouYindaoBushu) >= steps.size()) return;
    hx::GameObject* head = SceneController::instance()->defaulGo.get();
    if (!head) return;
    const int32_t d = steps[data->xinshouYindaoBushu]->dragDirection;
    const glm::vec2 at = CameraManager::instance()->WorldToScreenPoint(head->transform()->position());
    // Code d points d × 60° clockwise from screen-up.
    const float angle = static_cast<float>(d) * 3.14159265f / 3.0f;
    // Sine goes to x and cosine to y because the angle runs clockwise from up: d = 1 gives (0.87,
    // 0.5), so the arrow starts about 43 units right of the head and 25 above it.
    const glm::vec3 u(std::sin(angle), std::cos(angle), 0.0f);
    xinshouJiantouMove(glm::vec3(at, 0.0f) + kOffset * u, u);
    ResLoad::instance()->LoadAssetBundle("Ui/jiantou/" + std::to_string(d),
                                         ResHelper::OnResNodeLoadOver(this, &TutorialArrow::loadJiantouOk));
}

void TutorialArrow::xinshouJiantouMove(glm::vec3 v3, glm::vec3 fangxiang) {
    hx::GameObject* go = arrow();
    if (!go) return;
    go->transform()->SetLocalPosition(v3);
    hx::Tweens::Kill(go->transform());
    // The completion passes on the same v3, so each round jumps back to the start and the arrow
    // does not drift away.
    hx::Tweens::LocalMove(go->transform(), v3 + kNudge * fangxiang, kNudgeTime).OnComplete([this, v3, fangxiang] {
        xinshouJiantouMove(v3, fangxiang);
    });
}

void TutorialArrow::loadJiantouOk(const std::string&, const ResLoadedObject& obj, const std::any&) {
    hx::GameObject* go = arrow();
    std::shared_ptr<hx::Texture> texture = obj.texture();
    if (!go || !texture) return;
    if (auto* image = go->GetComponent<hx::UiImage>()) image->sprite = hx::Sprite::Whole(texture);
    // Activated after the sprite is set, so the arrow does not reappear with the picture of an
    // earlier direction.
    go->SetActive(true);
}
