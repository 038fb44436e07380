/*
 * Builds the pause menu, hidden, with its navigation, settings and dialogs, and wires it to a
 * PauseSettings component. That component sits on a separate object that stays on, and receives
 * refs to the controls it has to update. Presses travel the other way: settings controls call
 * PauseSettings methods, while the navigation buttons run the caller's PauseActions. The same refs
 * are also collected in the returned PausePanel. Dialogs are children of the menu's root, so they
 * disappear with it, and they are listed in PauseDialogs.
 */
#include "scenes/settings/pause_panel.h"

#include <utility>

#include "missions/ghost_switch.h"
#include "scenes/kit.h"
#include "scenes/promotion/promotion_windows.h"
#include "scenes/shop_dialog.h"
#include "settings/game_audio.h"
#include "settings/pause_dialogs.h"
#include "settings/touch_controls.h"
#include "settings/touch_controls_choice.h"

namespace fr::settings {

namespace {

constexpr Vec2 kBlock{1180.f, 660.f};
// Off the phones the settings column has a TOUCH CONTROLS row more: its rows
// sit closer and the block is a little taller.
constexpr Vec2 kBlockWithTouchRow{1180.f, 680.f};
// The three columns fit together: navigation buttons, 300 wide, span 40 to 340; captions, 240
// wide, span 420 to 660; controls start at 680. Changing one centre or width means checking its
// neighbours.
constexpr float kNavX = 190.f;      // centre of the navigation column, from the block's left edge
constexpr float kCaptionX = 540.f;  // centre of the settings' captions
constexpr float kControlX = 680.f;  // left edge of the settings' controls

// Callers count y downwards from the block's top as a positive number; the kit's y grows upwards,
// hence the minus. X and Y name the centre of the element, which is why Control adds half the
// width to reach a left edge.
kit::Place FromTopLeft(float x, float y, Vec2 size) { return kit::At(kit::TopLeft, {x, -y}, size); }
// A control of the settings column starting DX right of its left edge.
kit::Place Control(float dx, float y, Vec2 size) { return FromTopLeft(kControlX + dx + size.x * 0.5f, y, size); }

// BLOCK may also be a row node that fills the block, as for tilt and touch controls. The caption
// then keeps the same coordinates but is hidden along with its row.
void Caption(Transform* block, const std::string& name, float y, std::string text) {
  kit::AddLabel(block, name + " Caption", FromTopLeft(kCaptionX, y, {240.f, 44.f}), std::move(text),
                kit::LeftAligned(kit::theme::kBodySize, true));
}

// Hides the menu after (or before) an action.
std::function<void()> Closing(const Ref<GameObject>& root, std::function<void()> action) {
  // Hiding is passed as the first step and ACTION as the second. ROOT is held as a Ref because the
  // buttons keep this function long after the builder has returned.
  return kit::Then(kit::SetActive(root, false), std::move(action));
}

}  // namespace

// Most controls made here are recorded twice: in PauseSettings, which shows and changes their
// state, and in the returned PausePanel, for the caller. A new control that PauseSettings must
// update needs both assignments.
PausePanel AddPausePanel(Transform* canvas, const PauseActions& actions, const HandLayouts& layouts, std::string name) {
  PausePanel out;
  // Fetched up front because the music section below takes the object of its GameMusic source.
  GameAudio& audio = GameAudio::Ensure();

  // The settings live on an object that stays on: they apply at scene start.
  GameObject& holder = kit::AddNode(canvas, "Pause Settings", kit::Centered({0.f, 0.f}));
  // The holder is a sibling of the menu's root, not a child, so switching the menu off does not
  // switch this component off.
  PauseSettings& ps = holder.AddComponent<PauseSettings>();
  const Ref<PauseSettings> s(ps);
  out.settings = s;

  GameObject& root = kit::AddNode(canvas, std::move(name), kit::Fill());
  const Ref<GameObject> rootRef(root);
  out.root = rootRef;
  kit::AddFullScreenImage(&root.transform(), "Backdrop", kit::theme::kBackdrop, true);
  GameObject& safe = kit::AddSafeArea(&root.transform());
  // This one flag picks the block's height, the row pitch, the hand side's row and whether the
  // touch row is built at all. They have to agree, or rows would overlap or leave a hole.
  const bool touchRow = !Application::isMobilePlatform();
  GameObject& panel = kit::AddPanel(&safe.transform(), "Panel", kit::Fitted(touchRow ? kBlockWithTouchRow : kBlock),
                                    kit::theme::kPanelSolid, 18.f);
  // The settings column's rows, from the top: steering, graphics, music, tilt
  // sensitivity, touch controls (off the phones), the hand side.
  const float pitch = touchRow ? 76.f : 84.f;
  // On phones the pitch of 84 puts rows 0 to 4 at 140, 224, 308, 392 and 476. Elsewhere the pitch
  // of 76 puts row 4 at 444 and row 5 at 520.
  auto rowY = [pitch](int row) { return 140.f + pitch * static_cast<float>(row); };
  const float steeringY = rowY(0), graphicsY = rowY(1), musicY = rowY(2), tiltY = rowY(3);
  // Without the touch row the hand side moves up to row 4. touchY then has the same value, 476,
  // which does no harm because nothing is built at touchY on phones.
  const float touchY = rowY(4), sideY = rowY(touchRow ? 5 : 4);
  Transform* b = &panel.transform();

  kit::AddLabel(b, "Title", kit::At(kit::Top, {0.f, -46.f}, {600.f, 60.f}), "PAUSED",
                kit::Bold(kit::theme::kTitleSize, kit::theme::kAccent));
  // The cash, top right.
  kit::AddIcon(b, "Cash Icon", kit::At(kit::TopRight, {-212.f, -46.f}, {28.f, 28.f}), kit::theme::kCash);
  Text& cash = kit::AddLabel(b, "Cash", kit::At(kit::TopRight, {-106.f, -46.f}, {170.f, 44.f}), "0",
                             {kit::theme::kHeadingSize, TextAnchor::MiddleLeft, true, kit::theme::kCash});
  ps.GamePlayCashText = Ref<Text>(cash);
  // The game services' screens, top left.
  out.leaderboards = Ref<Button>(kit::AddButton(
      b, "Leaderboards", kit::At(kit::TopLeft, {140.f, -46.f}, {200.f, 52.f}), "LEADERBOARDS",
      kit::Styled(kit::theme::kButton, kit::theme::kSmallSize), kit::Call(s, &PauseSettings::ShowLeaderBoard)));
  out.achievements = Ref<Button>(kit::AddButton(
      b, "Achievements", kit::At(kit::TopLeft, {356.f, -46.f}, {200.f, 52.f}), "ACHIEVEMENTS",
      kit::Styled(kit::theme::kButton, kit::theme::kSmallSize), kit::Call(s, &PauseSettings::ShowAchievement)));

  // ---- Navigation, left ----
  struct Nav {
    const char* name;
    const char* caption;
    Color color;
    std::function<void()> action;
    // Points at the field of the local out that receives the button, so the table must be used
    // before out is returned, as the loop below does.
    Ref<Button>* out;
  };
  // RESUME, CHOOSE CAR and SKIP MISSION hide the menu and then act. RESTART, GARAGE and MAIN MENU
  // run the caller's action alone, so the menu stays up unless that action takes it away.
  const Nav nav[] = {
      {"Resume", "RESUME", kit::theme::kGo, Closing(rootRef, actions.resume), &out.resume},
      {"Restart", "RESTART", kit::theme::kButton, actions.restart, &out.restart},
      {"Garage", "GARAGE", kit::theme::kButton, actions.garage, &out.garage},
      {"Choose Car", "CHOOSE CAR", kit::theme::kButton, Closing(rootRef, actions.home), &out.home},
      {"Main Menu", "MAIN MENU", kit::theme::kButton, actions.mainMenu, &out.mainMenu},
      {"Skip Mission", "SKIP MISSION", kit::theme::kStop, Closing(rootRef, actions.skipMission), &out.skipMission},
  };
  // This column has a step of its own, 84, whatever the settings' pitch is: six buttons, 66 high,
  // at 140 to 560 with gaps of 18.
  float y = 140.f;
  for (const Nav& n : nav) {
    Button& button =
        kit::AddButton(b, n.name, FromTopLeft(kNavX, y, {300.f, 66.f}), n.caption, kit::Styled(n.color), n.action);
    *n.out = Ref<Button>(button);
    y += 84.f;
  }
  // Has to follow the loop, which sets this ref. SKIP MISSION is last in the column, so hiding it
  // leaves no gap between the other buttons.
  out.skipMission.Get()->gameObject().SetActive(false);  // shown while a mission runs
  kit::AddImage(b, "Divider", FromTopLeft(kNavX + 200.f, 330.f, {2.f, 440.f}), kit::theme::kDivider);

  // ---- Steering input ----
  Caption(b, "Steering", steeringY, "STEERING");
  // Each pair is an object name and a caption. The pair's position is the number passed to
  // SetControls and the slot in controlsButtons and out.controls, so the order is part of the
  // meaning and not just the look.
  const char* steering[3][2] = {{"Buttons", "BUTTONS"}, {"Steering Wheel", "WHEEL"}, {"Tilt", "TILT"}};
  for (int i = 0; i < 3; ++i) {
    // A step of 160 with buttons 146 wide leaves 14 between neighbours; the touch controls row
    // uses the same spacing.
    kit::Choice c = kit::AddChoice(b, steering[i][0], Control(static_cast<float>(i) * 160.f, steeringY, {146.f, 58.f}),
                                   steering[i][1], kit::Call(s, &PauseSettings::SetControls, i));
    ps.controlsButtons[static_cast<size_t>(i)] = c.highlight;
    out.controls[static_cast<size_t>(i)] = c.button;
  }

  // ---- Graphics: two arrows round the level's name ----
  Caption(b, "Graphics", graphicsY, "GRAPHICS");
  // From the column's left edge, the lower arrow spans 0 to 70, the level's name 80 to 380 and the
  // higher arrow 390 to 460, leaving 10 on either side of the name.
  Button& gl = kit::AddButton(b, "Graphics Lower", Control(0.f, graphicsY, {70.f, 58.f}), "<", {},
                              kit::Call(s, &PauseSettings::SetGfxLeft));
  Text& level = kit::AddLabel(b, "Graphics Level", Control(80.f, graphicsY, {300.f, 58.f}), "LOW",
                              kit::Bold(kit::theme::kHeadingSize));
  Button& gr = kit::AddButton(b, "Graphics Higher", Control(390.f, graphicsY, {70.f, 58.f}), ">", {},
                              kit::Call(s, &PauseSettings::SetGfxRight));
  ps.leftGfxButton = Ref<Button>(gl);
  ps.rightGfxButton = Ref<Button>(gr);
  ps.gfxText = Ref<Text>(level);
  out.gfxLeft = ps.leftGfxButton;
  out.gfxRight = ps.rightGfxButton;

  // ---- Music: the button shown says the state; pressing it switches ----
  Caption(b, "Music", musicY, "MUSIC");
  Button& on = kit::AddButton(b, "Music On", Control(0.f, musicY, {146.f, 58.f}), "ON",
                              kit::Styled(kit::theme::kAccent), kit::Call(s, &PauseSettings::SoundMakeOn));
  Button& off = kit::AddButton(b, "Music Off", Control(0.f, musicY, {146.f, 58.f}), "OFF", {},
                               kit::Call(s, &PauseSettings::SoundMakeOff));
  // The two music buttons share one place, so just one of them should be active at a time.
  // PauseSettings gets their objects, not the Button components, to switch them on and off.
  ps.SoundOn = Ref<GameObject>(on.gameObject());
  ps.SoundOff = Ref<GameObject>(off.gameObject());
  // GameMusic must already be set when GameAudio::Ensure() returns, as it is dereferenced here to
  // reach its object.
  ps.GameMusicSource = Ref<GameObject>(audio.GameMusic.Get()->gameObject());
  out.musicOn = Ref<Button>(on);
  out.musicOff = Ref<Button>(off);

  // ---- The best run's ghost in time attacks and drift missions, beside the music ----
  GhostSwitch& ghosts = b->gameObject().AddComponent<GhostSwitch>();
  // The toggle's callback needs the switch and the switch needs the toggle, so the switch is added
  // first and is given its toggle once that exists.
  const Ref<GhostSwitch> ghostRef(ghosts);
  Toggle& ghostToggle =
      kit::AddToggle(b, "Ghost Car", Control(200.f, musicY, {260.f, 44.f}), "GHOST CAR", true, [ghostRef](bool on) {
        if (GhostSwitch* g = ghostRef.Get()) g->Set(on);
      });
  ghosts.toggle = Ref<Toggle>(ghostToggle);
  out.ghostToggle = ghosts.toggle;

  // ---- Tilt sensitivity: hold - or +; a row of its own, shown while tilt steers ----
  GameObject& tiltRow = kit::AddNode(b, "Tilt Sensitivity Row", kit::Fill());
  // The row node fills the block, so the column's coordinates work unchanged inside it, and
  // switching this one object shows or hides the caption, both buttons and the bar together.
  ps.TiltSensitivityRow = Ref<GameObject>(tiltRow);
  Transform* t = &tiltRow.transform();
  Caption(t, "Tilt Sensitivity", tiltY, "TILT SENSITIVITY");
  HoldButton& less = kit::AddHoldButton(t, "Sensitivity Lower", Control(0.f, tiltY, {70.f, 58.f}), "-",
                                        kit::theme::kButton, kit::theme::kHeadingSize);
  Image& fill = kit::AddFillBar(t, "Sensitivity", Control(90.f, tiltY, {280.f, 22.f}));
  HoldButton& more = kit::AddHoldButton(t, "Sensitivity Higher", Control(390.f, tiltY, {70.f, 58.f}), "+",
                                        kit::theme::kButton, kit::theme::kHeadingSize);
  less.interactable = false;  // the start enables what the stored level allows
  // Holding is reported as a press and a release, so each button needs both listeners; without
  // onUp, PauseSettings would not learn that the hold has ended.
  less.onDown.AddListener(kit::Call(s, &PauseSettings::SteerLeftDown));
  less.onUp.AddListener(kit::Call(s, &PauseSettings::SteerLeftUp));
  more.onDown.AddListener(kit::Call(s, &PauseSettings::SteerRightDown));
  more.onUp.AddListener(kit::Call(s, &PauseSettings::SteerRightUp));
  ps.SteerLeft = Ref<HoldButton>(less);
  ps.SteerRight = Ref<HoldButton>(more);
  ps.SteeringFill = Ref<Image>(fill);
  out.steerLeft = ps.SteerLeft;
  out.steerRight = ps.SteerRight;

  // ---- Touch controls, off the phones: whether the pedals and steering make way for the keyboard ----
  if (touchRow) {
    // On phones this part is skipped and out.touchControls keeps its empty refs, so users of
    // PausePanel must check them before use.
    GameObject& row = kit::AddNode(b, "Touch Controls Row", kit::Fill());
    TouchControlsChoice& choice = row.AddComponent<TouchControlsChoice>();
    const Ref<TouchControlsChoice> c(choice);
    Transform* r = &row.transform();
    Caption(r, "Touch Controls", touchY, "TOUCH CONTROLS");
    // The index i selects the name from kModeNames, the mode passed to Choose and the highlight's
    // slot, so these three must keep one order.
    for (int i = 0; i < 3; ++i) {
      kit::Choice k = kit::AddChoice(r, std::string("Touch ") + TouchControls::kModeNames[i],
                                     Control(static_cast<float>(i) * 160.f, touchY, {146.f, 58.f}),
                                     TouchControls::kModeNames[i], kit::Call(c, &TouchControlsChoice::Choose, i));
      choice.highlights[static_cast<size_t>(i)] = k.highlight;
      out.touchControls[static_cast<size_t>(i)] = k.button;
    }
  }

  // ---- Hand side: a ring marks the chosen one, a line under each says it ----
  Caption(b, "Controls Side", sideY, "CONTROLS");
  struct Hand {
    const char* name;
    const char* caption;
    float dx;
    // A pointer to a member function lets one loop wire both hands, each to its own PauseSettings
    // method.
    void (PauseSettings::*select)();
  };
  const Hand hands[2] = {{"Left Hand", "LEFT HAND", 0.f, &PauseSettings::LeftSideSelect},
                         {"Right Hand", "RIGHT HAND", 240.f, &PauseSettings::RightSideSelect}};
  for (int i = 0; i < 2; ++i) {
    const Hand& h = hands[i];
    GameObject& node = kit::AddNode(b, h.name, Control(h.dx, sideY, {220.f, 58.f}));
    // Fill(-5) reaches 5 past the node on each side, so a 220 by 58 node gets a 230 by 68 panel.
    // The button added after it covers the middle and leaves a ring of 5; the corner radius grows
    // by the same 5 to keep the ring even at the corners.
    kit::AddPanel(&node.transform(), "Selected", kit::Fill(-5.f), kit::theme::kAccent, kit::theme::kCornerRadius + 5.f);
    Button& hand = kit::AddButton(&node.transform(), "Button", kit::Fill(), h.caption, {}, kit::Call(s, h.select));
    // Both notes share one place under the button, and PauseSettings receives each one's object so
    // that it can show the one that applies. Their centre is 46 below the button's: the button
    // ends at 29 and the note starts at 33.
    Text& inUse = kit::AddLabel(b, std::string(h.name) + " In Use", Control(h.dx, sideY + 46.f, {220.f, 26.f}),
                                "IN USE", kit::Bold(kit::theme::kSmallSize, kit::theme::kAccent));
    Text& notInUse = kit::AddLabel(b, std::string(h.name) + " Not In Use", Control(h.dx, sideY + 46.f, {220.f, 26.f}),
                                   kit::ForDevice("TAP TO USE", "CLICK TO USE"),
                                   {kit::theme::kSmallSize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
    (i == 0 ? ps.LeftHandButton : ps.RightHandButton) = Ref<GameObject>(node);
    (i == 0 ? ps.LeftHandOn : ps.RightHandOn) = Ref<GameObject>(inUse.gameObject());
    (i == 0 ? ps.LeftHandOff : ps.RightHandOff) = Ref<GameObject>(notInUse.gameObject());
    (i == 0 ? out.leftHand : out.rightHand) = Ref<Button>(hand);
  }
  // The touch layouts were built by the caller. Just their refs are handed on here, so that
  // choosing a hand side can act on them.
  ps.MobileButtons = layouts.buttons;
  ps.LeftSidePanel = layouts.leftPanel;
  ps.RightSidePanel = layouts.rightPanel;
  for (size_t i = 0; i < 4; ++i) {
    ps.LeftSideButtons[i] = layouts.left[i];
    ps.RightSideButtons[i] = layouts.right[i];
  }
  ps.LeftHandbrake = layouts.leftHandbrake;
  ps.RightHandbrake = layouts.rightHandbrake;
  ps.leftSteering = layouts.leftWheel;
  ps.RightSteering = layouts.rightWheel;

  // ---- Shop, more games, privacy ----
  // The shop, over the menu: the 1000's video where videos play; with no offer
  // it is no destination, and the row goes without SHOP.
  const ShopDialog shop = AddShopDialog(&root.transform(), "Shop",
                                        {{"FreeCashOffer", "FREE CASH", "1000 cash for a short video",
                                          kit::Call(s, &PauseSettings::WatchVideoFuncShow), true}},
                                        kit::Call(s, &PauseSettings::ShopClose));
  // PauseSettings gets the shop's root and cash text, while the close and offer buttons are passed
  // only to the caller.
  ps.ShopPanel = shop.root;
  out.shopPanel = shop.root;
  ps.shopearn = shop.cash;
  out.shopClose = shop.close;
  out.shopFreeCash = shop.HasOffers() ? shop.offers[0] : Ref<Button>();

  // Three slots take 3 * 220 + 2 * 20 = 700 of the 740. Without SHOP the remaining two take 460,
  // and the centred layout keeps them in the middle.
  kit::List row = kit::AddList(b, "Extras", kit::At(kit::Bottom, {170.f, 56.f}, {740.f, 64.f}),
                               kit::ListLayout{kit::Axis::Horizontal, 20.f, kit::ListAlign::Center});
  const char* extraCaptions[3] = {"SHOP", "MORE GAMES", "PRIVACY"};
  const char* extraNames[3] = {"Shop", "More Games", "Privacy"};
  Ref<Button>* extraOut[3] = {&out.shop, &out.moreGames, &out.privacy};
  // Starting at 1 leaves out SHOP, which must therefore stay first in the three arrays above; they
  // share this index and need the same order.
  for (int i = shop.HasOffers() ? 0 : 1; i < 3; ++i) {
    GameObject* slot = row.Add(std::string(extraNames[i]) + " Slot", {220.f, 60.f});
    Button& e = kit::AddButton(&slot->transform(), extraNames[i], kit::Fill(), extraCaptions[i],
                               kit::Styled(kit::theme::kInfo, kit::theme::kBodySize));
    *extraOut[i] = Ref<Button>(e);
  }
  // out.shop is empty when the shop has no offers, hence the check. MORE GAMES and PRIVACY are
  // made in either case, so their refs are used without one.
  if (Button* shopButton = out.shop.Get()) shopButton->onClick.AddListener(kit::Call(s, &PauseSettings::ShopShow));
  out.privacy.Get()->onClick.AddListener(kit::Call(s, &PauseSettings::PrivacyPolicyOpen));

  // ---- The dialogs over the menu ----
  kit::Dialog video = kit::AddDialog(
      &root.transform(), "Watch Video", "FREE CASH", "Watch a short video and 1000 cash are yours.",
      {{"No Thanks", "NO THANKS", kit::theme::kButton, kit::Call(s, &PauseSettings::WatchVideoFunc), false},
       {"Watch", "WATCH", kit::theme::kGo, kit::Then(kit::Call(s, &PauseSettings::FreeCashAd), actions.freeCashVideo),
        false}});
  // The button refs follow the order of the dialog's list: 0 is NO THANKS, 1 is WATCH. WATCH is
  // given two steps, PauseSettings::FreeCashAd and then the caller's freeCashVideo.
  ps.WatchVideo = video.root;
  out.noThanks = video.buttons[0];
  out.watchVideo = video.buttons[1];

  kit::Dialog policy =
      kit::AddDialog(&root.transform(), "Privacy Policy", "PRIVACY POLICY",
                     "Free Roam keeps your progress on this device. Read our privacy policy to see how we handle data.",
                     {{"Close", "CLOSE", kit::theme::kButton, {}},
                      {"Read", "READ", kit::theme::kInfo, kit::Call(s, &PauseSettings::VisitWeb), false},
                      {"Accept", "ACCEPT", kit::theme::kGo, kit::Call(s, &PauseSettings::AcceptFunc), false}});
  // Again in list order: CLOSE, READ, ACCEPT. A button inserted in the list shifts the indexes
  // after it.
  ps.PrivacyPolicy = policy.root;
  out.closePolicy = policy.buttons[0];
  out.readPolicy = policy.buttons[1];
  out.acceptPolicy = policy.buttons[2];

  // More games: the promoted app of the day, and the maker's whole list on the store.
  kit::Dialog moreGames = kit::AddDialog(&root.transform(), "More Games", "MORE GAMES", "",
                                         {{"Close", "CLOSE", kit::theme::kButton, {}}}, {640.f, 540.f});
  Transform* morePanel = &moreGames.panel.Get()->transform();
  // In the 540 high dialog this control spans 86 to 406 from the top, and the ALL OUR GAMES button
  // below it 412 to 448, so a taller control would run into that button.
  out.moreApps = promotion::AddMoreAppsControl(morePanel, kit::At(kit::Center, {0.f, 24.f}, {420.f, 320.f}));
  // The button's colour has an alpha of 0, so it shows as plain text and stands back behind PLAY.
  out.allGames = Ref<Button>(kit::AddButton(morePanel, "All Games", kit::At(kit::Bottom, {0.f, 110.f}, {300.f, 36.f}),
                                            "ALL OUR GAMES", kit::Styled({0.f, 0.f, 0.f, 0.f}, kit::theme::kSmallSize),
                                            kit::Call(s, &PauseSettings::MoreApp)));
  out.moreGamesDialog = moreGames.root;
  out.moreGamesClose = moreGames.buttons[0];
  // Wired here rather than where the button was made, because the dialog it opens did not exist at
  // that point.
  out.moreGames.Get()->onClick.AddListener(kit::SetActive(moreGames.root, true));

  // Holds the roots of the four dialogs built above. A further dialog over the menu needs a place
  // here as well, or PauseDialogs would not know of it.
  PauseDialogs& dialogs = root.AddComponent<PauseDialogs>();
  dialogs.Dialogs[0] = shop.root;
  dialogs.Dialogs[1] = video.root;
  dialogs.Dialogs[2] = policy.root;
  dialogs.Dialogs[3] = moreGames.root;

  // The back key resumes, as RESUME; a dialog opened over the menu closes first.
  root.AddComponent<BackHandler>().onBack.AddListener([resume = out.resume] {
    // Presses the RESUME button instead of calling actions.resume, so the menu is hidden and the
    // action run exactly as that button does it. The Ref is captured by value because out is gone
    // by the time the key is pressed.
    if (Button* b = resume.Get()) b->Click();
  });
  // The menu starts closed, but the settings holder stays on, as it is not under this root.
  root.SetActive(false);
  return out;
}

}  // namespace fr::settings
