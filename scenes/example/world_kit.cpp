/*
 * Makes the materials and shared meshes of the world and turns many small shapes into few drawn
 * objects. Builders add boxes, trees and figures to a StaticBatch, usually through a BatchSet that
 * keeps one batch for each material, and the vertices are stored already placed. Flush then makes
 * the collider, drops the hidden faces, bakes occlusion and hands the mesh to one renderer or to
 * one for each cell, in that order, and leaves the batch empty. The remaining helpers place single
 * objects, triggers and tiled ground colliders. Scattered details take their variety from Hash01,
 * so the same seeds build the same world.
 */
#include "scenes/example/world_kit.h"

#include "scenes/example/facade_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace fr::example {

// BatchSet::For tells materials apart by pointer, so pieces meant to share a batch must be given
// the same member of the same look, not a material that merely looks alike.
WorldLook MakeWorldLook() {
  WorldLook w;
  auto lit = [](float r, float g, float b) { return Material::Make({r, g, b, 1.f}); };
  auto unlit = [](float r, float g, float b, float a = 1.f) {
    return Material::Make({r, g, b, a}, a < 1.f ? ShaderKind::Transparent : ShaderKind::Unlit);
  };
  w.asphalt = Material::Surface(SurfaceKind::Asphalt);
  w.sidewalk = Material::Surface(SurfaceKind::Paving, {0.78f, 0.76f, 0.72f, 1.f});
  w.kerb = Material::Surface(SurfaceKind::Kerb);
  w.lineWhite = Material::Surface(SurfaceKind::LanePaint, {0.95f, 0.95f, 0.93f, 1.f});
  w.lineYellow = Material::Surface(SurfaceKind::LanePaint, {0.98f, 0.76f, 0.1f, 1.f});
  w.grass = Material::Surface(SurfaceKind::Grass);
  w.park = Material::Surface(SurfaceKind::Grass, {0.85f, 1.f, 0.85f, 1.f});
  w.water = Material::Make({0.12f, 0.36f, 0.58f, 0.85f}, ShaderKind::Transparent);
  w.sand = lit(0.82f, 0.76f, 0.56f);
  w.dirt = Material::Surface(SurfaceKind::Dirt);
  w.terrain = Material::Surface(SurfaceKind::Grass, {1.f, 0.9f, 0.72f, 1.f}, 12.f);
  w.offRoadGround = Material::Surface(SurfaceKind::Ground, Color::White(), 9.f);  // coloured by the mesh's corners
  w.rock = lit(0.45f, 0.43f, 0.41f);
  w.concrete = Material::Surface(SurfaceKind::Concrete, {0.82f, 0.81f, 0.78f, 1.f});
  w.plazaPaving = Material::Surface(SurfaceKind::Paving, {0.5f, 0.49f, 0.47f, 1.f});
  w.darkGlass = Material::Glass({0.16f, 0.22f, 0.3f, 1.f});
  w.metal = lit(0.55f, 0.57f, 0.6f);
  w.runway = Material::Surface(SurfaceKind::Asphalt, {0.8f, 0.8f, 0.82f, 1.f}, 10.f);
  w.runwayMark = unlit(0.95f, 0.95f, 0.95f);
  w.tarmac = Material::Surface(SurfaceKind::Asphalt, Color::White(), 10.f);
  w.trunk = lit(0.36f, 0.25f, 0.15f);
  w.leaves = lit(0.2f, 0.45f, 0.18f);
  w.rail = lit(0.7f, 0.72f, 0.74f);
  // Named for what they are, so what is built of them collides as that (SurfaceOf).
  w.rail->name = w.metal->name = "metal";
  // SurfaceOf compares these strings exactly. A material whose name is not in its table collides
  // as Surface::Wall, so renaming one here changes what its colliders are made of.
  w.rock->name = "rock";
  w.sand->name = "sand";
  w.lampLight = unlit(1.f, 0.93f, 0.7f);
  w.sign = lit(0.1f, 0.4f, 0.2f);
  w.hangar = lit(0.6f, 0.64f, 0.68f);
  w.aircraft = lit(0.94f, 0.95f, 0.96f);
  w.aircraftTail = lit(0.1f, 0.3f, 0.7f);
  const float facades[][3] = {{0.76f, 0.7f, 0.62f}, {0.55f, 0.6f, 0.68f},  {0.7f, 0.45f, 0.36f}, {0.86f, 0.84f, 0.78f},
                              {0.4f, 0.46f, 0.52f}, {0.62f, 0.66f, 0.56f}, {0.8f, 0.62f, 0.44f}, {0.36f, 0.42f, 0.6f}};
  // Brick and rendered concrete by turns.
  for (size_t i = 0; i < std::size(facades); ++i)
    w.buildings.push_back(Material::Surface(i % 2 ? SurfaceKind::Concrete : SurfaceKind::Brick,
                                            {facades[i][0], facades[i][1], facades[i][2], 1.f}));
  w.roof = lit(0.3f, 0.3f, 0.32f);
  // The window grids carry their wall colour, so the glass stays glass on every wall.
  const std::pair<FacadeStyle, Color> facadeLooks[] = {
      {FacadeStyle::Punched, {0.66f, 0.36f, 0.28f, 1.f}}, {FacadeStyle::Punched, {0.84f, 0.78f, 0.66f, 1.f}},
      {FacadeStyle::Curtain, {0.62f, 0.66f, 0.7f, 1.f}},  {FacadeStyle::Curtain, {0.5f, 0.6f, 0.58f, 1.f}},
      {FacadeStyle::Strips, {0.74f, 0.72f, 0.68f, 1.f}},  {FacadeStyle::Strips, {0.56f, 0.58f, 0.62f, 1.f}}};
  for (const auto& [style, wall] : facadeLooks) {
    // The tint is plain white because the wall colour is already in the texture.
    auto m = lit(1.f, 1.f, 1.f);
    m->mainTexture = FacadeTexture(style, wall);
    w.facades.push_back(std::move(m));
  }
  w.shopfront = lit(1.f, 1.f, 1.f);
  w.shopfront->mainTexture = ShopfrontTexture();
  w.cornice = lit(0.78f, 0.76f, 0.72f);
  w.lightHousing = lit(0.16f, 0.17f, 0.18f);
  w.lightRed = unlit(0.95f, 0.12f, 0.08f);
  w.lightAmber = unlit(0.98f, 0.62f, 0.08f);
  w.lightGreen = unlit(0.15f, 0.9f, 0.35f);
  w.bench = lit(0.5f, 0.33f, 0.18f);
  w.bin = lit(0.2f, 0.36f, 0.24f);
  w.shelterGlass = lit(0.42f, 0.52f, 0.58f);
  w.bush = lit(0.17f, 0.38f, 0.15f);
  w.conifer = lit(0.12f, 0.3f, 0.16f);
  w.rut = lit(0.34f, 0.25f, 0.16f);
  w.apronLine = unlit(0.95f, 0.75f, 0.12f);
  w.barrierStripes = lit(1.f, 1.f, 1.f);
  w.barrierStripes->mainTexture = StripeTexture({0.8f, 0.1f, 0.09f, 1.f}, {0.93f, 0.92f, 0.9f, 1.f});
  w.kerbStripes = lit(1.f, 1.f, 1.f);
  w.kerbStripes->mainTexture = StripeTexture({0.12f, 0.12f, 0.13f, 1.f}, {0.9f, 0.9f, 0.88f, 1.f});
  // The shared shapes have unit sizes, so the scale given to AddMesh reads as real measures: a
  // radius for the crown and the cone, a diameter and a height for the trunk. The cone's profile
  // starts on the axis, which closes its base.
  w.crownMesh = Mesh::Sphere(1.f, 7, 5);
  w.trunkMesh = Mesh::Cylinder(0.5f, 1.f, 6);
  w.coneMesh = Lathe({{0.f, -0.5f}, {1.f, -0.5f}, {0.f, 0.5f}}, 8, {0.3f, -0.2f}, true);
  w.signBlue = lit(0.08f, 0.27f, 0.62f);
  w.hangarDoor = lit(0.46f, 0.5f, 0.55f);
  w.hazardStripes = lit(1.f, 1.f, 1.f);
  w.hazardStripes->mainTexture = StripeTexture({0.95f, 0.75f, 0.08f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f});
  w.startMarker = Material::Glowing({1.f, 0.75f, 0.1f, 1.f}, 0.4f);  // large: a little glow goes far
  w.startBeam = Material::Make({1.f, 0.8f, 0.2f, 0.35f}, ShaderKind::Transparent);
  w.checkpoint = unlit(0.15f, 0.85f, 1.f);
  w.endGate = unlit(0.2f, 1.f, 0.3f);
  w.diamond = unlit(0.4f, 0.95f, 1.f);
  w.cameraPole = lit(0.35f, 0.36f, 0.38f);
  w.cameraBody = lit(0.15f, 0.15f, 0.16f);
  w.ramp = lit(0.85f, 0.5f, 0.1f);
  w.skyGameplay =
      Material::SkyGradient({0.22f, 0.45f, 0.85f, 1.f}, {0.75f, 0.85f, 0.95f, 1.f}, {0.4f, 0.4f, 0.42f, 1.f});
  w.skySelection =
      Material::SkyGradient({0.16f, 0.1f, 0.3f, 1.f}, {0.95f, 0.55f, 0.4f, 1.f}, {0.25f, 0.2f, 0.25f, 1.f});
  return w;
}

