// What the OpenGL renderer puts on screen, sampled pixel by pixel.
#include <filesystem>

#include "platform/render/texture.h"
#include "tests/temp_dir.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

using test::Near;

// The tests build a small scene, step the engine so that a frame is drawn, then read pixels back,
// mostly where WorldToScreenPoint says a world point lands. A change to the scene shows only after
// another Step.
class RenderWindowTest : public test::WindowTest {
 protected:
  // A lit ground with a post on it at (-3, 12), the sun low on the left: the
  // post's shadow falls to its right. Fog off. Returns the post.
  MeshRenderer& PostInTheSun() {
    // The ground is 1 thick and centred at -0.5, so its top is at y = 0. The post is 4 high and
    // centred at 2, so it stands exactly on it.
    MeshRenderer& ground = MakeBox("Ground", {0.f, -0.5f, 20.f}, Color::White(), {40.f, 1.f, 40.f});
    ground.sharedMaterial->shader = ShaderKind::Lit;
    MeshRenderer& post = MakeBox("Post", {-3.f, 2.f, 12.f}, Color::White(), {1.f, 4.f, 1.f});
    post.sharedMaterial->shader = ShaderKind::Lit;
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<DirectionalLight>().color = Color::White();
    // Pitched 45 degrees down and turned towards +x, the light throws a shadow as long as the post
    // is high. The post spans x -3.5 to -2.5, so its shadow on the ground reaches from -2.5 to
    // about 1.5.
    sun.transform().SetEulerAngles({45.f, 90.f, 0.f});
    RenderSettings::ForCurrentScene().fog = false;
    return post;
  }
};

TEST_F(RenderWindowTest, ColouredBoxesAppearWhereTheCameraLooks) {
  Camera& cam = MakeCamera();
  MakeBox("Red", {-2.f, 0.f, 10.f}, Color::Red());
  MakeBox("Green", {2.f, 0.f, 10.f}, Color::Green());
  MakeBox("Blue", {0.f, 2.f, 10.f}, Color::Blue());
  // Present from the first frame, but behind the camera until it turns. At 20 units wide it then
  // fills the middle of the view.
  MakeBox("Behind", {0.f, 0.f, -40.f}, Color::White(), Vec3{20.f});
  Step(2);
  EXPECT_TRUE(Near(PixelAt(Vec2(cam.WorldToScreenPoint({-2.f, 0.f, 10.f}))), Color::Red()));
  EXPECT_TRUE(Near(PixelAt(Vec2(cam.WorldToScreenPoint({2.f, 0.f, 10.f}))), Color::Green()));
  EXPECT_TRUE(Near(PixelAt(Vec2(cam.WorldToScreenPoint({0.f, 2.f, 10.f}))), Color::Blue()));
  EXPECT_TRUE(Near(PixelAt(640.f, 100.f), Color::Black())) << "nothing there: the background";

  // Turning the camera round shows what was behind it; a narrower view makes boxes bigger.
  cam.transform().SetEulerAngles({0.f, 180.f, 0.f});
  Step();
  EXPECT_TRUE(Near(PixelAt(640.f, 360.f), Color::White()));
  cam.transform().SetEulerAngles({0.f, 0.f, 0.f});
  cam.fieldOfView = 20.f;
  Step();
  // Asked for again after the field of view changed, since the point now lands elsewhere. The red
  // box spans x -2.5 to -1.5, so -2.4 is just inside its outer edge.
  const Vec3 edge = cam.WorldToScreenPoint({-2.4f, 0.f, 10.f});  // inside the red box's edge
  EXPECT_TRUE(Near(PixelAt(Vec2(edge)), Color::Red()));
  EXPECT_LT(edge.x, 640.f - 300.f);
}

