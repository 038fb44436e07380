// The renderer's gathering and the render data types, headless (null backend).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/render.h"
#include "tests/engine_fixture.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

// Each test starts in an empty scene with one camera tagged MainCamera, which sees boxes at
// positive z and has those at negative z behind it. Frames run only when a test calls Step, so
// what a test reads from the RenderSystem's stats is the result of its latest Step.
class RenderHeadlessTest : public test::EngineTest {
 protected:
  RenderHeadlessTest() {
    engine_.AddSystem(std::make_unique<RenderSystem>());
    // The builder adds nothing, so the counts of drawn, culled and visited objects come from what
    // the test itself creates.
    SceneManager::RegisterScene("Render", [](Scene&) {});
    engine_.LoadSceneNow("Render");
    GameObject& cam = GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
  }
  // The level is set through a static call and is not part of this fixture, so it is put back to 2
  // here; otherwise a test that lowered it could change the draw distance and shadows of the next
  // one.
  ~RenderHeadlessTest() override { QualitySettings::SetQualityLevel(2); }

  MeshRenderer& Box(const char* name, Vec3 at) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Box();
    r.sharedMaterial = Material::Make(Color::Red());
    return r;
  }
  bool Drawn(const MeshRenderer& r) {
    // These are the ids of the last frame gathered: after moving or switching something, call Step
    // before asking, or the answer is about the frame before.
    const auto& ids = RenderSystem::Find()->stats().drawnIds;
    return std::find(ids.begin(), ids.end(), r.id()) != ids.end();
  }

  Camera* camera_ = nullptr;
};

TEST_F(RenderHeadlessTest, DrawsWhatTheCameraSeesAndNothingSwitchedOff) {
  MeshRenderer& ahead = Box("Ahead", {0.f, 0.f, 10.f});
  MeshRenderer& behind = Box("Behind", {0.f, 0.f, -10.f});
  MeshRenderer& child = Box("Child", {1.f, 0.f, 10.f});
  child.transform().SetParent(&ahead.transform());
  Step();
  EXPECT_TRUE(Drawn(ahead));
  EXPECT_TRUE(Drawn(child));
  EXPECT_FALSE(Drawn(behind));
  // Only Behind is culled; Ahead and Child both lie in view.
  EXPECT_EQ(RenderSystem::Find()->stats().objectsCulled, 1);

  ahead.gameObject().SetActive(false);  // switches its child off too
  Step();
  EXPECT_FALSE(Drawn(ahead));
  EXPECT_FALSE(Drawn(child));
  // The one left is Behind. It is out of view but still switched on, so it is gathered first and
  // culled afterwards, whereas the inactive pair never reaches the list.
  EXPECT_EQ(RenderSystem::Find()->renderers().items.size(), 1u) << "switched-off renderers are not even visited";
  ahead.gameObject().SetActive(true);
  // This switches off the component alone: its object and its parent stay active, and the child
  // must still go undrawn.
  child.SetEnabled(false);
  Step();
  EXPECT_TRUE(Drawn(ahead));
  EXPECT_FALSE(Drawn(child));
}

TEST_F(RenderHeadlessTest, WithNothingDrawingAMeshKeepsItsOwnCopy) {
  MeshRenderer& r = Box("Batch", {0.f, 0.f, 5.f});
  r.mesh->SetGpuOnly(true);
  Step(3);
  // vertexCount() survives the dropping of the vertex list, so comparing the two shows whether the
  // list is still held. The null backend makes no copy of its own, and dropping the list here
  // would lose the geometry for good.
  EXPECT_EQ(r.mesh->vertices().size(), r.mesh->vertexCount()) << "only a renderer's copy may stand in for it";
}

