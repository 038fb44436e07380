// Building blocks of the "Example" world: the shared materials, static
// geometry merged per material (one draw and one static collider per batch),
// trigger volumes and single decorated objects. Used only while the scene is
// built, on the main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace fr::example {

struct WorldLook {
  std::shared_ptr<Material> asphalt, sidewalk, kerb, lineWhite, lineYellow, grass, park, water, sand;
  std::shared_ptr<Material> dirt, terrain, rock, concrete, darkGlass, metal, runway, runwayMark, tarmac;
  std::shared_ptr<Material> plazaPaving;    // the showroom plaza of the in-play selection
  std::shared_ptr<Material> offRoadGround;  // the off-road terrain, its colour in its vertices
  std::shared_ptr<Material> trunk, leaves, rail, lampLight, sign, hangar, aircraft, aircraftTail;
  std::vector<std::shared_ptr<Material>> buildings;  // plain facade colours
  // Facades with window grids, two of each FacadeStyle in order (punched, curtain, strips).
  std::vector<std::shared_ptr<Material>> facades;
  std::shared_ptr<Material> roof, shopfront, cornice;
  // Street furniture and planting.
  std::shared_ptr<Material> lightHousing, lightRed, lightAmber, lightGreen, bench, bin, shelterGlass;
  std::shared_ptr<Material> bush, conifer, rut, apronLine, barrierStripes, kerbStripes;
  // Unit shapes the props scale: a crown, a trunk (a cylinder along Y) and a cone (point up).
  std::shared_ptr<Mesh> crownMesh, trunkMesh, coneMesh;
  // The airport's signs and hangar doors.
  std::shared_ptr<Material> signBlue, hangarDoor, hazardStripes;
  std::shared_ptr<Material> startMarker, startBeam, checkpoint, endGate, diamond, cameraPole, cameraBody, ramp;
  std::shared_ptr<Material> skyGameplay, skySelection;
};
WorldLook MakeWorldLook();

// Faces of a box in its own axes (before the yaw), to say which are seen.
enum BoxFace : unsigned {
  kFacePosZ = 1u << 0,
  kFaceNegZ = 1u << 1,
  kFacePosX = 1u << 2,
  kFaceNegX = 1u << 3,
  kFaceTop = 1u << 4,
  kFaceBottom = 1u << 5,
  kAllFaces = 0x3Fu,
};

// Triangles of many static pieces in world space (relative to the object the
// batch is flushed under, which should sit at the origin).
class StaticBatch {
 public:
  // A box whose faces outside SHOWN are never seen (inside a wall, flat on
  // the ground, a paint line's edges): they are not drawn, but a colliding
  // batch still collides with them, so the physics does not depend on the
  // look.
  void AddBox(const Vec3& center, const Vec3& size, float yawDegrees = 0.f, unsigned shown = kAllFaces);
  // As AddBox, the texture repeating every TILE metres across and up each
  // side (across x and z on the top and bottom), in whole repeats.
  void AddTiledBox(const Vec3& center, const Vec3& size, const Vec2& tile, float yawDegrees = 0.f,
                   unsigned shown = kAllFaces);
  void AddMesh(const Mesh& mesh, const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3{1.f});
  // The ground darkening towards the foot of a wall: flat bands WIDTH wide
  // round the footprint SIZE (x by z, turned YAW about CENTRE, lying at
  // CENTRE's height) on the sides in SIDES (kFacePosX, kFaceNegX, kFacePosZ,
  // kFaceNegZ), their occlusion DARK against the wall and open at their
  // outer edge; bands on neighbouring sides meet at a mitre. For a batch in
  // the material of the ground they lie on, about a centimetre above it;
  // they are drawn only, never part of the batch's collider. Keep bands of
  // two walls from overlapping: two faces in one plane flicker.
  void AddFootShade(const Vec3& centre, const Vec2& size, float yawDegrees, float width, float dark,
                    unsigned sides = kFacePosX | kFaceNegX | kFacePosZ | kFaceNegZ);
  bool empty() const { return vertices_.empty(); }
  size_t vertexCount() const { return vertices_.size(); }
  // An object under PARENT drawing the batch with MAT; with COLLIDE also a
  // static mesh collider of the same triangles. Empties the batch.
  // CAST_SHADOWS off for small things whose shadows no one misses.
  GameObject* Flush(Transform* parent, const std::string& name, std::shared_ptr<Material> mat, bool collide,
                    bool castShadows = true);

 private:
  // Leaves out the triangles nobody sees, and the corners only they used.
  void DropUnseen();

  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<uint8_t> unseen_;     // per triangle; empty while every one is seen
  std::vector<uint8_t> drawnOnly_;  // per triangle, left out of the collider; may be shorter (0)
  std::shared_ptr<Mesh> unitBox_;
};

// What a collider drawn with MAT is made of: the ground its texture shows
// (asphalt, paving, grass, dirt ...), metal rails and posts a barrier, sand
// and rock themselves, anything else a wall. Colliding batches and slabs
// take it.
Surface SurfaceOf(const Material& mat);

// One batch per material, flushed together.
class BatchSet {
 public:
  StaticBatch& For(const std::shared_ptr<Material>& mat);
  void FlushAll(Transform* parent, const std::string& prefix, bool collide, bool castShadows = true);

 private:
  std::vector<std::pair<std::shared_ptr<Material>, StaticBatch>> batches_;
};

// An invisible trigger box tagged TAG, facing YAW degrees about the vertical.
GameObject& AddTrigger(Transform* parent, const std::string& name, const std::string& tag, const Vec3& position,
                       const Vec3& size, float yawDegrees = 0.f);
// The longest side of one box collider of a ground slab, in metres.
inline constexpr float kMaxColliderTile = 250.f;
// A drawn object (optionally with a box collider of its mesh bounds; a slab
// longer than kMaxColliderTile collides as child tiles filling the same box).
GameObject& AddVisual(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> mat, const Vec3& localPosition, const Vec3& localEuler = Vec3{0.f},
                      bool boxCollider = false);
// An empty grouping object under PARENT at the origin.
GameObject& AddGroup(Transform* parent, const std::string& name);
// A static triangle collider of MESH on GO.
void AddMeshCollider(GameObject& go, const Mesh& mesh);

// Planting, SCALE 1 about a grown one; SEED varies the shape.
void AddTree(const WorldLook& look, BatchSet& b, const Vec3& at, float scale, int seed);  // a broadleaf, 6 m
void AddConifer(const WorldLook& look, BatchSet& b, const Vec3& at, float scale);         // a pine, 10 m
void AddBush(const WorldLook& look, BatchSet& b, const Vec3& at, float scale, int seed);  // 1 m

// Painted figures (runway numbers, gate and hangar numbers) in a block
// type of 3 x 5 squares a figure, one square apart: DIGITS (anything but
// 0-9 leaves a gap) centred on CENTRE, reading along RIGHT with its tops
// towards UP (both along world axes), HEIGHT tall and THICKNESS deep along
// the third axis, only the faces in SHOWN drawn. Into B as boxes. A square
// is a fifth of HEIGHT wide, or SQUARE_WIDTH when given: runway numbers are
// drawn long and narrow, so they read from low over the ground.
void PaintFigures(StaticBatch& b, std::string_view digits, const Vec3& centre, const Vec3& right, const Vec3& up,
                  float height, float thickness, unsigned shown, float squareWidth = 0.f);

// A small deterministic hash in 0..1 for layout variety.
float Hash01(int a, int b, int salt = 0);

}  // namespace fr::example
