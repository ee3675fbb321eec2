/*
 * Builds the combat arena's scene as a JSON tree and returns it as text, together with one file
 * per material. Small helpers make an object and attach components and children to it; the
 * builders for figures, weapons, enemies, volumes and pickups combine these from the leaves up,
 * and scene() gathers the results in one root list. Components refer to other objects by name
 * path, so a name and the links to it must change together. Children are handed over by value, so
 * a part has to be finished before it is attached. The volume list and the position constants feed
 * both the scene and arena_layout(), which keeps the two in step.
 */
#include "arena_scene.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace arenagen {
namespace {

using Json = nlohmann::ordered_json;
using V3 = std::array<double, 3>;

constexpr double kHalf = 60;  // the floor runs from −60 to 60 along x and z
// Used by hero() and by arena_layout(), so moving the start here moves it in both.
constexpr double kHeroX = 0, kHeroZ = -40;

// The name serves twice through mat(): as the reference in a MeshRenderer and as the path of the
// material file, so a shape's paint must be spelled as in the list below.
struct Paint {
    const char* name;
    const char* shader;
    // Red, green, blue and alpha from 0 to 1. Entries with an alpha below 1 use unlit_transparent,
    // which also gives them the later render queue in arena_files().
    std::array<double, 4> color;
};

// Every material the scene uses.
const std::vector<Paint>& paints() {
    static const std::vector<Paint> list{
        {"Floor", "lit", {0.78, 0.72, 0.58, 1}},
        {"FloorLine", "lit", {0.66, 0.60, 0.47, 1}},
        {"Wall", "lit", {0.45, 0.47, 0.52, 1}},
        {"Crate", "lit", {0.62, 0.42, 0.22, 1}},
        {"HeroSkin", "lit", {0.96, 0.80, 0.66, 1}},
        {"HeroCoat", "lit", {0.16, 0.40, 0.86, 1}},
        {"HeroArmour", "lit", {0.95, 0.76, 0.18, 1}},
        {"HeroPants", "lit", {0.15, 0.18, 0.28, 1}},
        {"Metal", "lit", {0.22, 0.22, 0.25, 1}},
        {"EnemySkin", "lit", {0.55, 0.70, 0.45, 1}},
        {"EnemySlow", "lit", {0.50, 0.34, 0.20, 1}},
        {"EnemyFast", "lit", {0.55, 0.25, 0.70, 1}},
        {"EnemyFastest", "lit", {0.85, 0.18, 0.15, 1}},
        {"EnemyPants", "lit", {0.25, 0.25, 0.22, 1}},
        {"Blood", "unlit_transparent", {0.55, 0.02, 0.02, 0.85}},
        {"Gore", "lit", {0.75, 0.08, 0.10, 1}},
        {"Gun", "lit", {0.25, 0.38, 0.22, 1}},
        {"Ring", "unlit_transparent", {0.3, 1.0, 0.4, 0.45}},
        {"Pickup", "unlit_transparent", {0.3, 0.85, 1.0, 0.5}},
        {"Shadow", "unlit_transparent", {0.12, 0.09, 0.05, 0.35}},
        {"Volume", "unlit_transparent", {1.0, 0.25, 0.2, 0.16}},
        {"VolumeEdge", "unlit_transparent", {0.86, 0.06, 0.04, 0.9}},
        {"RingEdge", "unlit_transparent", {0.15, 0.75, 0.25, 0.9}},
    };
    return list;
}

// Gives the path without its extension: "Floor" becomes Material/Arena/Floor, and arena_files()
// writes Material/Arena/Floor.mat.json.
std::string mat(const char* name) { return std::string("Material/Arena/") + name; }

Json vec(const V3& v) { return Json::array({v[0], v[1], v[2]}); }

// The components and children arrays are made even when they stay empty, because add() and child()
// push into them. A position of zero is left out of the JSON.
Json object(const std::string& name, V3 position = {0, 0, 0}) {
    Json o;
    o["name"] = name;
    if (position != V3{0, 0, 0}) o["position"] = vec(position);
    o["components"] = Json::array();
    o["children"] = Json::array();
    return o;
}

// Writes only what differs from no rotation and unit scale. Passing those defaults therefore
// leaves an earlier value as it was; it does not reset it.
Json& place(Json& o, V3 rotation, V3 scale = {1, 1, 1}) {
    if (rotation != V3{0, 0, 0}) o["rotation"] = vec(rotation);
    if (scale != V3{1, 1, 1}) o["scale"] = vec(scale);
    return o;
}

void add(Json& o, Json component) { o["components"].push_back(std::move(component)); }
// The parent keeps its own copy, so later changes to the caller's variable do not reach it. The
// returned reference points into the children array and may dangle once another child is pushed to
// the same parent.
Json& child(Json& o, Json c) {
    o["children"].push_back(std::move(c));
    return o["children"].back();
}

// A visible shape: a mesh with a material at a local placement.
Json shape(const std::string& name, const char* mesh, const char* paint, V3 at, V3 scale, V3 rotation = {0, 0, 0}) {
    Json o = object(name, at);
    place(o, rotation, scale);
    // The mesh name must be one that main() writes as an .obj under Model/Arena: Cube, Cylinder,
    // Disc or Ring.
    add(o, {{"type", "MeshFilter"}, {"mesh", std::string("Model/Arena/") + mesh}});
    add(o, {{"type", "MeshRenderer"}, {"material", mat(paint)}});
    return o;
}

// The path lists object names from a root object of the scene downwards, separated by slashes. It
// is a plain string, so it can name an object that is built later, and nothing here checks that it
// exists.
Json link(const std::string& path) { return {{"ref", path}}; }
// Also names the component meant on that object, for fields that want a component and not the
// object itself.
Json link(const std::string& path, const char* component) { return {{"ref", path}, {"component", component}}; }

// Settings that are not listed stay out of the JSON. If a key is listed twice, the later value
// replaces the earlier one.
Json particles(std::initializer_list<std::pair<const char*, Json>> settings) {
    Json p{{"type", "ParticleSystem"}};
    for (const auto& [k, v] : settings) p[k] = v;
    return p;
}

// Shared by the hero's weapons and the mounted gun. With playOnAwake off it stays dark until it is
// started, and its colour fades from yellow to a transparent orange.
Json muzzle_flash() {
    return particles({{"playOnAwake", false},
                      {"duration", 0.05},
                      {"burstCount", 14},
                      {"startLifetime", 0.09},
                      {"startSpeed", 7},
                      {"startSize", 0.45},
                      {"endSize", 0.05},
                      {"startColor", Json::array({1, 0.95, 0.5, 1})},
                      {"endColor", Json::array({1, 0.4, 0.05, 0})},
                      {"spreadAngle", 28},
                      {"additive", true}});
}

// A limb: an empty pivot at the joint with its mesh hanging below.
Json limb(const std::string& name, V3 joint, double length, double thickness, const char* paint) {
    Json pivot = object(name, joint);
    // The mesh centre lies half a length under the joint, so its top end is at the pivot and
    // turning the pivot swings the limb about the joint. A leg with its joint at 0.76 and a length
    // of 0.76 thus ends at 0, the soles.
    child(pivot, shape("Mesh", "Cube", paint, {0, -length / 2, 0}, {thickness, length, thickness}));
    return pivot;
}

// A figure's parts under "Model": the animation player poses them.
Json figure(const char* skin, const char* cloth, const char* pants, double size) {
    // The figure's origin is a unit above its feet (the middle of its body), where projectiles fly.
    Json model = object("Model", {0, -1, 0});
    // The model's own origin is at the feet, so scaling makes the figure taller or shorter without
    // lifting it off the floor or sinking it.
    if (size != 1) place(model, {0, 0, 0}, {size, size, size});
    Json body = object("Body", {0, 1.15, 0});
    child(body, shape("Coat", "Cube", cloth, {0, 0, 0}, {0.72, 0.8, 0.42}));
    // Body has to be the first child and Head the second: hero() reaches them by index to add the
    // armour and the helmet.
    child(model, body);
    Json head = object("Head", {0, 1.82, 0});
    child(head, shape("Face", "Cube", skin, {0, 0, 0}, {0.46, 0.46, 0.46}));
    child(head, shape("Eyes", "Cube", "Metal", {0, 0.05, 0.22}, {0.34, 0.08, 0.04}));
    child(model, head);
    child(model, limb("ArmL", {-0.5, 1.5, 0}, 0.75, 0.22, skin));
    child(model, limb("ArmR", {0.5, 1.5, 0}, 0.75, 0.22, skin));
    child(model, limb("LegL", {-0.19, 0.76, 0}, 0.76, 0.27, pants));
    child(model, limb("LegR", {0.19, 0.76, 0}, 0.76, 0.27, pants));
    return model;
}

// One weapon's projectile flags, copied as they are into the BulletData of its template.
struct BulletLook {
    bool penetrate, explosion, flame, knockBack;
};

// A weapon model with its muzzle flash, muzzle and (hidden) projectile template.
Json weapon(int id, const BulletLook& look) {
    // Width, height and length by weapon id. The id is not checked, so it must be 0 to 3.
    static const V3 sizes[] = {{0.16, 0.22, 0.55}, {0.26, 0.22, 0.95}, {0.14, 0.2, 1.25}, {0.3, 0.3, 0.6}};
    const V3 s = sizes[id];
    Json w = object("Weapon" + std::to_string(id), {0.5, 0.25, 0.45});
    // Shifted forward by half its length so that the back end is at the weapon's origin. For id 0
    // the body runs from 0 to 0.55 along z, and the muzzle and its flare sit at 0.65.
    child(w, shape("Body", "Cube", "Metal", {0, 0, s[2] / 2}, s));
    if (id == 1) child(w, shape("Barrel2", "Cube", "Metal", {0.09, 0.05, s[2] / 2}, {0.07, 0.07, s[2] + 0.1}));
    Json muzzle = object("qiangkou", {0, 0, s[2] + 0.1});
    child(w, muzzle);
    Json flare = object("MuzzleFlare", {0, 0, s[2] + 0.1});
    add(flare, muzzle_flash());
    child(w, flare);
    Json bullet = object("Bullet");
    // Switched off because it is a template and not a projectile in flight.
    bullet["active"] = false;
    // The links spell out the full path from Hero, for example Hero/Weapon2/Bullet/tuowei, so the
    // weapon must hang directly under the root object Hero with exactly this id in its name.
    add(bullet, {{"type", "BulletData"},
                 {"key", "arrowBullet"},
                 {"isSingle", true},
                 {"tuowei1", link("Hero/Weapon" + std::to_string(id) + "/Bullet/tuowei", "ParticleSystem")},
                 {"baoza", link("Hero/Weapon" + std::to_string(id) + "/Bullet/baoza")},
                 {"isPenetrate", look.penetrate},
                 {"isExplosion", look.explosion},
                 {"isPenhuoqiang", look.flame},
                 {"isJitui", look.knockBack}});
    // Meets what comes into it; what lies on its way the flight's sweep meets, as wide as this box.
    add(bullet, {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Json::array({0.7, 0.7, 2.2})}});
    // The projectile is its trail: one tracer streak of a fixed length, brightest and widest at the projectile,
    // thinning and fading back along its way; a few particles mark the way. As a row of dots with a slug ahead,
    // some twenty primitives a projectile were most of a busy fight's frame.
    Json trail = object("tuowei");
    // Flame projectiles get a streak about three times as wide, 0.5 against 0.16, but a little
    // shorter, 4 against 5, and in a deeper orange.
    add(trail,
        particles({{"loop", true},
                   {"burstCount", 0},
                   {"rateOverTime", 8},
                   {"startLifetime", 0.25},
                   {"startSpeed", 0},
                   {"startSize", look.flame ? 0.5 : 0.16},
                   {"endSize", 0.0},
                   {"startColor", look.flame ? Json::array({1, 0.55, 0.1, 0.9}) : Json::array({1, 0.88, 0.3, 1})},
                   {"endColor", look.flame ? Json::array({1, 0.3, 0.05, 0}) : Json::array({1, 0.45, 0.05, 0})},
                   {"spreadAngle", 0},
                   {"additive", false},
                   {"trail", true},
                   {"trailLength", look.flame ? 4 : 5},
                   {"sortingOrder", 1}}));
    child(bullet, trail);
    Json blast = object("baoza");
    // Starts switched off, separately from the bullet, so that switching on a bullet does not show
    // the blast as well.
    blast["active"] = false;
    add(blast, particles({{"burstCount", 12},
                          {"startLifetime", 0.35},
                          {"startSpeed", 6},
                          {"startSize", 0.6},
                          {"endSize", 0.15},
                          {"startColor", Json::array({1, 0.75, 0.2, 1})},
                          {"endColor", Json::array({0.9, 0.1, 0.0, 0})},
                          {"spreadAngle", 180},
                          {"additive", true}}));
    // The 0.6 is longer than the 0.35 for which the burst's particles live, so they have time to
    // fade out.
    add(blast, {{"type", "GameEffect"}, {"path", "Arena/Blast"}, {"durationTime", 0.6}});
    child(bullet, blast);
    child(w, bullet);
    return w;
}

