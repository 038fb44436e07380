// An engine with a real window (under Xvfb in CI), the OpenGL renderer, the
// interface system and the null audio device, on a manual clock. The window
// has the context FR_TEST_GL names (gl, the default, or es): ctest runs the
// window tests once on each.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "tests/temp_dir.h"

namespace fr::test {

inline constexpr const char* kTestGlVariable = "FR_TEST_GL";

// The context the window tests run on (see kTestGlVariable); a value that
// names none fails the test that asked.
inline GlApi TestGlApi() {
  const char* v = std::getenv(kTestGlVariable);
  if (!v || !*v) return GlApi::Gl;
  const std::optional<GlApi> api = GlApiNamed(v);
  if (!api) ADD_FAILURE() << kTestGlVariable << " takes gl or es, not '" << v << "'";
  return api.value_or(GlApi::Gl);
}

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(RuntimePlatform platform = RuntimePlatform::Desktop) : engine_(Config(platform, data_.path())) {
    std::string why;
    auto window = WindowSystem::Open({1280, 720, false, false, "Free Roam test", TestGlApi()}, &why);
    windowError_ = why;
    window_ = window.get();
    InstallPresentation(engine_, std::move(window), AudioOutput::Null);
    SceneManager::RegisterScene("Test", [](Scene&) {});
    engine_.LoadSceneNow("Test");
  }
  ~WindowTest() override { Screen::SetSize(1280, 720); }

  void SetUp() override { ASSERT_NE(window_, nullptr) << "no window: " << windowError_; }

  // The data folder is the test's own (the renderer keeps caches there).
  static EngineConfig Config(RuntimePlatform platform, const std::filesystem::path& dataDir) {
    EngineConfig c = EngineConfig::Quiet();
    c.dataDir = dataDir;
    c.headless = false;
    c.platform = platform;
    return c;
  }

  void Step(int n = 1) { engine_.Step(1.0 / 60.0, n); }

  // The colour drawn at window pixel (x, y), origin bottom-left like the pointer.
  Color PixelAt(float x, float y) {
    Color c;
    EXPECT_TRUE(RenderSystem::Find()->ReadPixel(static_cast<int>(x), Screen::height() - 1 - static_cast<int>(y), c));
    return c;
  }
  Color PixelAt(Vec2 p) { return PixelAt(p.x, p.y); }

  Camera& MakeCamera(Vec3 at = {0.f, 0.f, 0.f}) {
    GameObject& o = GameObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    Camera& c = o.AddComponent<Camera>();
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = Color::Black();
    return c;
  }

  MeshRenderer& MakeBox(const char* name, Vec3 at, Color color, Vec3 size = Vec3{1.f}) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Box(size);
    r.sharedMaterial = Material::Make(color, ShaderKind::Unlit);
    return r;
  }

  // Pushes a mouse event at window pixel P (origin bottom-left) through SDL,
  // as a real click would come.
  void Mouse(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(p.x);
      e.motion.y = static_cast<Sint32>(static_cast<float>(Screen::height()) - p.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(p.x);
      e.button.y = static_cast<Sint32>(static_cast<float>(Screen::height()) - p.y);
    }
    SDL_PushEvent(&e);
  }

  TempDir data_;  // before the engine: outlives it
  Engine engine_;
  WindowSystem* window_ = nullptr;
  std::string windowError_;
};

inline bool Near(const Color& a, const Color& b, float tol = 0.08f) {
  return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

}  // namespace fr::test