TEST_F(RenderWindowTest, LitBoxesShadeTheSkyShowsAndEmissionGlows) {
  Camera& cam = MakeCamera({0.f, 1.f, 0.f});
  cam.clearFlags = CameraClearFlags::Skybox;
  RenderSettings::SetSkybox(
      Material::SkyGradient({0.1f, 0.3f, 0.9f, 1.f}, {0.8f, 0.9f, 1.f, 1.f}, {0.3f, 0.3f, 0.3f, 1.f}));
  RenderSettings::ForCurrentScene().fog = false;
  GameObject& sun = GameObject::Create("Sun");
  sun.AddComponent<DirectionalLight>();
  sun.transform().SetEulerAngles({50.f, 0.f, 0.f});
  MeshRenderer& lamp = MakeBox("Lamp", {0.f, 1.f, 8.f}, {0.2f, 0.f, 0.f, 1.f});
  lamp.sharedMaterial->shader = ShaderKind::Lit;
  Step();
  const Vec2 at{cam.WorldToScreenPoint({0.f, 1.f, 8.f})};
  const Color dark = PixelAt(at);
  lamp.sharedMaterial->emissionColor = {0.9f, 0.5f, 0.f, 1.f};
  lamp.sharedMaterial->EnableKeyword(kEmissionKeyword);
  Step();
  const Color glowing = PixelAt(at);
  EXPECT_GT(glowing.r, dark.r + 0.5f);
  EXPECT_GT(glowing.g, dark.g + 0.3f);
  const Color sky = PixelAt(640.f, 700.f);
  EXPECT_GT(sky.b, sky.r + 0.1f) << "blue sky above";
}

TEST_F(RenderWindowTest, AMirroredObjectShowsItsOuterFaces) {
  // Lit from behind the camera: the faces towards it are bright, the far
  // faces' insides would be dark. A box scaled (1, -1, 1), as a floor's
  // reflection is, must look like the plain one beside it.
  Camera& cam = MakeCamera();
  RenderSettings::ForCurrentScene().fog = false;
  GameObject& sun = GameObject::Create("Sun");
  // Without shadows neither box can darken the other, and the comparison is of face shading alone.
  sun.AddComponent<DirectionalLight>().shadows = false;
  sun.transform().SetEulerAngles({0.f, 0.f, 0.f});
  MeshRenderer& plain = MakeBox("Plain", {-1.5f, 0.f, 8.f}, {0.9f, 0.2f, 0.2f, 1.f});
  MeshRenderer& mirrored = MakeBox("Mirrored", {1.5f, 0.f, 8.f}, {0.9f, 0.2f, 0.2f, 1.f});
  plain.sharedMaterial->shader = mirrored.sharedMaterial->shader = ShaderKind::Lit;
  // A negative scale on one axis reverses the winding of the triangles. A renderer that culls back
  // faces must allow for that, or it would drop the outer faces and show the inner ones.
  mirrored.transform().SetLocalScale({1.f, -1.f, 1.f});
  Step(2);
  const Color a = PixelAt(Vec2(cam.WorldToScreenPoint({-1.5f, 0.f, 8.f})));
  const Color b = PixelAt(Vec2(cam.WorldToScreenPoint({1.5f, 0.f, 8.f})));
  // Without this check two equally dark boxes would pass the comparison below.
  EXPECT_GT(a.r, 0.5f);
  EXPECT_TRUE(Near(a, b)) << "plain " << a.r << " mirrored " << b.r;
}

TEST_F(RenderWindowTest, SwitchedOffObjectsAreNotDrawn) {
  MakeCamera();
  MeshRenderer& box = MakeBox("Box", {0.f, 0.f, 5.f}, Color::Yellow());
  Step();
  EXPECT_TRUE(Near(PixelAt(640.f, 360.f), Color::Yellow()));
  box.gameObject().SetActive(false);
  Step();
  EXPECT_TRUE(Near(PixelAt(640.f, 360.f), Color::Black()));
  // The object is made active again first, so the black pixel that follows comes from the disabled
  // renderer alone.
  box.gameObject().SetActive(true);
  box.SetEnabled(false);
  Step();
  EXPECT_TRUE(Near(PixelAt(640.f, 360.f), Color::Black()));
}

