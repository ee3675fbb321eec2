// AnimationPlayer: a figure's animation player. It holds a replaceable list of named clips and plays one by
// index; each clip drives a procedural pose of the figure's parts (children named "Body", "Head", "ArmL",
// "ArmR", "LegL", "LegR"; the figure root is the child "Model" when there is one) and fires its events.
// A clip's name picks its pose by its first word: stand, move, strike, emerge, die; "_aim" holds the arms
// forward as if carrying a weapon. Events are entries "clip|seconds|handler|argument"; when the clip passes
// that time, every AnimationEventReceiver on the object hears the handler and argument.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace hx {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view handler, std::string_view argument) = 0;
};

enum class PoseKind { Stand, Move, Strike, Emerge, Die };

struct ClipInfo {
    PoseKind pose = PoseKind::Stand;
    float length = 1.0f;
    bool loop = true;
    bool aim = false;
};
// What a clip name stands for.
ClipInfo ClipInfoOf(std::string_view name);

// The offsets of one pose at `time` seconds into its clip.
struct PoseSample {
    glm::vec3 rootOffset{0.0f};
    glm::vec3 rootEuler{0.0f};
    glm::vec3 body{0.0f}, head{0.0f}, armL{0.0f}, armR{0.0f}, legL{0.0f}, legR{0.0f};  // Euler degrees
};
PoseSample SamplePose(const ClipInfo& clip, float time);

class AnimationPlayer final : public ComponentOf<AnimationPlayer> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer& other) = default;
    void Fields(FieldVisitor& v) override;

    std::vector<std::string> clips;
    std::vector<std::string> events;
    float speed = 1.0f;

    void SetClips(std::vector<std::string> list);
    // Plays clip `index`; the clip already playing continues unless `restart`. False for an index out of range.
    bool Play(int index, bool restart = false);
    int current() const { return current_; }
    std::string currentName() const;
    float time() const { return time_; }
    // Advances by dt seconds: pose and events.
    void Advance(float dt);
    // A clip is running: a looping one, or one that has not reached its end. The pose moves every frame.
    bool IsPlaying() const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Part {
        Ref<Transform> t;
        glm::vec3 restPos{0.0f};
        glm::quat restRot{1, 0, 0, 0};
    };
    void BindParts();
    void Apply();
    void FireEvents(const std::string& clip, float from, float to);
    bool bound_ = false;
    Part root_, body_, head_, armL_, armR_, legL_, legR_;
    int current_ = -1;
    float time_ = 0;
};

}  // namespace hx