Json hero() {
    // Stands at height 1 because the origin of a figure is a unit above its feet, which puts the
    // feet at 0.
    Json h = object("Hero", {kHeroX, 1, kHeroZ});
    add(h, {{"type", "CharacterController"}, {"radius", 0.5}, {"height", 2.0}});
    add(h, {{"type", "AnimationPlayer"}, {"clips", Json::array({"stand", "move"})}});
    // The two clothing lists hold the alternative outfits: the coat, which starts visible, and the
    // armour with its helmet, which start hidden. The paths must match the names given in figure()
    // and further down here.
    Json role{{"type", "RoleData"},
              {"roleType", 1},
              {"hp", 5000},
              {"attack", 50},
              {"shengjiTexiao", link("Hero/Shengji")},
              {"enemyList", Json::array()},
              {"yifuList1", Json::array({link("Hero/Model/Body/Coat")})},
              {"yifuList2", Json::array({link("Hero/Model/Body/Armour"), link("Hero/Model/Head/Helmet")})},
              {"wuqiList", Json::array()}};
    // The position in wuqiList equals the weapon id, so the links must be added in the order of
    // the ids.
    for (int id = 0; id < 4; ++id) role["wuqiList"].push_back(link("Hero/Weapon" + std::to_string(id)));
    add(h, role);
    Json model = figure("HeroSkin", "HeroCoat", "HeroPants", 1);
    // Slightly larger than the coat on each axis, 0.8 by 0.86 by 0.5 against 0.72 by 0.8 by 0.42,
    // so the coat does not show through it.
    Json armour = shape("Armour", "Cube", "HeroArmour", {0, 0, 0}, {0.8, 0.86, 0.5});
    armour["active"] = false;
    // Added through the model's own children while the model is still a local value; after
    // child(h, model) a change to it would no longer reach the hero.
    child(model["children"][0], armour);
    Json helmet = shape("Helmet", "Cube", "HeroArmour", {0, 0.22, 0}, {0.52, 0.16, 0.52});
    helmet["active"] = false;
    child(model["children"][1], helmet);
    child(h, model);
    // Indexed by weapon id like the sizes in weapon(): 1 knocks back, 2 explodes and flames, 3
    // penetrates, and 0 has no flag set.
    const BulletLook looks[] = {{false, false, false, false},
                                {false, false, false, true},
                                {false, true, true, false},
                                {true, false, false, false}};
    for (int id = 0; id < 4; ++id) child(h, weapon(id, looks[id]));
    // Lowered by 1 so that the burst starts at the hero's feet and not at the middle of the body.
    Json up = object("Shengji", {0, -1, 0});
    up["active"] = false;
    add(up, particles({{"burstCount", 40},
                       {"startLifetime", 0.9},
                       {"startSpeed", 3},
                       {"startSize", 0.4},
                       {"endSize", 0},
                       {"gravity", -4},
                       {"startColor", Json::array({0.4, 1, 0.5, 1})},
                       {"endColor", Json::array({1, 1, 0.3, 0})},
                       {"spreadAngle", 60},
                       {"additive", true}}));
    // Turns the local z axis to point straight up.
    place(up, {-90, 0, 0});
    child(h, up);
    return h;
}