TEST_F(RenderHeadlessTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  GameObject& other = GameObject::Create("Other");
  other.SetTag("MainCamera");
  Camera& second = other.AddComponent<Camera>();
  GameObject& untagged = GameObject::Create("Untagged");
  untagged.AddComponent<Camera>();
  // Both tagged cameras are enabled at this point; the fixture's was created first and wins.
  EXPECT_EQ(Camera::main(), camera_);
  camera_->SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  // Here the object goes inactive rather than the component. The untagged camera is still enabled
  // but does not stand in, so the result is null.
  other.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderHeadlessTest, QualityLevelsChangeScaleShadowsDrawDistanceAndEffects) {
  GameObject& sun = GameObject::Create("Sun");
  sun.AddComponent<DirectionalLight>();
  sun.transform().SetEulerAngles({50.f, 30.f, 0.f});
  // The default box is 1 m wide, so at scale 20 it spans z = 390 to 410: in view of the camera,
  // and left out only by a draw distance shorter than that.
  MeshRenderer& far = Box("Far", {0.f, 0.f, 400.f});
  far.transform().SetLocalScale(Vec3{20.f});
  GameObject& fx = GameObject::Create("Sparkles");
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
  ps.burstCount = 100;
  // With no continuous emission and a life of 5 s, the count read straight after Play is the burst
  // alone, as the level in force scales it.
  ps.rateOverTime = 0.f;
  ps.startLifetime = 5.f;

  std::array<RenderStats, 3> s;
  std::array<int, 3> particles{};
  for (int level = 0; level < 3; ++level) {
    QualitySettings::SetQualityLevel(level);
    ps.Play();
    particles[static_cast<size_t>(level)] = ps.particleCount();
    // Particles that live 5 s could otherwise still be there when the next level's burst is
    // counted.
    ps.Stop(true);
    Step();
    // Kept by value, since the next Step gathers the stats anew and the levels are compared only
    // after the loop.
    s[static_cast<size_t>(level)] = RenderSystem::Find()->stats();
  }
  EXPECT_LT(s[0].renderScale, s[1].renderScale);
  EXPECT_LT(s[1].renderScale, s[2].renderScale);
  EXPECT_FALSE(s[0].shadows);
  EXPECT_TRUE(s[1].shadows) << "LOW alone makes do with blobs under the cars";
  EXPECT_TRUE(s[2].shadows);
  EXPECT_LT(s[0].drawDistance, s[2].drawDistance);
  EXPECT_EQ(s[0].objectsDrawn, 0) << "400 m is past the LOW draw distance";
  EXPECT_EQ(s[2].objectsDrawn, 1);
  EXPECT_LT(particles[0], particles[1]);
  EXPECT_EQ(particles[2], 100);
}

