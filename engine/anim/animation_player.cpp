/*
 * Turns a clip name and a clock into a pose and a stream of events. Each Update scales the frame
 * time by speed and hands it to Advance, which fires the events the step crosses, moves time_ and
 * has Apply write the pose that SamplePose computes. Poses are offsets from the rest transforms
 * BindParts captures once, so they never add up from frame to frame. A wake source keeps a resting
 * loop awake while an enabled player is playing.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wake_sources.h"

namespace hx {

HX_REGISTER_COMPONENT(AnimationPlayer);

namespace {

constexpr float kPi = 3.14159265f;

// A running clip moves its figure every frame, so a resting loop must not sleep through it.
const int kAnimationWake = AddWakeSource([] {
    // A finished one-shot clip or a speed of 0 makes IsPlaying false, so such a player lets the
    // loop rest.
    if (Engine* e = Engine::current())
        for (const AnimationPlayer* p : e->scene().Enabled<AnimationPlayer>())
            if (p->IsPlaying()) return 0.0;
    return kNeverDue;
});

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Empty pieces in the middle are kept but one after a last separator is not: "move|0.2|step|"
// gives three pieces, and an empty string gives none.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string piece; std::getline(in, piece, sep);) out.push_back(piece);
    return out;
}

}  // namespace

// The beginning of the name is enough to match, and "_aim" may stand anywhere in it: "move_aim" is
// a 0.6 s looping Move with aim set. An unknown name falls back to a looping Stand.
ClipInfo ClipInfoOf(std::string_view name) {
    ClipInfo c;
    c.aim = name.find("_aim") != std::string_view::npos;
    if (StartsWith(name, "move")) {
        c.pose = PoseKind::Move;
        c.length = 0.6f;
    } else if (StartsWith(name, "strike")) {
        c.pose = PoseKind::Strike;
        c.length = 0.5f;
        c.loop = false;
    } else if (StartsWith(name, "emerge")) {
        c.pose = PoseKind::Emerge;
        c.length = 3.5f;
        c.loop = false;
    } else if (StartsWith(name, "die")) {
        c.pose = PoseKind::Die;
        c.length = 0.6f;
        c.loop = false;
    } else {
        c.pose = PoseKind::Stand;
        c.length = 1.6f;
    }
    return c;
}

PoseSample SamplePose(const ClipInfo& clip, float time) {
    PoseSample p;
    // k runs from 0 to 1 and stays there, for clips that play once; phase makes one full turn per
    // length, for loops. A length of 0 gives the end pose instead of a division by zero.
    const float k = clip.length > 0 ? std::min(1.0f, time / clip.length) : 1.0f;
    const float phase = 2 * kPi * (clip.length > 0 ? time / clip.length : 0);
    switch (clip.pose) {
        case PoseKind::Stand:
            p.rootOffset.y = 0.03f * std::sin(phase);
            p.armL.z = 4 + 3 * std::sin(phase);
            p.armR.z = -4 - 3 * std::sin(phase);
            break;
        // At 0.15 s of 0.6 s the phase is a quarter turn and s is 1, so the legs stand at 35 and
        // -35 degrees. The absolute value lifts the root twice per cycle, once for each stride.
        case PoseKind::Move: {
            const float s = std::sin(phase);
            p.rootOffset.y = 0.08f * std::abs(s);
            p.legL.x = 35 * s;
            p.legR.x = -35 * s;
            p.armL.x = -30 * s;
            p.armR.x = 30 * s;
            p.body.x = 8;
            break;
        }
        // The sine is 0 at both ends and 1 at k = 0.5, so the strike peaks at 0.25 s of 0.5 s and
        // ends back in the rest pose.
        case PoseKind::Strike: {
            const float swing = std::sin(kPi * k);
            p.armR.x = -130 * swing;
            p.armL.x = -70 * swing;
            p.body.x = 20 * swing;
            p.rootOffset.z = 0.3f * swing;
            break;
        }
        case PoseKind::Emerge:
            p.rootOffset.y = -2.0f * (1 - k);
            p.armL.x = p.armR.x = -150 * (1 - k);
            p.body.x = 25 * (1 - k);
            break;
        // Squaring k makes the fall speed up: halfway through, fall is 0.25 and the root has
        // tipped 21.25 of its 85 degrees.
        case PoseKind::Die: {
            const float fall = k * k;
            p.rootEuler.x = -85 * fall;
            p.rootOffset.y = -0.3f * fall;
            p.armL.z = 60 * fall;
            p.armR.z = -60 * fall;
            break;
        }
    }
    // This must follow the switch, because it replaces the arm swing that Move and Strike have
    // just set. The legs and body keep their motion.
    if (clip.aim && clip.pose != PoseKind::Die && clip.pose != PoseKind::Emerge) p.armL.x = p.armR.x = -80;
    return p;
}

void AnimationPlayer::Fields(FieldVisitor& v) {
    v.Visit("clips", clips);
    v.Visit("events", events);
    v.Visit("speed", speed);
}

// The index is kept, not the name: the clip carries on if the new list has the same name at that
// index, starts from 0 if the name differs, and stops if the index is gone.
void AnimationPlayer::SetClips(std::vector<std::string> list) {
    const std::string playing = currentName();
    clips = std::move(list);
    if (current_ >= static_cast<int>(clips.size())) current_ = -1;
    if (current_ >= 0 && clips[current_] != playing) time_ = 0;
}

bool AnimationPlayer::Play(int index, bool restart) {
    if (index < 0 || index >= static_cast<int>(clips.size())) return false;
    // This also holds for a one-shot clip that has reached its end, so playing it again needs
    // restart.
    if (index == current_ && !restart) return true;
    current_ = index;
    time_ = 0;
    // The window excludes its lower bound, so it must begin below 0 for events at exactly 0 to
    // fire.
    FireEvents(clips[index], -1, 0);
    Apply();
    return true;
}

std::string AnimationPlayer::currentName() const {
    return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? clips[current_] : std::string();
}

bool AnimationPlayer::IsPlaying() const {
    if (current_ < 0 || current_ >= static_cast<int>(clips.size()) || speed == 0) return false;
    const ClipInfo info = ClipInfoOf(clips[current_]);
    return info.loop || time_ < info.length;
}

void AnimationPlayer::Start() { BindParts(); }

void AnimationPlayer::Update() { Advance(Time::deltaTime() * speed); }

void AnimationPlayer::Advance(float dt) {
    if (current_ < 0 || current_ >= static_cast<int>(clips.size())) return;
    const std::string clip = clips[current_];
    const ClipInfo info = ClipInfoOf(clip);
    float left = dt;
    // A loop fires its events on every pass the step covers; each pass starts with the events at 0.
    while (info.loop && info.length > 0 && time_ + left >= info.length) {
        // With length 0.6, time_ 0.5 and a step of 0.8, this fires the events in (0.5, 0.6], then
        // those at 0, then a whole pass, and leaves about 0.1 for the code after the loop.
        FireEvents(clip, time_, info.length);
        left -= info.length - time_;
        time_ = 0;
        FireEvents(clip, -1, 0);
    }
    // A one-shot clip stops exactly at its length, so an event placed there fires once; the next
    // step covers an empty window.
    const float to = info.loop ? time_ + left : std::min(time_ + left, info.length);
    FireEvents(clip, time_, to);
    time_ = to;
    Apply();
}

void AnimationPlayer::FireEvents(const std::string& clip, float from, float to) {
    if (events.empty() || !gameObject()) return;
    struct Due {
        float at;
        std::string handler, argument;
    };
    std::vector<Due> due;
    for (const std::string& entry : events) {
        const std::vector<std::string> f = Split(entry, '|');
        if (f.size() < 3 || f[0] != clip) continue;
        float at = 0;
        try {
            at = std::stof(f[1]);
        } catch (const std::exception&) {
            Log::Error("animation event with a bad time: " + entry);
            continue;
        }
        if (at > from && at <= to) due.push_back({at, f[2], f.size() > 3 ? f[3] : ""});
    }
    // Handlers run in time order whatever the order of the list, and entries with equal times keep
    // their list order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& d : due)
        for (const auto& c : gameObject()->components())
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) r->OnAnimationEvent(d.handler, d.argument);
}

void AnimationPlayer::BindParts() {
    if (bound_ || !transform()) return;
    bound_ = true;
    Transform* root = transform()->Find("Model");
    if (!root) root = transform();
    auto bind = [&](Part& part, Transform* t) {
        part.t = t;
        if (t) {
            part.restPos = t->localPosition();
            part.restRot = t->localRotation();
        }
    };
    // Without a "Model" child the root part stays unbound, so root offsets are dropped and the
    // object's own placement is left alone.
    bind(root_, root == transform() ? nullptr : root);
    bind(body_, root->Find("Body"));
    bind(head_, root->Find("Head"));
    bind(armL_, root->Find("ArmL"));
    bind(armR_, root->Find("ArmR"));
    bind(legL_, root->Find("LegL"));
    bind(legR_, root->Find("LegR"));
}

void AnimationPlayer::Apply() {
    if (!bound_) BindParts();
    if (current_ < 0) return;
    const PoseSample p = SamplePose(ClipInfoOf(clips[current_]), time_);
    auto pose = [](Part& part, const glm::vec3& euler, const glm::vec3& offset = glm::vec3(0.0f)) {
        if (!part.t) return;
        part.t->SetLocalPosition(part.restPos + offset);
        part.t->SetLocalRotation(part.restRot * QuatFromEuler(euler));
    };
    pose(root_, p.rootEuler, p.rootOffset);
    pose(body_, p.body);
    pose(head_, p.head);
    pose(armL_, p.armL);
    pose(armR_, p.armR);
    pose(legL_, p.legL);
    pose(legR_, p.legR);
}

}  // namespace hx