TEST_F(RenderWindowTest, QualityLevelChangesWhatIsDrawn) {
  Camera& cam = MakeCamera({0.f, 2.f, 0.f});
  // The camera itself reaches well past the landmark at 400, so only the quality level can make it
  // vanish.
  cam.farClipPlane = 2000.f;
  // A far landmark (past LOW's draw distance) and a ground that takes a shadow.
  MakeBox("Far", {0.f, 2.f, 400.f}, Color::Green(), Vec3{40.f});
  PostInTheSun();
  const Vec2 farAt{cam.WorldToScreenPoint({0.f, 2.f, 400.f})};
  // Inside the shadow, which covers x -2.5 to about 1.5, while -5 lies on the sun's side of the
  // post. The camera stays put, so these screen points serve both levels.
  const Vec2 shadowAt{cam.WorldToScreenPoint({-1.2f, 0.f, 12.f})};
  const Vec2 litAt{cam.WorldToScreenPoint({-5.f, 0.f, 12.f})};

  QualitySettings::SetQualityLevel(2);
  Step();
  SaveScreenshot("/tmp/fr_quality_high.png");
  EXPECT_TRUE(Near(PixelAt(farAt), Color::Green()));
  const float shadowHigh = PixelAt(shadowAt).r, litHigh = PixelAt(litAt).r;
  EXPECT_LT(shadowHigh, litHigh - 0.2f) << "HIGH casts the post's shadow";

  QualitySettings::SetQualityLevel(0);
  Step();
  SaveScreenshot("/tmp/fr_quality_low.png");
  EXPECT_TRUE(Near(PixelAt(farAt), Color::Black())) << "LOW does not draw that far";
  // Both ground points are equally lit once no shadow is drawn, so their brightness may differ
  // only slightly.
  EXPECT_NEAR(PixelAt(shadowAt).r, PixelAt(litAt).r, 0.05f) << "LOW has no shadows";
  EXPECT_FLOAT_EQ(RenderSystem::Find()->stats().renderScale, QualityProfileFor(0).renderScale);
  QualitySettings::SetQualityLevel(2);
}

TEST_F(RenderWindowTest, AShadowFollowsItsCasterAndStaysWhileNothingMoves) {
  Camera& cam = MakeCamera({0.f, 2.f, 0.f});
  MeshRenderer& post = PostInTheSun();
  QualitySettings::SetQualityLevel(2);
  // Takes the x of the post's centre and compares the ground 1.8 to its right with the ground 2 to
  // its left. For -3 these are -1.2 and -5. Comparing the two keeps the result independent of the
  // overall brightness.
  auto shaded = [&](float x) {
    const float at = PixelAt(Vec2(cam.WorldToScreenPoint({x + 1.8f, 0.f, 12.f}))).r;
    const float clear = PixelAt(Vec2(cam.WorldToScreenPoint({x - 2.f, 0.f, 12.f}))).r;
    return at < clear - 0.2f;
  };
  Step();
  EXPECT_TRUE(shaded(-3.f));
  Step(3);
  EXPECT_TRUE(shaded(-3.f)) << "a frame that redraws nothing keeps the shadow";
  // The shadow now starts at x = 3.5, so the point 4.8 is dark. Both points around the old place
  // are lit, which the last check needs.
  post.transform().SetPosition({3.f, 2.f, 12.f});
  Step(2);
  EXPECT_TRUE(shaded(3.f)) << "the shadow went with the post";
  EXPECT_FALSE(shaded(-3.f));
}

TEST_F(RenderWindowTest, ASurfaceThatReceivesNoShadowsStaysLitWhereACasterShadesItsNeighbour) {
  Camera& cam = MakeCamera({0.f, 2.f, 0.f});
  MeshRenderer& post = PostInTheSun();
  // A second ground tile under the post's shadow, just above the first, that takes no shadow.
  MeshRenderer& tile = MakeBox("Tile", {-1.2f, 0.01f, 12.f}, Color::White(), {1.2f, 0.02f, 1.2f});
  tile.sharedMaterial->shader = ShaderKind::Lit;
  QualitySettings::SetQualityLevel(2);
  const Vec2 tileAt{cam.WorldToScreenPoint({-1.2f, 0.02f, 12.f})};
  const Vec2 litAt{cam.WorldToScreenPoint({-5.f, 0.f, 12.f})};
  Step();
  EXPECT_LT(PixelAt(tileAt).r, PixelAt(litAt).r - 0.2f) << "the tile takes the post's shadow";
  tile.receiveShadows = false;
  Step();
  EXPECT_NEAR(PixelAt(tileAt).r, PixelAt(litAt).r, 0.05f) << "the tile no longer looks its shadow up";
  (void)post;
}

