// UiSystem: the engine's UI service, owner of the event system and the UI font. In the Render phase (order 10)
// it lays out the active elements of the enabled root canvases (canvases by sorting order, children after
// their parent in sibling order; each placement is kept until it changes) and, when the renderer's
// OverlaySink is installed, submits one DrawList of them. Headless, layout and hit testing still run.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_focus.h"

namespace hx {

class Engine;
class Canvas;

// One laid-out element: an active object under a root canvas.
struct UiElement {
    GameObject* go = nullptr;
    RectTransform* rectTransform = nullptr;  // null for plain objects (a point at their pivot)
    const Canvas* canvas = nullptr;
    UiRect rect;
    glm::vec2 origin{0.0f}, axisX{1.0f, 0.0f}, axisY{0.0f, 1.0f};  // local units → screen pixels
    glm::vec4 clip{0.0f};                                          // screen pixels; width 0 = none
    bool clipped = false;                                          // wholly outside its masks
    bool drawn = false;                                            // has an enabled graphic
    bool raycastTarget = false;                                    // has an enabled graphic that takes presses
    float canvasScale = 1.0f;
    size_t subtreeEnd = 0;  // one past its last descendant

    glm::vec2 ToScreen(glm::vec2 local) const { return origin + local.x * axisX + local.y * axisY; }
    bool ToLocal(glm::vec2 screen, glm::vec2& local) const;
};

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* current();  // the current engine's, if installed

    FontLibrary& fonts() { return fonts_; }
    EventSystem& events() { return events_; }
    UiFocus& focus() { return focus_; }
    glm::ivec2 screenSize() const;

    // Brings the layout up to date (cheap when little changed); the queries below call it themselves.
    void Layout();
    const std::vector<UiElement>& elements() const { return elements_; }
    const UiElement* Find(const GameObject& go);

    // The topmost active raycast target under a screen point, or null.
    GameObject* Raycast(glm::vec2 screen);
    bool IsPointerOverUi(glm::vec2 screen) { return Raycast(screen) != nullptr; }
    // A screen point in an element's local units; false when the object is not laid out.
    bool ScreenToLocal(const GameObject& go, glm::vec2 screen, glm::vec2& local);
    // Bottom-left, bottom-right, top-right, top-left in screen pixels.
    bool ScreenCorners(const GameObject& go, glm::vec2 corners[4]);
    // True while an input field has the keyboard (game key bindings should stand aside).
    bool WantsKeyboard() const;

    const DrawList& BuildDrawList();
    void RenderFrame();

    struct Stats {
        size_t elements = 0;
        size_t recomputed = 0;  // elements whose placement was recomputed in the latest layout
        size_t quads = 0;
    };
    const Stats& stats() const { return stats_; }

    // Installed by InstallUi.
    void Attach();

private:
    struct ParentInfo;
    void Visit(GameObject* go, const ParentInfo& parent);

    Engine& engine_;
    FontLibrary fonts_;
    EventSystem events_;
    UiFocus focus_{*this};
    std::vector<UiElement> elements_;
    std::vector<Canvas*> roots_;
    DrawList drawList_;
    uint64_t generation_ = 0;
    uint64_t nextKey_ = uint64_t(1) << 32;
    // Per-frame canvas state used while visiting.
    const Canvas* canvas_ = nullptr;
    glm::mat4 canvasInverse_{1.0f};
    glm::vec2 screenCentre_{0.0f};
    UiRect canvasRect_;
    float scale_ = 1.0f;
    uint64_t canvasKey_ = 0;
    int caretWake_ = 0;
    int64_t caretPhaseDrawn_ = -1;
    Stats stats_;
};

// Installs the UI service on the engine: the pointer handler, the render hook, and keyboard routing to the
// focused input field. Installing twice returns the existing service.
UiSystem& InstallUi(Engine& engine);

}  // namespace hx
