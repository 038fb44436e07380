// The pause menu of the gameplay scene: RESUME, RESTART, GARAGE, CHOOSE CAR,
// MAIN MENU and SKIP MISSION on the left; on the right the panel's own
// settings (steering input, graphics arrows, music on or off, tilt
// sensitivity held down to step, off the phones the touch controls' AUTO /
// ALWAYS / NEVER, the hand side of the driving controls) and
// SHOP, MORE GAMES and PRIVACY, each of those three opening a dialog over the
// menu (closing the menu closes them); LEADERBOARDS and ACHIEVEMENTS top left
// open the game services' screens. The menu is modal and shrinks to fit 4:3
// windows; it is built hidden and shown by pausing. The PauseSettings component goes on an object that
// stays on, so the stored settings apply as the scene starts.
// Main thread only, while a scene is built.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "promotion/self_cross_promotion_handler.h"
#include "settings/pause_settings.h"

namespace fr::settings {

// What the navigation buttons do: the mission controller's operations. The
// panel hides itself before RESUME, SKIP MISSION and CHOOSE CAR run.
struct PauseActions {
  std::function<void()> resume, restart, garage, home, mainMenu, skipMission;
  // Asks for the free-cash video once the player agreed to watch it.
  std::function<void()> freeCashVideo;
};

// The two layouts of the driving controls the hand-side choice switches between.
struct HandLayouts {
  Ref<MobileDriveButtons> buttons;
  Ref<GameObject> leftPanel, rightPanel;
  std::array<Ref<HoldButton>, 4> left, right;  // gas, brake, left, right
  Ref<HoldButton> leftHandbrake, rightHandbrake;
  Ref<SteeringWheel> leftWheel, rightWheel;
};

struct PausePanel {
  Ref<GameObject> root;  // hidden; pausing shows it
  Ref<PauseSettings> settings;
  Ref<Button> resume, restart, garage, home, mainMenu, skipMission;
  std::array<Ref<Button>, 3> controls;  // buttons, steering wheel, tilt
  Ref<Button> gfxLeft, gfxRight;
  Ref<Button> musicOn, musicOff;  // the one shown says the state; pressing it switches
  Ref<Toggle> ghostToggle;       // GHOST CAR: the best run's ghost in time attacks and drifts
  Ref<HoldButton> steerLeft, steerRight;
  Ref<Button> leftHand, rightHand;
  std::array<Ref<Button>, 3> touchControls;  // off the phone platforms: AUTO, ALWAYS, NEVER
  Ref<Button> shop, moreGames, privacy, leaderboards, achievements;
  Ref<GameObject> shopPanel;
  Ref<Button> shopClose, shopFreeCash, watchVideo, noThanks, closePolicy, readPolicy, acceptPolicy;
  // The more-games dialog: the promoted app (picture and PLAY), the maker's page, CLOSE.
  Ref<GameObject> moreGamesDialog;
  Ref<SelfCrossPromotionHandler> moreApps;
  Ref<Button> allGames, moreGamesClose;
};

PausePanel AddPausePanel(Transform* canvas, const PauseActions& actions, const HandLayouts& layouts,
                         std::string name = "Pause Menu");

}  // namespace fr::settings