TEST_F(RenderHeadlessTest, OwnMaterialIsACopyAndKeywordsStayOnTheSharedOne) {
  MeshRenderer& a = Box("A", {0.f, 0.f, 5.f});
  MeshRenderer& b = Box("B", {0.f, 0.f, 6.f});
  auto brake = Material::Make(Color::Red());
  a.sharedMaterial = b.sharedMaterial = brake;
  brake->EnableKeyword(kEmissionKeyword);
  // Enabled twice on purpose: the keyword must be listed once, so that a single DisableKeyword is
  // enough to remove it.
  brake->EnableKeyword(kEmissionKeyword);
  EXPECT_TRUE(b.sharedMaterial->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(brake->keywords().size(), 1u);

  // The first call to material() puts a copy in place of this renderer's sharedMaterial. The
  // changes below therefore stay with this one box, while the other still points at the material
  // both began with.
  a.material().mainTextureOffset = {0.5f, 0.f};
  a.material().color = Color::Blue();
  EXPECT_TRUE(a.hasOwnMaterial());
  EXPECT_NE(a.sharedMaterial, brake);
  EXPECT_EQ(brake->mainTextureOffset, Vec2(0.f));
  EXPECT_EQ(brake->color, Color::Red());
  EXPECT_TRUE(a.material().IsKeywordEnabled("_EMISSION")) << "the copy starts as the shared one was";
  // Switched off after the copy was made, so the change reaches the renderer that still shares the
  // material and not the one with its own.
  brake->DisableKeyword(kEmissionKeyword);
  EXPECT_FALSE(b.sharedMaterial->IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(a.material().IsKeywordEnabled("_EMISSION"));
}

TEST_F(RenderHeadlessTest, SkyIsPerScene) {
  auto day = Material::SkyGradient(Color::Blue(), Color::White(), Color::Black());
  RenderSettings::SetSkybox(day);
  ASSERT_NE(RenderSettings::Active(), nullptr);
  EXPECT_EQ(RenderSettings::Active()->skybox, day);
  // A second sky goes into the RenderSettings already in the scene; adding another would leave two
  // to choose from.
  RenderSettings::SetSkybox(Material::SkyGradient(Color::Red(), Color::White(), Color::Black()));
  EXPECT_EQ(FindObjectsOfType<RenderSettings>().size(), 1u);
  // Loading the same name again still makes a new scene. The old settings go with the old one, and
  // the empty builder makes none.
  engine_.LoadSceneNow("Render");
  EXPECT_EQ(RenderSettings::Active(), nullptr) << "a new scene starts with the default look";
}

TEST_F(RenderHeadlessTest, ParticlesBurstAndRunContinuouslyInGameTime) {
  GameObject& fx = GameObject::Create("Exhaust");
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
  ps.rateOverTime = 60.f;
  ps.startLifetime = 0.5f;
  ps.looping = true;
  ps.Play();
  // At 60 a second and 0.5 s of life, births and deaths balance at about 60 x 0.5 = 30 particles.
  // The bounds accept 21 to 39, so the exact step on which one is born or dies does not matter.
  Step(30);
  const int running = ps.particleCount();
  EXPECT_GT(running, 20);
  EXPECT_LT(running, 40);
  Time::SetTimeScale(0.f);
  Step(30);
  EXPECT_EQ(ps.particleCount(), running) << "paused: frozen";
  Time::SetTimeScale(1.f);
  ps.Stop();
  // Sixty steps give the particles already out time to outlive their 0.5 s, with no new ones to
  // replace them.
  Step(60);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(MeshTest, BuildersMakeClosedShapesWithTheirSize) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 min, max;
  };
  // Sizes are full extents about the origin, so a box of 2 x 4 x 6 runs from (-1, -2, -3) to (1,
  // 2, 3). The heightfield is centred in x and z only: its y range is that of its heights, 0 to 3.
  const Case cases[] = {
      {"box", Mesh::Box({2.f, 4.f, 6.f}), {-1.f, -2.f, -3.f}, {1.f, 2.f, 3.f}},
      {"wedge", Mesh::Wedge({2.f, 1.f, 4.f}), {-1.f, -0.5f, -2.f}, {1.f, 0.5f, 2.f}},
      {"cylinder", Mesh::Cylinder(1.f, 2.f, 16), {-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}},
      {"sphere", Mesh::Sphere(2.f, 16, 8), {-2.f, -2.f, -2.f}, {2.f, 2.f, 2.f}},
      {"plane", Mesh::Plane(10.f, 4), {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}},
      {"heightfield", Mesh::Heightfield({0.f, 1.f, 2.f, 3.f}, 1, 1, 4.f, 4.f), {-2.f, 0.f, -2.f}, {2.f, 3.f, 2.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh->indices().size() % 3, 0u);
    EXPECT_FALSE(c.mesh->indices().empty());
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(c.mesh->bounds().min[k], c.min[k], 1e-4f);
      EXPECT_NEAR(c.mesh->bounds().max[k], c.max[k], 1e-4f);
    }
  }
  // The wedge's slope faces up and back towards -Z, the way a car drives onto it.
  auto wedge = Mesh::Wedge({2.f, 1.f, 4.f});
  bool slope = false;
  // A slope rising 1 over a length of 4 has a normal of about (0, 0.97, -0.24), which passes both
  // limits. A level or upright face along the axes fails one of them.
  for (const MeshVertex& v : wedge->vertices()) slope = slope || (v.normal.y > 0.5f && v.normal.z < -0.1f);
  EXPECT_TRUE(slope);
  // Plane faces up.
  auto plane = Mesh::Plane(4.f, 2);
  for (const MeshVertex& v : plane->vertices()) EXPECT_NEAR(v.normal.y, 1.f, 1e-5f);
}

TEST(MeshTest, VertexListsWithBadIndicesKeepOnlyWholeGoodTriangles) {
  std::vector<MeshVertex> v(3);
  v[1].position = {1.f, 0.f, 0.f};
  v[2].position = {0.f, 0.f, 1.f};
  // The first three indices are good, the next three name vertex 7 of only three, and the last two
  // are no whole triangle. One triangle is left.
  Mesh m(v, {0, 1, 2, 0, 1, 7, 2, 1});
  EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2}));
  const uint64_t before = m.version();
  m.SetData(v, {});
  EXPECT_GT(m.version(), before);
  EXPECT_TRUE(m.indices().empty());
  // Three points make a triangle, so the fourth is left over. The edges (0, 0, 1) and (1, 0, 0),
  // crossed in that order, give +Y, hence the upward normal.
  auto tri = Mesh::FromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}});
  EXPECT_EQ(tri->indices().size(), 3u);
  EXPECT_NEAR(tri->vertices()[0].normal.y, 1.f, 1e-5f);
}

