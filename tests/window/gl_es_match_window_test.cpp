// The renderer draws the same on desktop OpenGL and on OpenGL ES, the phones'
// context: a few of the game's own views, drawn small on the manual clock,
// each context in a fresh run of this program (so both start from the same
// state: effects seed from object ids, which count up across the process),
// compared pixel by pixel. And the command line's --gl gets the context it
// names, says which, and never another in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/services_setup.h"
#include "kernel/pref_keys.h"
#include "kernel/scene_names.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/render/texture.h"
#include "platform/window.h"
#include "scenes/run_objects.h"
#include "scenes/scene_registry.h"
#include "settings/graphics_quality.h"
#include "tests/run_binary.h"
#include "tests/temp_dir.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

constexpr int kWidth = 320, kHeight = 180;

// How near the two contexts' pictures must be: every channel within
// kChannelTolerance levels (of 255) on all but kOffShare of the pixels. The
// same driver rasterizes both; what may differ is the rounding of the
// fragment shaders that ask for no more than medium precision (colours,
// which ES may work out in 16-bit floats: 1 to 3 levels here). A coordinate
// or shape worked out at that precision, a wrong format or a shader branch
// taken on one context moves far more pixels than this.
constexpr int kChannelTolerance = 3;
constexpr double kOffShare = 0.001;

// Set by the comparison for its two runs of the views' test: the folder the
// pictures go to.
constexpr const char* kViewsFolderVariable = "FR_TEST_VIEWS_TO";

struct View {
  const char* name;
  const char* scene;
  int quality;  // 0 LOW, 1 MEDIUM, 2 HIGH
  int frames;   // drawn after the load, on the manual clock, before it is read
};

// The title over the city at dusk, the showroom's turntable, the car on the
// street at its spawn (shadows at HIGH) and the main menu.
const View kViews[] = {
    {"title", scene_names::kStart, 0, 40},
    {"garage", scene_names::kGarage, 1, 90},
    {"driving", scene_names::kGameplay, 2, 60},
    {"menu", scene_names::kMainMenu, 0, 30},
};

// The game in a W x H window on the context FR_TEST_GL names, its privacy
// question answered, on an engine made with GameConfig (a fixed date).
void InstallGame(Engine& engine, int w, int h) {
  std::string why;
  auto window = WindowSystem::Open({w, h, false, false, "Free Roam views", test::TestGlApi()}, &why);
  ASSERT_NE(window, nullptr) << why;
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  InstallAdNetworks(engine, {});
  InstallPresentation(engine, std::move(window), AudioOutput::Null);
  RegisterAllScenes();
  StartPlatformServices(engine);
  CreateRunObjects();
  PlayerPrefs::SetInt(pref_keys::kPrivacyKey, 1);  // the showroom, not its first-start dialog
}

EngineConfig GameConfig(const std::filesystem::path& dataDir) {
  EngineConfig config = EngineConfig::Quiet();
  config.dataDir = dataDir;
  config.headless = false;
  config.wallClockStart = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 57));
  return config;
}

// The game's views on the context FR_TEST_GL names (the window tests run on
// each), every one drawn without an OpenGL error and not blank; with
// kViewsFolderVariable set, each picture is kept there as NAME.png.
TEST(GameViewsWindowTest, EachViewDrawsWithoutAnOpenGlError) {
  test::TempDir data;
  Engine engine(GameConfig(data.path()));
  ASSERT_NO_FATAL_FAILURE(InstallGame(engine, kWidth, kHeight));
  const char* keep = std::getenv(kViewsFolderVariable);
  RenderSystem& rs = *RenderSystem::Find();
  for (const View& view : kViews) {
    SCOPED_TRACE(view.name);
    GraphicsQuality::UseForThisRun(view.quality);
    ASSERT_TRUE(engine.LoadSceneNow(view.scene));
    engine.Step(1.0 / 60.0, view.frames);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(rs.backend().ReadPixels(w, h, rgba));
    EXPECT_EQ(rs.backend().framesWithErrors(), 0) << "OpenGL reported errors by the " << view.name << " view";
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    size_t lit = 0;
    for (size_t k = 0; k < rgba.size(); k += 4) lit += rgba[k] + rgba[k + 1] + rgba[k + 2] > 60;
    EXPECT_GT(lit, rgba.size() / 4 / 4) << "the " << view.name << " view is mostly black";
    if (keep) {
      EXPECT_TRUE(WritePng(std::filesystem::path(keep) / (std::string(view.name) + ".png"), w, h, rgba));
    }
  }
}