TEST_F(RenderWindowTest, LampsGlowRoundTheirEdgesAtMediumAndHighOnly) {
  // A glowing lamp and a plain white box of the same brightness, on black.
  Camera& cam = MakeCamera();
  RenderSettings::ForCurrentScene().fog = false;
  MakeBox("Lamp", {-2.f, 0.f, 10.f}, Color::White()).sharedMaterial = Material::Glowing({1.f, 0.6f, 0.2f, 1.f}, 1.f);
  MakeBox("Plain", {2.f, 0.f, 10.f}, Color::White());
  const float edge = cam.WorldToScreenPoint({-1.5f, 0.f, 10.f}).x - cam.WorldToScreenPoint({-2.f, 0.f, 10.f}).x;
  const Vec2 nearLamp = Vec2(cam.WorldToScreenPoint({-2.f, 0.f, 10.f})) + Vec2{edge + 12.f, 0.f};
  const Vec2 nearPlain = Vec2(cam.WorldToScreenPoint({2.f, 0.f, 10.f})) - Vec2{edge + 12.f, 0.f};
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("quality level " + std::to_string(level));
    QualitySettings::SetQualityLevel(level);
    Step(2);
    EXPECT_EQ(RenderSystem::Find()->backend().framesWithErrors(), 0);
    if (level == 0)
      EXPECT_LT(PixelAt(nearLamp).r, 0.03f) << "no glow at LOW";
    else
      EXPECT_GT(PixelAt(nearLamp).r, 0.08f) << "the lamp's light spills past its edge";
    EXPECT_LT(PixelAt(nearPlain).r, 0.03f) << "a plain surface does not glow";
  }
  QualitySettings::SetQualityLevel(2);
}

TEST_F(RenderWindowTest, TexturesLieWhereTheirCoordinatesSayInOneTileAndAcrossSeveral) {
  Camera& cam = MakeCamera();
  RenderSettings::ForCurrentScene().fog = false;
  // Two texels, red then green, repeating.
  auto stripes = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
  // Lets coordinates beyond 1 wrap round, which the three tiles on the wall depend on.
  stripes->repeat = true;
  // Two units wide around x = -2, the box has a front face from -3 to -1 at z = 7. Its quarter
  // points are therefore -2.5 and -1.5, each the middle of a texel.
  MeshRenderer& box = MakeBox("Box", {-2.f, 0.f, 8.f}, Color::White(), Vec3{2.f});  // one tile a face
  box.sharedMaterial->mainTexture = stripes;
  GameObject& wall = GameObject::Create("Wall");
  wall.transform().SetPosition({2.f, 0.f, 7.f});
  wall.transform().SetEulerAngles({-90.f, 0.f, 0.f});  // the plane's face towards the camera
  MeshRenderer& tiles = wall.AddComponent<MeshRenderer>();
  // The plane is 3 wide around x = 2, so it runs from 0.5 to 3.5 with one tile per unit.
  tiles.mesh = Mesh::Plane(3.f, 1, 1.f);  // three tiles across
  tiles.sharedMaterial = Material::Make(Color::White(), ShaderKind::Unlit);
  tiles.sharedMaterial->mainTexture = stripes;
  Step(2);
  auto at = [&](Vec3 p) { return PixelAt(Vec2(cam.WorldToScreenPoint(p))); };
  // A sample must be one texel's own colour. A blend of red and green, as at a texel border, is
  // refused.
  auto pure = [](const Color& c) { return Near(c, Color::Red()) || Near(c, Color::Green()); };
  // A quarter and three quarters across the box's face: one texel each.
  const Color a = at({-2.5f, 0.f, 7.f}), b = at({-1.5f, 0.f, 7.f});
  // Only the difference matters, so either texel may come first across the face.
  EXPECT_TRUE(pure(a) && pure(b) && !Near(a, b));
  // Across the plane: a quarter into the first tile matches a quarter into the second.
  const Color c = at({2.f - 1.5f + 0.25f, 0.f, 7.f}), d = at({2.f - 1.5f + 0.75f, 0.f, 7.f});
  // The three samples are at x 0.75, 1.25 and 1.75: the two texels of the first tile, then the
  // first texel of the second.
  const Color e = at({2.f - 1.5f + 1.25f, 0.f, 7.f});
  EXPECT_TRUE(pure(c) && pure(d) && !Near(c, d));
  EXPECT_TRUE(Near(c, e));
}