// Scales first, then turns, then moves. Normals are divided by the scale so that they stay square
// to a stretched surface: at scale (2, 1, 1) the normal (0.71, 0.71, 0) becomes (0.45, 0.89, 0).
// No component of the scale may therefore be 0, and a mirroring scale would turn the faces inside
// out, because the index order is kept.
void StaticBatch::AddMesh(const Mesh& mesh, const Vec3& position, const Quat& rotation, const Vec3& scale) {
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (MeshVertex v : mesh.vertices()) {
    v.position = position + rotation * (v.position * scale);
    v.normal = glm::normalize(rotation * (v.normal / scale));
    vertices_.push_back(v);
  }
  // The mesh counts its corners from 0, the batch from its start: with 24 vertices already stored,
  // index 3 becomes 27.
  for (uint32_t i : mesh.indices()) indices_.push_back(base + i);
}

// Lays a flat band on the ground outside each chosen side of a footprint, whose size.y runs along
// z. The darkness is written into the vertices' occlusion, from dark at the wall to 1 at the outer
// edge. The triangles are marked as drawn only, so Flush keeps them out of the collider.
void StaticBatch::AddFootShade(const Vec3& centre, const Vec2& size, float yawDegrees, float width, float dark,
                               unsigned sides) {
  const Quat q = QuatFromEuler({0.f, yawDegrees, 0.f});
  const float hx = size.x * 0.5f, hz = size.y * 0.5f;
  // Counted in triangles, as drawnOnly_ is. The loop below has a Vec2 of the same name, but after
  // the loop this count is meant again.
  const size_t before = indices_.size() / 3;
  // The footprint's sides anticlockwise seen from above: +X, +Z, -X, -Z,
  // each with its outward direction and the corners it runs between.
  struct Side {
    unsigned face;
    Vec2 out, from, to;
  };
  const Side ring[4] = {{kFacePosX, {1.f, 0.f}, {hx, -hz}, {hx, hz}},
                        {kFacePosZ, {0.f, 1.f}, {hx, hz}, {-hx, hz}},
                        {kFaceNegX, {-1.f, 0.f}, {-hx, hz}, {-hx, -hz}},
                        {kFaceNegZ, {0.f, -1.f}, {-hx, -hz}, {hx, -hz}}};
  // Three rows out from the wall: its foot, most of the way open, open; the
  // fall-off bends so the dark stays close to the wall.
  const float reach[3] = {0.f, 0.35f, 1.f};
  // With dark = 0.6 and width = 1.2 the rows lie 0, 0.42 and 1.2 out and carry 0.6, 0.88 and 1.
  const float open[3] = {dark, dark + (1.f - dark) * 0.7f, 1.f};
  for (int k = 0; k < 4; ++k) {
    const Side& s = ring[k];
    if (!(sides & s.face)) continue;
    // At an end shared with another shaded side the band's edge runs out
    // along the diagonal, so the two meet without overlapping.
    const Vec2 before = ring[(k + 3) % 4].out, after = ring[(k + 1) % 4].out;
    // With +X and +Z both shaded, the shared corner moves along (1, 0) + (0, 1), so both bands end
    // at (hx + width, hz + width). With +X alone it moves along (1, 0) and the band ends square.
    const Vec2 endOut[2] = {s.out + ((sides & ring[(k + 3) % 4].face) ? before : Vec2{0.f}),
                            s.out + ((sides & ring[(k + 1) % 4].face) ? after : Vec2{0.f})};
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (int row = 0; row < 3; ++row)
      for (int end = 0; end < 2; ++end) {
        const Vec2 p = (end == 0 ? s.from : s.to) + endOut[end] * (width * reach[row]);
        MeshVertex v;
        v.position = centre + q * Vec3{p.x, 0.f, p.y};
        v.normal = {0.f, 1.f, 0.f};
        // World coordinates rather than the band's own, so the texture runs on from one band to
        // the next whatever their yaw.
        v.uv = {v.position.x, v.position.z};
        v.occlusion = open[row];
        vertices_.push_back(v);
      }
    for (uint32_t row = 0; row < 2; ++row) {
      const uint32_t a = base + 2 * row, b = a + 1, c = a + 3, d = a + 2;  // inner from, inner to, outer to, outer from
      // Seen from above the sides run anticlockwise and the rows go outward:
      // a-b-c and a-c-d face up.
      indices_.insert(indices_.end(), {a, b, c, a, c, d});
    }
  }
  // resize only fills new entries: triangles added since the last shade get 0 and earlier marks
  // stay. After one box, a shade on two sides leaves 12 zeros followed by 8 ones.
  drawnOnly_.resize(before, 0);
  drawnOnly_.resize(indices_.size() / 3, 1);
}

