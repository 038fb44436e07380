// The world's static batches: what is drawn and what collides.
#include "scenes/example/world_kit.h"

#include <algorithm>
#include <cmath>

#include "tests/engine_fixture.h"

namespace fr::example {
namespace {

class WorldKitTest : public test::EngineTest {};

TEST_F(WorldKitTest, UnseenFacesAreLeftOutOfTheDrawingButNotOfTheCollider) {
  struct Case {
    const char* name;
    unsigned shown;
    size_t drawnTriangles;
  };
  // A whole box is 6 faces of 2 triangles, so the first box gives 12 in each case. The second adds
  // 2 for each face its mask shows: 12 + 12 with every face, 12 + 2 with the top alone, 12 + 4
  // with the two X sides.
  const Case cases[] = {
      {"every face", kAllFaces, 24},
      {"paint", kFaceTop, 12 + 2},
      {"window band", kFacePosX | kFaceNegX, 12 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaticBatch batch;
    batch.AddBox({0.f, 0.f, 0.f}, Vec3{1.f});  // a whole box beside it
    batch.AddBox({3.f, 0.f, 0.f}, {2.f, 0.1f, 2.f}, 0.f, c.shown);
    GameObject* go = batch.Flush(nullptr, c.name, Material::Make(Color::White()), true);
    ASSERT_NE(go, nullptr);
    const MeshCollider* collider = go->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // The mask thins the drawing alone, so this count is the same in all three cases: 12 triangles
    // of 3 indices make 36 for a box.
    EXPECT_EQ(collider->indices.size(), 2u * 36u) << "the physics sees both whole boxes";
    const MeshRenderer* drawn = go->GetComponent<MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->mesh->indexCount(), 3 * c.drawnTriangles);
    EXPECT_LE(drawn->mesh->vertexCount(), 2 * c.drawnTriangles + 24) << "corners of unseen faces go too";
    EXPECT_TRUE(drawn->mesh->gpuOnly());
    // Flush has to leave nothing behind, or boxes added later would be joined by these again.
    EXPECT_TRUE(batch.empty());
  }
  // The shown faces face the way they should: paint's one face points up.
  StaticBatch paint;
  paint.AddBox({0.f, 0.f, 0.f}, {1.f, 0.02f, 1.f}, 0.f, kFaceTop);
  GameObject* go = paint.Flush(nullptr, "Line", Material::Make(Color::White()), false);
  ASSERT_NE(go, nullptr);
  // The last argument of Flush was false here, so no collider is attached.
  EXPECT_EQ(go->GetComponent<MeshCollider>(), nullptr);
  for (const MeshVertex& v : go->GetComponent<MeshRenderer>()->mesh->vertices()) EXPECT_FLOAT_EQ(v.normal.y, 1.f);
}

// A facade's window grid repeats in whole tiles on each face, across and up
// that face (a box narrower than a tile still shows one).
TEST_F(WorldKitTest, TiledBoxesRepeatTheirTextureInWholeTilesAcrossEachFace) {
  StaticBatch b;
  b.AddTiledBox({0.f, 0.f, 0.f}, {10.f, 7.f, 1.f}, {3.2f, 3.5f});
  GameObject* go = b.Flush(nullptr, "Facade", Material::Make(Color::White()), false);
  ASSERT_NE(go, nullptr);
  struct Want {
    Vec3 normal;
    Vec2 maxUv;
  };
  const Want wants[] = {{{0.f, 0.f, 1.f}, {3.f, 2.f}}, {{1.f, 0.f, 0.f}, {1.f, 2.f}}, {{0.f, 1.f, 0.f}, {3.f, 1.f}}};
  for (const Want& w : wants) {
    Vec2 most{0.f};
    for (const MeshVertex& v : go->GetComponent<MeshRenderer>()->mesh->vertices())
      if (glm::dot(v.normal, w.normal) > 0.99f) most = glm::max(most, v.uv);
    EXPECT_NEAR(most.x, w.maxUv.x, 1e-4f) << w.normal.x << w.normal.y << w.normal.z;
    EXPECT_NEAR(most.y, w.maxUv.y, 1e-4f) << w.normal.x << w.normal.y << w.normal.z;
  }
}

// The shade at a wall's foot: flat, facing up, dark against the wall and
// open at its outer edge, on the sides asked for only, and the corners of
// neighbouring bands shared along a mitre rather than overlapping.
TEST_F(WorldKitTest, FootShadesDarkenTheGroundTowardsTheWallOnTheSidesAskedFor) {
  struct Case {
    const char* name;
    unsigned sides;
    size_t bands;
  };
  const Case cases[] = {{"all round", kFacePosX | kFaceNegX | kFacePosZ | kFaceNegZ, 4},
                        {"a barrier's two sides", kFacePosX | kFaceNegX, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaticBatch batch;
    batch.AddBox({10.f, 0.f, 0.f}, Vec3{1.f});  // the wall, which collides
    batch.AddFootShade({10.f, 0.2f, 0.f}, {4.f, 2.f}, 90.f, 1.f, 0.5f, c.sides);
    GameObject* go = batch.Flush(nullptr, c.name, Material::Make(Color::White()), true);
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(go->GetComponent<MeshCollider>()->indices.size(), 36u) << "the shade is drawn only";
    const Mesh& drawn = *go->GetComponent<MeshRenderer>()->mesh;
    ASSERT_EQ(drawn.indexCount(), 36 + c.bands * 4 * 3);
    // The shade's own triangles, after the box's.
    const std::vector<uint32_t> shadeIndices(drawn.indices().begin() + 36, drawn.indices().end());
    const Mesh mesh(drawn.vertices(), shadeIndices);
    const auto& v = mesh.vertices();
    for (size_t t = 0; t < mesh.indices().size(); t += 3) {
      const Vec3 a = v[mesh.indices()[t]].position, b = v[mesh.indices()[t + 1]].position,
                 d = v[mesh.indices()[t + 2]].position;
      EXPECT_GT(glm::cross(b - a, d - a).y, 0.f) << "triangle " << t / 3 << " faces up";
    }
    for (uint32_t i : mesh.indices()) {
      const MeshVertex& corner = v[i];
      EXPECT_FLOAT_EQ(corner.position.y, 0.2f);
      // Turned a quarter, the footprint's 4 m run along z: 2 m either side of the centre in z, 1 m in x.
      const float outside = std::max(std::abs(corner.position.x - 10.f) - 1.f, std::abs(corner.position.z) - 2.f);
      EXPECT_GE(outside, -1e-4f);
      EXPECT_LE(outside, 1.f + 1e-4f);
      if (outside < 1e-4f) {
        EXPECT_FLOAT_EQ(corner.occlusion, 0.5f) << "dark at the wall";
      } else if (outside > 1.f - 1e-4f) {
        EXPECT_FLOAT_EQ(corner.occlusion, 1.f) << "open at the outer edge";
      }
    }
  }
}

// Painted figures read the way they are told: a 7 laid flat for a pilot
// heading +x has its bar towards +x and its stroke on the pilot's right
// (-z); a character that is not a figure leaves a figure's gap.
TEST_F(WorldKitTest, PaintedFiguresReadAlongTheirRightAndUp) {
  StaticBatch seven;
  PaintFigures(seven, "7", {0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {1.f, 0.f, 0.f}, 5.f, 0.02f, kFaceTop);
  GameObject* go = seven.Flush(nullptr, "Seven", Material::Make(Color::White()), false);
  ASSERT_NE(go, nullptr);
  const Mesh& m = *go->GetComponent<MeshRenderer>()->mesh;
  EXPECT_EQ(m.indexCount(), 5u * 6u) << "the bar and four squares of the stroke, their tops only";
  for (const MeshVertex& v : m.vertices()) {
    const float right = -v.position.z, up = v.position.x;
    if (up > 1.5f - 1e-4f) {
      EXPECT_LE(std::abs(right), 1.5f + 1e-4f) << "the bar spans the figure";
    } else {
      EXPECT_GE(right, 0.5f - 1e-4f) << "the stroke is on the right";
      EXPECT_LE(right, 1.5f + 1e-4f);
    }
  }
  StaticBatch gap;
  PaintFigures(gap, "1-1", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 5.f, 0.1f, kFacePosZ);
  go = gap.Flush(nullptr, "Gap", Material::Make(Color::White()), false);
  ASSERT_NE(go, nullptr);
  for (const MeshVertex& v : go->GetComponent<MeshRenderer>()->mesh->vertices()) {
    EXPECT_LE(std::abs(v.position.x), 5.5f + 1e-4f);
    EXPECT_GE(std::abs(v.position.x), 1.5f - 1e-4f) << "the middle is left blank";
  }
  // Narrow squares (runway numbers) keep the height and the layout, only narrower.
  StaticBatch narrow;
  PaintFigures(narrow, "7", {0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {1.f, 0.f, 0.f}, 30.f, 0.02f, kFaceTop, 0.5f);
  go = narrow.Flush(nullptr, "Narrow", Material::Make(Color::White()), false);
  ASSERT_NE(go, nullptr);
  float widest = 0.f, highest = 0.f;
  for (const MeshVertex& v : go->GetComponent<MeshRenderer>()->mesh->vertices()) {
    widest = std::max(widest, std::abs(v.position.z));
    highest = std::max(highest, std::abs(v.position.x));
  }
  EXPECT_NEAR(widest, 0.75f, 1e-4f) << "three squares of 0.5 m";
  EXPECT_NEAR(highest, 15.f, 1e-4f);
}

}  // namespace
}  // namespace fr::example
