/*
 * Builds the world the combat tests run in and takes it down again. The constructor resets shared
 * state, registers the containers, makes the templates, then wakes the hero and the driver and
 * runs one frame. The helpers add a floor, enemies and guns to that scene, and Frame advances the
 * engine and the scheduler together. Driver, hero, enemies and guns are created inactive, linked
 * up and activated last, so that they wake with their fields filled in.
 */
#include "combat_fixture.h"
#include "app/test_state.h"

namespace {

// Runs at both ends of a test; the fixed seed starts each one from the same random sequence.
void ResetShared() {
    ResetGameStateForTests();
    GameUtils::Random().seed(12345);
}

}  // namespace

CombatTest::CombatTest() {
    ResetShared();
    hx::Scene& scene = engine.scene();
    effects = Obj("EffectContainer");
    characters = Obj("CharacterContainer");
    GameInstance::instance()->SetEffectContainer(effects);
    GameInstance::instance()->SetCharacterContainer(characters);
    GameInstance::instance()->SetHideRootContainer(Obj("HideRootContainer"));
    bulletRoot = Obj("bulletRoot");

    // Templates the driver hands out: pickup, clothing, blood, two gore pieces.
    hx::GameObject* templates = Obj("Templates");
    // Under an inactive parent the templates are not active in the hierarchy, so they take no part
    // in the scene and serve only to be copied.
    templates->SetActive(false);
    hx::GameObject* pickup = Obj("Pickup", templates);
    pickupTemplate = pickup->AddComponent<ItemData>();
    // The position in this list is the weapon id: Model2 is the one shown for id 2.
    for (int i = 0; i < 4; ++i) pickupTemplate->wuqiList.emplace_back(Obj("Model" + std::to_string(i), pickup));
    pickup->AddComponent<hx::BoxCollider>()->SetTrigger(true);
    hx::GameObject* yifu = Obj("YifuPickup", templates);
    yifu->AddComponent<hx::BoxCollider>()->SetTrigger(true);
    hx::GameObject* blood = Obj("Blood", templates);
    hx::GameObject* gore = Obj("Gore", templates);
    for (int i = 0; i < 2; ++i) {
        hx::GameObject* piece = Obj("Piece" + std::to_string(i), gore);
        piece->AddComponent<hx::Rigidbody>();
        piece->AddComponent<hx::BoxCollider>()->size = glm::vec3(0.3f);
    }

    hx::GameObject* driverGo = Obj("Driver");
    driverGo->SetActive(false);
    driver = driverGo->AddComponent<ceshi>();
    driver->AnimationClip1 = {"stand", "move"};
    driver->AnimationClip2 = {"stand_aim", "move_aim"};
    driver->AnimationClip3 = {"stand_gun"};
    driver->wuqiGo = pickupTemplate;
    driver->yifuGo = yifu;
    driver->diaoxueDixia = blood;
    driver->suirou = gore;

    hx::GameObject* heroGo = Obj("Hero", characters);
    heroGo->SetActive(false);
    auto* cc = heroGo->AddComponent<hx::CharacterController>();
    cc->center = {0, 1, 0};
    heroGo->AddComponent<hx::AnimationPlayer>();
    hero = heroGo->AddComponent<RoleData>();
    hero->type = 1;
    hero->hp = 1000;
    // List position and weapon id coincide here too. A model at (0, 1, 0.5) with its qiangkou at
    // (0, 0, 0.5) puts the muzzle at (0, 1, 1) for a hero at the origin, which the projectile
    // tests check.
    for (int id = 0; id < 4; ++id) {
        hx::GameObject* model = Obj("Weapon" + std::to_string(id), heroGo, {0, 1, 0.5f});
        Obj("MuzzleFlare", model)->AddComponent<hx::ParticleSystem>();
        Obj("qiangkou", model, {0, 0, 0.5f});
        hx::GameObject* bullet = Obj("Bullet", model);
        bullet->SetActive(false);
        auto* data = bullet->AddComponent<BulletData>();
        auto* box = bullet->AddComponent<hx::BoxCollider>();
        box->size = {0.6f, 0.6f, 2.2f};
        box->SetTrigger(true);
        data->baoza = Obj("baoza", bullet);
        data->tuowei1 = Obj("tuowei", bullet)->AddComponent<hx::ParticleSystem>();
        hero->wuqiList.emplace_back(model);
    }
    (void)scene;
    heroGo->SetActive(true);
    driverGo->SetActive(true);
    Frame();  // the driver's first frame: projectile root, joystick listener, weapon 0
}

CombatTest::~CombatTest() {
    // A destructor body runs before the members are destroyed, so the reset below still has a live
    // engine.
    hx::Time::SetTimeScale(1);
    ResetShared();
}

// One pass of each scheduler phase follows each engine step. Calling engine.Step() alone would
// leave work that waits on Tick undone.
void CombatTest::Frame() {
    engine.Step();
    Tick::Update();
    Tick::LateUpdate();
    Tick::FixedUpdate();
}

void CombatTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// The position is relative to the parent, so the same numbers give another world position under a
// moved or scaled container.
hx::GameObject* CombatTest::Obj(const std::string& name, hx::GameObject* parent, glm::vec3 at) {
    hx::GameObject* go = engine.scene().CreateObject(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition(at);
    return go;
}

void CombatTest::Floor() {
    auto box = [&](const std::string& name, glm::vec3 at, glm::vec3 size) {
        hx::GameObject* go = Obj(name, nullptr, at);
        go->SetTag("scene");
        auto* c = go->AddComponent<hx::BoxCollider>();
        c->size = size;
        c->Refresh();
    };
    // Centred at y -0.5 with height 1, the floor has its top at y = 0. The walls are 2 thick and
    // centred 100 out, so their inner faces stand at 99.
    box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    box("WallN", {0, 2, 100}, {200, 4, 2});
    box("WallS", {0, 2, -100}, {200, 4, 2});
    box("WallE", {100, 2, 0}, {2, 4, 200});
    box("WallW", {-100, 2, 0}, {2, 4, 200});
    // Build is handed the scene, so it has to follow the boxes.
    ASSERT_TRUE(hx::Navigation::current()->Build(engine.scene(), {1.0f, 0.2f, 0.5f, 2.0f, 0.4f, {}}));
}

// The object count in the name tells enemies apart. Waking may replace the hp set here: tests rely
// on type 6 having 50 afterwards, while type 1 keeps 150.
RoleData* CombatTest::Enemy(glm::vec3 at, int direnType, const std::function<void(RoleData&)>& setup,
                            hx::GameObject* parent) {
    hx::GameObject* go = Obj("Enemy" + std::to_string(engine.scene().objectCount()), parent ? parent : characters, at);
    go->SetActive(false);
    auto* body = go->AddComponent<hx::CapsuleCollider>();
    body->center = {0, 1, 0};
    // The order matters, because tests compare nac->current() with positions in this list: 0 is
    // stand, 3 emerge, 4 die.
    go->AddComponent<hx::AnimationPlayer>()->SetClips({"stand", "move", "strike", "emerge", "die"});
    go->AddComponent<hx::NavMeshAgent>();
    auto* role = go->AddComponent<RoleData>();
    role->type = 0;
    role->direnType = direnType;
    role->hp = 150;
    if (setup) setup(*role);
    go->SetActive(true);
    return role;
}

// Seat, barrel and muzzle hang under the base and turn with it; the ring hangs under the gun
// itself. The trigger sphere gets its radius from firingRange when the gun starts.
GatlingGun* CombatTest::MakeGun(glm::vec3 at, float firingRange, float barrelSpeed) {
    hx::GameObject* go = Obj("Gun", nullptr, at);
    go->SetActive(false);
    go->AddComponent<hx::SphereCollider>()->isTrigger = true;
    auto* gun = go->AddComponent<GatlingGun>();
    hx::GameObject* base = Obj("Base", go, {0, 1, 0});
    gun->go_baseRotation = base->transform();
    gun->go_barrel = Obj("Barrel", base, {0, 0, 1})->transform();
    gun->cube = Obj("Seat", base);
    gun->quan = Obj("Ring", go);
    gun->qiangkou = Obj("Muzzle", base, {0, 0, 2});
    gun->muzzelFlash = Obj("Flash", gun->qiangkou.get())->AddComponent<hx::ParticleSystem>();
    gun->firingRange = firingRange;
    gun->barrelRotationSpeed = barrelSpeed;
    go->SetActive(true);
    return gun;
}

BulletData* CombatTest::Template(int id) {
    return hero->wuqiList[id]->transform()->Find("Bullet")->gameObject()->GetComponent<BulletData>();
}

// Overwrites all four flags, so those left out of the argument are turned off. Projectiles already
// launched keep the flags they were made with.
void CombatTest::SetFlags(int weapon, BulletFlags f) {
    BulletData* t = Template(weapon);
    t->isPenetrate = f.penetrate;
    t->isExplosion = f.explosion;
    t->isPenhuoqiang = f.flame;
    t->isJitui = f.knockBack;
}

std::vector<BulletData*> CombatTest::Projectiles() {
    std::vector<BulletData*> out;
    for (hx::Transform* child : bulletRoot->transform()->children())
        if (auto* b = child->gameObject()->GetComponent<BulletData>()) out.push_back(b);
    return out;
}

// Looks at direct children only, and passes over objects that are still attached but already
// marked for destruction.
std::vector<hx::GameObject*> CombatTest::Under(hx::GameObject* container, const std::string& name) {
    std::vector<hx::GameObject*> out;
    for (hx::Transform* child : container->transform()->children())
        if (!child->gameObject()->IsDestroyRequested() && (name.empty() || child->gameObject()->name() == name))
            out.push_back(child->gameObject());
    return out;
}