// A place inside a volume, relative to the volume's own position. The height in it is ignored,
// since enemy() sets 1. Drops that are not given are written as 0.
struct EnemySpec {
    int direnType;
    V3 at;
    int dropWeapon = 0, dropClothing = 0;
};

Json enemy(const std::string& name, const EnemySpec& e) {
    // The types fall into three bands, up to 2, 3 to 5, and above 5. The size below uses the same
    // bounds, so type 5 gets EnemyFast at 1.0 and type 6 EnemyFastest at 0.85; change both lines
    // together.
    const char* cloth = e.direnType <= 2 ? "EnemySlow" : e.direnType <= 5 ? "EnemyFast" : "EnemyFastest";
    const double size = e.direnType <= 2 ? 1.15 : e.direnType <= 5 ? 1.0 : 0.85;
    Json o = object(name, {e.at[0], 1, e.at[2]});
    // Turned to look towards −z, the side from which the hero comes.
    place(o, {0, 180, 0});
    // The centre is moved so that the capsule's bottom stays at the feet, one unit under the
    // origin. At size 1.15 the height is 2.3 and the centre 0.15, so the bottom is at 0.15 − 1.15
    // = −1; at 0.85 it is −0.15 − 0.85 = −1 again.
    add(o, {{"type", "CapsuleCollider"},
            {"radius", 0.5 * size},
            {"height", 2.0 * size},
            {"center", Json::array({0, size - 1, 0})}});
    add(o, {{"type", "AnimationPlayer"}, {"clips", Json::array({"stand", "move", "strike", "emerge", "die"})}});
    // The same for every size of enemy. The radius equals the agentRadius of the NavMeshSurface in
    // scene(), and baseOffset is the unit between the feet and the origin.
    add(o, {{"type", "NavMeshAgent"},
            {"speed", 3.5},
            {"acceleration", 8},
            {"radius", 0.5},
            {"height", 2},
            {"baseOffset", 1}});
    add(o, {{"type", "RoleData"},
            {"roleType", 0},
            {"direnType", e.direnType},
            {"hp", 150},
            {"attackCd", 1.0},
            {"diaoluoWuqiId", e.dropWeapon},
            {"diaoluoYifuId", e.dropClothing},
            {"enemyList", Json::array()}});
    child(o, figure("EnemySkin", cloth, "EnemyPants", size));
    return o;
}

