// The window's drawing costs at 1280 x 720: 2,000 boxes with the sun, sky,
// fog, particles and a full in-play interface, at each quality level; and
// the time from nothing to the first frame on screen. Run under a display
// (xvfb-run -a -s "-screen 0 1280x720x24" bench_window); set FR_BENCH_SHOTS
// to a folder to also save a picture of each level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/toast.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace fr {
namespace {

// Quiet settings with headless turned off, since these benchmarks draw in a real window.
EngineConfig Config() {
  EngineConfig c = EngineConfig::Quiet();
  c.headless = false;
  return c;
}

// Anchors run from {0, 0} at the parent's bottom left to {1, 1} at its top right, so offsets from
// the right or top edge are negative.
GameObject& Ui(const char* name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
  return CreateUiObject(name, parent, pos, size, anchor);
}

void Label(Transform* parent, const char* name, const char* text, Vec2 pos, Vec2 size, Vec2 anchor, float fontSize,
           TextAnchor align = TextAnchor::MiddleCenter) {
  Text& t = Ui(name, parent, pos, size, anchor).AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = align;
}

// The in-play interface: dashboard texts, the four driving controls, nitro,
// pause, a mission panel with a timer ring, a settings strip with sliders.
void BuildInterface() {
  GameObject& canvas = GameObject::Create("HUD");
  canvas.AddComponent<Canvas>();
  Transform* c = &canvas.transform();
  Label(c, "Cash", "$ 125,400", {-160.f, -40.f}, {280.f, 50.f}, {1.f, 1.f}, 34.f, TextAnchor::MiddleRight);
  Label(c, "Diamonds", "42", {-160.f, -90.f}, {280.f, 44.f}, {1.f, 1.f}, 28.f, TextAnchor::MiddleRight);
  Label(c, "Speed", "128 km/h", {0.f, 60.f}, {300.f, 70.f}, {0.5f, 0.f}, 52.f);
  Label(c, "Mission", "Drift 1000 m to win\nTime left 01:12", {0.f, -60.f}, {700.f, 90.f}, {0.5f, 1.f}, 30.f);
  const char* names[] = {"Left", "Right", "Brake", "Gas"};
  // Offsets pair with the anchors by index: Left and Right are measured from the left edge, Brake
  // and Gas from the right. Neighbours are 180 apart and 150 wide, which leaves a gap of 30.
  const Vec2 pos[] = {{110.f, 110.f}, {290.f, 110.f}, {-290.f, 110.f}, {-110.f, 110.f}};
  const Vec2 anchors[] = {{0.f, 0.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}};
  for (int i = 0; i < 4; ++i) {
    GameObject& b = Ui(names[i], c, pos[i], {150.f, 150.f}, anchors[i]);
    Image& img = b.AddComponent<Image>();
    img.color = {1.f, 1.f, 1.f, 0.35f};
    // Half of the 150 side, which rounds the square into a circle.
    img.cornerRadius = 75.f;
    b.AddComponent<HoldButton>();
    Label(&b.transform(), "Glyph",
          i == 0   ? "<"
          : i == 1 ? ">"
          : i == 2 ? "BRAKE"
                   : "GAS",
          {0.f, 0.f}, {150.f, 150.f}, {0.5f, 0.5f}, i < 2 ? 64.f : 26.f);
  }
  GameObject& nitro = Ui("Nitro", c, {-110.f, 300.f}, {120.f, 120.f}, {1.f, 0.f});
  nitro.AddComponent<Image>().color = {0.1f, 0.6f, 1.f, 0.8f};
  nitro.AddComponent<Button>();
  GameObject& pause = Ui("Pause", c, {60.f, -60.f}, {80.f, 80.f}, {0.f, 1.f});
  pause.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.5f};
  pause.AddComponent<Button>();
  Label(&pause.transform(), "Glyph", "II", {0.f, 0.f}, {80.f, 80.f}, {0.5f, 0.5f}, 40.f);
  GameObject& ring = Ui("Timer", c, {160.f, -60.f}, {80.f, 80.f}, {0.f, 1.f});
  Image& fill = ring.AddComponent<Image>();
  fill.color = {1.f, 0.8f, 0.1f, 1.f};
  fill.fillMethod = FillMethod::Radial360;
  fill.fillAmount = 0.7f;
  GameObject& panel = Ui("Settings", c, {0.f, 0.f}, {520.f, 170.f}, {0.5f, 0.5f});
  panel.AddComponent<Panel>();
  // Two rows 70 apart: Sound at y 40 with its slider at 0.3, Music at y -30 with its slider at
  // 0.7.
  for (int i = 0; i < 2; ++i) {
    Label(&panel.transform(), "Name", i == 0 ? "Sound" : "Music", {-180.f, 40.f - 70.f * static_cast<float>(i)},
          {140.f, 50.f}, {0.5f, 0.5f}, 26.f, TextAnchor::MiddleLeft);
    GameObject& s =
        Ui("Slider", &panel.transform(), {60.f, 40.f - 70.f * static_cast<float>(i)}, {300.f, 36.f}, {0.5f, 0.5f});
    s.AddComponent<Slider>().SetValueWithoutNotify(0.3f + 0.4f * static_cast<float>(i));
  }
  Toast::Show("No Internet Connection", 1000.f);
}

