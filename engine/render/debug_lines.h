// DebugLines: world-space line segments drawn over the scene for one frame, seen through the main camera, as
// thin overlay quads under the UI. Anything may add segments during a frame; the render phase draws and
// forgets them. Headless runs keep the count and draw nothing.
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace hx {

class Camera;
class Engine;
struct DrawList;

class DebugLines {
public:
    struct Segment {
        glm::vec3 a, b;
        glm::vec4 color;
    };
    static DebugLines* current();  // the current engine's (installed if missing); null without an engine

    void Add(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) { segments_.push_back({a, b, color}); }
    const std::vector<Segment>& segments() const { return segments_; }
    // What the last finished frame held (for tests: a frame forgets its own segments when it ends).
    const std::vector<Segment>& lastFrame() const { return last_; }
    // Quads `width` pixels wide for every segment as `camera` sees it, appended to `list`.
    void AppendQuads(const Camera& camera, float width, DrawList& list) const;
    void EndFrame() {
        last_.swap(segments_);
        segments_.clear();
    }

private:
    std::vector<Segment> segments_, last_;
};

void InstallDebugLines(Engine& engine);

}  // namespace hx