// A square trigger area of side size with its enemies, whose places are relative to at.
struct VolumeSpec {
    const char* name;
    V3 at;
    double size;
    bool emerge, speed;
    std::vector<EnemySpec> enemies;
};

Json volume(const VolumeSpec& v) {
    Json o = object(v.name, v.at);
    // The box is 4 high with its centre at 2, so it stands on the floor and reaches from 0 to 4.
    add(o, {{"type", "BoxCollider"},
            {"isTrigger", true},
            {"size", Json::array({v.size, 4, v.size})},
            {"center", Json::array({0, 2, 0})}});
    add(o, {{"type", "BoxData"}, {"isChushengDonghua", v.emerge}, {"isSpeed", v.speed}});
    int n = 0;
    // Numbering starts again at 1 in each volume. The names repeat across volumes, but the paths,
    // such as VolumeWest/Enemy1, stay distinct.
    for (const EnemySpec& e : v.enemies) child(o, enemy(std::string("Enemy") + std::to_string(++n), e));
    return o;
}

// The ground marker of a volume, beside it so that the volume's children stay its enemies: a red circle
// round a faint red floor.
Json volume_marker(const VolumeSpec& v) {
    // Laid flat by the quarter turn about x. At 0.03 it lies above the floor's lines and shadows,
    // which end at about 0.01, so they do not flicker through each other.
    Json marker = shape(std::string(v.name) + "Marker", "Disc", "Volume", {v.at[0], 0.03, v.at[2]}, {v.size, v.size, 1},
                        {90, 0, 0});
    // After the parent's quarter turn local −z points up, so −0.01 puts the circle just above the
    // disc.
    child(marker, shape("Edge", "Ring", "VolumeEdge", {0, 0, -0.01}, {1, 1, 1}));
    return marker;
}

