/*
 * Lays the level pages side by side under one root and turns pages by moving that root sideways.
 * Show creates missing pages and cells, marks the cells from the saved progress, sizes the root to
 * the number of themes and jumps to a page; LastPageX reads that size back, so sizing must come
 * before clamping. The arrow buttons and the end of a drag go through MovePageTo, whose finished
 * tween asks for the preview of the page in view. LoadModel keeps the newest picture in spriteA
 * until the old one has shrunk away.
 */
#include "ui/level_ui.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/game_utils.h"
#include "core/progress.h"
#include "data/json_manager.h"
#include "data/language_json_data.h"
#include "data/language_manager.h"
#include "data/zhuti_json_data.h"
#include "engine/core/engine.h"
#include "engine/core/saturating.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "puzzle/scene_controller.h"
#include "resources/audio_manager.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"
#include "ui/main_ui.h"
#include "ui/ui_event_drag.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_event_pointer.h"

HX_REGISTER_COMPONENT(LevelUi);

namespace {

constexpr const char* kButtonSound = "Audio/button";
// The page titles are texts 100 + theme id; the theme records carry the English name as the fallback.
constexpr int kThemeTitleBase = 100;
// Cells sit in a grid of 4 columns and 5 rows around the centre of "iconModelRoot".
constexpr int kColumns = 4;
constexpr glm::vec2 kCellPitch{160.0f, 145.0f};

// Rounds toward zero. Page positions are zero or negative, so -760 / 750 gives -1 and -740 / 750
// gives 0.
float Trunc(float v) { return std::trunc(v); }

// Null for a null go or a path that is not there, which lets SetShown and SetLabel pass over parts
// a template lacks.
hx::GameObject* Child(hx::GameObject* go, const char* path) {
    hx::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void SetShown(hx::GameObject* go, const char* path, bool shown) {
    if (hx::GameObject* child = Child(go, path)) child->SetActive(shown);
}

void SetLabel(hx::GameObject* go, const char* path, const std::string& text) {
    if (hx::GameObject* child = Child(go, path))
        if (auto* label = child->GetComponent<hx::Text>()) label->SetText(text);
}

// Canvas units per screen pixel of the canvas that holds go (1 without one).
float UnitsPerPixel(const hx::GameObject* go) {
    // Climbs to the nearest root canvas; nested canvases on the way are passed over.
    for (hx::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<hx::Canvas>(); canvas && canvas->isRootCanvas()) {
            const float scale = canvas->scaleFactor();
            // A scale of 2 gives 0.5, so a drag of 100 pixels counts as 50 units. A scale of 0 or
            // less falls back to 1 instead of being divided by.
            return scale > 0 ? 1.0f / scale : 1.0f;
        }
    return 1.0f;
}

std::string ThemeTitle(const ZhutiJsonData& theme) {
    const JsonTable* texts = JsonManager::instance()->FindTable(JsonManager::TableName<LanguageJsonData>());
    // Theme "3" looks up text "103"; the saturating sum keeps an id near the int limit from
    // overflowing.
    const std::string key = std::to_string(hx::SaturatingAdd(kThemeTitleBase, GameUtils::GetIntFromString(theme.id)));
    // Asking Contains first sends a missing key to the theme's own name without a lookup through
    // LanguageManager.
    if (texts && texts->Contains(key)) {
        std::string title = LanguageManager::instance()->GetLanguage(key);
        if (!title.empty()) return title;
    }
    return theme.name;
}

}  // namespace

void LevelUi::Fields(hx::FieldVisitor& v) {
    v.Visit("mainUi", mainUi);
    v.Visit("rootGo", rootGo);
    v.Visit("fanhuiBtn", fanhuiBtn);
    v.Visit("leftBtn", leftBtn);
    v.Visit("rightBtn", rightBtn);
    v.Visit("scrollView", scrollView);
    v.Visit("uiRoot", uiRoot);
    v.Visit("uiModel", uiModel);
    v.Visit("iconModel", iconModel);
    v.Visit("ModelRoot", ModelRoot);
    v.Visit("ModelGo", ModelGo);
    v.Visit("ModelImage", ModelImage);
    v.Visit("pageText", pageText);
}

void LevelUi::Awake() { Wire(); }

void LevelUi::Wire() {
    const UIEventListener::VoidDelegate1 click(this, &LevelUi::OnClickBtn);
    for (hx::GameObject* button : {fanhuiBtn.get(), leftBtn.get(), rightBtn.get()})
        if (UIEventPointer* pointer = UIEventListener::GetPointer(button, {})) pointer->onClick = click;
    if (hx::ScrollRect* view = scrollView.get()) {
        UIEventDrag* drag = UIEventListener::GetDrag(view->gameObject(), {});
        drag->onDrag = UIEventListener::VoidDelegate1(this, &LevelUi::OnDragBtn);
        drag->onEndDrag = UIEventListener::VoidDelegate1(this, &LevelUi::OnEndDragBtn);
    }
}

void LevelUi::Show() {
    gameObject()->SetActive(true);
    // The preview stays hidden until LoadModel has a picture for it.
    if (hx::GameObject* model = ModelRoot.get()) model->SetActive(false);

    const std::map<int, int> stars = Progress::instance()->Stars();
    const int cur = Progress::instance()->CurrentLevel();
    const std::vector<ZhutiJsonData*> themes = JsonManager::instance()->GetJsonAllList<ZhutiJsonData>();

    for (size_t i = 0; i < themes.size(); ++i) {
        hx::GameObject* page = PageAt(static_cast<int>(i));
        // No page means no root or no template, and the loop gives up on the pages after it too.
        if (!page) break;
        SetLabel(page, "nameText", ThemeTitle(*themes[i]));
        // The first theme's picture is requested before the page in view is known;
        // LoadPreviewInView at the end of Show asks for that page's own.
        if (i == 0)
            ResLoad::instance()->LoadAssetBundle(themes[0]->showModelPath,
                                                 ResHelper::OnResNodeLoadOver(this, &LevelUi::LoadModel), {}, false);
        hx::GameObject* cellRoot = Child(page, "iconModelRoot");
        for (int j = 1; j <= kLevelsPerPage && cellRoot; ++j) {
            hx::GameObject* cell = CellAt(cellRoot, j);
            if (!cell) break;
            // Levels count on across the pages: index 2, cell 5 is 2 * 20 + 5 = level 45.
            const int level = static_cast<int>(i) * kLevelsPerPage + j;
            const auto found = stars.find(level);
            MarkCell(cell, level, cur, found == stars.end() ? 0 : found->second);
        }
    }

    // Set before LastPageX is used below: 3 themes make the root 2250 wide, which puts the last
    // page at -1500.
    if (auto* rect = uiRoot ? uiRoot->GetComponent<hx::RectTransform>() : nullptr)
        rect->SetSizeDelta({static_cast<float>(themes.size()) * kPageWidth, 0.0f});

    // The page of the level clicked last, else of the current level; never past the last theme's page.
    const int o = lastClickId != 0 ? lastClickId : cur;
    // A multiple of 20 belongs to the page before its quotient: level 20 gives 1 - 1 = page 0,
    // level 21 gives page 1.
    const int page = o / kLevelsPerPage - (o % kLevelsPerPage == 0 ? 1 : 0);
    if (uiRoot) {
        // A move still running would pull the root away from the position set here.
        uiRootTween.Kill();
        const glm::vec3 p = uiRoot->transform()->localPosition();
        const float x = std::clamp(-kPageWidth * static_cast<float>(page), LastPageX(), 0.0f);
        uiRoot->transform()->SetLocalPosition({x, p.y, p.z});
    }
    // Distance left over from an earlier drag must not count into the next one.
    dragFloat = 0;
    LoadPreviewInView();
}

// The object's name is the lookup key, "0" for the first page, so renaming a page would make the
// next Show build a second one.
hx::GameObject* LevelUi::PageAt(int index) {
    hx::GameObject* root = uiRoot.get();
    if (!root) return nullptr;
    const std::string name = std::to_string(index);
    if (hx::Transform* t = root->transform()->Find(name)) return t->gameObject();
    if (!uiModel) return nullptr;
    hx::GameObject* page = gameObject()->scene()->Instantiate(*uiModel, nullptr);
    GameUtils::SetParent(page, root, true);
    page->SetName(name);
    page->transform()->SetLocalPosition({kPageWidth * static_cast<float>(index), 0.0f, 0.0f});
    return page;
}

// Looks for the cell by its name, "1" to "20", and otherwise spawns one from the pool under
// strPaht1; naming it is what lets the next call find it.
hx::GameObject* LevelUi::CellAt(hx::GameObject* cellRoot, int j) {
    const std::string name = std::to_string(j);
    if (hx::Transform* t = cellRoot->transform()->Find(name)) return t->gameObject();
    hx::GameObject* cell = SceneObjectPoolMangger::instance()->Spawn(strPaht1, iconModel.get());
    if (!cell) return nullptr;
    GameUtils::SetParent(cell, cellRoot, true);
    cell->SetName(name);
    const int column = (j - 1) % kColumns, row = (j - 1) / kColumns;
    // Rounds up: (20 + 3) / 4 = 5 rows.
    const int rows = (kLevelsPerPage + kColumns - 1) / kColumns;
    // Centres the grid on its root: columns sit at x -240, -80, 80 and 240, rows at y 290 down to
    // -290. Cell 6 is column 1, row 1, so it lands at (-80, 145).
    cell->transform()->SetLocalPosition({(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kCellPitch.x,
                                         ((rows - 1) / 2.0f - static_cast<float>(row)) * kCellPitch.y, 0.0f});
    return cell;
}

void LevelUi::MarkCell(hx::GameObject* cell, int level, int cur, int stars) {
    SetLabel(cell, "idText", std::to_string(level));

    SetShown(cell, "3xing_Image", stars != 0);
    // With no stars the whole row is hidden, so the single stars below it can stay as they are.
    // One star lights the first, two light the first and second, and any other count lights all
    // three.
    if (stars != 0) {
        SetShown(cell, "3xing_Image/xing_Image_liang_1", true);
        SetShown(cell, "3xing_Image/xing_Image_liang_2", stars != 1);
        SetShown(cell, "3xing_Image/xing_Image_liang_3", stars != 1 && stars != 2);
    }

    // With cur 5, levels 1 to 4 are cleared, 5 is current and 6 on are locked. Exactly one of the
    // three images is on: tongguan_Image for the current level, dangqian_Image for cleared ones,
    // sou_Image for the rest.
    const bool cleared = level < cur, current = level == cur;
    SetShown(cell, "sou_Image", !cleared && !current);
    SetShown(cell, "tongguan_Image", current);
    SetShown(cell, "dangqian_Image", cleared);
    if (cleared || current) {
        // The level travels as the pointer's parameter and must stay an int, the type
        // OnMenuClickBtn casts it back to.
        UIEventListener::GetPointer(cell, level)->onClick =
            UIEventListener::VoidDelegate1(this, &LevelUi::OnMenuClickBtn);
    } else if (auto* pointer = cell->GetComponent<UIEventPointer>()) {
        // A cell bound on an earlier show (before progress went back) must not start its level now.
        pointer->onClick = {};
    }
}

void LevelUi::Hide() {
    gameObject()->SetActive(false);
    if (hx::GameObject* model = ModelGo.get()) gameObject()->scene()->Destroy(model);
    // With the sprite gone, LoadModel shows the next picture at once instead of shrinking an old
    // one first.
    if (hx::UiImage* image = ModelImage.get()) image->sprite = nullptr;
}

void LevelUi::LoadModel(const std::string& path, const ResLoadedObject& obj, const std::any& paramter) {
    (void)paramter;
    std::shared_ptr<hx::Texture> texture = obj.texture();
    hx::GameObject* model = ModelRoot.get();
    if (!texture || !model) return;  // a failed load leaves the preview as it is
    model->SetActive(true);
    spriteA = hx::Sprite::Whole(texture);
    spriteAPath_ = path;
    hx::UiImage* image = ModelImage.get();
    // Nothing is on show to shrink, so the picture goes straight in, and the object's name records
    // its path.
    if (image && !image->sprite) {
        image->sprite = spriteA;
        model->SetName(path);
        return;
    }
    // The name holds the path of the picture on show, so loading that one again needs no swap.
    if (model->name() == path) return;
    // The callback runs later, when this screen may be gone, so it goes through a Ref that it
    // checks.
    hx::Ref<LevelUi> self(this);
    hx::Tweens::Scale(model->transform(), 0.0f, kMoveSeconds).OnComplete([self] {
        if (LevelUi* ui = self.get()) ui->SwapPreview();
    });
}

// The picture that grows in is the one made last, so the name follows it rather than the load that started
// the shrink: two loads crossing would otherwise leave the name of one on the picture of the other.
void LevelUi::SwapPreview() {
    hx::GameObject* model = ModelRoot.get();
    if (!model) return;
    model->SetName(spriteAPath_);
    if (hx::UiImage* image = ModelImage.get()) image->sprite = spriteA;
    // A second load may have started another shrink on this transform, which would work against
    // the growth.
    hx::Tweens::Kill(model->transform());
    hx::Tweens::Scale(model->transform(), 1.0f, kMoveSeconds);
}

float LevelUi::RootX() const { return uiRoot ? uiRoot->transform()->localPosition().x : 0.0f; }

// A root 2250 wide gives 750 - 2250 = -1500. The cap at 0 covers a root without width and keeps
// the low bound of the std::clamp calls from exceeding their high bound of 0.
float LevelUi::LastPageX() const {
    const auto* rect = uiRoot ? uiRoot->GetComponent<hx::RectTransform>() : nullptr;
    const float width = rect ? rect->rect().size.x : 0.0f;
    return std::min(0.0f, kPageWidth - width);
}

// Keeps the tween in uiRootTween so that the click and drag handlers can tell a move is running;
// the preview is requested only once the page has arrived.
void LevelUi::MovePageTo(float x) {
    if (!uiRoot) return;
    hx::Transform* t = uiRoot->transform();
    const glm::vec3 p = t->localPosition();
    hx::Ref<LevelUi> self(this);
    uiRootTween = hx::Tweens::LocalMove(t, {x, p.y, p.z}, kMoveSeconds).OnComplete([self] {
        if (LevelUi* ui = self.get()) ui->LoadPreviewInView();
    });
}

void LevelUi::LoadPreviewInView() {
    // Position -1500 gives 2 + 1 = 3, used both as page number and as theme id, so the page at
    // index k relies on its theme having id k + 1.
    const int id = static_cast<int>(std::abs(Trunc(RootX() / kPageWidth))) + 1;
    if (hx::Text* label = pageText.get()) {
        // Recovers the page count from the root's width: (750 + 1500) / 750 = 3. Rounding absorbs
        // float error, and an empty root counts as 1.
        const int pages = static_cast<int>(std::lround((kPageWidth - LastPageX()) / kPageWidth));
        label->SetText(std::to_string(id) + " / " + std::to_string(pages));
    }
    if (const ZhutiJsonData* theme = JsonManager::instance()->GetJson<ZhutiJsonData>(id))
        ResLoad::instance()->LoadAssetBundle(theme->showModelPath,
                                             ResHelper::OnResNodeLoadOver(this, &LevelUi::LoadModel), {}, false);
}

void LevelUi::OnDragBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter) {
    (void)go;
    (void)parameter;
    // In canvas units, like the page width, whatever the window's size.
    if (eventData) dragFloat += eventData->delta.x * UnitsPerPixel(gameObject());
}

void LevelUi::OnEndDragBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter) {
    (void)go;
    (void)eventData;
    (void)parameter;
    if (uiRootTween.IsPlaying()) return;  // the drag so far counts into the next one
    const float x = RootX(), d = dragFloat;
    float target;
    // More than 50 units left goes one page past the truncated position: at x -830 that is -750 -
    // 750 = -1500. More than 50 right lets truncation pick the earlier page: -670 gives 0. Short
    // drags settle back: for a small one to the right, the extra 100 makes -740 count as -840,
    // which truncates to -750 rather than 0.
    if (d < -50)
        target = Trunc(x / kPageWidth) * kPageWidth - kPageWidth;
    else if (d > 50)
        target = Trunc(x / kPageWidth) * kPageWidth;
    else if (d >= 0)
        target = Trunc((x - 100) / kPageWidth) * kPageWidth;
    else
        target = Trunc(x / kPageWidth) * kPageWidth;
    // A left drag on the last page aims one page beyond it, and the clamp brings it back.
    MovePageTo(std::clamp(target, LastPageX(), 0.0f));
    dragFloat = 0;
}