TEST_F(RenderWindowTest, AMeshThatLetGoOfItsOwnCopyIsStillDrawnLongAfter) {
  Camera& cam = MakeCamera();
  MeshRenderer& box = MakeBox("Batch", {0.f, 0.f, 5.f}, Color::Yellow());
  // Set before the first frame: drawing the mesh uploads it, and its vertices are then dropped
  // from memory.
  box.mesh->SetGpuOnly(true);
  Step();
  EXPECT_TRUE(Near(PixelAt(640.f, 360.f), Color::Yellow()));
  EXPECT_TRUE(box.mesh->vertices().empty()) << "drawn once: the renderer holds the only copy";
  // Out of sight long past the time unused copies are let go.
  cam.transform().SetEulerAngles({0.f, 180.f, 0.f});
  // With the vertices gone there is nothing to upload again, so the renderer has to keep this copy
  // however long it goes unused. If it let go, the box would be missing when the camera turns
  // back.
  Step(400);
  cam.transform().SetEulerAngles({0.f, 0.f, 0.f});
  Step();
  EXPECT_TRUE(Near(PixelAt(640.f, 360.f), Color::Yellow()));
}

// A corner's tint colours a lit face as the surface's colour would; a mesh
// with a tint and baked occlusion carries both, and one with neither beside
// them stays as it was.
TEST_F(RenderWindowTest, CornerTintsColourTheirFacesAndKeepTheOcclusionBesideThem) {
  Camera& cam = MakeCamera();
  RenderSettings::ForCurrentScene().fog = false;
  GameObject& sun = GameObject::Create("Sun");
  sun.AddComponent<DirectionalLight>().color = Color::White();
  sun.transform().SetEulerAngles({20.f, 0.f, 0.f});  // from behind the camera
  auto litBox = [&](const char* name, float x, CornerTint tint, float occlusion) {
    MeshRenderer& r = MakeBox(name, {x, 0.f, 8.f}, Color::White(), Vec3{1.5f});
    r.sharedMaterial->shader = ShaderKind::Lit;
    std::vector<MeshVertex> v = r.mesh->vertices();
    for (MeshVertex& corner : v) corner.occlusion = occlusion;
    r.mesh = std::make_shared<Mesh>(std::move(v), r.mesh->indices());
    if (tint != CornerTint{255, 255, 255}) r.mesh->SetTints(std::vector<CornerTint>(r.mesh->vertexCount(), tint));
  };
  litBox("Plain", -2.5f, {255, 255, 255}, 1.f);
  litBox("Green", 0.f, {40, 220, 40}, 1.f);
  litBox("Shut in", 2.5f, {40, 220, 40}, 0.3f);
  Step(2);
  auto at = [&](float x) { return PixelAt(Vec2(cam.WorldToScreenPoint({x, 0.f, 7.2f}))); };
  const Color plain = at(-2.5f), green = at(0.f), shut = at(2.5f);
  EXPECT_GT(plain.r, 0.5f);
  EXPECT_NEAR(plain.r, plain.g, 0.05f) << "no tint: the white box stays grey-white";
  EXPECT_GT(green.g, green.r + 0.3f) << "the tint colours the face";
  EXPECT_GT(shut.g, shut.r + 0.1f) << "tinted and shut in: still green";
  EXPECT_LT(shut.g, green.g - 0.05f) << "and darker by its occlusion";
}

TEST_F(RenderWindowTest, ScreenshotWritesTheFrameAsPng) {
  MakeCamera();
  MakeBox("Red", {0.f, 0.f, 4.f}, Color::Red());
  Step();
  test::TempDir temp;
  const auto file = temp.path() / "screenshot.png";
  ASSERT_TRUE(SaveScreenshot(file));
  // Reads the file back, so that the saved size and colours are checked rather than just its
  // presence. The image is in memory by then, and the file can go before the checks.
  auto image = Texture::Load(file);
  std::filesystem::remove(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 1280);
  EXPECT_EQ(image->height(), 720);
  EXPECT_TRUE(Near(image->GetPixel(640, 360), Color::Red()));
  // A folder that does not exist must give false, so callers can tell that no picture was written.
  EXPECT_FALSE(SaveScreenshot("/nonexistent-folder/x.png"));
}