// Repeats the texture a whole number of times across each face, so no tile is cut at an edge.
// Tiles are stretched or squeezed a little to fit.
void StaticBatch::AddTiledBox(const Vec3& center, const Vec3& size, const Vec2& tile, float yawDegrees,
                              unsigned shown) {
  // AddBox appends all 24 corners even when some faces are not shown, which is what makes the
  // offset 4 * f + c below valid for every face.
  const size_t first = vertices_.size();
  AddBox(center, size, yawDegrees, shown);
  // Mesh::Box's faces in order +Z, -Z, +X, -X, +Y, -Y, four corners each;
  // across and up: x and y, x and y, z and y, z and y, x and z, x and z.
  const Vec2 spans[6] = {{size.x, size.y}, {size.x, size.y}, {size.z, size.y},
                         {size.z, size.y}, {size.x, size.z}, {size.x, size.z}};
  // A span of 10 with a tile of 3 gives 3 repeats. A span of 1 would round to 0 and is raised to
  // 1, and a tile of 0 or less also means one repeat.
  auto repeats = [](float span, float t) { return t > 0.f ? std::max(1.f, std::round(span / t)) : 1.f; };
  for (size_t f = 0; f < 6; ++f) {
    // tile.y is a height and applies to the four upright faces; the top and the bottom use tile.x
    // both ways.
    const Vec2 k{repeats(spans[f].x, tile.x), repeats(spans[f].y, f < 4 ? tile.y : tile.x)};
    for (size_t c = 0; c < 4; ++c) vertices_[first + 4 * f + c].uv *= k;
  }
}