// Adds the four models to root as children and returns links to them in the order of the weapon
// ids. The links begin with root's own name, as if root were a top-level object.
Json pickup_models(Json& root) {
    Json list = Json::array();
    const V3 sizes[] = {{0.2, 0.26, 0.6}, {0.3, 0.26, 1.0}, {0.18, 0.24, 1.3}, {0.34, 0.34, 0.7}};
    for (int id = 0; id < 4; ++id) {
        Json m = shape("Model" + std::to_string(id), "Cube", id == 2 ? "HeroArmour" : "Metal", {0, 1.1, 0},
                       {sizes[id][0] * 1.6, sizes[id][1] * 1.6, sizes[id][2] * 1.6}, {0, 45, 0});
        child(root, m);
        list.push_back(link(root["name"].get<std::string>() + "/Model" + std::to_string(id)));
    }
    return list;
}

Json weapon_pickup(const std::string& name, const std::string& path, V3 at, int id) {
    Json o = object(name, at);
    Json models = pickup_models(o);
    // Replaces the leading name by the real path, for pickups that are not at the top level. For
    // the template, Pickup/Model0 loses its first six characters and becomes
    // Templates/Pickup/Model0; where path equals name the link stays the same.
    for (auto& r : models) r["ref"] = path + r["ref"].get<std::string>().substr(name.size());
    add(o, {{"type", "ItemData"}, {"wuqiId", id}, {"wuqiList", models}});
    add(o, {{"type", "BoxCollider"},
            {"isTrigger", true},
            {"size", Json::array({2, 2, 2})},
            {"center", Json::array({0, 1, 0})}});
    child(o, shape("Glow", "Cylinder", "Pickup", {0, 0.05, 0}, {2.2, 0.1, 2.2}));
    return o;
}

// Unlike a weapon pickup it has no ItemData, just the trigger box and its visible parts.
Json clothing_pickup(const std::string& name, V3 at) {
    Json o = object(name, at);
    add(o, {{"type", "BoxCollider"},
            {"isTrigger", true},
            {"size", Json::array({2, 2, 2})},
            {"center", Json::array({0, 1, 0})}});
    child(o, shape("Vest", "Cube", "HeroArmour", {0, 1.0, 0}, {0.9, 0.9, 0.5}, {0, 30, 0}));
    child(o, shape("Glow", "Cylinder", "Pickup", {0, 0.05, 0}, {2.2, 0.1, 2.2}));
    return o;
}

Json gun(V3 at) {
    Json o = object("GatlingGun", at);
    add(o, {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}, {"center", Json::array({0, 1, 0})}});
    // The links start at GatlingGun, so the gun must be a root object of the scene. The ring drawn
    // below has a scale of 5, twice the firingRange of 2.5.
    add(o, {{"type", "GatlingGun"},
            {"go_target", link("GatlingGun/Base/Target", "Transform")},
            {"go_baseRotation", link("GatlingGun/Base", "Transform")},
            {"go_GunBody", link("GatlingGun/Base/GunBody", "Transform")},
            {"go_barrel", link("GatlingGun/Base/GunBody/Barrel", "Transform")},
            {"barrelRotationSpeed", 720},
            {"firingRange", 2.5},
            {"muzzelFlash", link("GatlingGun/Base/qiangkou/Flash", "ParticleSystem")},
            {"cube", link("GatlingGun/Base/Seat")},
            {"quan", link("GatlingGun/Ring")},
            {"qiangkou", link("GatlingGun/Base/qiangkou")},
            {"attackCd", 0.5}});
    Json ring = shape("Ring", "Cylinder", "Ring", {0, 0.04, 0}, {5, 0.06, 5});
    // The offset is scaled by the ring's flat 0.06, so 0.6 is only 0.036 in the scene and the edge
    // lies at a height of 0.076.
    child(ring, shape("Edge", "Ring", "RingEdge", {0, 0.6, 0}, {1, 1, 1}, {90, 0, 0}));
    child(o, ring);
    child(o, shape("Post", "Cylinder", "Metal", {0, 0.6, 0}, {0.5, 1.2, 0.5}));
    Json base = object("Base", {0, 1.3, 0});
    child(base, object("Target", {0, 0, 10}));
    Json body = shape("GunBody", "Cube", "Gun", {0, 0, 0.3}, {0.8, 0.6, 1.2});
    // Turns GunBody back into a bare pivot that keeps just its place, with the mesh moved to the
    // Housing child. Left on GunBody, the uneven scale would stretch the barrel under it and
    // distort it as it turns.
    body.erase("scale");
    body["components"] = Json::array();
    child(body, shape("Housing", "Cube", "Gun", {0, 0, 0}, {0.8, 0.6, 1.2}));
    Json barrel = object("Barrel", {0, 0, 0.9});
    for (int i = 0; i < 6; ++i) {
        // Six tubes at steps of 60 degrees on a circle of radius 0.16: tube 1 is at about 0.08,
        // 0.139. The barrel's z axis runs through the middle, so it spins evenly.
        const double a = i * 3.14159265358979 / 3;
        char name[16];
        std::snprintf(name, sizeof name, "Tube%d", i);
        child(barrel, shape(name, "Cylinder", "Metal", {0.16 * std::cos(a), 0.16 * std::sin(a), 0.6}, {0.1, 1.2, 0.1},
                            {90, 0, 0}));
    }
    child(body, barrel);
    child(base, body);
    child(base, object("Seat", {0, -0.3, 0}));
    // Hangs on Base and not on Barrel, so it turns with the aim but does not spin with the tubes.
    // Its z of 2.5 is just ahead of their ends at 0.3 + 0.9 + 1.2 = 2.4.
    Json muzzle = object("qiangkou", {0, 0, 2.5});
    Json flash = object("Flash");
    add(flash, muzzle_flash());
    child(muzzle, flash);
    child(base, muzzle);
    child(o, base);
    return o;
}