// The mode selection is loaded in the background while the garage shows;
// the city behind its cards is built once it is live, into it, and not into
// the garage it replaces (which takes it away at the switch).
TEST(GameViewsWindowTest, AMenuLoadedInTheBackgroundGetsTheCityBehindIt) {
  test::TempDir data;
  Engine engine(GameConfig(data.path()));
  ASSERT_NO_FATAL_FAILURE(InstallGame(engine, kWidth, kHeight));
  ASSERT_TRUE(engine.LoadSceneNow(scene_names::kGarage));
  engine.Step(1.0 / 60.0, 5);
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(scene_names::kModeSelect);
  ASSERT_NE(load, nullptr);
  for (int i = 0; i < 600 && !load->isDone(); ++i) engine.Step(1.0 / 60.0);
  ASSERT_TRUE(load->isDone());
  engine.Step(1.0 / 60.0, 3);
  GameObject* car = GameObject::Find("Title Car");
  ASSERT_NE(car, nullptr) << "no city behind the mode selection";
  EXPECT_EQ(&car->scene(), SceneManager::GetActiveScene());
}

struct Difference {
  double offShare = 1.0;  // of the pixels with a channel past the tolerance
  int largest = 255;      // the largest channel difference
};

Difference Compare(const Texture& a, const Texture& b) {
  Difference d;
  if (a.width() != b.width() || a.height() != b.height() || a.pixels().empty()) return d;
  size_t off = 0;
  d.largest = 0;
  for (size_t i = 0; i < a.pixels().size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int{a.pixels()[i + c]} - int{b.pixels()[i + c]}));
    d.largest = std::max(d.largest, worst);
    off += worst > kChannelTolerance;
  }
  d.offShare = static_cast<double>(off) / static_cast<double>(a.pixels().size() / 4);
  return d;
}

TEST(GlAndEsWindowTest, TheGamesViewsLookTheSameOnDesktopGlAndOnEs) {
  Engine engine(EngineConfig::Quiet());  // for the pictures' decoding and its log
  // A folder of this run's own: test runs in other worktrees share the temporary folder.
  const std::filesystem::path keep =
      std::filesystem::path(::testing::TempDir()) / ("gl-and-es-" + std::to_string(getpid()));
  std::filesystem::remove_all(keep);
  std::shared_ptr<Texture> pictures[2][std::size(kViews)];
  for (const GlApi api : {GlApi::Gl, GlApi::Es}) {
    const std::filesystem::path folder = keep / GlApiName(api);
    std::filesystem::create_directories(folder);
    const test::RunResult r =
        test::RunCommand(std::string("env ") + test::kTestGlVariable + "=" + GlApiName(api) + " " +
                         kViewsFolderVariable + "=" + folder.string() + " /proc/" + std::to_string(getpid()) +
                         "/exe --gtest_filter=GameViewsWindowTest.EachViewDrawsWithoutAnOpenGlError");
    ASSERT_EQ(r.status, 0) << GlApiName(api) << ":\n" << r.out;
    for (size_t i = 0; i < std::size(kViews); ++i) {
      pictures[api == GlApi::Es][i] = Texture::Load(folder / (std::string(kViews[i].name) + ".png"));
      ASSERT_NE(pictures[api == GlApi::Es][i], nullptr) << GlApiName(api) << " " << kViews[i].name;
    }
  }
  for (size_t i = 0; i < std::size(kViews); ++i) {
    const Difference d = Compare(*pictures[0][i], *pictures[1][i]);
    EXPECT_LE(d.offShare, kOffShare) << d.offShare * 100.0 << " % of the " << kViews[i].name
                                     << " view's pixels differ by more than " << kChannelTolerance
                                     << " levels (the largest by " << d.largest << "); the pictures are in "
                                     << keep.string();
  }
}

// The game's own command line: each context as asked, named in the log; an
// ES context the driver cannot give (Mesa held to ES 2.0 here) ends the run
// with the reason, never with desktop OpenGL in its place.
TEST(GlAndEsWindowTest, TheCommandLineGetsTheContextItAsksForOrStops) {
  struct Case {
    const char* env;
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"", "--gl gl", 0, "(Core Profile)"},
      {"", "--gl es", 0, ", OpenGL ES 3."},
      {"", "--platform android", 0, ", OpenGL ES 3."},  // the phones' default
      {"", "--platform android --gl gl", 0, "(Core Profile)"},
      {"MESA_GLES_VERSION_OVERRIDE=2.0", "--gl es", 1, "no OpenGL ES 3.0 context"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    test::TempDir dir;
    const test::RunResult r =
        test::RunFreeroam(std::string(c.args) + " --windowed --size 320x240 --frames 2 --screenshot " +
                              (dir.path() / "shot.png").string() + " --data-dir " + dir.path().string(),
                          std::string("env ") + c.env + " ");
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    const bool windowLogged = r.out.find("Window: 320x240, ") != std::string::npos;
    EXPECT_EQ(windowLogged, c.status == 0) << "a window opens only on the context asked for\n" << r.out;
  }
}

}  // namespace
}  // namespace fr
