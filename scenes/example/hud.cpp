#include "scenes/example/hud.h"

#include <string>

#include "garage/gameplay_car_selection.h"
#include "missions/disable_object.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "scenes/example/hud_flash.h"
#include "scenes/example/hud_photo_frame.h"
#include "scenes/example/hud_wallet.h"

#if __has_include("platform/vehicle.h")
#include "platform/vehicle.h"
#define FR_HAVE_VEHICLE_PACKAGE 1
#endif

namespace fr {

namespace {

constexpr Vec2 kTopLeft{0.f, 1.f}, kTop{0.5f, 1.f}, kTopRight{1.f, 1.f};
constexpr Vec2 kCenter{0.5f, 0.5f}, kBottom{0.5f, 0.f}, kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f};

constexpr Color kPanel{0.05f, 0.07f, 0.1f, 0.72f};
constexpr Color kAccent{1.f, 0.62f, 0.1f, 1.f};
constexpr Color kGo{0.2f, 0.75f, 0.3f, 1.f};
constexpr Color kStop{0.85f, 0.22f, 0.2f, 1.f};
constexpr Color kControl{1.f, 1.f, 1.f, 0.28f};

GameObject& Rect(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
  return CreateUiObject(name, parent, pos, size, anchor);
}

GameObject& FullScreen(const std::string& name, Transform* parent) {
  GameObject& o = CreateUiObject(name, parent, {0.f, 0.f}, {0.f, 0.f});
  auto* rt = o.GetComponent<RectTransform>();
  rt->anchorMin = {0.f, 0.f};
  rt->anchorMax = {1.f, 1.f};
  return o;
}

GameObject& PanelObj(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor,
                     Color color = kPanel, float radius = 12.f) {
  GameObject& o = Rect(name, parent, pos, size, anchor);
  auto& p = o.AddComponent<Panel>();
  p.color = color;
  p.cornerRadius = radius;
  p.raycastTarget = false;
  return o;
}

Text& LabelObj(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor, float fontSize,
               std::string text, TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
  GameObject& o = Rect(name, parent, pos, size, anchor);
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = align;
  t.bold = bold;
  return t;
}

GameObject& Icon(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor, Color color) {
  GameObject& o = Rect(name, parent, pos, size, anchor);
  auto& img = o.AddComponent<Image>();
  img.color = color;
  img.cornerRadius = size.x * 0.5f;
  img.raycastTarget = false;
  return o;
}

Button& ButtonObj(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor,
                  const std::string& caption, Color color, float fontSize = 26.f) {
  GameObject& o = Rect(name, parent, pos, size, anchor);
  auto& img = o.AddComponent<Image>();
  img.color = color;
  img.cornerRadius = 10.f;
  auto& b = o.AddComponent<Button>();
  LabelObj(name + " Label", &o.transform(), {0.f, 0.f}, size, kCenter, fontSize, caption, TextAnchor::MiddleCenter,
           true);
  return b;
}

HoldButton& HoldObj(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor,
                    const std::string& caption, Color color = kControl, float fontSize = 24.f) {
  GameObject& o = Rect(name, parent, pos, size, anchor);
  auto& img = o.AddComponent<Image>();
  img.color = color;
  img.cornerRadius = size.x * 0.25f;
  auto& b = o.AddComponent<HoldButton>();
  LabelObj(name + " Label", &o.transform(), {0.f, 0.f}, size, kCenter, fontSize, caption, TextAnchor::MiddleCenter,
           true);
  return b;
}

template <class F>
void OnClick(Button& b, Ref<Hudscript> hud, F call) {
  b.onClick.AddListener([hud, call] {
    if (Hudscript* h = hud.Get()) call(*h);
  });
}

void HideOnClick(Button& b, GameObject& target) {
  Ref<GameObject> t(&target);
  b.onClick.AddListener([t] {
    if (GameObject* o = t.Get()) o->SetActive(false);
  });
}

struct PromptText {
  const char* title;
  const char* goal;
  int reward;
};
constexpr PromptText kPrompts[9] = {
    {"Stunt Mission 1", "Jump the ramps and reach the finish", 3000},
    {"Stunt Mission 2", "Jump the ramps and reach the finish", 4000},
    {"Stunt Mission 3", "Jump the ramps and reach the finish", 5000},
    {"Stunt Mission 4", "Jump the ramps and reach the finish", 6000},
    {"Stunt Mission 5", "Jump the ramps and reach the finish", 7000},
    {"Drift Mission 1", "Drift at least 1000 m before the finish", 2000},
    {"Drift Mission 2", "Drift at least 2000 m before the finish", 5000},
    {"Time Attack 1", "Reach the finish within 90 seconds", 2500},
    {"Time Attack 2", "Reach the finish within 90 seconds", 5000},
};

}  // namespace