// Adds the whole box whatever the mask says and only flags the faces not shown. They go in
// DropUnseen, after Flush has built the collider, so a box stays closed for the physics.
void StaticBatch::AddBox(const Vec3& center, const Vec3& size, float yawDegrees, unsigned shown) {
  if (!unitBox_) unitBox_ = Mesh::Box(Vec3{1.f});
  const size_t before = indices_.size() / 3;
  AddMesh(*unitBox_, center, QuatFromEuler({0.f, yawDegrees, 0.f}), size);
  if ((shown & kAllFaces) == kAllFaces) return;
  // Mesh::Box's faces in order +Z, -Z, +X, -X, +Y, -Y, two triangles each.
  unseen_.resize(indices_.size() / 3, 0);
  // Bit n of the mask stands for face n. For a second box before is 12, so hiding +X, face 2,
  // flags triangles 16 and 17.
  for (unsigned face = 0; face < 6; ++face)
    if (!(shown & (1u << face))) unseen_[before + 2 * face] = unseen_[before + 2 * face + 1] = 1;
}

// Rebuilds both arrays from the triangles that are kept and renumbers the corners in order of
// first use, so corners that only hidden faces used disappear. Triangle numbers change here, so
// marks kept by triangle are worthless afterwards.
void StaticBatch::DropUnseen() {
  if (unseen_.empty()) return;
  // Triangles added after the last box with hidden faces have no entry yet and count as seen.
  unseen_.resize(indices_.size() / 3, 0);
  constexpr uint32_t kUnused = UINT32_MAX;
  std::vector<uint32_t> corner(vertices_.size(), kUnused);
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  for (size_t t = 0; t < unseen_.size(); ++t) {
    if (unseen_[t]) continue;
    for (size_t c = 0; c < 3; ++c) {
      const uint32_t old = indices_[3 * t + c];
      if (corner[old] == kUnused) {
        corner[old] = static_cast<uint32_t>(v.size());
        v.push_back(vertices_[old]);
      }
      idx.push_back(corner[old]);
    }
  }
  vertices_ = std::move(v);
  indices_ = std::move(idx);
  unseen_.clear();
}

