// The committed arena: what the fight needs is there, and the floor is open along the straight ways (first
// along x, then along z) from the hero's start to every volume, the pickups and the gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content_files.hpp"

namespace {

using content_test::ordered_json;

// A flattened scene object. The pointer refers into the parsed scene, so a node is usable only as
// long as that document lives.
struct Node {
    std::string path;
    const ordered_json* json;
    double x, y, z;  // world position (the arena's solids and spots are neither turned nor nested in turned parents)
};

// Walks the tree depth first, adding each object before its children. Positions are summed down
// the tree: a child at (3, 0, -1) under a parent at (1, 0, 2) ends up at (4, 0, 1). Rotation and
// scale of parents are not applied.
void Collect(const ordered_json& o, const std::string& parent, double px, double py, double pz,
             std::vector<Node>& out) {
    const std::string path = parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
    const ordered_json at = o.value("position", ordered_json::array({0, 0, 0}));
    const Node n{path, &o, px + at[0].get<double>(), py + at[1].get<double>(), pz + at[2].get<double>()};
    out.push_back(n);
    if (o.contains("children"))
        for (const auto& c : o.at("children")) Collect(c, path, n.x, n.y, n.z, out);
}

// Returns the first component of the type, or null if the object has none or has no component
// list.
const ordered_json* Component(const Node& n, const std::string& type) {
    if (!n.json->contains("components")) return nullptr;
    for (const auto& c : n.json->at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

class Arena : public ::testing::Test {
protected:
    Arena() : scene(content_test::read_json(content_test::resource_file("Scene/Arena", ".prefab.json"))) {
        for (const auto& o : scene.at("objects")) Collect(o, "", 0, 0, 0, nodes);
    }
    // Needs the full path from the root object, such as "Hero/Weapon0/Bullet", and returns null
    // when nothing has it. The pointer stays valid because the list does not grow after the
    // constructor.
    const Node* Find(const std::string& path) const {
        for (const Node& n : nodes)
            if (n.path == path) return &n;
        return nullptr;
    }
    // Declared before the nodes, since their pointers refer into it, and const so that nothing
    // moves under them.
    const ordered_json scene;
    std::vector<Node> nodes;
};

TEST_F(Arena, HoldsTheFightersVolumesPickupsAndGun) {
    int volumes = 0, emerging = 0, speedy = 0, enemies = 0;
    std::set<int> kinds;
    for (const Node& n : nodes) {
        if (const ordered_json* box = Component(n, "BoxData")) {
            ++volumes;
            // A bool adds 0 or 1, so these sums count the volumes that have the flag set.
            emerging += box->value("isChushengDonghua", false);
            speedy += box->value("isSpeed", false);
            for (const auto& child : n.json->at("children")) {
                // A makeshift node with a zero position: only its components are looked up and its
                // path printed.
                const Node c{n.path + "/" + child.value("name", ""), &child, 0, 0, 0};
                const ordered_json* role = Component(c, "RoleData");
                ASSERT_NE(role, nullptr) << c.path << ": every child of a volume is an enemy";
                EXPECT_EQ(role->value("roleType", -1), 0) << c.path;
                EXPECT_NE(Component(c, "NavMeshAgent"), nullptr) << c.path;
                EXPECT_NE(Component(c, "CapsuleCollider"), nullptr) << c.path;
                EXPECT_EQ(Component(c, "AnimationPlayer")->at("clips").size(), 5u) << c.path;
                // The set keeps distinct kinds. An enemy without the field counts as 0, which
                // falls outside the range 1 to 7 checked below.
                kinds.insert(role->value("direnType", 0));
                ++enemies;
            }
        }
    }
    EXPECT_GE(volumes, 3);
    EXPECT_GE(enemies, 9);
    EXPECT_GE(std::count_if(kinds.begin(), kinds.end(), [](int k) { return k >= 1 && k <= 7; }), 4);
    EXPECT_GE(emerging, 1);
    EXPECT_EQ(speedy, 1);

    const Node* hero = Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Component(*hero, "RoleData")->value("roleType", -1), 1);
    EXPECT_NE(Component(*hero, "CharacterController"), nullptr);
    for (int id = 0; id < 4; ++id)
        for (const char* part : {"MuzzleFlare", "qiangkou", "Bullet"})
            EXPECT_NE(Find("Hero/Weapon" + std::to_string(id) + "/" + part), nullptr) << id << " " << part;
    const ordered_json* driver = Component(*Find("Arena"), "ceshi");
    ASSERT_NE(driver, nullptr);
    for (const char* list : {"AnimationClip1", "AnimationClip2", "AnimationClip3"})
        EXPECT_FALSE(driver->at(list).empty()) << list;
    for (const char* path :
         {"bulletRoot", "Joystick", "WeaponPickup", "yifu", "GatlingGun/Base/Seat", "GatlingGun/Ring",
          "GatlingGun/Base/qiangkou", "Templates/Blood", "Templates/Gore/Piece1", "Templates/Pickup"})
        EXPECT_NE(Find(path), nullptr) << path;
    EXPECT_NE(Component(*Find("Templates/Blood"), "GameEffect"), nullptr);
}

TEST_F(Arena, TheFloorIsOpenAlongTheWaysFromTheStart) {
    struct Box {
        std::string path;
        double min[3], max[3];
    };
    std::vector<Box> solids;
    for (const Node& n : nodes) {
        const ordered_json* c = Component(n, "BoxCollider");
        // Left out are objects without a box, triggers, anything with a rigid body, and the floor,
        // which would otherwise lie under every way.
        if (!c || c->value("isTrigger", false) || Component(n, "Rigidbody") || n.path == "Ground/Floor") continue;
        EXPECT_EQ(n.json->value("tag", ""), "scene") << n.path << ": solids end projectiles";
        const ordered_json s = n.json->value("scale", ordered_json::array({1, 1, 1}));
        Box b{n.path, {}, {}};
        const double at[3] = {n.x, n.y, n.z};
        for (int k = 0; k < 3; ++k) {
            // The scale is taken as the box's full size, half to each side: a centre at 5 with
            // scale 2 spans 4 to 6.
            b.min[k] = at[k] - s[k].get<double>() / 2;
            b.max[k] = at[k] + s[k].get<double>() / 2;
        }
        solids.push_back(b);
    }
    EXPECT_GE(solids.size(), 4u) << "walls close the floor";
    const Node* hero = Find("Hero");
    std::vector<const Node*> spots{Find("WeaponPickup"), Find("yifu"), Find("GatlingGun")};
    for (const Node& n : nodes)
        if (Component(n, "BoxData")) spots.push_back(&n);
    constexpr double kClear = 0.6;  // the hero's radius and a margin
    // Tests the rectangle around a straight way, widened by the clearance, against each solid and
    // returns the path of the first hit, or an empty string. A way from (0, 0) to (10, 0) covers x
    // from -0.6 to 10.6 and z from -0.6 to 0.6, so a wall starting at z = 0.5 blocks it. Mere
    // touching does not count, nor does a solid whose top is at 0.05 or lower; one hanging
    // overhead does.
    auto blocked = [&](double x0, double z0, double x1, double z1) -> std::string {
        const double lo[2] = {std::min(x0, x1) - kClear, std::min(z0, z1) - kClear};
        const double hi[2] = {std::max(x0, x1) + kClear, std::max(z0, z1) + kClear};
        for (const Box& b : solids)
            if (b.max[0] > lo[0] && b.min[0] < hi[0] && b.max[2] > lo[1] && b.min[2] < hi[1] && b.max[1] > 0.05)
                return b.path;
        return "";
    };
    for (const Node* spot : spots) {
        // Covers the three named spots, whose lookup may give null, before their positions are
        // read.
        ASSERT_NE(spot, nullptr);
        // The two legs meet at the spot's x and the hero's z. The message names the failing leg,
        // and the returned path names the solid in the way.
        EXPECT_EQ(blocked(hero->x, hero->z, spot->x, hero->z), "") << "along x to " << spot->path;
        EXPECT_EQ(blocked(spot->x, hero->z, spot->x, spot->z), "") << "along z to " << spot->path;
    }
}

}  // namespace
