/*
 * Lays out the active objects under the enabled root canvases into one flat list, parents before
 * children, and answers hit tests, lookups and drawing from it. Layout prepares the state of each
 * canvas and Visit walks its tree, handing rectangle, clip and a cache key down through
 * ParentInfo. BuildDrawList reads the list forwards and Raycast backwards, so what is drawn last
 * is hit first. Each Layout refills the list, so element pointers must not be kept across one, and
 * Raycast, ScreenToLocal, ScreenCorners and BuildDrawList all run one.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/wake_sources.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace hx {
namespace {

constexpr int kRenderOrder = 10;
constexpr double kCaretHalfPeriod = 0.5;
const glm::mat4 kIdentity(1.0f);

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
// The exact bit pattern goes into the key, so even the smallest change of a size or scale counts
// as a change.
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

// What the layout needs from an object's components, in one pass over them.
struct Parts {
    RectTransform* rectTransform = nullptr;
    bool masked = false, drawn = false, raycastTarget = false;
};
// The exact type comparisons settle the common components without a dynamic_cast, which is left
// for other types that may derive from Graphic. Disabled masks and graphics count for nothing, and
// one enabled graphic that takes presses is enough to make the object a target.
Parts PartsOf(const GameObject& go) {
    Parts parts;
    for (const auto& c : go.components()) {
        Component* p = c.get();
        const std::type_info& type = typeid(*p);
        if (type == typeid(Transform)) continue;
        if (type == typeid(RectTransform)) {
            parts.rectTransform = static_cast<RectTransform*>(p);
        } else if (type == typeid(RectMask)) {
            parts.masked = parts.masked || p->enabled();
        } else if (const auto* g = type == typeid(UiImage) || type == typeid(Text) ? static_cast<const Graphic*>(p)
                                                                                   : dynamic_cast<const Graphic*>(p);
                   g && g->enabled()) {
            parts.drawn = true;
            parts.raycastTarget = parts.raycastTarget || g->raycastTarget;
        }
    }
    return parts;
}

glm::vec4 Bounds(const glm::vec2 (&p)[4]) {
    glm::vec2 lo = p[0], hi = p[0];
    for (const auto& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo, hi - lo};
}

// The size stops at zero: spans 0 to 100 and 150 to 200 give start 150 and width 0, not -50. Visit
// takes a zero size as wholly clipped.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec2 lo = glm::max(glm::vec2(a), glm::vec2(b));
    const glm::vec2 hi = glm::min(glm::vec2(a) + glm::vec2(a.z, a.w), glm::vec2(b) + glm::vec2(b.z, b.w));
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

InputField* FocusedField(const EventSystem& events) {
    GameObject* go = events.currentSelectedGameObject();
    InputField* field = go ? go->GetComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

}  // namespace

// What a parent hands down to its children. hasClip is separate from clip because an empty clip
// also has width 0, which in UiElement stands for no clip at all.
struct UiSystem::ParentInfo {
    UiRect rect;
    uint64_t rectKey = 0;
    glm::vec4 clip{0.0f};
    bool hasClip = false;
    bool clipped = false;
};

// Solves the two axis equations for the local point. With origin (100, 100) and axes (2, 0) and
// (0, 2), screen (110, 104) gives (5, 2). An element scaled flat has no inverse: the result is
// false and local is left as it was.
bool UiElement::ToLocal(glm::vec2 screen, glm::vec2& local) const {
    const float det = axisX.x * axisY.y - axisX.y * axisY.x;
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 d = screen - origin;
    local = {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    return true;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {}

// The input, the hooks and the listeners belong to the engine, which outlives this service's use.
UiSystem::~UiSystem() { RemoveWakeSource(caretWake_); }

UiSystem* UiSystem::current() {
    Engine* e = Engine::current();
    return e ? e->Service<UiSystem>() : nullptr;
}

// The text and key listeners and the render hook look the service up on each call instead of
// holding this, so they do nothing once it is gone. The wake source does hold this, which is why
// the destructor removes it.
void UiSystem::Attach() {
    Engine& engine = engine_;
    if (Input* input = engine.Service<Input>()) {
        input->AddPointerHandler(&events_, EventSystem::kPriority);
        input->AddTextListener([&engine](const std::string& text) {
            if (UiSystem* ui = engine.Service<UiSystem>())
                if (InputField* field = FocusedField(ui->events())) field->Type(text);
        });
        input->AddKeyDownListener([&engine](const std::string& key) {
            if (UiSystem* ui = engine.Service<UiSystem>()) {
                if (InputField* field = FocusedField(ui->events()))
                    field->KeyDown(key);
                else
                    ui->focus().OnKey(key);
            }
        });
    }
    // A focused field's caret blinks, turning every half second of real time: due when it has turned since
    // the last drawn frame, else at the next turn.
    caretWake_ = AddWakeSource([this] {
        if (!FocusedField(events_)) return kNeverDue;
        const double now = Time::realtimeSinceStartup();
        // At 1.3 seconds the phase is 2. If the last drawn frame had phase 1, a frame is due now;
        // if it had 2, the next is due in 0.5 - 0.3 = 0.2 seconds.
        if (static_cast<int64_t>(std::floor(now / kCaretHalfPeriod)) != caretPhaseDrawn_) return 0.0;
        return kCaretHalfPeriod - std::fmod(now, kCaretHalfPeriod);
    });
    engine.AddHook(
        Phase::Render,
        [&engine] {
            if (UiSystem* ui = engine.Service<UiSystem>()) ui->RenderFrame();
        },
        kRenderOrder);
}

UiSystem& InstallUi(Engine& engine) {
    // Returning here keeps the listeners and the hook from being registered a second time.
    if (UiSystem* existing = engine.Service<UiSystem>()) return *existing;
    UiSystem* ui = engine.SetService(std::make_shared<UiSystem>(engine));
    ui->Attach();
    return *ui;
}

glm::ivec2 UiSystem::screenSize() const { return {engine_.screenWidth(), engine_.screenHeight()}; }

bool UiSystem::WantsKeyboard() const { return FocusedField(events_) != nullptr; }

void UiSystem::Layout() {
    ++generation_;
    elements_.clear();
    elements_.reserve(stats_.elements);
    stats_.recomputed = 0;
    roots_.clear();
    for (Canvas* c : engine_.scene().Enabled<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
    // Stable, so canvases with the same sorting order keep the order in which the scene lists
    // them.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    const float w = static_cast<float>(engine_.screenWidth()), h = static_cast<float>(engine_.screenHeight());
    for (Canvas* c : roots_) {
        canvas_ = c;
        scale_ = c->scaleFactor();
        const glm::vec2 size = c->size();
        canvasRect_ = {-size * 0.5f, size};
        screenCentre_ = {w * 0.5f, h * 0.5f};
        canvasInverse_ = glm::inverse(c->transform()->localToWorldMatrix());
        // The key gathers what can shift a whole canvas: screen size, scale, the canvas's own
        // transform and which canvas it is. A change in one of them makes the cached placements
        // below stale.
        uint64_t key = Mix(Bits(w), Bits(h));
        key = Mix(key, Bits(scale_));
        key = Mix(key, c->transform()->version());
        canvasKey_ = Mix(key, reinterpret_cast<uintptr_t>(c));
        Visit(c->gameObject(), ParentInfo{});
    }
    canvas_ = nullptr;
    stats_.elements = elements_.size();
}

// Checking activeSelf is enough, as an inactive parent ends the walk before its children are
// reached.
void UiSystem::Visit(GameObject* go, const ParentInfo& parent) {
    if (!go->activeSelf()) return;
    const bool isRoot = go == canvas_->gameObject();
    Transform* t = go->transform();
    const Parts parts = PartsOf(*go);
    RectTransform* rt = parts.rectTransform;

    const size_t index = elements_.size();
    UiElement& e = elements_.emplace_back();  // filled in place; no reference to it survives the recursion
    e.go = go;
    e.rectTransform = rt;
    e.canvas = canvas_;
    e.canvasScale = scale_;
    e.drawn = parts.drawn;
    e.raycastTarget = parts.raycastTarget;
    const glm::mat4* m = &kIdentity;
    glm::mat4 plain;
    uint64_t rectKey = 1;  // plain objects are points: their children always see the same parent rectangle
    if (rt) {
        // Must come before the version is read below, so that a change it makes to the transform
        // is noticed in this same pass.
        if (!isRoot) rt->SyncToParent(parent.rect);
        auto& cache = rt->cache_;
        const uint64_t version = t->version();
        if (cache.transformVersion != version || cache.parentKey != parent.rectKey || cache.canvasKey != canvasKey_ ||
            cache.revision != rt->revision()) {
            cache.rect = isRoot ? canvasRect_ : rt->RectIn(parent.rect);
            cache.canvasMatrix = isRoot ? kIdentity : canvasInverse_ * t->localToWorldMatrix();
            cache.transformVersion = version;
            cache.parentKey = parent.rectKey;
            cache.canvasKey = canvasKey_;
            cache.revision = rt->revision();
            // A fresh key makes the parentKey of RectTransform children mismatch, so a recomputed
            // rectangle passes down the tree without further marking. The counter starts far above
            // 1, the key that plain objects hand down.
            cache.key = nextKey_++;
            ++stats_.recomputed;
        }
        e.rect = cache.rect;
        m = &cache.canvasMatrix;
        rectKey = cache.key;
        rt->layoutGeneration_ = generation_;
        rt->layoutIndex_ = index;
    } else if (isRoot) {
        e.rect = canvasRect_;
        rectKey = canvasKey_;
    } else {
        plain = canvasInverse_ * t->localToWorldMatrix();
        m = &plain;
    }
    // The canvas's local origin falls on the screen's centre. On a 1280 by 720 screen at scale 2,
    // an object at (100, 50) lands at (640 + 200, 360 + 100) = (840, 460).
    e.origin = screenCentre_ + scale_ * glm::vec2((*m)[3]);
    e.axisX = scale_ * glm::vec2((*m)[0]);
    e.axisY = scale_ * glm::vec2((*m)[1]);

    ParentInfo mine{e.rect, rectKey, parent.clip, parent.hasClip, parent.clipped};
    if (parts.masked) {
        const glm::vec2 corners[4] = {e.ToScreen(e.rect.min), e.ToScreen({e.rect.max().x, e.rect.min.y}),
                                      e.ToScreen(e.rect.max()), e.ToScreen({e.rect.min.x, e.rect.max().y})};
        // A rotated mask clips to the upright box around its corners. The mask's own element gets
        // this clip too, not just its children.
        const glm::vec4 bounds = Bounds(corners);
        mine.clip = mine.hasClip ? Intersect(mine.clip, bounds) : bounds;
        mine.hasClip = true;
        // Clipped subtrees are still visited and listed, so Find works for them; readers have to
        // test clipped before clip, which is zeroed for them.
        if (mine.clip.z <= 0 || mine.clip.w <= 0) mine.clipped = true;
    }
    e.clip = mine.hasClip && !mine.clipped ? mine.clip : glm::vec4(0.0f);
    e.clipped = mine.clipped;

    for (Transform* child : t->children()) Visit(child->gameObject(), mine);
    // Written through the index because the children may have made the vector move its storage. An
    // element at 4 with three descendants gets 8.
    elements_[index].subtreeEnd = elements_.size();
}

// Answers from the latest Layout without running one. The index stored in a RectTransform counts
// only if its generation, range and object all match, so an object left out of that layout gives
// null. Plain objects store no index and are searched for one by one.
const UiElement* UiSystem::Find(const GameObject& go) {
    if (const auto* rt = go.GetComponent<RectTransform>())
        return rt->layoutGeneration_ == generation_ && rt->layoutIndex_ < elements_.size() &&
                       elements_[rt->layoutIndex_].go == &go
                   ? &elements_[rt->layoutIndex_]
                   : nullptr;
    for (const auto& e : elements_)
        if (e.go == &go) return &e;
    return nullptr;
}

GameObject* UiSystem::Raycast(glm::vec2 screen) {
    Layout();
    for (size_t i = elements_.size(); i-- > 0;) {
        const UiElement& e = elements_[i];
        if (e.clipped || !e.raycastTarget) continue;
        if (e.clip.z > 0 && (screen.x < e.clip.x || screen.y < e.clip.y || screen.x > e.clip.x + e.clip.z ||
                             screen.y > e.clip.y + e.clip.w))
            continue;
        glm::vec2 local;
        // Tested in local units, so rotated and scaled elements are hit by their true shape. The
        // object returned may be one without a click handler; callers such as Candidates look the
        // handler up from it.
        if (e.ToLocal(screen, local) && e.rect.Contains(local)) return e.go;
    }
    return nullptr;
}

bool UiSystem::ScreenToLocal(const GameObject& go, glm::vec2 screen, glm::vec2& local) {
    Layout();
    const UiElement* e = Find(go);
    return e && e->ToLocal(screen, local);
}

bool UiSystem::ScreenCorners(const GameObject& go, glm::vec2 corners[4]) {
    Layout();
    const UiElement* e = Find(go);
    if (!e) return false;
    corners[0] = e->ToScreen(e->rect.min);
    corners[1] = e->ToScreen({e->rect.max().x, e->rect.min.y});
    corners[2] = e->ToScreen(e->rect.max());
    corners[3] = e->ToScreen({e->rect.min.x, e->rect.max().y});
    return true;
}

const DrawList& UiSystem::BuildDrawList() {
    Layout();
    drawList_.Clear();
    UiDrawContext ctx;
    ctx.list = &drawList_;
    ctx.fonts = &fonts_;
    ctx.realTime = Time::realtimeSinceStartup();
    // Taken from the same time the graphics are given, so the wake source compares against the
    // caret phase this frame was built for.
    caretPhaseDrawn_ = static_cast<int64_t>(std::floor(ctx.realTime / kCaretHalfPeriod));
    for (const UiElement& e : elements_) {
        if (e.clipped || !e.drawn) continue;
        ctx.rect = e.rect;
        ctx.origin = e.origin;
        ctx.axisX = e.axisX;
        ctx.axisY = e.axisY;
        ctx.clip = e.clip;
        ctx.canvasScale = e.canvasScale;
        for (const auto& c : e.go->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Emit(ctx);
    }
    focus_.AddRing(drawList_);
    stats_.quads = drawList_.quads.size();
    return drawList_;
}

void UiSystem::RenderFrame() {
    OverlaySink* sink = engine_.Service<OverlaySink>();
    if (!sink) {
        Layout();
        return;
    }
    // The sink receives a reference to drawList_, whose contents last until the next BuildDrawList
    // clears them.
    sink->SubmitOverlay(BuildDrawList());
}

}  // namespace hx