namespace {

// A static mesh collider on GO of these triangles, made of SURFACE.
void AddCollider(GameObject& go, const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices,
                 Surface surface = Surface::Default) {
  auto& c = go.AddComponent<MeshCollider>();
  c.surface = surface;
  c.vertices.reserve(vertices.size());
  // All positions are copied, including those no index refers to, because the indices keep the
  // batch's numbering.
  for (const MeshVertex& v : vertices) c.vertices.push_back(v.position);
  c.indices = indices;
}

// A batch wider than this is drawn in square cells of this size, so the
// view and the draw distance leave out the parts that cannot be seen.
constexpr float kDrawCell = 100.f;

// The triangles of VERTICES / INDICES grouped by the cell their centre lies
// in, each cell with the corners it uses.
std::vector<std::shared_ptr<Mesh>> SplitIntoCells(const std::vector<MeshVertex>& vertices,
                                                  const std::vector<uint32_t>& indices, const Bounds& bounds) {
  // floor and not a plain cast, which would fold the cells either side of 0 into one. Bounds from
  // -30 to 250 give x0 = -1 and a last cell of 2, so nx is 4.
  const int x0 = static_cast<int>(std::floor(bounds.min.x / kDrawCell));
  const int z0 = static_cast<int>(std::floor(bounds.min.z / kDrawCell));
  const int nx = static_cast<int>(std::floor(bounds.max.x / kDrawCell)) - x0 + 1;
  const int nz = static_cast<int>(std::floor(bounds.max.z / kDrawCell)) - z0 + 1;
  const size_t triangles = indices.size() / 3;
  std::vector<uint32_t> cellOf(triangles);
  std::vector<uint32_t> start(static_cast<size_t>(nx * nz) + 1, 0);
  for (size_t t = 0; t < triangles; ++t) {
    // A triangle goes whole into the cell of its centre and is never cut, so a cell's mesh can
    // reach beyond the cell. The clamp catches a centre that rounding puts just outside the grid.
    const Vec3 c = (vertices[indices[3 * t]].position + vertices[indices[3 * t + 1]].position +
                    vertices[indices[3 * t + 2]].position) /
                   3.f;
    const int x = std::clamp(static_cast<int>(std::floor(c.x / kDrawCell)) - x0, 0, nx - 1);
    const int z = std::clamp(static_cast<int>(std::floor(c.z / kDrawCell)) - z0, 0, nz - 1);
    cellOf[t] = static_cast<uint32_t>(z * nx + x);
    // Counted one slot further on, so that the running sum turns counts into first positions:
    // cells with 2, 0 and 3 triangles give start = 0, 2, 2, 5, and cell k owns start[k] up to
    // start[k + 1].
    ++start[cellOf[t] + 1];
  }
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<uint32_t> order(triangles);  // triangles cell by cell, in their batch order within a cell
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  for (size_t t = 0; t < triangles; ++t) order[next[cellOf[t]]++] = static_cast<uint32_t>(t);

  constexpr uint32_t kUnused = UINT32_MAX;
  // One table serves all the cells. Each cell puts back only the entries it used, which spares
  // clearing the whole table every time; without that, the next cell would take over indices of
  // the previous mesh. A corner used in two cells is copied into both.
  std::vector<uint32_t> corner(vertices.size(), kUnused);  // batch index -> index in the current cell
  std::vector<std::shared_ptr<Mesh>> out;
  for (size_t cell = 0; cell + 1 < start.size(); ++cell) {
    if (start[cell] == start[cell + 1]) continue;
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx, used;
    for (uint32_t k = start[cell]; k < start[cell + 1]; ++k)
      for (size_t c = 0; c < 3; ++c) {
        const uint32_t old = indices[3 * size_t(order[k]) + c];
        if (corner[old] == kUnused) {
          corner[old] = static_cast<uint32_t>(v.size());
          v.push_back(vertices[old]);
          used.push_back(old);
        }
        idx.push_back(corner[old]);
      }
    for (uint32_t old : used) corner[old] = kUnused;
    out.push_back(std::make_shared<Mesh>(std::move(v), std::move(idx)));
  }
  return out;
}

}  // namespace