Json solid(const std::string& name, V3 at, V3 size, const char* paint) {
    Json o = shape(name, "Cube", paint, at, size);
    o["tag"] = "scene";
    // A size of 1 is enough because the object's scale stretches the collider together with the
    // cube.
    add(o, {{"type", "BoxCollider"}, {"size", Json::array({1, 1, 1})}});
    return o;
}

// A solid's shadow on the floor, cast away from the light (which comes from above, −x and −z), so that walls
// and cover read as standing up.
Json shadow(const std::string& name, V3 at, V3 size) {
    // The offset grows with the height of the top. A crate of side 3 at 12, 1.5, 12 has its top at
    // 3, so its shadow moves by 1.8 and 0.9 to 13.8, 12.9. It has no collider and blocks nothing.
    const double top = at[1] + size[1] / 2;
    return shape(name + "Shadow", "Cube", "Shadow", {at[0] + 0.6 * top, 0.006, at[2] + 0.3 * top},
                 {size[0], 0.01, size[2]});
}

Json ground() {
    Json g = object("Ground");
    // The top is at −0.02, a little under the lines and shadows drawn at 0 and above, so that they
    // do not share a plane with it.
    child(g, solid("Floor", {0, -0.52, 0}, {2 * kHalf, 1, 2 * kHalf}, "Floor"));
    // The walls stand outside the floor: with their centres at 61 and a thickness of 2 the inner
    // faces are exactly at 60. The span of 124 makes neighbouring walls overlap at the corners and
    // leaves no gap.
    const double h = 4, t = 2, far = kHalf + t / 2, span = 2 * kHalf + 2 * t;
    const std::pair<const char*, std::array<V3, 2>> walls[] = {{"WallNorth", {{{0, h / 2, far}, {span, h, t}}}},
                                                               {"WallSouth", {{{0, h / 2, -far}, {span, h, t}}}},
                                                               {"WallEast", {{{far, h / 2, 0}, {t, h, span}}}},
                                                               {"WallWest", {{{-far, h / 2, 0}, {t, h, span}}}}};
    // Here place is the pair of position and size, and hides the function of that name inside the
    // loop.
    for (const auto& [name, place] : walls) {
        child(g, solid(name, place[0], place[1], "Wall"));
        child(g, shadow(name, place[0], place[1]));
    }
    // Tiles drawn on the floor, so that movement reads on the screen.
    for (int i = -5; i <= 5; ++i) {
        // Eleven lines each way, from −50 to 50 in steps of 10. Adding 5 keeps the numbers in the
        // names from 0 to 10.
        child(g, shape("LineX" + std::to_string(i + 5), "Cube", "FloorLine", {0, 0.005, i * 10.0},
                       {2 * kHalf, 0.01, 0.25}));
        child(g, shape("LineZ" + std::to_string(i + 5), "Cube", "FloorLine", {i * 10.0, 0.005, 0},
                       {0.25, 0.01, 2 * kHalf}));
    }
    // Cover to run around, off every straight way from the start; the last between the two volumes by it.
    const std::array<V3, 2> crates[] = {{{{0, 1, 0}, {8, 2, 2}}},      {{{12, 1.5, 12}, {3, 3, 3}}},
                                        {{{-12, 1.5, 12}, {3, 3, 3}}}, {{{45, 1, 20}, {4, 2, 4}}},
                                        {{{-45, 1, -25}, {4, 2, 4}}},  {{{0, 1, -27}, {4, 2, 2}}}};
    // Crates moved or added must stay clear of the way to each spot in arena_layout(), along x
    // from the start and then along z. The last crate covers x from −2 to 2, while the ways to the
    // volumes beside it run at −6 and 6.
    int n = 0;
    for (const auto& [at, size] : crates) {
        const std::string name = "Crate" + std::to_string(++n);
        child(g, solid(name, at, size, "Crate"));
        child(g, shadow(name, at, size));
    }
    return g;
}

