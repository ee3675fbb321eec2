/*
 * Builds a Detour navigation mesh from a scene's solid box colliders and walks agents over it with
 * a Detour crowd. Build takes the triangles through Recast's stages, then makes the mesh, query
 * and crowd and places the registered agents. An agent's index_ is its slot in that crowd, -1
 * while it has none; settings changed without a slot are kept and sent when it is next placed.
 * Update re-places agents that something else moved, steps the crowd and writes the results to the
 * transforms, with written_ remembering the last position to tell such moves apart.
 */
#include "engine/nav/navigation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <sstream>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace hx {

HX_REGISTER_COMPONENT(NavMeshAgent);
HX_REGISTER_COMPONENT(NavMeshSurface);

namespace {

// The crowd's pool size; when it is full, addAgent returns -1 and the agent stays unplaced.
constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = NavLimits::kMaxAgentRadius;
// Half sizes of the box searched for the nearest polygon: 2 to each side, 4 up and down.
const float kQueryExtents[3] = {2.0f, 4.0f, 2.0f};

// Detour allocates these with its own allocator, so they must go back through its free functions,
// not delete.
struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The twelve triangles of a box collider in world space, each wound so that Recast sees its outside.
void AppendBox(const BoxCollider& box, std::vector<float>& verts, std::vector<int>& tris) {
    const Transform* t = box.transform();
    const glm::vec3 half = box.size * 0.5f;
    // Corners are numbered 0 to 7 within a box; adding base shifts them past the boxes already
    // appended, so the second box uses 8 to 15.
    const int base = static_cast<int>(verts.size() / 3);
    glm::vec3 corners[8];
    // The bits of i choose the side on x, y and z: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corners[i] = t->TransformPoint(box.center + local);
        verts.insert(verts.end(), {corners[i].x, corners[i].y, corners[i].z});
    }
    const glm::vec3 middle = t->TransformPoint(box.center);
    // Each face lists its corners in order around the edge, so the diagonal from the first to the
    // third splits it into two triangles. The winding differs between faces and is settled below.
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : kFaces) {
        for (const auto& tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            int a = tri[0], b = tri[1], c = tri[2];
            const glm::vec3 n = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
            const glm::vec3 out = (corners[a] + corners[b] + corners[c]) / 3.0f - middle;
            // A normal that points towards the box's middle means the winding is reversed, and
            // swapping two corners turns it round. Testing in world space also covers a mirroring
            // scale, which a fixed corner order would not.
            if (glm::dot(n, out) < 0) std::swap(b, c);
            tris.insert(tris.end(), {base + a, base + b, base + c});
        }
    }
}

}  // namespace

// Query and crowd point into the mesh without owning it. Members are destroyed in reverse order,
// so the mesh must stay declared first.
struct Navigation::Impl {
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query;
    std::unique_ptr<dtCrowd, MeshDeleter> crowd;
    dtQueryFilter filter;
};

// ---- Agent ----

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : ComponentOf(other),
      speed(other.speed),
      acceleration(other.acceleration),
      radius(other.radius),
      height(other.height),
      stoppingDistance(other.stoppingDistance),
      baseOffset(other.baseOffset) {}

NavMeshAgent::~NavMeshAgent() {
    // The service pointer is compared before nav_ is dereferenced, since that Navigation may be
    // gone. Skipping Unregister while it lives would leave a dangling pointer in its agents_.
    if (nav_ && Engine::current() && Engine::current()->Service<Navigation>() == nav_) nav_->Unregister(this);
}

void NavMeshAgent::Fields(FieldVisitor& v) {
    v.Visit("speed", speed);
    v.Visit("acceleration", acceleration);
    v.Visit("radius", radius);
    v.Visit("height", height);
    v.Visit("stoppingDistance", stoppingDistance);
    v.Visit("baseOffset", baseOffset);
}

// Registering places the agent at once if a mesh exists; otherwise the next successful Build
// places it.
void NavMeshAgent::OnEnable() {
    nav_ = Navigation::current();
    if (nav_) nav_->Register(this);
}

void NavMeshAgent::OnDisable() {
    if (nav_ && Engine::current() && Engine::current()->Service<Navigation>() == nav_) nav_->Unregister(this);
    // The destination and the stopped flag are kept, so an agent enabled again walks on to its old
    // target.
    nav_ = nullptr;
}

