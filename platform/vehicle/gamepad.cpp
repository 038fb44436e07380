/*
 * Polls one SDL game controller and turns its stick, triggers and buttons into driver inputs. The
 * open pad and the scan timer live in the PhysicsSystem's package state, so without that system,
 * or in a headless run, the result is the default, unconnected inputs. Each call first drops a
 * detached pad, then looks for a new one if none is open, then reads it.
 */
#include "platform/vehicle/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace fr::detail {

namespace {

// The open controller, closed with the engine's PhysicsSystem.
struct GamepadHolder {
  SDL_GameController* pad = nullptr;
  bool initTried = false;
  bool sdlReady = false;
  double nextScan = 0.0;
  ~GamepadHolder() {
    // The pad may be closed only while SDL's controller subsystem is still up; it can have shut
    // down before this holder goes.
    if (pad && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad);
  }
};

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return float(SDL_GameControllerGetAxis(pad, axis)) / 32767.f;
}

float DeadZone(float v, float zone) {
  if (std::abs(v) < zone) return 0.f;
  // Rescales what lies past the zone so the output starts from 0 without a jump: 0.575 with a zone
  // of 0.15 gives 0.425 / 0.85 = 0.5.
  return std::copysign((std::abs(v) - zone) / (1.f - zone), v);
}

}  // namespace

GamepadInputs ReadGamepad() {
  GamepadInputs in;
  if (Application::isHeadless()) return in;
  PhysicsSystem* sys = PhysicsSystem::Current();
  if (!sys) return in;
  GamepadHolder& h = sys->PackageState<GamepadHolder>();
  if (!h.initTried) {
    // Set before trying, so a failed start is logged once and not repeated on every read.
    h.initTried = true;
    h.sdlReady = SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!h.sdlReady) Log::Warning(std::string("No gamepad support: ") + SDL_GetError());
  }
  if (!h.sdlReady || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return in;
  if (h.pad && !SDL_GameControllerGetAttached(h.pad)) {
    SDL_GameControllerClose(h.pad);
    h.pad = nullptr;
    Log::Info("Gamepad disconnected");
  }
  if (!h.pad && Time::realtimeSinceStartup() >= h.nextScan) {
    // Without a pad, the devices are listed at most once every two seconds.
    h.nextScan = Time::realtimeSinceStartup() + 2.0;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      h.pad = SDL_GameControllerOpen(i);
      if (h.pad) {
        const char* name = SDL_GameControllerName(h.pad);
        Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
        break;
      }
    }
  }
  if (!h.pad) return in;
  SDL_GameControllerUpdate();
  in.connected = true;
  in.steer = DeadZone(Axis(h.pad, SDL_CONTROLLER_AXIS_LEFTX), 0.15f);
  in.gas = std::clamp(DeadZone(Axis(h.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.05f), 0.f, 1.f);
  in.brake = std::clamp(DeadZone(Axis(h.pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.05f), 0.f, 1.f);
  in.handbrake = SDL_GameControllerGetButton(h.pad, SDL_CONTROLLER_BUTTON_A) ||
                 SDL_GameControllerGetButton(h.pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  return in;
}

}  // namespace fr::detail