// Returns null and creates nothing when the batch is empty. Otherwise the batch is used up and can
// be filled again. mat must not be null when collide is set, as its name decides the surface.
GameObject* StaticBatch::Flush(Transform* parent, const std::string& name, std::shared_ptr<Material> mat, bool collide,
                               bool castShadows) {
  if (vertices_.empty()) return nullptr;
  GameObject& go = GameObject::Create(name, parent);
  if (collide && drawnOnly_.empty()) {
    AddCollider(go, vertices_, indices_, SurfaceOf(*mat));  // the unseen faces too
  } else if (collide) {
    // Leaves out the shade bands. Triangles beyond the end of drawnOnly_ were added after the last
    // shade and are solid; a batch of nothing but shade gets no collider.
    std::vector<uint32_t> solid;
    solid.reserve(indices_.size());
    for (size_t t = 0; t < indices_.size() / 3; ++t)
      if (t >= drawnOnly_.size() || !drawnOnly_[t]) solid.insert(solid.end(), &indices_[3 * t], &indices_[3 * t + 3]);
    if (!solid.empty()) AddCollider(go, vertices_, solid, SurfaceOf(*mat));
  }
  // Has to go before DropUnseen renumbers the triangles these marks refer to.
  drawnOnly_.clear();
  DropUnseen();
  // Only the picture needs it, so it is skipped without a renderer. It runs before the split,
  // while the batch is still whole, so the parts of a large batch are baked together.
  if (RenderSystem* rs = RenderSystem::Find(); rs && !rs->isHeadless()) BakeOcclusion(vertices_, indices_);
  // Nothing is left to draw, for instance when every face was hidden. The object stays, with its
  // collider if one was made.
  if (indices_.empty()) {
    vertices_.clear();
    return &go;
  }
  auto mesh = std::make_shared<Mesh>(std::move(vertices_), std::move(indices_));
  // Only x and z count, not height. A batch up to 150 across stays one mesh, so one slightly over
  // a cell is not cut into slivers.
  const Vec3 extent = mesh->bounds().max - mesh->bounds().min;
  // Batches are never read back once drawn: the renderer keeps the only copy.
  if (std::max(extent.x, extent.z) <= kDrawCell * 1.5f) {
    auto& r = go.AddComponent<MeshRenderer>();
    r.castShadows = castShadows;
    mesh->SetGpuOnly(true);
    r.mesh = std::move(mesh);
    r.sharedMaterial = std::move(mat);
  } else {
    // Here the returned object has no renderer of its own: each part is a child with its own. The
    // material is copied rather than moved, since every part needs it.
    int k = 0;
    for (std::shared_ptr<Mesh>& part : SplitIntoCells(mesh->vertices(), mesh->indices(), mesh->bounds())) {
      auto& r = GameObject::Create(name + " part " + std::to_string(k++), &go.transform()).AddComponent<MeshRenderer>();
      r.castShadows = castShadows;
      part->SetGpuOnly(true);
      r.mesh = std::move(part);
      r.sharedMaterial = mat;
    }
  }
  // The arrays were moved from, so they are cleared to be surely empty before the batch is used
  // again.
  vertices_.clear();
  indices_.clear();
  return &go;
}

// The name is read when a collider is built, so a material must have its name before anything is
// built of it.
Surface SurfaceOf(const Material& mat) {
  // By the kind of ground its texture shows, or the name it was given.
  static constexpr std::pair<std::string_view, Surface> kByName[] = {
      {"asphalt", Surface::Asphalt},   {"lane paint", Surface::Asphalt}, {"paving", Surface::Concrete},
      {"kerb", Surface::Kerb},         {"grass", Surface::Grass},        {"dirt", Surface::Dirt},
      {"concrete", Surface::Concrete}, {"sand", Surface::Sand},          {"rock", Surface::Rock},
      {"metal", Surface::Barrier},
  };
  for (const auto& [name, surface] : kByName)
    if (mat.name == name) return surface;
  return Surface::Wall;
}

// Batches keep the order in which their materials were first asked for, and FlushAll numbers the
// objects in that order.
StaticBatch& BatchSet::For(const std::shared_ptr<Material>& mat) {
  for (auto& [m, b] : batches_)
    if (m == mat) return b;
  batches_.emplace_back(mat, StaticBatch{});
  return batches_.back().second;
}

void BatchSet::FlushAll(Transform* parent, const std::string& prefix, bool collide, bool castShadows) {
  int i = 0;
  // The number counts every batch, so an empty one makes no object but leaves a gap in the names.
  for (auto& [m, b] : batches_) b.Flush(parent, prefix + std::to_string(i++), m, collide, castShadows);
  batches_.clear();
}