// The target is stored even without a slot, and Place sends it later. The result says that it was
// stored, not that a path to it exists.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    destination_ = target;
    hasDestination_ = true;
    if (nav_ && index_ >= 0) nav_->SendTarget(this);
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped_ == stopped) return;
    // Set before the calls below, because SendTarget reads it to decide between clearing and
    // requesting the target.
    stopped_ = stopped;
    if (!nav_ || index_ < 0) return;
    if (!stopped) {
        // Others may have moved the object while it stood: walk on from where it is now.
        nav_->Place(this, transform()->position());
    } else {
        // With stopped_ set this clears the crowd's target; the slot and destination_ remain for
        // walking on.
        nav_->SendTarget(this);
    }
}

// Sends the new value at once; assigning the field directly reaches the crowd only when parameters
// are next sent or the agent is next placed.
void NavMeshAgent::SetSpeed(float value) {
    speed = value;
    if (nav_ && index_ >= 0) nav_->SendParams(this);
}

void NavMeshAgent::SetAcceleration(float value) {
    acceleration = value;
    if (nav_ && index_ >= 0) nav_->SendParams(this);
}

glm::vec3 NavMeshAgent::velocity() const {
    if (!nav_ || index_ < 0 || !nav_->impl_->crowd) return glm::vec3(0.0f);
    const float* v = nav_->impl_->crowd->getAgent(index_)->vel;
    return glm::vec3(v[0], v[1], v[2]);
}

// ---- Surface ----

void NavMeshSurface::Fields(FieldVisitor& v) {
    v.Visit("cellSize", cellSize);
    v.Visit("cellHeight", cellHeight);
    v.Visit("agentRadius", agentRadius);
    v.Visit("agentHeight", agentHeight);
    v.Visit("agentClimb", agentClimb);
}

// Takes in the whole scene's colliders, not just this object's, so a second surface that starts
// replaces the first one's mesh. The object's path serves to name the surface in error messages.
void NavMeshSurface::Start() {
    if (Navigation* nav = Navigation::current())
        nav->Build(*scene(), {cellSize, cellHeight, agentRadius, agentHeight, agentClimb, gameObject()->Path()});
}

namespace {
// Stream formatting drops trailing zeros: 0.3 prints as "0.3", where std::to_string gives
// "0.300000".
std::string Number(float v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// An empty string means the value is in range, both bounds included.
std::string Outside(const char* name, float v, float lo, float hi) {
    if (v >= lo && v <= hi) return {};  // also false for NaN
    return std::string(name) + " " + Number(v) + " is outside " + Number(lo) + " to " + Number(hi);
}
}  // namespace

std::string CheckNavSettings(const NavBuildSettings& s) {
    using L = NavLimits;
    // The first complaint in this order is returned. agentClimb is bounded by agentHeight, which
    // comes before it, so a bad height is reported ahead of the climb it would upset.
    for (std::string why : {Outside("cellSize", s.cellSize, L::kMinCellSize, L::kMaxCellSize),
                            Outside("cellHeight", s.cellHeight, L::kMinCellHeight, L::kMaxCellHeight),
                            Outside("agentRadius", s.agentRadius, 0, L::kMaxAgentRadius),
                            Outside("agentHeight", s.agentHeight, L::kMinAgentHeight, L::kMaxAgentHeight),
                            Outside("agentClimb", s.agentClimb, 0, s.agentHeight)})
        if (!why.empty()) return why;
    // Recast counts height in whole cells, so the ratio has its own limit even when both values
    // are in range: a height of 2 over cells of 0.25 is 8 cells.
    if (std::ceil(s.agentHeight / s.cellHeight) > L::kMaxAgentHeightCells)
        return "agentHeight " + Number(s.agentHeight) + " is more than " + std::to_string(L::kMaxAgentHeightCells) +
               " cells of cellHeight " + Number(s.cellHeight);
    return {};
}

// Starts with the agent's own position, followed by the next few corners the crowd has worked out;
// on a long route this is the near part, not the whole path.
std::vector<glm::vec3> NavMeshAgent::PathCorners() const {
    if (!nav_ || index_ < 0 || !nav_->impl_->crowd) return {};
    const dtCrowdAgent* agent = nav_->impl_->crowd->getAgent(index_);
    std::vector<glm::vec3> corners{glm::vec3(agent->npos[0], agent->npos[1], agent->npos[2])};
    for (int i = 0; i < agent->ncorners; ++i)
        corners.emplace_back(agent->cornerVerts[i * 3], agent->cornerVerts[i * 3 + 1], agent->cornerVerts[i * 3 + 2]);
    return corners;
}

// ---- Navigation ----

Navigation::Navigation(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    // Agents walk after the game's update and before the tweens of the frame.
    hook_ = engine_.AddHook(
        Phase::Tween, [this] { Update(Time::deltaTime()); }, -1000);
}

Navigation::~Navigation() {
    // The hook's lambda captures this, so it must not outlive the object. The agents can, and
    // clearing nav_ keeps them from calling back.
    engine_.RemoveHook(hook_);
    for (NavMeshAgent* a : agents_) {
        a->nav_ = nullptr;
        a->index_ = -1;
    }
}

Navigation* Navigation::current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    InstallNavigation(*engine);
    return engine->Service<Navigation>();
}