// Tints are one a vertex or none: a list of another length leaves the mesh
// as it was, and new geometry takes the old tints away.
TEST(MeshTest, TintsAreOneAVertexAndGoWithNewGeometry) {
  auto box = Mesh::Box();
  const uint64_t version = box->version();
  box->SetTints(std::vector<CornerTint>(5, CornerTint{10, 20, 30}));
  EXPECT_TRUE(box->tints().empty()) << "five tints for 24 corners";
  EXPECT_EQ(box->version(), version);
  // Six faces with four corners each make 24, as faces do not share corners.
  box->SetTints(std::vector<CornerTint>(24, CornerTint{10, 20, 30}));
  ASSERT_EQ(box->tints().size(), 24u);
  EXPECT_GT(box->version(), version) << "the renderer uploads the tinted corners";
  // This geometry has 24 vertices as well, so the old tints would still fit by length; they go all
  // the same.
  box->SetData(Mesh::Box()->vertices(), Mesh::Box()->indices());
  EXPECT_TRUE(box->tints().empty());
}

TEST(MeshTest, DroppingItsOwnCopyKeepsCountsAndBoundsUntilNewData) {
  auto box = Mesh::Box({2.f, 4.f, 6.f});
  const uint64_t version = box->version();
  box->DropCpuCopy();
  EXPECT_TRUE(box->vertices().empty());
  EXPECT_TRUE(box->indices().empty());
  EXPECT_EQ(box->vertexCount(), 24u);
  EXPECT_EQ(box->indexCount(), 36u);
  EXPECT_FLOAT_EQ(box->bounds().max.y, 2.f);
  // A higher version would call for a new upload, with the lists it would be made from already
  // empty.
  EXPECT_EQ(box->version(), version) << "the renderer's copy is still the current one";
  box->SetData(Mesh::Box()->vertices(), Mesh::Box()->indices());
  EXPECT_EQ(box->vertices().size(), 24u);
  EXPECT_FLOAT_EQ(box->bounds().max.y, 0.5f);
  EXPECT_GT(box->version(), version);
}

TEST(TextureTest, DecodeRefusesWhatIsNotAPngOrJpegOrIsTooLarge) {
  const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  EXPECT_EQ(Texture::Decode(text), nullptr);
  // A PNG header that claims 5000 x 10 pixels: refused before any pixel is read.
  std::vector<uint8_t> big{0x89, 'P', 'N', 'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,  0, 0, 13, 'I', 'H', 'D',
                           'R',  0,   0,   0x13, 0x88, 0,    0,    0,    10, 8, 6, 0,  0,   0};
  EXPECT_EQ(Texture::Decode(big), nullptr);
  EXPECT_EQ(Texture::Decode({}), nullptr);
}

TEST(TextureTest, PngRoundTrip) {
  // Two squares across 8 pixels are 4 pixels wide each, so x = 4 is the first pixel of the second
  // colour.
  auto checker = Texture::Checker(8, 2, Color::Red(), Color::Blue());
  test::TempDir temp;
  const auto file = temp.path() / "roundtrip.png";
  ASSERT_TRUE(WritePng(file, checker->width(), checker->height(), checker->pixels()));
  auto back = Texture::Load(file);
  std::filesystem::remove(file);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 8);
  EXPECT_EQ(back->pixels(), checker->pixels());
  EXPECT_EQ(back->GetPixel(0, 0), Color::Red());
  EXPECT_EQ(back->GetPixel(4, 0), Color::Blue());
}

TEST(TextureTest, APngThatCouldNotBeWrittenWholeIsReportedNotWritten) {
  // A device that takes no bytes (as a full disk): the writer must not say it wrote the picture.
  auto checker = Texture::Checker(64, 4, Color::Red(), Color::Blue());
  // On Linux this device opens normally and fails each write for want of space. Buffered output
  // may show that only on flush or close, so a check on opening the file is not enough.
  EXPECT_FALSE(WritePng("/dev/full", checker->width(), checker->height(), checker->pixels()));
}

}  // namespace
}  // namespace fr