Json templates() {
    Json t = object("Templates");
    // The inactive parent hides everything under it; the driver in scene() reaches the templates
    // by path.
    t["active"] = false;
    child(t, weapon_pickup("Pickup", "Templates/Pickup", {0, 0, 0}, 0));
    Json yifu = clothing_pickup("Yifu", {0, 0, 0});
    child(t, yifu);
    Json blood = shape("Blood", "Disc", "Blood", {0, 0, 0}, {2.4, 2.4, 1});
    add(blood, {{"type", "GameEffect"}, {"path", "Arena/Blood"}, {"durationTime", 12}});
    child(t, blood);
    Json gore = object("Gore");
    const V3 sizes[] = {{0.35, 0.25, 0.3}, {0.25, 0.25, 0.45}, {0.4, 0.2, 0.2}};
    for (int i = 0; i < 3; ++i) {
        Json piece =
            shape("Piece" + std::to_string(i + 1), "Cube", "Gore", {0, 0, 0}, sizes[i], {15.0 * i, 30.0 * i, 0});
        // Each piece has a body and a collider of its own, so the pieces can fall apart
        // independently.
        add(piece, {{"type", "Rigidbody"}, {"mass", 0.4}});
        add(piece, {{"type", "BoxCollider"}, {"size", Json::array({1, 1, 1})}});
        child(gore, piece);
    }
    child(t, gore);
    return t;
}

// Two volumes in sight of the start, left and right of the cover ahead, and one far off.
const std::vector<VolumeSpec>& volumes() {
    // Read by scene() and arena_layout() alike. An enemy lists its type, its place and then its
    // weapon and clothing drops, so the third in VolumeWest drops weapon 2 and the second in
    // VolumeEast clothing 1. The first in VolumeNorth stands at 20 − 3, 25 + 2, which is 17, 27 in
    // the scene.
    static const std::vector<VolumeSpec> list{
        {"VolumeWest", {-6, 0, -22}, 6, false, true, {{1, {-2, 0, 1}}, {2, {2, 0, 1}}, {1, {0, 0, 2}, 2, 0}}},
        {"VolumeEast", {6, 0, -22}, 6, true, false, {{3, {-2, 0, 1}}, {5, {2, 0, 1}, 0, 1}, {3, {0, 0, 2}}}},
        {"VolumeNorth",
         {20, 0, 25},
         10,
         true,
         false,
         {{6, {-3, 0, 2}}, {7, {3, 0, 2}}, {6, {0, 0, -3}}, {2, {0, 0, 3}}}},
    };
    return list;
}

// The pickups and the gun in sight of the start, whatever the window's shape.
constexpr double kWeaponX = 8, kWeaponZ = -33, kYifuX = -8, kYifuZ = -33, kGunX = -5, kGunZ = -50;

// A canvas over the arena, drawn in `order` among the canvases.
Json ui_canvas(const char* name, int order) {
    Json canvas = object(name);
    canvas["layer"] = 5;
    add(canvas, {{"type", "Canvas"}, {"sortingOrder", order}, {"referenceResolution", Json::array({750, 1334})}});
    add(canvas, {{"type", "RectTransform"}});
    return canvas;
}

