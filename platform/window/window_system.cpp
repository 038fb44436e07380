/*
 * Opens an SDL window with a context of the kind asked for and turns SDL's event queue into calls
 * on the input state, the interface, the renderer and the gamepad device. Open is the way to get a
 * WindowSystem, and InstallPresentation then hands it to the engine. At the end of a frame the
 * picture is swapped in and the queue drained through HandleEvent, where pushed fingers and app
 * events arrive too. UpdateSize keeps the window and drawable sizes by which pointer positions are
 * scaled, so it must run after a size change.
 */
#include "platform/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/input/gamepad_device.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/gl/gl_context.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_system.h"
#include "platform/window/key_map.h"

namespace fr {

namespace {

// A variable set to empty text counts as unset, so an empty DISPLAY names no display.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The touch device the pushed fingers of scripts and tests come from.
constexpr SDL_TouchID kPushedTouchDevice = 0x46524f414d;  // "FROAM"

std::optional<AppLifecycleEvent> LifecycleEventOf(Uint32 type) {
  switch (type) {
    case SDL_APP_WILLENTERBACKGROUND: return AppLifecycleEvent::WillEnterBackground;
    case SDL_APP_DIDENTERBACKGROUND: return AppLifecycleEvent::DidEnterBackground;
    case SDL_APP_WILLENTERFOREGROUND: return AppLifecycleEvent::WillEnterForeground;
    case SDL_APP_DIDENTERFOREGROUND: return AppLifecycleEvent::DidEnterForeground;
    case SDL_APP_LOWMEMORY: return AppLifecycleEvent::LowMemory;
    case SDL_APP_TERMINATING: return AppLifecycleEvent::Terminating;
    default: return std::nullopt;
  }
}

// The inverse of LifecycleEventOf, so an event pushed by PushAppEvent comes out of HandleEvent as
// the same value.
Uint32 SdlTypeOf(AppLifecycleEvent event) {
  switch (event) {
    case AppLifecycleEvent::WillEnterBackground: return SDL_APP_WILLENTERBACKGROUND;
    case AppLifecycleEvent::DidEnterBackground: return SDL_APP_DIDENTERBACKGROUND;
    case AppLifecycleEvent::WillEnterForeground: return SDL_APP_WILLENTERFOREGROUND;
    case AppLifecycleEvent::DidEnterForeground: return SDL_APP_DIDENTERFOREGROUND;
    case AppLifecycleEvent::LowMemory: return SDL_APP_LOWMEMORY;
    case AppLifecycleEvent::Terminating: return SDL_APP_TERMINATING;
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return SDL_APP_LOWMEMORY;
}

}  // namespace

const char* GlApiName(GlApi api) { return api == GlApi::Es ? "es" : "gl"; }

// Matches exact lower-case names: "es" gives Es, while "ES" gives nullopt.
std::optional<GlApi> GlApiNamed(std::string_view name) {
  if (name == "gl") return GlApi::Gl;
  if (name == "es") return GlApi::Es;
  return std::nullopt;
}

// The SDL window and its context, freed together when the last owner lets go.
struct WindowSystem::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  // May run after the WindowSystem is gone, when the renderer still holds nativeHandle. The
  // context goes before the window it was made for, and both before the video subsystem. SDL
  // counts subsystem starts, so the quit here gives back the one start that Open made.
  ~Native() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last SDL user shuts SDL down, which also closes its D-Bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

// Until Native takes over near the end, each failure path must itself undo the steps already done,
// newest first: context, window, subsystems. A new step that can fail needs the same undoing.
std::unique_ptr<WindowSystem> WindowSystem::Open(const WindowOptions& options, std::string* whyNot) {
  auto fail = [&](std::string why) -> std::unique_ptr<WindowSystem> {
    if (whyNot) *whyNot = std::move(why);
    return nullptr;
  };
  // An explicitly chosen driver may need no display at all, so it skips the display check and gets
  // a single attempt below.
  const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
  if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
    return fail("no display found (DISPLAY and WAYLAND_DISPLAY are unset)");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return fail(std::string("SDL could not start: ") + SDL_GetError());
  // With a display named, ask for its driver by name, so a display that is
  // briefly unreachable is retried and reported rather than silently replaced
  // by SDL's offscreen driver.
  bool videoUp = false;
  std::string lastError;
  if (driverChosen) {
    videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoUp) lastError = SDL_GetError();
  } else {
    // Up to three rounds with 200 ms before the second and third, so a failure adds 400 ms of
    // waiting to the attempts themselves. Within a round Wayland comes before X11.
    for (int attempt = 0; attempt < 3 && !videoUp; ++attempt) {
      if (attempt > 0) SDL_Delay(200);
      for (const char* d : {"wayland", "x11"}) {
        // Skips a driver whose own variable is unset: with only DISPLAY set, each round tries just
        // x11.
        if (std::strcmp(d, "wayland") == 0 ? !EnvSet("WAYLAND_DISPLAY") : !EnvSet("DISPLAY")) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, d);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
          videoUp = true;
          break;
        }
        // Copied at once, as later SDL calls can overwrite the error. After several failures the
        // text is from the last driver tried.
        lastError = SDL_GetError();
      }
    }
  }
  if (!videoUp) {
    // Only the events subsystem is given back, since the video one never started.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return fail("the display could not be opened: " + lastError);
  }
  const bool es = options.gl == GlApi::Es;
  const char* wanted = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  // These attributes must be set before the window is created, because SDL uses them to choose its
  // pixel format and, later, the context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own images
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
  if (!w) {
    // The error text is taken before the clean-up, which could replace it.
    std::string why = std::string("the window could not be created: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  SDL_GLContext gl = SDL_GL_CreateContext(w);
  if (!gl) {
    std::string why = std::string("no ") + wanted + " context: " + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  SDL_GL_MakeCurrent(w, gl);
  // The driver may give a newer version than asked, never another kind.
  const gl::ContextInfo got = gl::ReadCurrentContext();
  // The minor version matters only for desktop 3.x: asked for 3.3 core, a 4.0 context passes and a
  // 3.2 one fails. Asked for ES, 3.0 and 3.2 pass, while 2.0 or a desktop context fails.
  if (got.es != es || got.major < 3 || (!es && got.major == 3 && got.minor < 3)) {
    std::string why = std::string("asked for an ") + wanted + " context but got " + got.Describe();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. A
  // refusal is logged and the window still opens.
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Window: vsync is not available here");
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // The constructor is private, so std::make_unique could not call it. Once Native holds the
  // window and context, its destructor does the clean-up.
  std::unique_ptr<WindowSystem> ws(new WindowSystem());
  ws->native_ = std::make_shared<Native>();
  ws->native_->window = w;
  ws->native_->gl = gl;
  ws->window_ = w;
  ws->fullscreen_ = options.fullscreen;
  ws->gl_ = options.gl;
  // Needs window_ set. The real size can differ from the one asked for, as in fullscreen or on a
  // high-DPI display.
  ws->UpdateSize();
  Log::Info("Window: " + std::to_string(ws->drawableW_) + "x" + std::to_string(ws->drawableH_) + ", " + got.Describe());
  return ws;
}

WindowSystem::~WindowSystem() = default;

WindowSystem* WindowSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<WindowSystem>() : nullptr;
}

int WindowSystem::width() const { return drawableW_; }
int WindowSystem::height() const { return drawableH_; }

// The drawable is in pixels and the window in the units of mouse events; they differ on high-DPI
// displays. Each is kept at 1 or more because ToPixels and PushFinger divide by them.
void WindowSystem::UpdateSize() {
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  drawableW_ = std::max(drawableW_, 1);
  drawableH_ = std::max(drawableH_, 1);
  windowW_ = std::max(windowW_, 1);
  windowH_ = std::max(windowH_, 1);
  Screen::SetSize(drawableW_, drawableH_);
}

// Scales window units to pixels and turns y to run upwards. With a 1280x720 window and a 2560x1440
// drawable, (100, 50) becomes (200, 1440 - 100) = (200, 1340).
Vec2 WindowSystem::ToPixels(float x, float y) const {
  const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
  const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
  return {x * sx, static_cast<float>(drawableH_) - y * sy};
}

void WindowSystem::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Window: fullscreen could not be switched: ") + SDL_GetError());
    return;
  }
  // Changed only once SDL has agreed, so after a failed switch the next F11 tries the same change
  // again. The sizes are then read at once, without waiting for the resize event.
  fullscreen_ = on;
  UpdateSize();
}