void LevelUi::OnClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter) {
    (void)eventData;
    (void)parameter;
    if (!go) return;
    // Leave plays the button sound itself, so this branch returns before the one at the end.
    if (go == fanhuiBtn.get()) {
        Leave();
        return;
    }
    const bool left = go == leftBtn.get();
    if (!left && go != rightBtn.get()) return;
    if (uiRootTween.IsPlaying()) return;
    // Left shows the page before, so the root moves right, from -750 to 0. From 0 it would reach
    // 750, which counts as past the end.
    const float nx = RootX() + (left ? kPageWidth : -kPageWidth);
    // Past either end only the sound plays; the last theme's page is the last position.
    const bool past = left ? Trunc(nx) > 0 : Trunc(nx) < Trunc(LastPageX());
    if (!past) MovePageTo(nx);
    AudioManager::instance()->PlayOneAudio(kButtonSound);
}

void LevelUi::OnMenuClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter) {
    (void)go;
    (void)eventData;
    // The pointer form of any_cast gives null instead of throwing when the parameter holds no int.
    const int* level = std::any_cast<int>(&parameter);
    if (!level || uiRootTween.IsPlaying()) return;  // a page still moving is not a choice yet
    lastClickId = *level;
    SceneController::instance()->LoadScene(*level, true);
    // MainUi sets this link when it wires itself; without it the screen only hides.
    if (MainUi* main = mainUi.get())
        main->ShowGame(false);
    else
        Hide();
    AudioManager::instance()->PlayOneAudio(kButtonSound);
}

void LevelUi::Leave() {
    Hide();
    AudioManager::instance()->PlayOneAudio(kButtonSound);
}