// The collider starts as Surface::Default, as a bare mesh has no material to tell; the caller sets
// another afterwards.
void AddMeshCollider(GameObject& go, const Mesh& mesh) { AddCollider(go, mesh.vertices(), mesh.indices()); }

// The position is in world space, whatever the parent, and marks the middle of the box's base: the
// centre is raised by half the height, so a size.y of 4 covers 0 to 4 above it.
GameObject& AddTrigger(Transform* parent, const std::string& name, const std::string& tag, const Vec3& position,
                       const Vec3& size, float yawDegrees) {
  GameObject& go = GameObject::Create(name, parent);
  go.SetTag(tag);
  go.transform().SetPosition(position);
  go.transform().SetEulerAngles({0.f, yawDegrees, 0.f});
  auto& box = go.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  box.center = {0.f, size.y * 0.5f, 0.f};
  return go;
}

// Unlike AddTrigger, this places the object relative to its parent. The colliders are sized from
// the mesh's bounds, so they must be made before the mesh is moved into the renderer.
GameObject& AddVisual(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> mat, const Vec3& localPosition, const Vec3& localEuler,
                      bool boxCollider) {
  GameObject& go = GameObject::Create(name, parent);
  go.transform().SetLocalPosition(localPosition);
  go.transform().SetLocalEulerAngles(localEuler);
  if (boxCollider) {
    // A ground slab runs for kilometres, and the physics keeps a car out of a
    // box that long only roughly: a car can sink into it and stand there
    // with its wheels on nothing. A long slab collides as tiles of at most
    // kMaxColliderTile a side that together fill exactly the same box.
    const Vec3 size = mesh->bounds().max - mesh->bounds().min;
    const Vec3 centre = mesh->bounds().center();
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / kMaxColliderTile)));
    const int nz = std::max(1, static_cast<int>(std::ceil(size.z / kMaxColliderTile)));
    // With size.x = 300 and nx = 3 each tile is 100 wide and the centres lie at -100, 0 and 100
    // from the slab's centre. Tiles are equal and meet edge to edge. A single tile goes on the
    // object itself, without a child.
    const Vec3 tile{size.x / static_cast<float>(nx), size.y, size.z / static_cast<float>(nz)};
    for (int i = 0; i < nx; ++i)
      for (int k = 0; k < nz; ++k) {
        GameObject& holder =
            nx * nz == 1
                ? go
                : GameObject::Create(name + " Ground " + std::to_string(i) + "," + std::to_string(k), &go.transform());
        auto& box = holder.AddComponent<BoxCollider>();
        box.surface = SurfaceOf(*mat);
        box.size = tile;
        box.center = centre + Vec3{(static_cast<float>(i) + 0.5f) * tile.x - size.x * 0.5f, 0.f,
                                   (static_cast<float>(k) + 0.5f) * tile.z - size.z * 0.5f};
      }
  }
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterial = std::move(mat);
  return go;
}

GameObject& AddGroup(Transform* parent, const std::string& name) { return GameObject::Create(name, parent); }

// The point given is the foot of the trunk, which is 3.2 * scale tall and so centred at 1.6 *
// scale. The seed sets the lean and the spread, and the same seed gives the same tree.
void AddTree(const WorldLook& look, BatchSet& b, const Vec3& at, float scale, int seed) {
  const float lean = Hash01(seed, 1, 91) - 0.5f, spread = 0.85f + Hash01(seed, 2, 91) * 0.3f;
  b.For(look.trunk)
      .AddMesh(*look.trunkMesh, at + Vec3{0.f, 1.6f * scale, 0.f}, Quat{1.f, 0.f, 0.f, 0.f},
               Vec3{0.35f, 3.2f, 0.35f} * scale);
  // A crown of three clumps, the biggest on top.
  const Vec3 clumps[3] = {{0.f, 4.6f, 0.f}, {1.1f + lean, 3.7f, 0.5f}, {-0.9f, 3.9f, -0.8f + lean}};
  // The top clump reaches 2.2 * 0.85 = 1.87 below its centre at 4.6, down to 2.73, so it covers
  // the trunk's top at 3.2.
  const float sizes[3] = {2.2f, 1.5f, 1.6f};
  for (int k = 0; k < 3; ++k)
    b.For(look.leaves)
        .AddMesh(*look.crownMesh, at + clumps[k] * scale,
                 QuatFromEuler({0.f, 70.f * static_cast<float>(k + seed), 0.f}),
                 Vec3{sizes[k] * spread, sizes[k] * 0.85f, sizes[k]} * scale);
}