// With vsync the swap may wait for the display; pumping afterwards also picks up what arrived
// during that wait.
void WindowSystem::EndFrame() {
  SDL_GL_SwapWindow(window_);
  PumpEvents();
}

void WindowSystem::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void WindowSystem::FocusChanged(bool focused) {
  // Minimising can bring both a minimise and a focus-lost event; the second stops here, so the
  // engine is told of each change once.
  if (focused == focused_) return;
  focused_ = focused;
  Engine* engine = Engine::Current();
  if (!engine) return;
  if (!focused) {
    // A key or finger let go while another window has the focus may never be reported here, so
    // everything held is released before the pause callbacks run.
    engine->input().ReleaseAll();
    EventSystem::ReleaseAll();
  }
  engine->NotifyApplicationPause(!focused);
}

void WindowSystem::HandleEvent(const SDL_Event& e) {
  Engine* engine = Engine::Current();
  // Without a current engine the event is dropped, SDL_QUIT included.
  if (!engine) return;
  InputState& in = engine->input();
  switch (e.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: FocusChanged(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: FocusChanged(true); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Auto-repeat is ignored; otherwise holding F11 would keep switching fullscreen.
      if (e.key.repeat) break;
      if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) SetFullscreen(!fullscreen_);
      if (down && e.key.keysym.scancode == SDL_SCANCODE_F3)
        if (RenderSystem* rs = RenderSystem::Find()) {
          if (!(e.key.keysym.mod & KMOD_SHIFT))
            rs->statsOverlay = !rs->statsOverlay;
          else if (rs->loggingFrameTimes())
            rs->StopFrameTimeLog();
          else
            rs->StartFrameTimeLog(DataFolder::Path() / RenderSystem::kFrameTimeFile);
        }
      // F11 and F3 reach the input state as well, since KeyForScancode maps them.
      if (std::optional<KeyCode> k = KeyForScancode(e.key.keysym.scancode)) in.SetKey(*k, down);
      break;
    }
    case SDL_MOUSEMOTION: {
      const Vec2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
      const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
      in.SetPointerPosition(p);
      // A movement is scaled and its y negated, but not offset by the height as a position is: 5
      // units down at a scale of 2 gives -10.
      in.AddPointerDelta({static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy});
      // SDL also makes mouse events out of touches. The finger cases below already send those to
      // the interface, which would otherwise get each touch twice; the input state takes both
      // kinds.
      if (e.motion.which != SDL_TOUCH_MOUSEID) EventSystem::PointerMove(p, 0);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // SDL's order is left, middle, right, while the input state takes left 0, right 1, middle 2.
      // Other buttons give -1 and are dropped.
      const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
      if (b < 0) break;
      const Vec2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      in.SetPointerPosition(p);
      in.SetPointerButton(b, down);
      // Touches reach the interface as fingers (below), each with its own id.
      if (b == 0 && e.button.which != SDL_TOUCH_MOUSEID) {
        if (down)
          EventSystem::PointerDown(p, 0);
        else
          EventSystem::PointerUp(p, 0);
      }
      break;
    }
    case SDL_MOUSEWHEEL: in.AddScroll(static_cast<float>(e.wheel.y)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, so they scale straight to the drawable
      // without ToPixels: (0.25, 0.25) on 1280x720 becomes (320, 540).
      const Vec2 p{e.tfinger.x * static_cast<float>(drawableW_), (1.f - e.tfinger.y) * static_cast<float>(drawableH_)};
      const int id = EventSystem::FingerPointerId(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        EventSystem::PointerDown(p, id);
      else if (e.type == SDL_FINGERUP)
        EventSystem::PointerUp(p, id);
      else
        EventSystem::PointerMove(p, id);
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_APP_LOWMEMORY:
    case SDL_APP_TERMINATING:
      if (std::optional<AppLifecycleEvent> ev = LifecycleEventOf(e.type)) engine->HandleAppLifecycle(*ev);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERSENSORUPDATE:
    case SDL_SENSORUPDATE:
      // InstallPresentation opens the pad with Events::FromWindow, and this is where those events
      // reach it.
      if (GamepadDevice* pad = GamepadDevice::Find()) pad->HandleEvent(e);
      break;
    default: break;
  }
}

bool WindowSystem::PushAppEvent(AppLifecycleEvent event) {
  SDL_Event e{};
  e.type = SdlTypeOf(event);
  e.common.timestamp = SDL_GetTicks();
  // SDL copies the event into its queue, so the local one may go out of scope.
  if (SDL_PushEvent(&e) >= 0) return true;
  Log::Warning(std::string("Window: the app event could not be queued: ") + SDL_GetError());
  return false;
}

bool WindowSystem::PushFinger(FingerAction action, int64_t finger, Vec2 pixels) {
  SDL_Event e{};
  e.type = action == FingerAction::Down ? SDL_FINGERDOWN : action == FingerAction::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
  e.tfinger.timestamp = SDL_GetTicks();
  e.tfinger.touchId = kPushedTouchDevice;
  e.tfinger.windowID = SDL_GetWindowID(window_);
  e.tfinger.fingerId = finger;
  // SDL's touch coordinates run 0..1 from the top left; a finger may end outside.
  e.tfinger.x = pixels.x / static_cast<float>(drawableW_);
  // Undoes the finger conversion in HandleEvent: y = 540 of 720 becomes 0.25 here and 540 again
  // there. A resize between push and pump would shift the result.
  e.tfinger.y = 1.f - pixels.y / static_cast<float>(drawableH_);
  e.tfinger.pressure = action == FingerAction::Up ? 0.f : 1.f;
  if (SDL_PushEvent(&e) >= 0) return true;
  Log::Warning(std::string("Window: the touch could not be queued: ") + SDL_GetError());
  return false;
}

void InstallPresentation(Engine& engine, std::unique_ptr<WindowSystem> window, AudioOutput audio) {
  const bool windowed = window != nullptr;
  std::unique_ptr<RenderBackend> backend;
  std::future<SurfaceTextures::Pixels> surfaces;
  if (windowed) {
    // The world's surfaces are read from their cache, or painted, while the window's renderer starts.
    surfaces =
        SurfaceTextures::ReadOrPaintInBackground(Application::persistentDataPath() / SurfaceTextures::kCacheFile);
    // The size and the native handle are taken before the window is moved into the engine, after
    // which WINDOW is null.
    Screen::SetSize(window->width(), window->height());
    backend = MakeGlBackend(window->nativeHandle(), std::make_unique<UiPainter>());
    engine.AddSystem(std::move(window));
    std::string whyNoPad;
    // A pad that cannot be opened is not fatal; the reason is logged and start-up goes on.
    if (auto pad = GamepadDevice::Open(GamepadDevice::Events::FromWindow, &whyNoPad))
      engine.AddSystem(std::move(pad));
    else
      Log::Warning(whyNoPad + "; the keyboard and the on-screen controls still drive");
  } else {
    // With no window to measure, the screen gets a fixed size, the same as WindowOptions' default.
    Screen::SetSize(1280, 720);
  }
  auto renderer = std::make_unique<RenderSystem>(std::move(backend));
  // Headless, the future was never given a task, so valid() is false and no textures are set.
  if (surfaces.valid()) renderer->SetPendingSurfaceTextures(std::move(surfaces));
  engine.AddSystem(std::move(renderer));
  engine.AddSystem(std::make_unique<UiSystem>());
  // Without a window the output is Null, even when AUDIO asks for the device.
  auto mixer = std::make_unique<AudioSystem>(windowed && audio == AudioOutput::Device ? AudioSystem::Output::Device
                                                                                      : AudioSystem::Output::Null);
  mixer->PreloadSounds();
  engine.AddSystem(std::move(mixer));
}

void WindowSystem::ShowStopMessage(const std::string& text) {
  if (EnvSet(kPrintOnlyVariable)) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Free Roam", text.c_str(), window_) != 0)
    Log::Warning(std::string("The message box could not be shown (") + SDL_GetError() + ").");
}

}  // namespace fr
