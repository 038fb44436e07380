// What the HUD builder made, kept on the mission controller's object as the
// gameplay scene's handles for the attract modes, scripts and tests to find
// (FindSceneHandles<HudObjects>()): the start buttons, the result panels'
// buttons, the driving controls, the pause menu and the wallet readout.
// Holds references only; main thread only.
#pragma once

#include <array>

#include "kernel/mission_table.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace fr {

class FullMap;
class MissionCompleteAttributes;
class RouteGuide;
class SteeringWheel;
class MissionFailedAttributes;
class TimeUpAttributes;
class WorldEdgeWarning;
class TouchControls;

// One hand side's driving controls: with the left-hand layout the steering
// sits on the left and the pedals on the right; the right-hand one mirrors it.
struct DrivingLayout {
  Ref<GameObject> panel;
  Ref<GameObject> touchControls;  // the pedals, steering and handbrake, which make way for the keyboard
  Ref<HoldButton> gas, brake, left, right, handbrake, nitro;
  Ref<SteeringWheel> wheel;
  Ref<Button> cameraView;  // VIEW: the next driving view, as the camera key (V)
};

struct HudObjects {
  Ref<GameObject> canvas;          // the HUD canvas
  Ref<GameObject> controlsCanvas;  // on-screen driving controls (Hudscript::ControlsCanvas)
  // The Start buttons of the prompts, in mission-table order.
  std::array<Ref<Button>, kMissionCount> startButtons;
  Ref<Button> photoCloseButton;
  Ref<Button> completeOkButton, failedOkButton, timeupOkButton;
  Ref<Button> failedRetryButton, timeupRetryButton;  // RETRY: the failed mission again from its start
  Ref<Button> completeDoubleButton;  // the mission-complete panel's 2X REWARD (a rewarded video)
  // REPLAY on the complete and failed panels (the last run's ghost), and SKIP while it plays.
  Ref<Button> completeReplayButton, failedReplayButton, replaySkipButton;
  Ref<Button> driftButton, gripButton, gameplayResetButton, missionResetButton;
  // Driving controls, held while the pointer is down on them: the left-hand
  // and the right-hand layout (the pause menu's choice shows one).
  std::array<DrivingLayout, 2> layouts;
  Ref<GameObject> pauseButton;
  Ref<TouchControls> touchControls;  // shows and hides both layouts' touchControls
  // The pause menu's buttons, for scripts and the attract mode.
  struct PauseMenu {
    Ref<GameObject> root;
    Ref<Button> resume, restart, garage, home, mainMenu, skipMission;
    std::array<Ref<Button>, 3> controls;  // buttons, steering wheel, tilt
    Ref<Button> gfxLower, gfxHigher;
    Ref<Text> gfxLevel;
    // Off the phone platforms, TOUCH CONTROLS: AUTO, ALWAYS, NEVER.
    Ref<Button> touchAuto, touchAlways, touchNever;
    // SHOP, and in its dialog FREE CASH, which asks first (WATCH), and CLOSE.
    Ref<Button> shop, shopFreeCash, watchVideo, shopClose;
    Ref<GameObject> shopPanel;
    Ref<Button> moreGames;  // opens the more-games dialog over the menu
    Ref<GameObject> moreGamesDialog;
    // In the dialog: the promoted app's PLAY, ALL OUR GAMES and CLOSE.
    Ref<Button> moreAppsPlay, allGames, moreGamesClose;
    // The game services' screens.
    Ref<Button> leaderboards, achievements;
  } pauseMenu;
  // CONTINUE of the held loader RESTART and GARAGE load behind.
  Ref<Button> loadingContinue;
  // The layout shown now (the left one when neither is).
  const DrivingLayout& activeLayout() const {
    const GameObject* right = layouts[1].panel.Get();
    return right && right->activeSelf() ? layouts[1] : layouts[0];
  }
  Ref<Text> walletCash, walletDiamonds;
  Ref<MiniMap> minimap;
  Ref<Button> minimapButton;  // a tap on the minimap opens the full map
  Ref<RouteGuide> routeGuide;
  // The full map: its component, its world map, a pick control a mission (in
  // mission-table order), NEAREST MISSION, CLOSE and the minimap's two sizes.
  Ref<FullMap> fullMap;
  Ref<MiniMap> worldMap;
  std::array<Ref<Button>, kMissionCount> mapPins;
  Ref<Button> nearestButton, closeMapButton, smallMinimapButton, largeMinimapButton;
  Ref<Dashboard> dashboard;
  Ref<MissionCompleteAttributes> completeAttributes;
  Ref<MissionFailedAttributes> failedAttributes;
  Ref<TimeUpAttributes> timeupAttributes;
  Ref<WorldEdgeWarning> worldEdgeWarning;
};

using HudControls = SceneHandles<HudObjects>;

}  // namespace fr
