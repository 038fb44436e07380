#include "scenes/example/hud.h"

#include <algorithm>
#include <string>

#include "ads/reward_buttons.h"
#include "garage/gameplay_car_selection.h"
#include "kernel/mission_table.h"
#include "missions/disable_object.h"
#include "missions/full_map.h"
#include "missions/hud_flash.h"
#include "missions/hud_photo_frame.h"
#include "missions/hud_text_pop.h"
#include "missions/hudscript.h"
#include "missions/minimap_feed.h"
#include "missions/mission_holders.h"
#include "missions/route_guide.h"
#include "missions/start_beacons.h"
#include "missions/world_edge_warning.h"
#include "platform/vehicle.h"
#include "progress/wallet_labels.h"
#include "scenes/example/example_scene.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/kit.h"
#include "scenes/settings/pause_panel.h"
#include "settings/touch_controls.h"

namespace fr {

namespace {

using kit::At;
using kit::Bold;
using kit::Styled;
namespace theme = kit::theme;

constexpr Color Faded(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Every panel below fills its part of the controller's fields and of OUT.
struct HudBuild {
  Hudscript& hud;
  Ref<Hudscript> ref;
  Transform* hudCanvas = nullptr;
  Transform* controlsCanvas = nullptr;
  HudObjects& out;
};

// The left column, top to bottom: the minimap in the corner, then one row
// that the CARS control of the in-play selection uses in free roam and the
// running mission's readouts use during a mission (one mission runs at a
// time, and CARS hides during one).
// Short enough that the row clears the nitro of the right-hand layout on 21:9.
constexpr float kMapSide = 160.f;
constexpr float kReadoutRowY = -(kMapSide + 16.f + 38.f);

// The clock, the drift progress and a stunt's checkpoint count on that row.
void BuildMissionReadouts(HudBuild& b) {
  Transform* c = b.hudCanvas;
  const float y = kReadoutRowY;
  Image& clockIcon = kit::AddIcon(c, "Clock Icon", At(kit::TopLeft, {44.f, y}, {44.f, 44.f}), theme::kAccent);
  Text& clock = kit::AddLabel(c, "Clock", At(kit::TopLeft, {200.f, y}, {240.f, 48.f}), "Time: 01:30",
                              kit::LeftAligned(32.f, true));
  Text& timeCps = kit::AddLabel(&clock.transform(), "Time Checkpoints", At(kit::Center, {0.f, -40.f}, {240.f, 30.f}),
                                "0 / 10", kit::LeftAligned(22.f));
  Image& driftIcon = kit::AddIcon(c, "Drift Icon", At(kit::TopLeft, {44.f, y}, {44.f, 44.f}), {0.3f, 0.7f, 1.f, 1.f});
  Text& drift = kit::AddLabel(c, "Drift Progress", At(kit::TopLeft, {270.f, y}, {380.f, 48.f}), "Drift: 0 m / 1000 m",
                              kit::LeftAligned(28.f, true));
  Text& driftCps = kit::AddLabel(&drift.transform(), "Drift Checkpoints", At(kit::Center, {0.f, -40.f}, {380.f, 30.f}),
                                 "0 / 10", kit::LeftAligned(22.f));
  Text& stuntCps = kit::AddLabel(c, "Stunt Checkpoints", At(kit::TopLeft, {220.f, y}, {300.f, 44.f}), "0 / 2",
                                 kit::LeftAligned(30.f, true));
  kit::AddLabel(&stuntCps.transform(), "Caption", At(kit::Center, {0.f, -34.f}, {300.f, 26.f}), "CHECKPOINTS",
                {theme::kSmallSize, TextAnchor::MiddleLeft, false, theme::kTextDim});
  kit::AddIcon(&stuntCps.transform(), "Gate Icon", At(kit::Left, {-26.f, 0.f}, {36.f, 36.f}),
               MinimapFeed::kCheckpointColor, false);
  for (GameObject* o : {&clockIcon.gameObject(), &clock.gameObject(), &driftIcon.gameObject(), &drift.gameObject(),
                        &stuntCps.gameObject()})
    o->SetActive(false);
  b.hud.timeImage = Ref<GameObject>(clockIcon.gameObject());
  b.hud.MissionTimeDisplay = Ref<Text>(clock);
  b.hud.timeCheckPoints = Ref<Text>(timeCps);
  b.hud.driftImage = Ref<GameObject>(driftIcon.gameObject());
  b.hud.MissionDriftDisplay = Ref<Text>(drift);
  b.hud.driftCheckPoints = Ref<Text>(driftCps);
  b.hud.stuntCheckPoints = Ref<Text>(stuntCps);
}

// The minimap in the top left corner, turning with the car. It sits with the
// driving controls, so it makes way with them (the photo, a parked car).
// A tap on it opens the full map; along its top the goal of the route, along
// its bottom the metres left.
void BuildMinimap(HudBuild& b) {
  MiniMap& map =
      kit::AddMiniMap(b.controlsCanvas, "Minimap",
                      At(kit::TopLeft, {20.f + kMapSide * 0.5f, -20.f - kMapSide * 0.5f}, {kMapSide, kMapSide}));
  map.range = 230.f;
  map.background = {0.07f, 0.1f, 0.09f, 1.f};
  GameObject& o = map.gameObject();
  auto& feed = o.AddComponent<MinimapFeed>();
  feed.map = Ref<MiniMap>(map);
  b.out.minimap = Ref<MiniMap>(map);
  b.out.minimapButton = Ref<Button>(o.AddComponent<Button>());

  GameObject& labels = kit::AddNode(&o.transform(), "Route", kit::Fill());
  auto strip = [&](const char* name, float y, float h, const kit::TextStyle& style) -> Text& {
    GameObject& band = kit::AddPanel(&labels.transform(), std::string(name) + " Band",
                                     At(kit::Center, {0.f, y}, {kMapSide - 8.f, h}), {0.f, 0.f, 0.f, 0.55f}, 6.f);
    auto* rt = band.GetComponent<RectTransform>();
    rt->anchorMin = {0.f, y > 0.f ? 1.f : 0.f};
    rt->anchorMax = {1.f, y > 0.f ? 1.f : 0.f};
    rt->sizeDelta.x = -8.f;
    rt->anchoredPosition = {0.f, y > 0.f ? -h * 0.5f - 4.f : h * 0.5f + 4.f};
    return kit::AddLabel(&band.transform(), name, kit::Fill(2.f), "", style);
  };
  Text& goal = strip("Route Goal", 1.f, 18.f, {13.f, TextAnchor::MiddleCenter, true, theme::kText});
  Text& distance = strip("Route Distance", -1.f, 22.f, Bold(17.f, MiniMap{}.routeColor));
  labels.SetActive(false);
  auto& guide = o.AddComponent<RouteGuide>();
  guide.map = Ref<MiniMap>(map);
  guide.goalLabel = Ref<Text>(goal);
  guide.distanceLabel = Ref<Text>(distance);
  guide.labels = Ref<GameObject>(labels);
  b.out.routeGuide = Ref<RouteGuide>(guide);
}

// A legend entry: a swatch and its caption.
void LegendEntry(Transform* row, float x, Color colour, bool round, const char* caption) {
  kit::AddIcon(row, std::string(caption) + " Swatch", At(kit::Left, {x + 10.f, 0.f}, {18.f, 18.f}), colour, round);
  kit::AddLabel(row, caption, At(kit::Left, {x + 26.f + 66.f, 0.f}, {132.f, 30.f}), caption,
                kit::LeftAligned(theme::kSmallSize));
}

// The full map over the game: the world north up with its zones, roads, start
// rings (a pick control over each), cameras, route and the player; a legend,
// NEAREST MISSION, CLOSE and the minimap's size below it.
void BuildFullMap(HudBuild& b, Transform* parent) {
  GameObject& canvas = kit::AddCanvas("Full Map Canvas", 15, parent);
  auto& full = canvas.AddComponent<FullMap>();
  const Ref<FullMap> ref(full);
  GameObject& root = kit::AddNode(&canvas.transform(), "Full Map", kit::Fill());
  kit::AddFullScreenImage(&root.transform(), "Backdrop", {0.02f, 0.03f, 0.04f, 0.88f}, true);
  GameObject& frame = kit::AddNode(&root.transform(), "Frame", kit::Fitted({1240.f, 700.f}));
  Transform* f = &frame.transform();
  // The top row on a solid plate: the HUD's banners under it would show through the backdrop behind its words.
  kit::AddPanel(f, "Header", At(kit::Top, {0.f, -30.f}, {1240.f, 64.f}), theme::kPanelSolid, 12.f);
  kit::AddLabel(f, "Title", At(kit::Top, {-510.f, -28.f}, {200.f, 50.f}), "MAP", kit::LeftAligned(40.f, true));
  kit::AddLabel(f, "Hint", At(kit::Top, {-150.f, -28.f}, {460.f, 40.f}), "Pick a mission to set a route",
                {theme::kBodySize, TextAnchor::MiddleCenter, false, theme::kTextDim});
  Button& close = kit::AddButton(f, "Close Map", At(kit::TopRight, {-90.f, -30.f}, {140.f, 56.f}), "CLOSE",
                                 Styled(theme::kButton, 26.f), kit::Call(ref, &FullMap::Close));
  kit::AddKeyHint(close.gameObject(), "M / ESC", {});

  MiniMap& map = kit::AddMiniMap(f, "World Map", At(kit::Center, {0.f, 10.f}, {1200.f, 520.f}));
  map.heading = 0.f;
  // The whole of the drivable bounds, with a margin: the map is wider than
  // tall, so the range (to the nearer edge) is set by the taller of the two.
  {
    const example::WorldBounds& w = example::kWorldBounds;
    map.centre = {(w.minX + w.maxX) * 0.5f, (w.minZ + w.maxZ) * 0.5f};
    map.range = std::max((w.maxZ - w.minZ) * 0.5f, (w.maxX - w.minX) * 0.5f * 520.f / 1200.f) + 40.f;
  }
  map.background = {0.05f, 0.08f, 0.07f, 1.f};
  map.playerSize = 26.f;
  map.routeWidth = 5.f;
  Transform* m = &map.transform();
  for (const MissionInfo& mission : kMissions) {
    const size_t i = static_cast<size_t>(mission.index);
    const int index = mission.index;
    Button& pin = kit::AddImageButton(m, "Pick " + std::string(mission.title), At(kit::Center, {}, {40.f, 40.f}),
                                      {1.f, 1.f, 1.f, 0.f}, {}, kit::With(ref, [index](FullMap& x) { x.Pick(index); }));
    kit::AddLabel(&pin.transform(), "Name", At(kit::Center, {0.f, 26.f}, {170.f, 24.f}), std::string(mission.title),
                  Bold(17.f, FullMap::KindColor(mission.kind)));
    full.missionPins[i] = Ref<RectTransform>(pin.GetComponent<RectTransform>());
    b.out.mapPins[i] = Ref<Button>(pin);
  }
  struct Zone {
    const char* name;
    Vec2 at;
  };
  const Zone zones[] = {{"CITY", {0.f, 300.f}},
                        {"AIRPORT", {2700.f, 420.f}},
                        {"OFF-ROAD", {example::kOffRoadMinX + 500.f, example::kOffRoadMinZ + 80.f}}};
  for (const Zone& z : zones) {
    Text& label =
        kit::AddLabel(m, z.name, At(kit::Center, {}, {200.f, 30.f}), z.name, Bold(22.f, {1.f, 1.f, 1.f, 0.55f}));
    full.pins.push_back({Ref<RectTransform>(label.GetComponent<RectTransform>()), z.at});
  }

  // The legend and the controls under the map.
  GameObject& legend = kit::AddPanel(f, "Legend", At(kit::Bottom, {-170.f, 44.f}, {880.f, 56.f}));
  Transform* l = &legend.transform();
  LegendEntry(l, 10.f, FullMap::kStuntColor, true, "Stunt");
  LegendEntry(l, 105.f, FullMap::kDriftColor, true, "Drift");
  LegendEntry(l, 200.f, FullMap::kTimeAttackColor, true, "Time attack");
  LegendEntry(l, 345.f, MinimapFeed::kCameraColor, false, "Speed camera");
  LegendEntry(l, 505.f, map.routeColor, false, "Route");
  LegendEntry(l, 605.f, map.playerColor, true, "You");
  LegendEntry(l, 690.f, WorldEdgeWarning::kEdgeColor, false, "World edge");
  Button& nearest =
      kit::AddButton(f, "Nearest Mission", At(kit::Bottom, {400.f, 44.f}, {250.f, 56.f}), "NEAREST MISSION",
                     Styled(theme::kGo, 22.f), kit::With(ref, [](FullMap& x) { x.Pick(-1); }));
  kit::AddLabel(f, "Minimap Size", At(kit::Top, {160.f, -28.f}, {150.f, 40.f}),
                "Minimap:", {theme::kSmallSize, TextAnchor::MiddleRight, false, theme::kTextDim});
  Button& small =
      kit::AddButton(f, "Small Minimap", At(kit::Top, {290.f, -30.f}, {100.f, 48.f}), "SMALL",
                     Styled(theme::kControl, 20.f), kit::With(ref, [](FullMap& x) { x.SetMinimapSize(0); }));
  Button& large =
      kit::AddButton(f, "Large Minimap", At(kit::Top, {400.f, -30.f}, {100.f, 48.f}), "LARGE",
                     Styled(theme::kControl, 20.f), kit::With(ref, [](FullMap& x) { x.SetMinimapSize(1); }));
  root.SetActive(false);

  full.panel = Ref<GameObject>(root);
  full.map = Ref<MiniMap>(map);
  full.minimap = b.out.minimap;
  full.pauseButton = b.hud.PauseButton;
  if (Button* open = b.out.minimapButton.Get()) open->onClick.AddListener(kit::Call(ref, &FullMap::Open));
  b.out.fullMap = ref;
  b.out.worldMap = Ref<MiniMap>(map);
  b.out.nearestButton = Ref<Button>(nearest);
  b.out.closeMapButton = Ref<Button>(close);
  b.out.smallMinimapButton = Ref<Button>(small);
  b.out.largeMinimapButton = Ref<Button>(large);
}

// A column of light over each start ring, seen from afar (under the HUD).
void BuildStartBeacons(Transform* parent) {
  GameObject& canvas = kit::AddCanvas("Beacon Canvas", 1, parent);
  auto& beacons = canvas.AddComponent<StartBeacons>();
  beacons.canvas = Ref<Canvas>(canvas.GetComponent<Canvas>());
  for (const MissionInfo& m : kMissions) {
    Image& beam = kit::AddImage(&canvas.transform(), "Beacon " + std::string(m.title),
                                At(kit::BottomLeft, {}, {4.f, 100.f}), {1.f, 0.78f, 0.25f, 0.f});
    beam.raycastTarget = false;
    beam.gameObject().SetActive(false);
    beacons.beams[static_cast<size_t>(m.index)] = Ref<Image>(beam);
  }
}

// The speedometer and gear, bottom centre between the pedals and the steering.
void BuildDashboard(HudBuild& b) {
  GameObject& panel = kit::AddPanel(b.controlsCanvas, "Dashboard", At(kit::Bottom, {0.f, 130.f}, {230.f, 116.f}));
  Transform* p = &panel.transform();
  // The speed right-aligned left of the middle, its unit under the gear on the right.
  Text& speed = kit::AddLabel(p, "Speed", At(kit::Center, {-30.f, 12.f}, {140.f, 70.f}), "0",
                              {60.f, TextAnchor::MiddleRight, true, theme::kText});
  GameObject& gearBox =
      kit::AddPanel(p, "Gear Box", At(kit::Center, {72.f, 24.f}, {46.f, 40.f}), Faded(theme::kAccent, 0.9f), 8.f);
  Text& gear = kit::AddLabel(&gearBox.transform(), "Gear", kit::Fill(), "N", Bold(26.f));
  kit::AddLabel(p, "Unit", At(kit::Center, {72.f, -12.f}, {70.f, 26.f}), "km/h",
                {theme::kSmallSize, TextAnchor::MiddleCenter, false, theme::kTextDim});
  Image& bar = kit::AddFillBar(p, "Speed Bar", At(kit::Center, {0.f, -40.f}, {200.f, 14.f}), theme::kAccent);
  auto& dash = panel.AddComponent<Dashboard>();
  dash.speedText = Ref<Text>(speed);
  dash.gearText = Ref<Text>(gear);
  dash.speedBar = Ref<Image>(bar);
  dash.panel = Ref<GameObject>(panel);
  b.out.dashboard = Ref<Dashboard>(dash);
  // Messages show above the speedometer, under the countdown's digits.
  kit::AddToastAnchor(b.controlsCanvas, At(kit::Bottom, {0.f, 250.f}, {10.f, 10.f}));
}

// The mission indicator, top centre; the slide's distance and bonus below it;
// the countdown in the middle.
void BuildMissionStatus(HudBuild& b) {
  Transform* c = b.hudCanvas;
  GameObject& indicator = kit::AddPanel(c, "Mission Indicator", At(kit::Top, {0.f, -30.f}, {300.f, 40.f}),
                                        Faded(theme::kAccent, 0.85f), 20.f);
  kit::AddLabel(&indicator.transform(), "Mission Indicator Label", kit::Fill(), "MISSION IN PROGRESS", Bold(22.f));
  indicator.SetActive(false);

  GameObject& display = kit::AddPanel(c, "Drift Display", At(kit::Top, {0.f, -110.f}, {280.f, 84.f}));
  kit::AddLabel(&display.transform(), "Drift Caption", At(kit::Center, {0.f, 24.f}, {280.f, 28.f}), "DRIFT", {20.f});
  Text& distance = kit::AddLabel(&display.transform(), "Drift Distance", At(kit::Center, {0.f, -10.f}, {280.f, 52.f}),
                                 "0 m", Bold(44.f));
  display.SetActive(false);
  GameObject& bonus =
      kit::AddPanel(c, "Drift Bonus", At(kit::Top, {0.f, -196.f}, {280.f, 56.f}), Faded(theme::kGo, 0.85f));
  kit::AddLabel(&bonus.transform(), "Drift Bonus Caption", At(kit::Center, {-60.f, 0.f}, {150.f, 56.f}), "DRIFT BONUS",
                {22.f});
  Text& bonusAmount = kit::AddLabel(&bonus.transform(), "Drift Bonus Amount",
                                    At(kit::Center, {80.f, 0.f}, {110.f, 56.f}), "0", Bold(32.f));
  bonus.SetActive(false);

  // The countdown, large in the middle, popping at every count.
  Text& countdown =
      kit::AddLabel(c, "Countdown", kit::Centered({640.f, 300.f}, {0.f, 40.f}), "1", Bold(170.f, theme::kAccent));
  countdown.gameObject().AddComponent<HudTextPop>();
  countdown.gameObject().SetActive(false);

  b.hud.OnGoingMissionIndicator = Ref<GameObject>(indicator);
  b.hud.DriftDisplayParent = Ref<GameObject>(display);
  b.hud.displayDriftText = Ref<Text>(distance);
  b.hud.driftBonus = Ref<GameObject>(bonus);
  b.hud.driftBonusText = Ref<Text>(bonusAmount);
  b.hud.MissionStartCountDown = Ref<Text>(countdown);
}

// The speed cameras' too-slow notice.
void BuildSpeedCheck(HudBuild& b) {
  GameObject& notice = kit::AddPanel(b.hudCanvas, "Speed Check", At(kit::Top, {0.f, -300.f}, {480.f, 116.f}),
                                     Faded(theme::kStop, 0.85f));
  Text& required = kit::AddLabel(&notice.transform(), "Required Speed", At(kit::Center, {0.f, 24.f}, {460.f, 44.f}),
                                 "Required Speed: 100KMH", Bold(30.f));
  Text& actual = kit::AddLabel(&notice.transform(), "Actual Speed", At(kit::Center, {0.f, -26.f}, {460.f, 40.f}),
                               "Actual Speed: 0KMH", {26.f});
  notice.SetActive(false);
  b.hud.SpeedCheckBG = Ref<GameObject>(notice);
  b.hud.RequiredSpeed = Ref<Text>(required);
  b.hud.ActualSpeed = Ref<Text>(actual);
}

// The message that turns the player back at the edge of the world, above the car.
void BuildWorldEdgeWarning(HudBuild& b) {
  GameObject& panel = kit::AddPanel(b.hudCanvas, "World Edge Warning", At(kit::Center, {0.f, 170.f}, {560.f, 100.f}),
                                    Faded(theme::kStop, 0.88f));
  kit::AddLabel(&panel.transform(), "Title", At(kit::Center, {0.f, 18.f}, {540.f, 44.f}), "The world ends here",
                Bold(32.f));
  kit::AddLabel(&panel.transform(), "Hint", At(kit::Center, {0.f, -24.f}, {540.f, 34.f}), "Turn back", {24.f});
  panel.SetActive(false);
  auto& warning = b.hudCanvas->gameObject().AddComponent<WorldEdgeWarning>();
  warning.message = Ref<GameObject>(panel);
  const example::WorldBounds& w = example::kWorldBounds;
  warning.min = {w.minX, w.minZ};
  warning.max = {w.maxX, w.maxZ};
  b.out.worldEdgeWarning = Ref<WorldEdgeWarning>(warning);
}

// Calls the start operation of MISSION's kind.
void StartMission(Hudscript& h, const MissionInfo& mission) {
  switch (mission.kind) {
    case MissionKind::Stunt: h.StartMission(mission.slot); break;
    case MissionKind::Drift: h.StartDriftMission(mission.slot); break;
    case MissionKind::TimeAttack: h.StartTimeMission(mission.slot); break;
  }
}

// Stretches O across its parent at its height, LEFT and RIGHT in from the sides.
void Across(GameObject& o, float left, float right) {
  auto* rt = o.GetComponent<RectTransform>();
  rt->anchorMin.x = 0.f;
  rt->anchorMax.x = 1.f;
  rt->sizeDelta.x = -(left + right);
  rt->anchoredPosition.x = (left - right) * 0.5f;
}

// One start prompt a mission, along the top: at the bottom they would run into
// the driving controls on narrower screens (4:3), and they would hide the car.
// It spans the room between the VIEW button on the left and the DRIFT and
// RESET buttons on the right, so it covers none of them at 4:3 nor on low
// wide windows (21:9), where VIEW comes up to its height.
constexpr float kPromptLeft = 330.f, kPromptRight = 380.f;  // in from the window's sides

void BuildStartPrompts(HudBuild& b) {
  for (const MissionInfo& m : kMissions) {
    GameObject& prompt =
        kit::AddPanel(b.hudCanvas, "Start Prompt " + std::string(m.title), At(kit::Top, {0.f, -150.f}, {560.f, 210.f}));
    Across(prompt, kPromptLeft, kPromptRight);
    Transform* p = &prompt.transform();
    auto line = [p](const char* name, float y, float h, std::string text, const kit::TextStyle& style) {
      Across(kit::AddLabel(p, name, At(kit::Center, {0.f, y}, {540.f, h}), std::move(text), style).gameObject(), 10.f,
             10.f);
    };
    line("Title", 72.f, 44.f, std::string(m.title), Bold(34.f));
    line("Goal", 28.f, 34.f, std::string(m.goal), {22.f});
    line("Reward", -6.f, 30.f, "Reward: " + std::to_string(m.reward), {22.f});
    // The prompt goes with the press; leaving the volume would hide it later.
    Button& start =
        kit::AddButton(p, "Start", At(kit::Center, {0.f, -62.f}, {200.f, 60.f}), "Start", Styled(theme::kGo, 30.f),
                       kit::Then(kit::SetActive(Ref<GameObject>(prompt), false),
                                 kit::With(b.ref, [&m](Hudscript& h) { StartMission(h, m); })));
    // Enter or E (a gamepad's A sends Enter) presses it too.
    kit::AddKeyHint(start.gameObject(), "ENTER / E", {KeyCode::Return, KeyCode::E});
    b.out.startButtons[static_cast<size_t>(m.index)] = Ref<Button>(start);
    prompt.SetActive(false);
    const size_t slot = static_cast<size_t>(m.slot);
    switch (m.kind) {
      case MissionKind::Stunt: b.hud.MissionStartPanels[slot] = Ref<GameObject>(prompt); break;
      case MissionKind::Drift: b.hud.DriftMissionStartPanels[slot] = Ref<GameObject>(prompt); break;
      case MissionKind::TimeAttack: b.hud.TimeMissionStartPanels[slot] = Ref<GameObject>(prompt); break;
    }
  }
}

// A result panel in the centre with its title and an OK button that closes it.
GameObject& ResultPanel(HudBuild& b, const char* name, const char* title, Color colour, Vec2 size, float titleY,
                        Vec2 okAt, Ref<Button>& ok) {
  GameObject& panel = kit::AddPanel(b.hudCanvas, name, kit::Fitted(size, {0.f, 20.f}));
  kit::AddLabel(&panel.transform(), "Title", At(kit::Center, {0.f, titleY}, {size.x - 20.f, 60.f}), title,
                Bold(46.f, colour));
  ok = Ref<Button>(kit::AddButton(&panel.transform(), "OK", At(kit::Center, okAt, {180.f, 64.f}), "OK", Styled(colour),
                                  kit::SetActive(Ref<GameObject>(panel), false)));
  // The car may still be driven under the panel by touch or a gamepad, but
  // the keyboard is the panel's: Tab and the arrows reach its buttons, and
  // Enter (the gamepad's A) takes its OK unless the focus was moved to another.
  ok.Get()->gameObject().AddComponent<KeyBinding>().keys = {KeyCode::Return};
  panel.AddComponent<KeyboardPanel>();
  panel.SetActive(false);
  return panel;
}

void BuildResultPanels(HudBuild& b) {
  GameObject& complete = ResultPanel(b, "Mission Complete", "MISSION COMPLETE", theme::kGo, {520.f, 340.f}, 110.f,
                                     {-105.f, -106.f}, b.out.completeOkButton);
  Transform* c = &complete.transform();
  // The caption ends where the amount begins (the amount's text starts with a blank).
  kit::AddLabel(c, "Reward Caption", At(kit::Center, {-150.f, 26.f}, {200.f, 50.f}),
                "Reward:", {30.f, TextAnchor::MiddleRight});
  Text& reward = kit::AddLabel(c, "Reward", At(kit::Center, {80.f, 26.f}, {260.f, 50.f}), " 3000 Coins",
                               kit::LeftAligned(34.f, true));
  // The doubled reward, paid by a rewarded video; clear of the handbrake on 4:3 screens.
  kit::AddLabel(c, "Double Hint", At(kit::Center, {0.f, -30.f}, {490.f, 32.f}), "Watch a short video to double it",
                {theme::kSmallSize, TextAnchor::MiddleCenter, false, theme::kTextDim});
  b.out.completeDoubleButton =
      Ref<Button>(kit::AddButton(c, "Double Reward", At(kit::Center, {105.f, -106.f}, {190.f, 64.f}), "2X REWARD",
                                 Styled(theme::kAccent), kit::Call(b.ref, &Hudscript::XDoubleReward)));
  auto& completeAttrs = complete.AddComponent<MissionCompleteAttributes>();
  completeAttrs.Reward = Ref<Text>(reward);

  // A result row: its caption right-aligned, its value left-aligned beside it.
  auto row = [](Transform* p, const char* name, const char* caption, float y, const char* value) -> Text& {
    kit::AddLabel(p, std::string(name) + " Caption", At(kit::Center, {-132.f, y}, {240.f, 40.f}), caption,
                  {26.f, TextAnchor::MiddleRight});
    return kit::AddLabel(p, name, At(kit::Center, {102.f, y}, {210.f, 40.f}), value, kit::LeftAligned(28.f, true));
  };
  // RETRY beside OK: the failed mission again from its start, countdown included.
  auto retry = [&b](Transform* p, Vec2 at) {
    return Ref<Button>(kit::AddButton(p, "Retry", At(kit::Center, at, {180.f, 64.f}), "RETRY", Styled(theme::kGo),
                                      kit::Call(b.ref, &Hudscript::RetryMission)));
  };

  GameObject& failed = ResultPanel(b, "Mission Failed", "MISSION FAILED", theme::kStop, {540.f, 420.f}, 118.f,
                                   {-100.f, -150.f}, b.out.failedOkButton);
  Transform* f = &failed.transform();
  // The title under the top right corner, where a result panel may carry REPLAY.
  Text& driven = row(f, "Drift Completed", "Drifted:", 58.f, "0 m");
  Text& needed = row(f, "Drift Required", "Required:", 16.f, " 1000 m");
  Text& failedTime = row(f, "Time Taken", "Time:", -26.f, "00:00");
  Text& failedGates = row(f, "Checkpoints Reached", "Checkpoints:", -68.f, "0 / 10");
  b.out.failedRetryButton = retry(f, {100.f, -150.f});
  auto& failedAttrs = failed.AddComponent<MissionFailedAttributes>();
  failedAttrs.DriftCompleted = Ref<Text>(driven);
  failedAttrs.DriftRequired = Ref<Text>(needed);
  failedAttrs.TimeTaken = Ref<Text>(failedTime);
  failedAttrs.CheckpointsReached = Ref<Text>(failedGates);

  GameObject& timeup = ResultPanel(b, "Time Up", "TIME'S UP", theme::kAccent, {520.f, 320.f}, 110.f, {-100.f, -100.f},
                                   b.out.timeupOkButton);
  Transform* t = &timeup.transform();
  Text& timeupTime = row(t, "Time Taken", "Time:", 40.f, "01:30");
  Text& timeupGates = row(t, "Checkpoints Reached", "Checkpoints:", -4.f, "0 / 10");
  b.out.timeupRetryButton = retry(t, {100.f, -100.f});
  auto& timeupAttrs = timeup.AddComponent<TimeUpAttributes>();
  timeupAttrs.TimeTaken = Ref<Text>(timeupTime);
  timeupAttrs.CheckpointsReached = Ref<Text>(timeupGates);

  b.hud.MissionCompletePanel = Ref<GameObject>(complete);
  b.hud.MissionFailedPanel = Ref<GameObject>(failed);
  b.hud.TimeupPanel = Ref<GameObject>(timeup);
  b.out.completeAttributes = Ref<MissionCompleteAttributes>(completeAttrs);
  b.out.failedAttributes = Ref<MissionFailedAttributes>(failedAttrs);
  b.out.timeupAttributes = Ref<TimeUpAttributes>(timeupAttrs);
}

// Full-screen flashes: the camera flash, the diamond pickup, the mission-start fade.
void BuildFlashes(HudBuild& b) {
  Image& flash = kit::AddFullScreenImage(b.hudCanvas, "Camera Flash", {1.f, 1.f, 1.f, 0.f});
  flash.gameObject().AddComponent<HudFlash>();  // stays on through the photo, so it fades by itself
  flash.gameObject().SetActive(false);
  Image& diamond = kit::AddFullScreenImage(b.hudCanvas, "Diamond Flash", Faded(theme::kDiamond, 0.35f));
  diamond.gameObject().SetActive(false);
  diamond.gameObject().AddComponent<DisableObject>().DisableTime = 0.4f;
  // A checkpoint passed: a short green-gold flash that fades by itself.
  Image& gate = kit::AddFullScreenImage(b.hudCanvas, "Checkpoint Flash", Faded(MinimapFeed::kCheckpointColor, 0.f));
  auto& gateFlash = gate.gameObject().AddComponent<HudFlash>();
  gateFlash.peakAlpha = 0.3f;
  gateFlash.fadeSeconds = 0.45f;
  gate.gameObject().SetActive(false);
  b.hud.CheckpointFlash = Ref<GameObject>(gate.gameObject());
  Image& fade = kit::AddFullScreenImage(b.hudCanvas, "Fade", {0.f, 0.f, 0.f, 0.8f});
  fade.gameObject().SetActive(false);
  fade.gameObject().AddComponent<DisableObject>().DisableTime = 0.6f;
  b.hud.SpeedPictureEffect = Ref<GameObject>(flash.gameObject());
  b.hud.DiamondPickScreen = Ref<GameObject>(diamond.gameObject());
  b.hud.FadeOutImage = Ref<GameObject>(fade.gameObject());
}

// The speed-camera photo: a frame round the part of the screen the vehicle's
// photo camera draws into (HudPhotoFrame fits it to that camera each time it
// shows; the anchors here are the roster's default), its title and reward
// line below it and the close button on its corner.
void BuildSpeedCameraPhoto(HudBuild& b) {
  constexpr float kFrame = 12.f;
  GameObject& photo = kit::AddNode(b.hudCanvas, "Speed Camera Photo", kit::Fill());
  auto* photoRt = photo.GetComponent<RectTransform>();
  photoRt->anchorMin = {0.62f, 0.55f};
  photoRt->anchorMax = {0.96f, 0.89f};
  Transform* pf = &photo.transform();
  struct Edge {
    const char* name;
    Vec2 min, max, offset, size;
  };
  const Edge edges[] = {
      {"Frame Top", {0.f, 1.f}, {1.f, 1.f}, {0.f, kFrame * 0.5f}, {kFrame * 2.f, kFrame}},
      {"Frame Bottom", {0.f, 0.f}, {1.f, 0.f}, {0.f, -kFrame * 0.5f}, {kFrame * 2.f, kFrame}},
      {"Frame Left", {0.f, 0.f}, {0.f, 1.f}, {-kFrame * 0.5f, 0.f}, {kFrame, 0.f}},
      {"Frame Right", {1.f, 0.f}, {1.f, 1.f}, {kFrame * 0.5f, 0.f}, {kFrame, 0.f}},
  };
  for (const Edge& e : edges) {
    GameObject& edge = kit::AddPanel(pf, e.name, At(e.min, e.offset, e.size), Color::White(), 3.f);
    auto* rt = edge.GetComponent<RectTransform>();
    rt->anchorMin = e.min;
    rt->anchorMax = e.max;
  }
  kit::AddPanel(pf, "Photo Caption Backing", At(kit::Bottom, {0.f, -kFrame - 58.f}, {420.f, 104.f}));
  kit::AddLabel(pf, "Photo Title", At(kit::Bottom, {0.f, -kFrame - 24.f}, {440.f, 40.f}), "SPEED CAMERA",
                Bold(30.f, theme::kAccent));
  Button& close = kit::AddButton(pf, "Close Photo", At(kit::TopRight, {0.f, 0.f}, {56.f, 56.f}), "X",
                                 Styled(theme::kStop, 30.f), kit::Call(b.ref, &Hudscript::OnDisableCam));
  Text& reward =
      kit::AddLabel(b.hudCanvas, "Photo Reward", kit::Centered({600.f, 50.f}), "Reward: 1000 coins", Bold(34.f));
  auto& fit = photo.AddComponent<HudPhotoFrame>();
  fit.caption = Ref<GameObject>(reward.gameObject());
  fit.captionGap = kFrame + 80.f;
  photo.SetActive(false);
  reward.gameObject().SetActive(false);
  {  // the caption's place for the default view, before the first fit
    auto* crt = reward.gameObject().GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.79f, 0.55f};
    crt->anchoredPosition = {0.f, -fit.captionGap};
  }
  b.hud.speedCamImage = Ref<GameObject>(photo);
  b.hud.SpeedCamReward = Ref<Text>(reward);
  b.out.photoCloseButton = Ref<Button>(close);
}

// A place on the right-hand layout: the left-hand one's, mirrored.
kit::Place Mirrored(kit::Place p) {
  p.anchor.x = 1.f - p.anchor.x;
  p.offset.x = -p.offset.x;
  return p;
}

// One hand side's driving controls under their own panel: the steering (the
// arrows or the wheel) on the hand's side, the pedals, handbrake and nitro on
// the other. With the wheel the brake keeps its place (its anchor).
DrivingLayout BuildDrivingLayout(HudBuild& b, const char* name, bool right, Ref<RectTransform>& brakeAnchor) {
  auto at = [right](Vec2 anchor, Vec2 offset, Vec2 size) {
    const kit::Place p = At(anchor, offset, size);
    return right ? Mirrored(p) : p;
  };
  GameObject& panel = kit::AddNode(b.controlsCanvas, name, kit::Fill());
  // The pedals, steering and handbrake together, which make way while the
  // keyboard or a gamepad drives; the nitro stays with the other buttons.
  GameObject& touch = kit::AddNode(&panel.transform(), "Touch Controls", kit::Fill());
  Transform* k = &touch.transform();
  DrivingLayout l;
  l.panel = Ref<GameObject>(panel);
  l.touchControls = Ref<GameObject>(touch);
  l.left = Ref<HoldButton>(kit::AddHoldButton(k, "Left", at(kit::BottomLeft, {110.f, 110.f}, {150.f, 150.f}), "<"));
  l.right = Ref<HoldButton>(kit::AddHoldButton(k, "Right", at(kit::BottomLeft, {290.f, 110.f}, {150.f, 150.f}), ">"));
  l.wheel = Ref<SteeringWheel>(
      kit::AddSteeringWheel(k, "Steering Wheel", at(kit::BottomLeft, {180.f, 170.f}, {280.f, 280.f})));
  l.gas = Ref<HoldButton>(kit::AddHoldButton(k, "Gas", at(kit::BottomRight, {-100.f, 130.f}, {140.f, 200.f}), "GAS",
                                             Faded(theme::kGo, 0.5f)));
  const kit::Place brakePlace = at(kit::BottomRight, {-270.f, 110.f}, {150.f, 150.f});
  HoldButton& brake = kit::AddHoldButton(k, "Brake", brakePlace, "BRAKE", Faded(theme::kStop, 0.5f));
  l.brake = Ref<HoldButton>(brake);
  brakeAnchor = Ref<RectTransform>(kit::AddNode(k, "Brake Anchor", brakePlace).GetComponent<RectTransform>());
  // The long word stays inside the button.
  l.handbrake = Ref<HoldButton>(kit::AddHoldButton(k, "Handbrake", at(kit::BottomRight, {-270.f, 270.f}, {150.f, 90.f}),
                                                   "HANDBRAKE", theme::kControl, 19.f));
  // The camera's next view: above the steering wheel's reach and beside the
  // minimap's column (CARS sits under the minimap), so it clears both on
  // every screen shape.
  Button& view = kit::AddButton(k, "Camera View", at(kit::BottomLeft, {260.f, 350.f}, {120.f, 56.f}), "VIEW",
                                Styled(theme::kControl, 22.f));
  auto& cycle = view.gameObject().AddComponent<CameraViewButton>();
  view.onClick.AddListener(kit::Call(Ref<CameraViewButton>(cycle), &CameraViewButton::Cycle));
  kit::AddKeyHint(view.gameObject(), "V", {});  // the camera key, which PlayerCamera reads itself
  l.cameraView = Ref<Button>(view);
  HoldButton& nitro =
      kit::AddHoldButton(&panel.transform(), "Nitro", at(kit::BottomRight, {-100.f, 308.f}, {130.f, 130.f}), "NOS",
                         {0.3f, 0.6f, 1.f, 0.55f});
  l.nitro = Ref<HoldButton>(nitro);
  const Ref<Hudscript> h = b.ref;
  nitro.onDown.AddListener(kit::Call(h, &Hudscript::NosBtnDown));
  nitro.onUp.AddListener(kit::Call(h, &Hudscript::NosBtnUp));
  brake.onDown.AddListener(kit::Call(h, &Hudscript::OnKeyUp));  // brake lights on
  brake.onUp.AddListener(kit::Call(h, &Hudscript::OnKeyDown));
  return l;
}

// The driving controls in both hand-side layouts (the pause menu shows the
// chosen one and hands its buttons to the driving buttons), the hint that
// the mouse stands in for tilt, and the pause button, top right.
void BuildDrivingControls(HudBuild& b) {
  auto& drive = b.controlsCanvas->gameObject().AddComponent<MobileDriveButtons>();
  b.out.layouts[0] = BuildDrivingLayout(b, "Left Hand Controls", false, drive.leftBrakeAnchor);
  b.out.layouts[1] = BuildDrivingLayout(b, "Right Hand Controls", true, drive.rightBrakeAnchor);
  // The pause menu's settings hand the stored side's buttons to the driving
  // buttons as the scene starts.
  b.out.layouts[1].panel.Get()->SetActive(false);
  b.hud.GasButton = Ref<MobileDriveButtons>(drive);
  auto& touch = b.controlsCanvas->gameObject().AddComponent<TouchControls>();
  touch.groups = {b.out.layouts[0].touchControls, b.out.layouts[1].touchControls};
  b.out.touchControls = Ref<TouchControls>(touch);

  GameObject& hint = kit::AddPanel(b.controlsCanvas, "Tilt Hint", At(kit::Bottom, {0.f, 40.f}, {640.f, 54.f}));
  kit::AddLabel(&hint.transform(), "Text", kit::Fill(8.f), "TILT: move the mouse left or right to steer",
                {theme::kSmallSize, TextAnchor::MiddleCenter, true, theme::kText});
  hint.SetActive(false);
  drive.tiltHint = Ref<GameObject>(hint);

  Button& pause = kit::AddButton(b.controlsCanvas, "Pause", At(kit::TopRight, {-52.f, -52.f}, {72.f, 72.f}), "",
                                 Styled(theme::kControl), kit::Call(b.ref, &Hudscript::OnPauseBtnPressed));
  for (float x : {-9.f, 9.f})  // the pause sign: two bars
    kit::AddImage(&pause.transform(), x < 0.f ? "Bar Left" : "Bar Right", At(kit::Center, {x, 0.f}, {10.f, 32.f}),
                  theme::kText)
        .cornerRadius = 2.f;
  kit::AddKeyHint(pause.gameObject(), "ESC", {});  // the pause menu's own key
  b.hud.PauseButton = Ref<GameObject>(pause.gameObject());
  b.out.pauseButton = b.hud.PauseButton;
}

// The handling and reset buttons, top right side by side under the wallet and
// the pause button (clear of the nitro on wide screens): exactly one of each pair shows.
void BuildModeAndResetButtons(HudBuild& b) {
  Transform* k = b.controlsCanvas;
  const kit::ButtonStyle plain = Styled(theme::kControl, 24.f);
  Button& driftBtn =
      kit::AddButton(k, "Drift Mode", At(kit::TopRight, {-285.f, -150.f}, {170.f, 60.f}), "DRIFT", plain);
  Button& gripBtn = kit::AddButton(k, "Grip Mode", At(kit::TopRight, {-285.f, -150.f}, {170.f, 60.f}), "GRIP", plain);
  const Ref<GameObject> driftRef(driftBtn.gameObject()), gripRef(gripBtn.gameObject());
  auto handling = [](void (GameplayCarSelection::*op)()) {
    return [op] {
      if (GameplayCarSelection* s = GameplayCarSelection::Instance()) (s->*op)();
    };
  };
  driftBtn.onClick.AddListener(kit::Then(handling(&GameplayCarSelection::DriftControls),
                                         kit::Then(kit::SetActive(driftRef, false), kit::SetActive(gripRef, true))));
  gripBtn.onClick.AddListener(kit::Then(handling(&GameplayCarSelection::GripControls),
                                        kit::Then(kit::SetActive(gripRef, false), kit::SetActive(driftRef, true))));
  gripBtn.gameObject().SetActive(false);

  Button& freeReset = kit::AddButton(k, "Reset Car", At(kit::TopRight, {-100.f, -150.f}, {170.f, 60.f}), "RESET", plain,
                                     handling(&GameplayCarSelection::ResetCar));
  Button& missionReset = kit::AddButton(k, "Mission Reset", At(kit::TopRight, {-100.f, -150.f}, {170.f, 60.f}), "RESET",
                                        Styled(theme::kAccent, 24.f), kit::Call(b.ref, &Hudscript::OnMissionResetBtn));
  missionReset.gameObject().SetActive(false);

  b.hud.DriftBtn = driftRef;
  b.hud.GripBtn = gripRef;
  b.hud.GameplayReset = Ref<GameObject>(freeReset.gameObject());
  b.hud.MissionReset = Ref<GameObject>(missionReset.gameObject());
  b.out.driftButton = Ref<Button>(driftBtn);
  b.out.gripButton = Ref<Button>(gripBtn);
  b.out.gameplayResetButton = Ref<Button>(freeReset);
  b.out.missionResetButton = Ref<Button>(missionReset);
}

// The wallet, top right beside the pause button, above the mode and reset buttons. It sits with the
// driving controls, so it makes way with them (the photo, a parked car).
void BuildWallet(HudBuild& b) {
  GameObject& wallet = kit::AddPanel(b.controlsCanvas, "Wallet", At(kit::TopRight, {-190.f, -62.f}, {170.f, 84.f}));
  Transform* w = &wallet.transform();
  kit::AddIcon(w, "Cash Icon", At(kit::Center, {-58.f, 18.f}, {26.f, 26.f}), theme::kCash);
  Text& cash =
      kit::AddLabel(w, "Cash", At(kit::Center, {18.f, 18.f}, {116.f, 36.f}), "0", kit::LeftAligned(26.f, true));
  kit::AddIcon(w, "Diamond Icon", At(kit::Center, {-58.f, -20.f}, {22.f, 22.f}), theme::kDiamond, false);
  Text& gems =
      kit::AddLabel(w, "Diamonds", At(kit::Center, {18.f, -20.f}, {116.f, 36.f}), "0", kit::LeftAligned(26.f, true));
  auto& labels = wallet.AddComponent<WalletLabels>();
  labels.cashLabels = {Ref<Text>(cash)};
  labels.diamondLabels = {Ref<Text>(gems)};
  b.out.walletCash = Ref<Text>(cash);
  b.out.walletDiamonds = Ref<Text>(gems);
}

// The pause menu over everything but the loaders, which cover it: the held
// loader of Restart and Garage and the two bar overlays of the parked selection.
void BuildPauseMenu(HudBuild& b, Transform* parent) {
  Transform* pauseCanvas = &kit::AddCanvas("Pause Canvas", 20, parent).transform();
  Transform* loadingCanvas = &kit::AddCanvas("Loading Canvas", 30, parent).transform();
  const Ref<Hudscript> h = b.ref;
  settings::PauseActions actions;
  actions.resume = kit::Call(h, &Hudscript::OnResumeBtnPressed);
  actions.restart = kit::Call(h, &Hudscript::OnRestart);
  actions.garage = kit::Call(h, &Hudscript::ONGarage);
  actions.home = kit::Call(h, &Hudscript::OnHomeBtnPressed);
  actions.mainMenu = kit::Call(h, &Hudscript::MainMenuPressed);
  actions.skipMission = kit::Call(h, &Hudscript::SkipMission);
  actions.freeCashVideo = [] { RewardButtons::FreeCashVideo(); };
  settings::HandLayouts hands;
  hands.buttons = b.hud.GasButton;
  for (size_t side = 0; side < 2; ++side) {
    const DrivingLayout& l = b.out.layouts[side];
    (side == 0 ? hands.leftPanel : hands.rightPanel) = l.panel;
    (side == 0 ? hands.left : hands.right) = {l.gas, l.brake, l.left, l.right};
    (side == 0 ? hands.leftHandbrake : hands.rightHandbrake) = l.handbrake;
    (side == 0 ? hands.leftWheel : hands.rightWheel) = l.wheel;
  }
  const settings::PausePanel menu = settings::AddPausePanel(pauseCanvas, actions, hands);
  b.hud.PausePanel = menu.root;
  b.hud.SkipMissionBtn = Ref<GameObject>(menu.skipMission.Get()->gameObject());
  b.out.pauseMenu = {menu.root, menu.resume, menu.restart, menu.garage, menu.home, menu.mainMenu, menu.skipMission};
  HudObjects::PauseMenu& pause = b.out.pauseMenu;
  pause.controls = menu.controls;
  pause.gfxLower = menu.gfxLeft;
  pause.gfxHigher = menu.gfxRight;
  pause.gfxLevel = menu.settings.Get()->gfxText;
  pause.touchAuto = menu.touchControls[0];
  pause.touchAlways = menu.touchControls[1];
  pause.touchNever = menu.touchControls[2];
  pause.shop = menu.shop;
  pause.shopFreeCash = menu.shopFreeCash;
  pause.watchVideo = menu.watchVideo;
  pause.shopClose = menu.shopClose;
  pause.shopPanel = menu.shopPanel;
  pause.moreGames = menu.moreGames;
  pause.leaderboards = menu.leaderboards;
  pause.achievements = menu.achievements;
  pause.moreGamesDialog = menu.moreGamesDialog;
  if (const SelfCrossPromotionHandler* page = menu.moreApps.Get()) pause.moreAppsPlay = page->PlayBtn;
  pause.allGames = menu.allGames;
  pause.moreGamesClose = menu.moreGamesClose;

  const frontend::HeldLoaderScreen held = frontend::AddHeldLoaderScreen(loadingCanvas, "Loading");
  b.hud.LoadingPanel = held.panel;
  b.out.loadingContinue = held.loadButton;
  b.hud.LoadingScreen = frontend::AddOverlayScreen(loadingCanvas, frontend::OverlayKind::Park, "LoadingScreen");
  b.hud.LoadingScreenToGameplay =
      frontend::AddOverlayScreen(loadingCanvas, frontend::OverlayKind::Drive, "LoadingScreenToGameplay");
}

// On a desktop the keys work the on-screen controls too; each control shows
// its key and lights up while the key is held. Found by name, so every hand
// layout of the controls gets them.
void AddDesktopHints(HudBuild& b) {
  struct Hint {
    const char* control;
    DriveAction action;
  };
  const Hint hints[] = {
      {"Gas", DriveAction::Gas},
      {"Brake", DriveAction::Brake},
      {"Left", DriveAction::Left},
      {"Right", DriveAction::Right},
      {"Handbrake", DriveAction::Handbrake},
      {"Nitro", DriveAction::Nitro},
      {"Reset Car", DriveAction::Reset},
      {"Mission Reset", DriveAction::Reset},
  };
  std::vector<Transform*> open{b.controlsCanvas};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    for (Transform* child : t->children()) open.push_back(child);
    GameObject& o = t->gameObject();
    if (!o.GetComponent<HoldButton>() && !o.GetComponent<Button>()) continue;
    for (const Hint& h : hints)
      if (o.name() == h.control) kit::AddKeyHint(o, h.action);
  }
}

}  // namespace

HudObjects BuildHud(Hudscript& hud, Transform* parent) {
  HudObjects out;
  GameObject& hudCanvas = kit::AddCanvas("HUD Canvas", 10, parent);
  GameObject& controls = kit::AddCanvas("Controls Canvas", 5, parent);
  out.canvas = Ref<GameObject>(hudCanvas);
  out.controlsCanvas = Ref<GameObject>(controls);
  hud.ControlsCanvas = out.controlsCanvas;

  HudBuild b{hud, Ref<Hudscript>(hud), &hudCanvas.transform(), &controls.transform(), out};
  BuildMinimap(b);
  BuildMissionReadouts(b);
  BuildMissionStatus(b);
  BuildSpeedCheck(b);
  BuildWorldEdgeWarning(b);
  BuildStartPrompts(b);
  BuildResultPanels(b);
  BuildFlashes(b);
  BuildSpeedCameraPhoto(b);
  BuildDrivingControls(b);
  BuildModeAndResetButtons(b);
  BuildWallet(b);
  BuildDashboard(b);
  AddDesktopHints(b);
  BuildFullMap(b, parent);
  BuildStartBeacons(parent);
  BuildPauseMenu(b, parent);
  return out;
}

}  // namespace fr