// Takes no seed, so conifers of one scale are all alike.
void AddConifer(const WorldLook& look, BatchSet& b, const Vec3& at, float scale) {
  b.For(look.trunk)
      .AddMesh(*look.trunkMesh, at + Vec3{0.f, 1.5f * scale, 0.f}, Quat{1.f, 0.f, 0.f, 0.f},
               Vec3{0.45f, 3.f, 0.45f} * scale);
  // Three tiers, each narrower and higher; the cone is made point along +X, so it is turned up.
  const Quat up = QuatFromEuler({0.f, 0.f, 90.f});
  // The tiers overlap so that no gap shows: they span 1.2 to 5.2, 3.7 to 7.1 and 6 to 8.8, and the
  // trunk ends inside the lowest. Length comes first in the scale because the cone is stretched
  // along X before it is turned up.
  const float tiers[3][3] = {{3.2f, 2.8f, 4.f}, {5.4f, 2.1f, 3.4f}, {7.4f, 1.4f, 2.8f}};  // height, radius, length
  for (const auto& t : tiers)
    b.For(look.conifer).AddMesh(*look.coneMesh, at + Vec3{0.f, t[0], 0.f} * scale, up, Vec3{t[2], t[1], t[1]} * scale);
}

void AddBush(const WorldLook& look, BatchSet& b, const Vec3& at, float scale, int seed) {
  const float w = 1.f + Hash01(seed, 3, 92) * 0.6f;
  // The centre is lower than the half height of 0.7, so the bush sits 0.25 * scale deep in the
  // ground and does not float.
  b.For(look.bush).AddMesh(*look.crownMesh, at + Vec3{0.f, 0.45f * scale, 0.f},
                           QuatFromEuler({0.f, Hash01(seed, 4, 92) * 360.f, 0.f}), Vec3{w, 0.7f, 0.9f} * scale);
}

// Builds digits out of thin boxes, centred on the given point. right and up must be unit vectors
// along world axes: the box sizes come from their absolute values and no turn is applied, so
// slanted directions would give wrong boxes. The shown mask therefore also refers to world
// directions.
void PaintFigures(StaticBatch& b, std::string_view digits, const Vec3& centre, const Vec3& right, const Vec3& up,
                  float height, float thickness, unsigned shown, float squareWidth) {
  // Rows top to bottom, three squares each, left to right.
  static constexpr const char* kGlyphs[10][5] = {
      {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
      {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
      {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
      {"###", "#.#", "###", "..#", "###"}};
  const float row = height / 5.f, cell = squareWidth > 0.f ? squareWidth : row;
  const Vec3 across = glm::abs(right), along = glm::abs(up), deep = glm::abs(glm::cross(right, up));
  // Each digit takes three squares and a gap of one, without a gap after the last: two digits are
  // 7 squares wide and start at -3.5 and 0.5.
  const float width = cell * (4.f * static_cast<float>(digits.size()) - 1.f);
  for (size_t i = 0; i < digits.size(); ++i) {
    // Any other character draws nothing but keeps its place, so it works as a space.
    if (digits[i] < '0' || digits[i] > '9') continue;
    const auto& glyph = kGlyphs[digits[i] - '0'];
    const float left = -width * 0.5f + cell * 4.f * static_cast<float>(i);
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 3;) {
        if (glyph[r][col] != '#') {
          ++col;
          continue;
        }
        int end = col;
        while (end < 3 && glyph[r][end] == '#') ++end;  // a run of squares is one box
        const float u = left + cell * (static_cast<float>(col + end) * 0.5f);
        const float v = height * 0.5f - row * (static_cast<float>(r) + 0.5f);
        b.AddBox(centre + right * u + up * v,
                 across * (cell * static_cast<float>(end - col)) + along * row + deep * thickness, 0.f, shown);
        col = end;
      }
  }
}

// A repeatable number from 0 to 1 with both ends possible, so code that scales it to an index must
// allow for exactly 1. Negative inputs are fine, as the unsigned arithmetic wraps. Changing a
// constant here moves everything scattered with it.
float Hash01(int a, int b, int salt) {
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
               static_cast<uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits are as many as a float holds exactly, so the division starts from an unrounded value.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

}  // namespace fr::example