// Runs as part of the scene's builder, before the interface. The camera, lighting, boxes and
// particles are set to fixed values, so each quality level is given the same scene to draw.
void BuildWorld() {
  RenderSettings& look = RenderSettings::ForCurrentScene();
  look.skybox = Material::SkyGradient({0.18f, 0.42f, 0.85f, 1.f}, {0.78f, 0.86f, 0.95f, 1.f}, {0.4f, 0.4f, 0.42f, 1.f});
  look.fogColor = {0.78f, 0.86f, 0.95f, 1.f};
  look.fogStartDistance = 120.f;
  look.fogEndDistance = 600.f;
  GameObject& sun = GameObject::Create("Sun");
  sun.AddComponent<DirectionalLight>();
  sun.transform().SetEulerAngles({50.f, -30.f, 0.f});
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().farClipPlane = 1500.f;
  cam.transform().SetPosition({0.f, 25.f, -40.f});
  cam.transform().SetEulerAngles({18.f, 0.f, 0.f});
  GameObject& ground = GameObject::Create("Ground");
  MeshRenderer& g = ground.AddComponent<MeshRenderer>();
  g.mesh = Mesh::Plane(1000.f, 8, 4.f);
  g.sharedMaterial = Material::Make({0.35f, 0.55f, 0.3f, 1.f});
  g.sharedMaterial->mainTexture = Texture::Checker(64, 2, Color::White(), {0.85f, 0.85f, 0.85f, 1.f});
  // All the boxes share this one mesh and take turns with eight materials; box 9, for example,
  // uses material 1.
  auto box = Mesh::Box();
  std::vector<std::shared_ptr<Material>> mats;
  for (int i = 0; i < 8; ++i)
    mats.push_back(
        Material::Make({0.3f + 0.09f * static_cast<float>(i), 0.8f - 0.07f * static_cast<float>(i), 0.5f, 1.f}));
  for (int i = 0; i < 2000; ++i) {
    GameObject& o = GameObject::Create("Box");
    // Lays the boxes out in 40 rows of 50. Box 1999 has x 49 and z 39, which puts it at (144, 1.5,
    // 312).
    const int x = i % 50, z = i / 50;
    o.transform().SetPosition({static_cast<float>(x - 25) * 6.f, 1.5f, static_cast<float>(z) * 8.f});
    // The height scale cycles through 3 to 7, so neighbouring boxes differ.
    o.transform().SetLocalScale({2.f, 3.f + static_cast<float>(i % 5), 2.f});
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = box;
    r.sharedMaterial = mats[static_cast<size_t>(i) % mats.size()];
  }
  GameObject& fx = GameObject::Create("Exhaust");
  fx.transform().SetPosition({0.f, 1.f, 10.f});
  fx.transform().SetEulerAngles({-80.f, 0.f, 0.f});
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
  ps.rateOverTime = 200.f;
  ps.startColor = {1.f, 0.6f, 0.1f, 1.f};
  ps.startSize = 0.6f;
  ps.startSpeed = 6.f;
  ps.Play();
}

