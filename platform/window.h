// The desktop window: SDL2 with an OpenGL 3.3 core context, or an OpenGL
// ES 3.0 one as the phones have (the renderer draws the same on both). At the end of each frame it shows the picture the
// renderer drew (vsync on) and feeds the events that came in to the input
// state, the interface pointer, the gamepad device and the app-pause
// callbacks, so they are there at the start of the next frame. F11 toggles
// fullscreen, F3 the frame-time overlay, Shift+F3 writing frame times to
// frame-times.txt in the data folder.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

struct SDL_Window;
union SDL_Event;

namespace fr {

// The kind of OpenGL context the window asks for: desktop OpenGL 3.3 core,
// or OpenGL ES 3.0 (the phones' own; Mesa gives one on the desktop too).
enum class GlApi { Gl, Es };

// "gl" or "es", as the command line and the tests name them.
const char* GlApiName(GlApi api);
std::optional<GlApi> GlApiNamed(std::string_view name);

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Free Roam";
  GlApi gl = GlApi::Gl;
};

class WindowSystem : public EngineSystem {
 public:
  // Opens the window with the context OPTIONS.gl asks for and logs the one
  // it got (version, renderer, shading language), or returns nullptr with
  // WHY_NOT set to one line (no display, no such context, or a context of
  // another kind than asked: never another one in its place). Needs no
  // engine yet.
  static std::unique_ptr<WindowSystem> Open(const WindowOptions& options, std::string* whyNot);
  ~WindowSystem() override;
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  static WindowSystem* Find();

  // Shows the frame, then takes in the events.
  void EndFrame() override;
  // Takes in the events waiting now (EndFrame does this; tests may call it).
  void PumpEvents();
  // Feeds one event as if it had come from SDL (tests synthesise input with it).
  void HandleEvent(const SDL_Event& event);

  // Queue an event on SDL's own queue, as the system or a touch screen would
  // send it, so it takes the same path at the next PumpEvents (scripts and
  // tests). PIXELS are drawable pixels from the bottom left, like the
  // interface's; a finger may be outside the window. False when SDL refused.
  enum class FingerAction { Down, Move, Up };
  bool PushAppEvent(AppLifecycleEvent event);
  bool PushFinger(FingerAction action, int64_t finger, Vec2 pixels);

  // Shows TEXT (why the game stops, and the fix) in SDL's simple message box
  // on this window, for a player who started the game without a terminal,
  // and returns once it is closed. With kPrintOnlyVariable set (tests and
  // automation, where a modal box would wait for nobody) it shows nothing;
  // the caller prints the line either way.
  static constexpr const char* kPrintOnlyVariable = "FREEROAM_PRINT_ONLY";
  void ShowStopMessage(const std::string& text);

  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  bool hasFocus() const { return focused_; }
  // The drawable size in pixels (also reported to Screen).
  int width() const;
  int height() const;
  GlApi gl() const { return gl_; }
  // Shares ownership of the window and its OpenGL context, so the renderer
  // can free its GL objects before the context goes, whatever the order.
  std::shared_ptr<void> nativeHandle() const { return native_; }

 private:
  WindowSystem() = default;
  void UpdateSize();
  Vec2 ToPixels(float windowX, float windowY) const;
  void FocusChanged(bool focused);

  struct Native;
  std::shared_ptr<Native> native_;
  SDL_Window* window_ = nullptr;  // owned by native_
  bool fullscreen_ = false;
  bool focused_ = true;
  GlApi gl_ = GlApi::Gl;
  int drawableW_ = 1280, drawableH_ = 720;
  int windowW_ = 1280, windowH_ = 720;
};

enum class AudioOutput { Null, Device };

// Adds the presentation systems to ENGINE in frame order: WINDOW (may be
// null: headless), the renderer (OpenGL with a window, else the null
// renderer), the interface pointer system and the audio mixer (the sound
// device with a window unless AUDIO is Null; falls back to the null device).
// Call once, right after creating the engine and before loading a scene.
void InstallPresentation(Engine& engine, std::unique_ptr<WindowSystem> window, AudioOutput audio = AudioOutput::Device);

}  // namespace fr
