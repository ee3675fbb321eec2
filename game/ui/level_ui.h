// LevelUi: the level select. One page per theme side by side under uiRoot (page k in view at local x
// −750 k), each with 20 cells marked cleared, current or locked and the saved stars; the theme preview
// above swaps with a shrink-and-grow. Pages and cells are made once and refreshed by every Show. Paging
// stops at the last theme's page; a click on a cleared or current cell starts that level; Esc (the main screen's back
// rule) leaves.
#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"
#include "resources/res_helper.h"

namespace hx {
class GameObject;
class ScrollRect;
class Text;
class UiImage;
struct Sprite;
}  // namespace hx

class MainUi;

class LevelUi final : public hx::ComponentOf<LevelUi> {
public:
    HX_COMPONENT_TYPE;
    static constexpr float kPageWidth = 750.0f;
    static constexpr int kLevelsPerPage = 20;
    static constexpr float kMoveSeconds = 0.2f;  // a page move, and each half of the preview swap

    hx::Ref<MainUi> mainUi;
    hx::Ref<hx::GameObject> rootGo;
    hx::Ref<hx::GameObject> fanhuiBtn;
    hx::Ref<hx::GameObject> leftBtn;
    hx::Ref<hx::GameObject> rightBtn;
    hx::Ref<hx::ScrollRect> scrollView;
    hx::Ref<hx::GameObject> uiRoot;
    hx::Ref<hx::GameObject> uiModel;
    hx::Ref<hx::GameObject> iconModel;
    hx::Ref<hx::GameObject> ModelRoot;
    hx::Ref<hx::GameObject> ModelGo;
    hx::Ref<hx::UiImage> ModelImage;
    hx::Ref<hx::Text> pageText;  // "page / pages" between the paging buttons; optional

    void Show();
    void Hide();
    void LoadModel(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void OnClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    void OnDragBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    void OnEndDragBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    void OnMenuClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);

    bool IsPageMoving() const { return uiRootTween.IsPlaying(); }
    int LastClickId() const { return lastClickId; }
    // Hides the screen with the button sound, as the back button (and Esc) do.
    void Leave();
    float DragFloat() const { return dragFloat; }

    void Fields(hx::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Wire();
    hx::GameObject* PageAt(int index);
    hx::GameObject* CellAt(hx::GameObject* cellRoot, int j);
    void MarkCell(hx::GameObject* cell, int level, int cur, int stars);
    float RootX() const;
    float LastPageX() const;  // the local x of the last theme's page (0 without themes)
    void MovePageTo(float x);
    void LoadPreviewInView();
    void SwapPreview();

    hx::Tween uiRootTween;
    int lastClickId = 0;
    std::string strPaht1 = "levelUiModel";
    std::string strPaht2 = "levelUiModelRoot";
    float dragFloat = 0;
    std::shared_ptr<hx::Sprite> spriteA;
    std::string spriteAPath_;  // the path spriteA was made from
};