Json scene() {
    Json objects = Json::array();
    Json driver = object("Arena");
    // The links must match the names in templates() and of the tools canvas below.
    add(driver, {{"type", "ceshi"},
                 {"AnimationClip1", Json::array({"stand", "move"})},
                 {"AnimationClip2", Json::array({"stand_aim", "move_aim"})},
                 {"AnimationClip3", Json::array({"stand_aim"})},
                 {"wuqiGo", link("Templates/Pickup", "ItemData")},
                 {"yifuGo", link("Templates/Yifu")},
                 {"diaoxueDixia", link("Templates/Blood")},
                 {"suirou", link("Templates/Gore")},
                 {"targetsInView", true}});
    add(driver, {{"type", "ArenaTools"},
                 {"overlay", link("ToolsCanvas/Overlay")},
                 {"overlayText", link("ToolsCanvas/Overlay/Text", "Text")}});
    add(driver, {{"type", "NavMeshSurface"}, {"cellSize", 0.4}, {"agentRadius", 0.5}});
    add(driver, {{"type", "ArenaView"},
                 {"pitch", 45},
                 {"yaw", 0},
                 {"distance", 60},
                 {"pixelsPerUnit", 20},
                 {"minSpan", 22},
                 {"maxSpan", 40},
                 {"followSharpness", 6}});
    objects.push_back(driver);
    objects.push_back(object("bulletRoot"));
    objects.push_back(ground());
    objects.push_back(templates());
    objects.push_back(hero());
    // The marker goes in beside its volume as another root object, not as its child.
    for (const VolumeSpec& v : volumes()) {
        objects.push_back(volume(v));
        objects.push_back(volume_marker(v));
    }
    // The name is passed as the path too, because this pickup lies at the top level.
    objects.push_back(weapon_pickup("WeaponPickup", "WeaponPickup", {kWeaponX, 0, kWeaponZ}, 1));
    objects.push_back(clothing_pickup("yifu", {kYifuX, 0, kYifuZ}));
    objects.push_back(gun({kGunX, 0, kGunZ}));
    Json stick = object("Joystick");
    add(stick, {{"type", "VirtualJoystick"}, {"area", Json::array({0, 0, 1, 0.5})}, {"radius", 150}, {"keys", true}});
    add(stick, {{"type", "JoystickView"},
                {"ring", link("StickCanvas/StickRing", "RectTransform")},
                {"knob", link("StickCanvas/StickRing/StickKnob", "RectTransform")},
                {"canvas", link("StickCanvas", "RectTransform")},
                // The knob's disc (its shadow included) stays inside the ring's band at full travel.
                {"travel", 100}});
    objects.push_back(stick);
    // Where a finger holds the stick: its ring at the press, the knob at the finger.
    Json canvas = ui_canvas("StickCanvas", 5);
    Json ring = object("StickRing");
    ring["layer"] = 5;
    // Hidden at the start, and the knob with it as its child.
    ring["active"] = false;
    add(ring, {{"type", "RectTransform"}, {"sizeDelta", Json::array({360, 360})}});
    add(ring, {{"type", "Image"}, {"sprite", "Ui/Arena/StickRing"}, {"raycastTarget", false}});
    Json knob = object("StickKnob");
    knob["layer"] = 5;
    // Half of 120 plus the travel of 100 is 160, which stays within the ring's half width of 180.
    add(knob, {{"type", "RectTransform"}, {"sizeDelta", Json::array({120, 120})}});
    add(knob, {{"type", "Image"}, {"sprite", "Ui/Arena/StickKnob"}, {"raycastTarget", false}});
    child(ring, knob);
    child(canvas, ring);
    objects.push_back(canvas);
    // The tester's overlay (F1), top left, over everything.
    Json tools = ui_canvas("ToolsCanvas", 6);
    Json overlay = object("Overlay");
    overlay["layer"] = 5;
    overlay["active"] = false;
    // Anchored to the top left corner but placed by its centre: a margin of 16 plus half the width
    // of 560 gives 296, and downwards 16 plus half of 200 gives −116.
    add(overlay, {{"type", "RectTransform"},
                  {"anchorMin", Json::array({0, 1})},
                  {"anchorMax", Json::array({0, 1})},
                  {"sizeDelta", Json::array({560, 200})},
                  {"anchoredPosition", Json::array({16 + 280, -16 - 100})}});
    add(overlay, {{"type", "Image"}, {"color", Json::array({0, 0, 0, 0.55})}, {"raycastTarget", false}});
    Json lines = object("Text");
    lines["layer"] = 5;
    // Smaller than the panel by 30 and 20, which leaves a margin of 15 at the sides and 10 above
    // and below.
    add(lines, {{"type", "RectTransform"}, {"sizeDelta", Json::array({530, 180})}});
    add(lines, {{"type", "Text"}, {"fontSize", 30}, {"alignment", 0}, {"color", Json::array({1, 1, 1, 1})}});
    child(overlay, lines);
    child(tools, overlay);
    objects.push_back(tools);
    return Json{{"objects", objects}};
}

}  // namespace

// Paths are relative to the resources folder; writing is left to the caller. The scene is indented
// by one space per level, while each material goes on a single line.
std::vector<File> arena_files() {
    std::vector<File> files;
    files.push_back({"Scene/Arena.prefab.json", scene().dump(1) + "\n"});
    for (const Paint& p : paints()) {
        // The higher queue draws transparent materials after the opaque ones, so that they blend
        // over what is already there. The shader is made a std::string because comparing the char
        // pointers would compare addresses and not text.
        Json m{{"shader", p.shader},
               {"color", Json::array({p.color[0], p.color[1], p.color[2], p.color[3]})},
               {"renderQueue", std::string(p.shader) == "unlit_transparent" ? 3000 : 2000}};
        files.push_back({mat(p.name) + ".mat.json", m.dump() + "\n"});
    }
    return files;
}

// Takes its numbers from the same constants and list as the scene, so the two cannot drift apart.
// The names are string literals and stay valid for as long as the program runs.
Layout arena_layout() {
    Layout l{kHeroX, kHeroZ, {}};
    for (const VolumeSpec& v : volumes()) l.spots.push_back({v.name, v.at[0], v.at[2]});
    l.spots.push_back({"WeaponPickup", kWeaponX, kWeaponZ});
    l.spots.push_back({"yifu", kYifuX, kYifuZ});
    l.spots.push_back({"GatlingGun", kGunX, kGunZ});
    return l;
}

}  // namespace arenagen
