/*
 * Builds the ad test panel in code: four columns of buttons, a log, a row of scene buttons and a
 * debug switch. The buttons reach the ad code by three routes: through the TestCalling component,
 * through RewardButtons, or straight to the AdsLoader found at the click. References to the built
 * objects gather in an AdsTestObjects, which is returned and also stored on the panel object, so
 * it has to be complete before that last step. RegisterAdsTestScene hands the builder to
 * SceneManager.
 */
#include "scenes/ads_test_scene.h"

#include <string>

#include "ads/ads_loader.h"
#include "ads/reward_buttons.h"
#include "ads/test_calling.h"
#include "platform/engine.h"
#include "progress/wallet_labels.h"
#include "scenes/kit.h"

namespace fr {

namespace {

using Operation = void (AdsLoader::*)();

// A button that runs OP on the facade of the run, when there is one.
std::function<void()> OnFacade(Operation op) {
  // The facade is looked up at each click, not when the button is built, so the scene can be built
  // before there is one. Without a facade the click does nothing.
  return [op] {
    if (AdsLoader* ads = AdsLoader::instance.Get()) (ads->*op)();
  };
}

// The name serves as both the object's name and the button's caption.
struct Entry {
  const char* name;
  std::function<void()> action;
};

// A titled column of buttons, top to bottom.
std::vector<Ref<Button>> AddColumn(Transform* parent, const char* name, float x, const char* title,
                                   const std::vector<Entry>& entries) {
  std::vector<Ref<Button>> out;
  constexpr float kWidth = 290.f, kRow = 48.f;
  // The caller's x is the column's left edge, while the node is placed by its centre. For x = 310
  // the centre lies at 310 + 145 = 455, and -210 is half the height of 420.
  GameObject& column = kit::AddNode(parent, name, kit::At(kit::TopLeft, {x + kWidth * 0.5f, -210.f}, {kWidth, 420.f}));
  Transform* c = &column.transform();
  kit::AddLabel(c, "Title", kit::At(kit::Top, {0.f, -18.f}, {kWidth, 36.f}), title, kit::LeftAligned(22.f, true));
  // Eight buttons is the most that fits: the eighth is centred at -62 - 7 * 48 = -398 and, being
  // 40 high, ends at -418 of the 420.
  float y = -62.f;
  for (const Entry& e : entries) {
    out.emplace_back(kit::AddButton(c, e.name, kit::At(kit::Top, {0.f, y}, {kWidth, kRow - 8.f}), e.name,
                                    kit::Styled(kit::theme::kButton, 19.f), e.action));
    y -= kRow;
  }
  return out;
}

}  // namespace

AdsTestObjects BuildAdsTestScene() {
  AdsTestObjects out;
  GameObject& canvas = kit::AddCanvas("AdTestCanvas", 0);
  Transform* c = &canvas.transform();
  kit::AddFullScreenImage(c, "Backdrop", {0.06f, 0.07f, 0.1f, 1.f});
  GameObject& safe = kit::AddSafeArea(c);
  Transform* s = &safe.transform();

  kit::AddLabel(s, "Heading", kit::At(kit::TopLeft, {300.f, -30.f}, {600.f, 50.f}), "Ad test panel",
                kit::LeftAligned(kit::theme::kHeadingSize, true));
  // Chosen once, while the scene is built.
  const std::string platform = Application::isMobilePlatform()
                                   ? "Phone platform: the ad networks answer."
                                   : "Desktop: every ad path does nothing (run with --platform android).";
  kit::AddLabel(s, "Platform", kit::At(kit::TopLeft, {300.f, -70.f}, {600.f, 30.f}), platform,
                kit::TextStyle{kit::theme::kSmallSize, TextAnchor::MiddleLeft, false, kit::theme::kTextDim});
  Text& cash = kit::AddLabel(s, "Cash", kit::At(kit::TopRight, {-150.f, -30.f}, {300.f, 40.f}), "",
                             kit::TextStyle{kit::theme::kBodySize, TextAnchor::MiddleRight, true, kit::theme::kCash});
  // The label starts empty and is handed to WalletLabels on an object of its own, outside the
  // canvas.
  GameObject::Create("Wallet").AddComponent<WalletLabels>().cashLabels.emplace_back(cash);
  out.cash = Ref<Text>(cash);

  // The four columns shrink together on narrow (4:3) windows.
  kit::Place gridPlace = kit::At(kit::Top, {0.f, -330.f}, {1240.f, 420.f});
  gridPlace.fit = true;
  Transform* grid = &kit::AddNode(s, "Grid", gridPlace).transform();
  GameObject& panel = GameObject::Create("TestCalling");
  TestCalling& calling = panel.AddComponent<TestCalling>();
  // Made before the columns, because the buttons bound to TestCalling need this reference.
  const Ref<TestCalling> t(calling);
  out.panel = t;
  // Columns start 310 apart, which is their width of 290 and a gap of 20. The fourth ends at 930 +
  // 290 = 1220, inside the grid's 1240.
  out.placements = AddColumn(grid, "Placements", 0.f, "Placements",
                             {{"MainMenu_Ads", kit::Call(t, &TestCalling::MainMenu_Ads)},
                              {"PauseMenuAds", kit::Call(t, &TestCalling::PauseMenuAds)},
                              {"Pause_RestartAds", kit::Call(t, &TestCalling::Pause_RestartAds)},
                              {"Pause_HomeAds", kit::Call(t, &TestCalling::Pause_HomeAds)},
                              {"GameOver_HomeAds", kit::Call(t, &TestCalling::GameOver_HomeAds)},
                              {"GameOver_NextAds", kit::Call(t, &TestCalling::GameOver_NextAds)},
                              {"GameOver_RestartAds", kit::Call(t, &TestCalling::GameOver_RestartAds)},
                              {"FreeCash", kit::Call(t, &TestCalling::FreeCash)}});
  // The first three go through RewardButtons; the others call the facade directly, so the two
  // routes can be compared side by side.
  out.rewards = AddColumn(grid, "Rewards", 310.f, "Rewarded videos",
                          {{"WatchVideo FreeCash", [] { RewardButtons::WatchVideo(RewardButtons::kFreeCash); }},
                           {"DoubleReward", [] { RewardButtons::DoubleReward(); }},
                           {"FreeCashAd (1000)", [] { RewardButtons::FreeCashAd(); }},
                           {"ShowProvider2_RewardedVideo", OnFacade(&AdsLoader::ShowProvider2_RewardedVideo)},
                           {"ShowProvider3Rewarded", OnFacade(&AdsLoader::ShowProvider3Rewarded)},
                           {"ShowProvider0_Rewarded", OnFacade(&AdsLoader::ShowProvider0_Rewarded)},
                           {"ShowProvider1Rewarded", OnFacade(&AdsLoader::ShowProvider1Rewarded)}});
  out.direct = AddColumn(grid, "Direct", 620.f, "Direct shows",
                         {{"ShowProvider0_Only", OnFacade(&AdsLoader::ShowProvider0_Only)},
                          {"ShowProvider1InterstitialAd", OnFacade(&AdsLoader::ShowProvider1InterstitialAd)},
                          {"ShowProvider2_VideoAd", OnFacade(&AdsLoader::ShowProvider2_VideoAd)},
                          {"ShowProvider3Interstitial", OnFacade(&AdsLoader::ShowProvider3Interstitial)},
                          {"ShowProvider1BannerAd", OnFacade(&AdsLoader::ShowProvider1BannerAd)},
                          {"DestroyBanners", OnFacade(&AdsLoader::DestroyBanners)}});
  out.banners = AddColumn(grid, "Banners", 930.f, "Banner (AdsAmount on)",
                          {{"ShowBanner_Top", OnFacade(&AdsLoader::ShowBanner_Top)},
                           {"ShowBanner_TopLeft", OnFacade(&AdsLoader::ShowBanner_TopLeft)},
                           {"ShowBanner_Bottom", OnFacade(&AdsLoader::ShowBanner_Bottom)},
                           {"ShowBanner_BottomRight", OnFacade(&AdsLoader::ShowBanner_BottomRight)},
                           {"ShowBanner_Center", OnFacade(&AdsLoader::ShowBanner_Center)},
                           {"HideBanner", OnFacade(&AdsLoader::HideBanner)}});

  // The debug lines of the ad subsystem, while the facade's debug switch is on.
  GameObject& logPanel =
      kit::AddPanel(s, "Log", kit::At(kit::Bottom, {0.f, 80.f}, {1240.f, 150.f}), {0.12f, 0.14f, 0.19f, 1.f});
  if (RectTransform* rt = logPanel.GetComponent<RectTransform>()) {  // the safe area's whole width
    // Anchors at 0 and 1 make the width follow the parent, and a sizeDelta of 0 adds nothing to
    // it, so the 1240 given above no longer counts. Both vertical anchors are 0, so there 150 is
    // the plain height.
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 0.f};
    rt->sizeDelta = {0.f, 150.f};
  }
  // DebugText can be set only now that the log panel exists; TestCalling itself was added earlier,
  // for the buttons.
  calling.DebugText = kit::AddLabel(&logPanel.transform(), "DebugText", kit::Fill(12.f), "",
                                    kit::TextStyle{16.f, TextAnchor::LowerLeft, false, kit::theme::kTextDim});
  out.debugText = calling.DebugText;
  out.clearLog =
      Ref<Button>(kit::AddButton(s, "ClearLog", kit::At(kit::BottomRight, {-90.f, 184.f}, {160.f, 40.f}), "Clear log",
                                 kit::Styled(kit::theme::kButton, 19.f), kit::Call(t, &TestCalling::ClearLog)));
  // The test scenes the panel opens.
  const Entry loads[] = {{"LoadTestScene", kit::Call(t, &TestCalling::LoadTestScene)},
                         {"LoadGameOver", kit::Call(t, &TestCalling::LoadGameOver)},
                         {"LoadMainMenu", kit::Call(t, &TestCalling::LoadMainMenu)},
                         {"LoadPause", kit::Call(t, &TestCalling::LoadPause)}};
  // The first button is centred at 80, so its left edge is at 80 - 75 = 5. Steps of 160 leave 10
  // between buttons 150 wide, and the fourth is centred at 560.
  float x = 80.f;
  for (const Entry& e : loads) {
    out.sceneLoads.emplace_back(kit::AddButton(s, e.name, kit::At(kit::BottomLeft, {x, 184.f}, {150.f, 40.f}), e.name,
                                               kit::Styled(kit::theme::kInfo, 17.f), e.action));
    x += 160.f;
  }
  out.debugLines = Ref<Toggle>(kit::AddToggle(
      s, "DebugLines", kit::At(kit::BottomRight, {-300.f, 184.f}, {220.f, 40.f}), "Debug lines", false, [](bool on) {
        // Like the buttons, the switch looks the facade up when it is used and does nothing
        // without one.
        if (AdsLoader* ads = AdsLoader::instance.Get()) ads->DebugPackage = on;
      }));
  // Must stay after the last change to out: a handle filled in later would be missing from the
  // stored set.
  panel.AddComponent<SceneHandles<AdsTestObjects>>().objects = out;
  return out;
}

void RegisterAdsTestScene() {
  // The returned handles are dropped here. In a scene opened through SceneManager they are found
  // in the SceneHandles component on the TestCalling object.
  SceneManager::RegisterScene(TestCalling::kTestScene, [](Scene&) { BuildAdsTestScene(); });
}

}  // namespace fr