// Every material kind and feature at every quality level: a frame with no
// OpenGL error, the painted car true to its colour where the light is full,
// the world's surfaces textured, the sky behind them.
TEST_F(RenderWindowTest, EveryQualityLevelDrawsEveryMaterialWithoutAnOpenGlError) {
  Camera& cam = MakeCamera({0.f, 2.f, 0.f});
  cam.clearFlags = CameraClearFlags::Skybox;
  cam.transform().SetEulerAngles({10.f, 0.f, 0.f});
  RenderSettings::SetSkybox(
      Material::SkyGradient({0.2f, 0.4f, 0.85f, 1.f}, {0.75f, 0.85f, 0.95f, 1.f}, {0.4f, 0.4f, 0.42f, 1.f}));
  GameObject& sun = GameObject::Create("Sun");
  sun.AddComponent<DirectionalLight>();
  sun.transform().SetEulerAngles({50.f, 30.f, 0.f});
  MeshRenderer& ground = MakeBox("Ground", {0.f, -0.5f, 30.f}, Color::White(), {60.f, 1.f, 60.f});
  ground.sharedMaterial = Material::Surface(SurfaceKind::Asphalt);
  const Color red{0.8f, 0.1f, 0.1f, 1.f};
  MeshRenderer& paint = MakeBox("Paint", {-2.f, 0.6f, 9.f}, red, {1.6f, 1.2f, 1.2f});
  paint.sharedMaterial = Material::CarPaint(red);
  MakeBox("Glass", {0.f, 1.f, 9.f}, Color::White()).sharedMaterial = Material::Glass({0.1f, 0.15f, 0.2f, 0.6f});
  MakeBox("Lamp", {1.5f, 1.f, 9.f}, Color::White()).sharedMaterial =
      Material::Lamp({0.6f, 0.05f, 0.05f, 1.f}, {1.f, 0.1f, 0.05f, 1.f}, true);
  MakeBox("Ghost", {3.f, 1.f, 9.f}, Color::White()).sharedMaterial = Material::Ghost({0.3f, 0.6f, 1.f, 1.f});
  MeshRenderer& sign = MakeBox("Sign", {-3.5f, 1.f, 9.f}, Color::White());
  sign.sharedMaterial->shader = ShaderKind::Unlit;
  sign.sharedMaterial->mainTexture = Texture::Checker(16, 4, Color::White(), Color::Black());
  MeshRenderer& reflection = MakeBox("Reflection", {-2.f, -1.5f, 9.f}, red, {1.6f, 1.2f, 1.2f});
  reflection.sharedMaterial = Material::CarPaint(red);
  reflection.transform().SetLocalScale({1.f, -1.f, 1.f});
  MakeBox("Unshaded", {5.f, 1.f, 9.f}, Color::White()).receiveShadows = false;
  MeshRenderer& wall = MakeBox("Wall", {0.f, 2.f, 20.f}, Color::White(), {8.f, 4.f, 1.f});
  wall.sharedMaterial = Material::Surface(SurfaceKind::Brick, {0.7f, 0.4f, 0.3f, 1.f});
  std::vector<MeshVertex> v = wall.mesh->vertices();
  BakeOcclusion(v, wall.mesh->indices());
  wall.mesh = std::make_shared<Mesh>(std::move(v), wall.mesh->indices());
  GameObject& fx = GameObject::Create("Sparks");
  fx.transform().SetPosition({0.f, 1.f, 6.f});
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
  ps.burstCount = 50;
  ps.startLifetime = 5.f;
  ps.Play();

  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("quality level " + std::to_string(level));
    QualitySettings::SetQualityLevel(level);
    Step(3);
    EXPECT_EQ(RenderSystem::Find()->backend().framesWithErrors(), 0);
    const Color sky = PixelAt(640.f, 700.f);
    EXPECT_GT(sky.b, sky.r) << "the sky above everything";
    const Color road = PixelAt(640.f, 30.f);
    EXPECT_LT(road.r, 0.45f) << "asphalt is dark";
    EXPECT_GT(road.r, 0.03f);
    // The paint's colour shows, brighter than in its own shade, never washed out to white.
    const Color car = PixelAt(Vec2(cam.WorldToScreenPoint({-2.f, 0.9f, 8.4f})));
    EXPECT_GT(car.r, car.g + 0.3f);
    EXPECT_GT(car.r, car.b + 0.3f);
  }
  QualitySettings::SetQualityLevel(2);
}

}  // namespace
}  // namespace fr