// Does nothing when the service exists, so agents and surfaces that ask through current() share
// one Navigation.
void InstallNavigation(Engine& engine) {
    if (engine.Service<Navigation>()) return;
    engine.SetService(std::make_shared<Navigation>(engine));
}

// Walks the outline of each ground polygon, so an edge shared by two polygons is reported twice,
// once from each side.
void Navigation::ForEachMeshEdge(const std::function<void(const glm::vec3&, const glm::vec3&)>& line) const {
    const dtNavMesh* mesh = impl_->mesh.get();
    if (!mesh) return;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        // getMaxTiles counts slots, and an unused slot has no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no outline.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            for (int i = 0; i < poly.vertCount; ++i) {
                const float* a = &tile->verts[poly.verts[i] * 3];
                // The modulo closes the outline: with 4 vertices the last edge runs from vertex 3
                // to vertex 0.
                const float* b = &tile->verts[poly.verts[(i + 1) % poly.vertCount] * 3];
                line({a[0], a[1], a[2]}, {b[0], b[1], b[2]});
            }
        }
    }
}

// Build makes the crowd last, so a crowd implies a mesh and a query; Update and SendTarget rely on
// that.
bool Navigation::hasMesh() const { return static_cast<bool>(impl_->crowd); }

// The old mesh is dropped before anything is checked, so a failed build leaves no navigation.
// Agents stay registered without a slot, and a later build places them.
bool Navigation::Build(const Scene& scene, const NavBuildSettings& s) {
    // Agents must leave their slots while the crowd still exists; then the crowd and query go
    // before the mesh they point into.
    for (NavMeshAgent* a : agents_) Unplace(a);
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();

    auto fail = [&s](const std::string& why) {
        Log::Error("navigation mesh" + (s.surface.empty() ? "" : " of " + s.surface) + ": " + why +
                   "; the scene has no navigation");
        return false;
    };
    // Must come before the divisions by cellSize and cellHeight below.
    if (std::string why = CheckNavSettings(s); !why.empty()) return fail(why);

    std::vector<float> verts;
    std::vector<int> tris;
    scene.ForEachObject([&](GameObject& go) {
        // Objects with a Rigidbody are left out: the mesh is built once and would not follow them
        // as they move.
        if (!go.activeInHierarchy() || go.GetComponent<Rigidbody>()) return;
        for (BoxCollider* box : go.GetComponents<BoxCollider>())
            if (box->enabled() && !box->isTrigger) AppendBox(*box, verts, tris);
    });
    // Also guarantees a first vertex for the bounds below to start from.
    if (tris.empty()) return fail("no solid box colliders in the scene");

    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    float bmin[3] = {verts[0], verts[1], verts[2]}, bmax[3] = {verts[0], verts[1], verts[2]};
    for (int i = 0; i < nv; ++i)
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], verts[i * 3 + k]);
            bmax[k] = std::max(bmax[k], verts[i * 3 + k]);
        }
    // Raises the ceiling by one agent height, so the highest surfaces lie inside the grid and not
    // on its upper bound.
    bmax[1] += s.agentHeight;
    // The grid is sized before Recast does it, in doubles, so that colliders far apart (or placed at huge or
    // not-finite coordinates) are refused instead of overflowing its int sizes or exhausting memory.
    const double columns = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / s.cellSize),
                 rows = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / s.cellSize);
    // Colliders spanning 100 by 50 with cells of 0.25 need 400 × 200 = 80000 cells. The finite
    // test comes first because a comparison with NaN is false and would let it through.
    if (!std::isfinite(columns * rows) || columns * rows > NavLimits::kMaxGridCells) {
        const std::string span = std::isfinite(columns * rows)
                                     ? std::to_string(static_cast<int64_t>(columns)) + " × " +
                                           std::to_string(static_cast<int64_t>(rows)) + " cells"
                                     : std::string("cells without end");
        return fail("the colliders span " + span + " of cellSize " + Number(s.cellSize) + ", more than " +
                    std::to_string(static_cast<int64_t>(NavLimits::kMaxGridCells)));
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so rounding
    // never admits a place the agent does not fit. With cells of 0.25, height 1.9 becomes 8, climb
    // 0.4 becomes 1 and radius 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // 12 world units expressed in cells: 48 for cells of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes are areas in cells, so their world size depends on cellSize: 64 cells of 0.25
    // cover 4 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    // Unlike the limits above, the two detail settings are world distances: a sample every 6
    // cells, with a height error of at most about one cell height.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    std::memcpy(cfg.bmin, bmin, sizeof bmin);
    std::memcpy(cfg.bmax, bmax, sizeof bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    // Frees the intermediate results on each early return as well as at the end.
    struct Owned {
        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        ~Owned() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } b;
    // One area per triangle, 0 meaning not walkable.
    std::vector<unsigned char> areas(nt, 0);
    if (!rcCreateHeightfield(&ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Marks triangles whose normal points up within the slope limit, which is why AppendBox
    // settles the winding. Sides and undersides keep area 0 but are still rasterised, as
    // obstacles.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *b.hf, cfg.walkableClimb))
        return fail("rasterise");
    // The order matters: the first filter can make low steps walkable, and the next two then take
    // away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf))
        return fail("compact heightfield");
    // Pulls the walkable area in from walls and edges by the agent's radius, so a path for the
    // agent's centre leaves room for its body.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return fail("erode");
    // The region step grows its regions from these distances, so it cannot run first.
    if (!rcBuildDistanceField(&ctx, *b.chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    if (!rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset)) return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.dmesh))
        return fail("detail");
    // Colliders can exist and still leave nothing, for example when each surface is too steep or
    // vanishes in the erosion.
    if (b.pmesh->npolys == 0) return fail("nothing walkable");
    // Recast leaves the flags at 0, and Detour's filter accepts a polygon only if it shares a flag
    // with the include mask; without this no query would find one.
    for (int i = 0; i < b.pmesh->npolys; ++i) b.pmesh->flags[i] = 1;

    dtNavMeshCreateParams p{};
    p.verts = b.pmesh->verts;
    p.vertCount = b.pmesh->nverts;
    p.polys = b.pmesh->polys;
    p.polyAreas = b.pmesh->areas;
    p.polyFlags = b.pmesh->flags;
    p.polyCount = b.pmesh->npolys;
    p.nvp = b.pmesh->nvp;
    p.detailMeshes = b.dmesh->meshes;
    p.detailVerts = b.dmesh->verts;
    p.detailVertsCount = b.dmesh->nverts;
    p.detailTris = b.dmesh->tris;
    p.detailTriCount = b.dmesh->ntris;
    // World units here, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    std::memcpy(p.bmin, b.pmesh->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, b.pmesh->bmax, sizeof p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("mesh data");

    impl_->mesh.reset(dtAllocNavMesh());
    // The flag hands data to the mesh, which frees it along with the tile. When init fails the
    // mesh has not taken it, so it is freed here.
    if (dtStatusFailed(impl_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        impl_->mesh.reset();
        return fail("mesh init");
    }
    impl_->query.reset(dtAllocNavMeshQuery());
    // The number is the search node limit, which bounds how far one path search can spread.
    impl_->query->init(impl_->mesh.get(), 2048);
    impl_->crowd.reset(dtAllocCrowd());
    impl_->crowd->init(kMaxAgents, kMaxAgentRadius, impl_->mesh.get());
    impl_->filter.setIncludeFlags(0xffff);
    // Changes a copy and stores it back as set 0, the one agents use because Place leaves their
    // avoidance type at zero. The adaptive values set how many velocities are tried per agent,
    // trading quality for time.
    dtObstacleAvoidanceParams avoid = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    impl_->crowd->setObstacleAvoidanceParams(0, &avoid);
    // Agents enabled before the mesh existed get their slots here, and their stored destinations
    // with them.
    for (NavMeshAgent* a : agents_) Place(a, a->transform()->position());
    return true;
}

// Finds the nearest point on the mesh; reach widens the search sideways only, while the height
// stays at 4 up and down. onMesh is left untouched when the result is false.
bool Navigation::SamplePosition(const glm::vec3& point, float reach, glm::vec3& onMesh) const {
    if (!impl_->query) return false;
    const float ext[3] = {reach, kQueryExtents[1], reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed and still find nothing, which shows as a zero reference.
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, ext, &impl_->filter, &ref, nearest)) || !ref)
        return false;
    onMesh = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

void Navigation::Register(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
    if (hasMesh()) Place(a, a->transform()->position());
}

void Navigation::Unregister(NavMeshAgent* a) {
    Unplace(a);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
}

void Navigation::Unplace(NavMeshAgent* a) {
    if (a->index_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a->index_);
    // Cleared even without a crowd, so calling this again is harmless.
    a->index_ = -1;
}

// Gives the agent a fresh slot, so its path and velocity start anew. Without a crowd or a mesh
// point in reach it stays at -1 and Update passes it over.
void Navigation::Place(NavMeshAgent* a, const glm::vec3& at) {
    Unplace(a);
    if (!impl_->crowd) return;
    glm::vec3 start;
    // baseOffset is the object's height above the ground, taken off here and added back in Update:
    // an object at y = 1 with offset 1 looks for ground around y = 0.
    if (!SamplePosition(at - glm::vec3(0, a->baseOffset, 0), kQueryExtents[0], start)) return;
    dtCrowdAgentParams p{};
    // The crowd was set up for radii up to this limit.
    p.radius = std::min(a->radius, kMaxAgentRadius);
    p.height = a->height;
    p.maxAcceleration = a->acceleration;
    p.maxSpeed = a->speed;
    // The ranges scale with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // for path shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 1.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    a->index_ = impl_->crowd->addAgent(&start.x, &p);
    // Records where the object stands, not the snapped start; otherwise Update would take the gap
    // for an outside move and place the agent again.
    a->written_ = at;
    if (a->index_ >= 0) SendTarget(a);
}

void Navigation::SendParams(NavMeshAgent* a) {
    // The crowd replaces the whole parameter set, so the current one is copied and two values
    // changed. The caller must have checked that the agent has a slot.
    dtCrowdAgentParams p = impl_->crowd->getAgent(a->index_)->params;
    p.maxSpeed = a->speed;
    p.maxAcceleration = a->acceleration;
    impl_->crowd->updateAgentParameters(a->index_, &p);
}

void Navigation::SendTarget(NavMeshAgent* a) {
    if (a->stopped_ || !a->hasDestination_) {
        impl_->crowd->resetMoveTarget(a->index_);
        return;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&a->destination_.x, kQueryExtents, &impl_->filter, &ref, nearest);
    // With no polygon near the destination no request is made, and the crowd keeps whatever target
    // it had.
    if (ref) impl_->crowd->requestMoveTarget(a->index_, ref, nearest);
}

void Navigation::Update(float dt) {
    // A frame with no time passed, such as a paused one, moves nobody.
    if (!impl_->crowd || dt <= 0) return;
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0 || a->stopped_) continue;
        // Moved by someone else since the agent last placed it: start again from there.
        if (glm::distance(a->transform()->position(), a->written_) > 1e-3f) Place(a, a->transform()->position());
    }
    impl_->crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        // Checked again because placing in the first loop may have failed. Stopped agents keep
        // their transform free for others to move.
        if (a->index_ < 0 || a->stopped_) continue;
        const dtCrowdAgent* ca = impl_->crowd->getAgent(a->index_);
        glm::vec3 pos(ca->npos[0], ca->npos[1], ca->npos[2]);
        // The crowd keeps heights of the coarse mesh; stand on the detailed surface.
        float height = 0;
        if (dtStatusSucceed(impl_->query->getPolyHeight(ca->corridor.getFirstPoly(), ca->npos, &height)))
            pos.y = height;
        // Measured in all three axes from the ground position to the destination as given, not its
        // snapped point. hasDestination_ stays set, so placing the agent again sends the target
        // once more.
        if (a->hasDestination_ && a->stoppingDistance > 0 && glm::distance(pos, a->destination_) <= a->stoppingDistance)
            impl_->crowd->resetMoveTarget(a->index_);
        Transform* t = a->transform();
        t->SetPosition(pos + glm::vec3(0, a->baseOffset, 0));
        const glm::vec3 v(ca->vel[0], 0, ca->vel[2]);
        // Below 0.1 units a second the direction is mostly noise, so the old heading stays.
        // atan2(x, z) measures yaw from +z: moving along +x gives 90 degrees.
        if (glm::length(v) > 0.1f) t->SetRotation(glm::angleAxis(std::atan2(v.x, v.z), glm::vec3(0, 1, 0)));
        // Read back from the transform, so rounding through a parent does not look like an outside
        // move next frame.
        a->written_ = t->position();
    }
}

}  // namespace hx