// An engine with its window and the benchmark scene loaded. If the window can't be opened, `ok`
// stays false, `why` is there for the reason, and no scene is loaded, so callers must check `ok`
// before stepping or calling Sync.
struct Session {
  std::unique_ptr<Engine> engine;
  bool ok = false;
  std::string why;
  Session() {
    engine = std::make_unique<Engine>(Config());
    auto window = WindowSystem::Open({1280, 720, false, false, "Free Roam bench"}, &why);
    if (!window) return;
    // The window is handed over to the engine here. The null audio output means that no sound
    // device takes part in the timings.
    InstallPresentation(*engine, std::move(window), AudioOutput::Null);
    // Registering only stores the builder; the load below needs the name to be known already.
    SceneManager::RegisterScene("Bench", [](Scene&) {
      BuildWorld();
      BuildInterface();
    });
    engine->LoadSceneNow("Bench");
    ok = true;
  }
};

// Graphics commands are queued and may return before they are carried out. Without this read the
// timings could leave out much of the GPU's work. The colour itself is thrown away.
void Sync() {
  Color c;
  RenderSystem::Find()->ReadPixel(0, 0, c);  // waits for the GPU, like a swap would
}

void BM_FrameAtQuality(benchmark::State& state) {
  Session s;
  if (!s.ok) {
    state.SkipWithError(("no window: " + s.why).c_str());
    return;
  }
  // The benchmark's argument is the quality level, set before the warm-up so that the timed frames
  // start with it already in use.
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  // Three untimed frames absorb one-time work, and the Sync after them keeps their leftover GPU
  // work from being charged to the first timed frame.
  s.engine->Step(1.0 / 60.0, 3);
  Sync();
  for (auto _ : state) {
    s.engine->Step(1.0 / 60.0);
    Sync();
  }
  // Read after the loop, so the object and shadow counts describe a single frame and are not
  // totals.
  const RenderStats& st = RenderSystem::Find()->stats();
  // A rate counter is divided by the elapsed seconds: 300 frames in 3 s give 100.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The same rate in thousands of frames, inverted: 300 frames in 3 s give 0.1, whose inverse is
  // 10 ms per frame.
  state.counters["ms_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["drawn"] = st.objectsDrawn;
  state.counters["shadow_casters"] = st.shadowCasters;
  // The picture is saved after the loop, so writing it isn't timed. The level is in the file name,
  // so the levels don't overwrite one another.
  if (const char* dir = std::getenv("FR_BENCH_SHOTS"))
    SaveScreenshot(std::string(dir) + "/quality" + std::to_string(state.range(0)) + ".png");
}
// Wall-clock time is used because waiting for the GPU need not show up as CPU time; the two rate
// counters above divide by it as well.
BENCHMARK(BM_FrameAtQuality)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// From no window to the first finished frame: SDL and GL start-up, shaders,
// the font atlas, the synthesised sounds, the scene build and one frame.
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    // Built anew in each pass so that every start is a full one. It is also destroyed at the end
    // of the pass, so shutting down falls within the measured time.
    Session s;
    if (!s.ok) {
      state.SkipWithError(("no window: " + s.why).c_str());
      return;
    }
    s.engine->Step(1.0 / 60.0);
    // The frame counts as finished only once the GPU has drawn it.
    Sync();
  }
}
// A fixed three passes, since each one repeats the whole start-up; otherwise the library would
// choose the count itself.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