HudObjects BuildHud(Hudscript& hud, Transform* parent) {
  HudObjects out;
  const Ref<Hudscript> h(&hud);

  // ---------------------------------------------------------------- HUD canvas
  GameObject& canvasObj = GameObject::Create("HUD Canvas", parent);
  canvasObj.AddComponent<Canvas>().sortingOrder = 10;
  out.canvas = Ref<GameObject>(&canvasObj);
  Transform* c = &canvasObj.transform();

  // Clock and drift progress, top left, on the same rows (one mission runs at a
  // time), so both stay above the CARS control of the in-play selection.
  GameObject& timeImage = Icon("Clock Icon", c, {44.f, -44.f}, {44.f, 44.f}, kTopLeft, kAccent);
  Text& clock = LabelObj("Clock", c, {200.f, -44.f}, {240.f, 48.f}, kTopLeft, 32.f, "Time: 01:30",
                         TextAnchor::MiddleLeft, true);
  Text& timeCps = LabelObj("Time Checkpoints", &clock.transform(), {0.f, -40.f}, {240.f, 30.f}, kCenter, 22.f,
                           "0 / 10", TextAnchor::MiddleLeft);
  GameObject& driftImage = Icon("Drift Icon", c, {44.f, -44.f}, {44.f, 44.f}, kTopLeft, Color{0.3f, 0.7f, 1.f, 1.f});
  Text& driftProgress = LabelObj("Drift Progress", c, {270.f, -44.f}, {380.f, 48.f}, kTopLeft, 28.f,
                                 "Drift: 0 m / 1000 m", TextAnchor::MiddleLeft, true);
  Text& driftCps = LabelObj("Drift Checkpoints", &driftProgress.transform(), {0.f, -40.f}, {380.f, 30.f}, kCenter,
                            22.f, "0 / 10", TextAnchor::MiddleLeft);
  timeImage.SetActive(false);
  clock.gameObject().SetActive(false);
  driftImage.SetActive(false);
  driftProgress.gameObject().SetActive(false);

  // The mission indicator, top centre.
  GameObject& indicator = PanelObj("Mission Indicator", c, {0.f, -30.f}, {300.f, 40.f}, kTop, Color{kAccent.r, kAccent.g, kAccent.b, 0.85f}, 20.f);
  LabelObj("Mission Indicator Label", &indicator.transform(), {0.f, 0.f}, {300.f, 40.f}, kCenter, 22.f,
           "MISSION IN PROGRESS", TextAnchor::MiddleCenter, true);
  indicator.SetActive(false);

  // Drift distance and bonus, below it.
  GameObject& driftDisplay = PanelObj("Drift Display", c, {0.f, -110.f}, {280.f, 84.f}, kTop);
  LabelObj("Drift Caption", &driftDisplay.transform(), {0.f, 24.f}, {280.f, 28.f}, kCenter, 20.f, "DRIFT");
  Text& driftText = LabelObj("Drift Distance", &driftDisplay.transform(), {0.f, -10.f}, {280.f, 52.f}, kCenter, 44.f,
                             "0 m", TextAnchor::MiddleCenter, true);
  driftDisplay.SetActive(false);
  GameObject& bonus = PanelObj("Drift Bonus", c, {0.f, -196.f}, {280.f, 56.f}, kTop, Color{kGo.r, kGo.g, kGo.b, 0.85f});
  LabelObj("Drift Bonus Caption", &bonus.transform(), {-60.f, 0.f}, {150.f, 56.f}, kCenter, 22.f, "DRIFT BONUS");
  Text& bonusText = LabelObj("Drift Bonus Amount", &bonus.transform(), {80.f, 0.f}, {110.f, 56.f}, kCenter, 32.f, "0",
                             TextAnchor::MiddleCenter, true);
  bonus.SetActive(false);

  // The countdown, centre.
  Text& countdown = LabelObj("Countdown", c, {0.f, 90.f}, {360.f, 170.f}, kCenter, 120.f, "1",
                             TextAnchor::MiddleCenter, true);
  countdown.color = kAccent;
  countdown.gameObject().SetActive(false);

  // Too-slow notice of the speed cameras.
  GameObject& tooSlow = PanelObj("Speed Check", c, {0.f, -300.f}, {480.f, 116.f}, kTop, Color{kStop.r, kStop.g, kStop.b, 0.85f});
  Text& required = LabelObj("Required Speed", &tooSlow.transform(), {0.f, 24.f}, {460.f, 44.f}, kCenter, 30.f,
                            "Required Speed: 100KMH", TextAnchor::MiddleCenter, true);
  Text& actual = LabelObj("Actual Speed", &tooSlow.transform(), {0.f, -26.f}, {460.f, 40.f}, kCenter, 26.f,
                          "Actual Speed: 0KMH");
  tooSlow.SetActive(false);

  // Start prompts, top centre, one per mission: at the bottom they would run
  // into the driving controls on narrower screens (4:3), and they hide the car.
  for (size_t i = 0; i < 9; ++i) {
    const PromptText& p = kPrompts[i];
    GameObject& prompt = PanelObj(std::string("Start Prompt ") + p.title, c, {0.f, -150.f}, {560.f, 210.f}, kTop);
    Transform* pt = &prompt.transform();
    LabelObj("Title", pt, {0.f, 72.f}, {540.f, 44.f}, kCenter, 34.f, p.title, TextAnchor::MiddleCenter, true);
    LabelObj("Goal", pt, {0.f, 28.f}, {540.f, 34.f}, kCenter, 22.f, p.goal);
    LabelObj("Reward", pt, {0.f, -6.f}, {540.f, 30.f}, kCenter, 22.f, "Reward: " + std::to_string(p.reward));
    Button& start = ButtonObj("Start", pt, {0.f, -62.f}, {200.f, 60.f}, kCenter, "Start", kGo, 30.f);
    HideOnClick(start, prompt);  // the prompt goes with the press; leaving the volume would hide it later
    if (i < 5)
      OnClick(start, h, [i](Hudscript& x) { x.StartMission(static_cast<int>(i)); });
    else if (i < 7)
      OnClick(start, h, [i](Hudscript& x) { x.StartDriftMission(static_cast<int>(i - 5)); });
    else
      OnClick(start, h, [i](Hudscript& x) { x.StartTimeMission(static_cast<int>(i - 7)); });
    out.startButtons[i] = Ref<Button>(&start);
    prompt.SetActive(false);
    if (i < 5) hud.MissionStartPanels[i] = Ref<GameObject>(&prompt);
    else if (i < 7) hud.DriftMissionStartPanels[i - 5] = Ref<GameObject>(&prompt);
    else hud.TimeMissionStartPanels[i - 7] = Ref<GameObject>(&prompt);
  }

  // Result panels, centre.
  GameObject& completePanel = PanelObj("Mission Complete", c, {0.f, 20.f}, {580.f, 320.f}, kCenter);
  LabelObj("Title", &completePanel.transform(), {0.f, 100.f}, {560.f, 60.f}, kCenter, 46.f, "MISSION COMPLETE",
           TextAnchor::MiddleCenter, true).color = kGo;
  // The caption ends where the amount begins (the amount's text starts with a blank).
  LabelObj("Reward Caption", &completePanel.transform(), {-150.f, 10.f}, {200.f, 50.f}, kCenter, 30.f, "Reward:",
           TextAnchor::MiddleRight);
  Text& reward = LabelObj("Reward", &completePanel.transform(), {80.f, 10.f}, {260.f, 50.f}, kCenter, 34.f,
                          " 3000 Coins", TextAnchor::MiddleLeft, true);
  Button& completeOk = ButtonObj("OK", &completePanel.transform(), {0.f, -100.f}, {200.f, 64.f}, kCenter, "OK", kGo);
  HideOnClick(completeOk, completePanel);
  auto& completeAttrs = completePanel.AddComponent<MissionCompleteAttributes>();
  completeAttrs.Reward = Ref<Text>(&reward);
  completePanel.SetActive(false);

  GameObject& failedPanel = PanelObj("Mission Failed", c, {0.f, 20.f}, {580.f, 340.f}, kCenter);
  LabelObj("Title", &failedPanel.transform(), {0.f, 110.f}, {560.f, 60.f}, kCenter, 46.f, "MISSION FAILED",
           TextAnchor::MiddleCenter, true).color = kStop;
  LabelObj("Driven Caption", &failedPanel.transform(), {-110.f, 40.f}, {220.f, 44.f}, kCenter, 28.f, "Drifted:",
           TextAnchor::MiddleRight);
  Text& driven = LabelObj("Drift Completed", &failedPanel.transform(), {90.f, 40.f}, {220.f, 44.f}, kCenter, 30.f,
                          "0 m", TextAnchor::MiddleLeft, true);
  LabelObj("Required Caption", &failedPanel.transform(), {-110.f, -8.f}, {220.f, 44.f}, kCenter, 28.f, "Required:",
           TextAnchor::MiddleRight);
  Text& needed = LabelObj("Drift Required", &failedPanel.transform(), {90.f, -8.f}, {220.f, 44.f}, kCenter, 30.f,
                          " 1000 m", TextAnchor::MiddleLeft, true);
  Button& failedOk = ButtonObj("OK", &failedPanel.transform(), {0.f, -110.f}, {200.f, 64.f}, kCenter, "OK", kStop);
  HideOnClick(failedOk, failedPanel);
  auto& failedAttrs = failedPanel.AddComponent<MissionFailedAttributes>();
  failedAttrs.DriftCompleted = Ref<Text>(&driven);
  failedAttrs.DriftRequired = Ref<Text>(&needed);
  failedPanel.SetActive(false);

  GameObject& timeupPanel = PanelObj("Time Up", c, {0.f, 20.f}, {560.f, 280.f}, kCenter);
  LabelObj("Title", &timeupPanel.transform(), {0.f, 70.f}, {540.f, 70.f}, kCenter, 54.f, "TIME'S UP",
           TextAnchor::MiddleCenter, true).color = kStop;
  LabelObj("Hint", &timeupPanel.transform(), {0.f, 0.f}, {540.f, 40.f}, kCenter, 24.f,
           "Drive back to a start point to try again");
  Button& timeupOk = ButtonObj("OK", &timeupPanel.transform(), {0.f, -84.f}, {200.f, 64.f}, kCenter, "OK", kAccent);
  HideOnClick(timeupOk, timeupPanel);
  timeupPanel.SetActive(false);

  // Full-screen flashes: the camera flash, the diamond pickup, the mission-start fade.
  GameObject& flash = FullScreen("Camera Flash", c);
  flash.AddComponent<Image>().color = Color{1.f, 1.f, 1.f, 0.f};
  flash.GetComponent<Image>()->raycastTarget = false;
  flash.AddComponent<HudFlash>();  // stays on through the photo, so it fades by itself
  flash.SetActive(false);
  GameObject& diamondFlash = FullScreen("Diamond Flash", c);
  diamondFlash.AddComponent<Image>().color = Color{0.4f, 0.85f, 1.f, 0.35f};
  diamondFlash.GetComponent<Image>()->raycastTarget = false;
  diamondFlash.SetActive(false);
  diamondFlash.AddComponent<DisableObject>().DisableTime = 0.4f;
  GameObject& fade = FullScreen("Fade", c);
  fade.AddComponent<Image>().color = Color{0.f, 0.f, 0.f, 0.8f};
  fade.GetComponent<Image>()->raycastTarget = false;
  fade.SetActive(false);
  fade.AddComponent<DisableObject>().DisableTime = 0.6f;

  // The speed-camera photo: a frame round the part of the screen the vehicle's
  // photo camera draws into (HudPhotoFrame fits it to that camera each time it
  // shows; the anchors here are the roster's default), its title and reward
  // line below it and the close button on its corner.
  constexpr float kFrame = 12.f;
  GameObject& photo = Rect("Speed Camera Photo", c, {0.f, 0.f}, {0.f, 0.f}, kCenter);
  auto* photoRt = photo.GetComponent<RectTransform>();
  photoRt->anchorMin = {0.62f, 0.55f};
  photoRt->anchorMax = {0.96f, 0.89f};
  Transform* pf = &photo.transform();
  auto edge = [&](const char* name, Vec2 min, Vec2 max, Vec2 pos, Vec2 size) {
    GameObject& e = PanelObj(name, pf, pos, size, min, Color::White(), 3.f);
    auto* rt = e.GetComponent<RectTransform>();
    rt->anchorMin = min;
    rt->anchorMax = max;
  };
  edge("Frame Top", {0.f, 1.f}, {1.f, 1.f}, {0.f, kFrame * 0.5f}, {kFrame * 2.f, kFrame});
  edge("Frame Bottom", {0.f, 0.f}, {1.f, 0.f}, {0.f, -kFrame * 0.5f}, {kFrame * 2.f, kFrame});
  edge("Frame Left", {0.f, 0.f}, {0.f, 1.f}, {-kFrame * 0.5f, 0.f}, {kFrame, 0.f});
  edge("Frame Right", {1.f, 0.f}, {1.f, 1.f}, {kFrame * 0.5f, 0.f}, {kFrame, 0.f});
  PanelObj("Photo Caption Backing", pf, {0.f, -kFrame - 58.f}, {420.f, 104.f}, kBottom);  // under title and reward
  LabelObj("Photo Title", pf, {0.f, -kFrame - 24.f}, {440.f, 40.f}, kBottom, 30.f, "SPEED CAMERA",
           TextAnchor::MiddleCenter, true).color = kAccent;
  Button& close = ButtonObj("Close Photo", pf, {0.f, 0.f}, {56.f, 56.f}, kTopRight, "X", kStop, 30.f);
  OnClick(close, h, [](Hudscript& x) { x.OnDisableCam(); });
  Text& photoReward = LabelObj("Photo Reward", c, {0.f, 0.f}, {600.f, 50.f}, kCenter, 34.f, "Reward: 1000 coins",
                               TextAnchor::MiddleCenter, true);
  auto& fit = photo.AddComponent<HudPhotoFrame>();
  fit.caption = Ref<GameObject>(&photoReward.gameObject());
  fit.captionGap = kFrame + 80.f;
  photo.SetActive(false);
  photoReward.gameObject().SetActive(false);
  {  // the caption's place for the default view, before the first fit
    auto* crt = photoReward.gameObject().GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.79f, 0.55f};
    crt->anchoredPosition = {0.f, -fit.captionGap};
  }
  out.photoCloseButton = Ref<Button>(&close);

  // ---------------------------------------------------------------- controls canvas
  GameObject& controls = GameObject::Create("Controls Canvas", parent);
  controls.AddComponent<Canvas>().sortingOrder = 5;
  out.controlsCanvas = Ref<GameObject>(&controls);
  Transform* k = &controls.transform();
  HoldButton& left = HoldObj("Left", k, {110.f, 110.f}, {150.f, 150.f}, kBottomLeft, "<");
  HoldButton& right = HoldObj("Right", k, {290.f, 110.f}, {150.f, 150.f}, kBottomLeft, ">");
  HoldButton& gas = HoldObj("Gas", k, {-100.f, 130.f}, {140.f, 200.f}, kBottomRight, "GAS", Color{kGo.r, kGo.g, kGo.b, 0.5f});
  HoldButton& brake = HoldObj("Brake", k, {-270.f, 110.f}, {150.f, 150.f}, kBottomRight, "BRAKE",
                              Color{kStop.r, kStop.g, kStop.b, 0.5f});
  HoldButton& handbrake = HoldObj("Handbrake", k, {-270.f, 270.f}, {150.f, 90.f}, kBottomRight, "HANDBRAKE", kControl,
                                   19.f);  // the long word stays inside the button
  HoldButton& nitro = HoldObj("Nitro", k, {-100.f, 330.f}, {140.f, 140.f}, kBottomRight, "NOS",
                              Color{0.3f, 0.6f, 1.f, 0.55f});
  nitro.onDown.AddListener([h] {
    if (Hudscript* x = h.Get()) {
      x->NosBtnDown();
      x->NosDown();
    }
  });
  nitro.onUp.AddListener([h] {
    if (Hudscript* x = h.Get()) {
      x->NosBtnUp();
      x->NosUp();
    }
  });
  brake.onDown.AddListener([h] {
    if (Hudscript* x = h.Get()) x->OnKeyUp();  // brake lights on
  });
  brake.onUp.AddListener([h] {
    if (Hudscript* x = h.Get()) x->OnKeyDown();
  });
  out.gas = Ref<HoldButton>(&gas);
  out.brake = Ref<HoldButton>(&brake);
  out.left = Ref<HoldButton>(&left);
  out.right = Ref<HoldButton>(&right);
  out.handbrake = Ref<HoldButton>(&handbrake);
  out.nitro = Ref<HoldButton>(&nitro);

  // Handling and reset buttons, top right: exactly one of each pair shows.
  Button& driftBtn = ButtonObj("Drift Mode", k, {-100.f, -150.f}, {170.f, 60.f}, kTopRight, "DRIFT", kControl, 24.f);
  Button& gripBtn = ButtonObj("Grip Mode", k, {-100.f, -150.f}, {170.f, 60.f}, kTopRight, "GRIP", kControl, 24.f);
  Ref<GameObject> driftRef(&driftBtn.gameObject()), gripRef(&gripBtn.gameObject());
  driftBtn.onClick.AddListener([driftRef, gripRef] {
    if (GameplayCarSelection* s = GameplayCarSelection::Instance()) s->DriftControls();
    SetActiveIf(driftRef, false);
    SetActiveIf(gripRef, true);
  });
  gripBtn.onClick.AddListener([driftRef, gripRef] {
    if (GameplayCarSelection* s = GameplayCarSelection::Instance()) s->GripControls();
    SetActiveIf(gripRef, false);
    SetActiveIf(driftRef, true);
  });
  gripBtn.gameObject().SetActive(false);
  // The wallet, top right above the mode and reset buttons. It sits with the
  // driving controls, so it makes way with them (the photo, a parked car).
  GameObject& wallet = PanelObj("Wallet", k, {-100.f, -62.f}, {170.f, 84.f}, kTopRight);
  Transform* wt = &wallet.transform();
  Icon("Cash Icon", wt, {-58.f, 18.f}, {26.f, 26.f}, kCenter, Color{1.f, 0.8f, 0.2f, 1.f});
  Text& cashText = LabelObj("Cash", wt, {18.f, 18.f}, {116.f, 36.f}, kCenter, 26.f, "0", TextAnchor::MiddleLeft, true);
  GameObject& gem = Icon("Diamond Icon", wt, {-58.f, -20.f}, {22.f, 22.f}, kCenter, Color{0.4f, 0.85f, 1.f, 1.f});
  gem.GetComponent<Image>()->cornerRadius = 4.f;
  Text& gemText = LabelObj("Diamonds", wt, {18.f, -20.f}, {116.f, 36.f}, kCenter, 26.f, "0", TextAnchor::MiddleLeft,
                           true);
  auto& purse = wallet.AddComponent<HudWallet>();
  purse.cash = Ref<Text>(&cashText);
  purse.diamonds = Ref<Text>(&gemText);
  out.walletCash = Ref<Text>(&cashText);
  out.walletDiamonds = Ref<Text>(&gemText);

  Button& freeReset = ButtonObj("Reset Car", k, {-100.f, -225.f}, {170.f, 60.f}, kTopRight, "RESET", kControl, 24.f);
  freeReset.onClick.AddListener([] {
    if (GameplayCarSelection* s = GameplayCarSelection::Instance()) s->ResetCar();
  });
  Button& missionReset =
      ButtonObj("Mission Reset", k, {-100.f, -225.f}, {170.f, 60.f}, kTopRight, "RESET", kAccent, 24.f);
  OnClick(missionReset, h, [](Hudscript& x) { x.OnMissionResetBtn(); });
  missionReset.gameObject().SetActive(false);
  out.driftButton = Ref<Button>(&driftBtn);
  out.gripButton = Ref<Button>(&gripBtn);
  out.gameplayResetButton = Ref<Button>(&freeReset);
  out.missionResetButton = Ref<Button>(&missionReset);
  out.completeOkButton = Ref<Button>(&completeOk);
  out.failedOkButton = Ref<Button>(&failedOk);
  out.timeupOkButton = Ref<Button>(&timeupOk);
  out.completeAttributes = Ref<MissionCompleteAttributes>(&completeAttrs);
  out.failedAttributes = Ref<MissionFailedAttributes>(&failedAttrs);

#ifdef FR_HAVE_VEHICLE_PACKAGE
  auto& drive = controls.AddComponent<MobileDriveButtons>();
  drive.gasButton = out.gas;
  drive.brakeButton = out.brake;
  drive.leftButton = out.left;
  drive.rightButton = out.right;
  drive.handbrakeButton = out.handbrake;
  hud.GasButton = Ref<MobileDriveButtons>(&drive);
#endif

  // ---------------------------------------------------------------- the controller's fields
  hud.OnGoingMissionIndicator = Ref<GameObject>(&indicator);
  hud.FadeOutImage = Ref<GameObject>(&fade);
  hud.MissionStartCountDown = Ref<Text>(&countdown);
  hud.ControlsCanvas = out.controlsCanvas;
  hud.MissionTimeDisplay = Ref<Text>(&clock);
  hud.timeImage = Ref<GameObject>(&timeImage);
  hud.TimeupPanel = Ref<GameObject>(&timeupPanel);
  hud.MissionDriftDisplay = Ref<Text>(&driftProgress);
  hud.driftImage = Ref<GameObject>(&driftImage);
  hud.DriftBtn = driftRef;
  hud.GripBtn = gripRef;
  hud.driftCheckPoints = Ref<Text>(&driftCps);
  hud.timeCheckPoints = Ref<Text>(&timeCps);
  hud.MissionCompletePanel = Ref<GameObject>(&completePanel);
  hud.MissionFailedPanel = Ref<GameObject>(&failedPanel);
  hud.GameplayReset = Ref<GameObject>(&freeReset.gameObject());
  hud.MissionReset = Ref<GameObject>(&missionReset.gameObject());
  hud.DiamondPickScreen = Ref<GameObject>(&diamondFlash);
  hud.DriftDisplayParent = Ref<GameObject>(&driftDisplay);
  hud.displayDriftText = Ref<Text>(&driftText);
  hud.driftBonus = Ref<GameObject>(&bonus);
  hud.driftBonusText = Ref<Text>(&bonusText);
  hud.SpeedPictureEffect = Ref<GameObject>(&flash);
  hud.SpeedCheckBG = Ref<GameObject>(&tooSlow);
  hud.RequiredSpeed = Ref<Text>(&required);
  hud.ActualSpeed = Ref<Text>(&actual);
  hud.speedCamImage = Ref<GameObject>(&photo);
  hud.SpeedCamReward = Ref<Text>(&photoReward);
  return out;
}

}  // namespace fr
