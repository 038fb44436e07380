// The garage's screens: the orbit rig under everything; the selection (title,
// wallet and shop, free cash, the arrows, the information panels, TEST DRIVE
// and PLAY, the daily prize); then the panels that open over it: the purchase
// question, the short-wallet message, the shop, the daily-prize screen, the
// tap-to-continue hint, the privacy consent and the loading overlay.
#include <memory>
#include <string>
#include <vector>

#include "ads/daily_prize_screen.h"
#include "ads/reward_buttons.h"
#include "garage/car_selection.h"
#include "garage/purchase_cash_update.h"
#include "garage/purchase_confirmation.h"
#include "garage/tarn_ui_drag.h"
#include "garage/vehicle_roster.h"
#include "kernel/store_links.h"
#include "progress/wallet_labels.h"
#include "scenes/frontend/language_panel.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/garage/builders.h"
#include "scenes/garage/purchase_parts.h"
#include "scenes/kit.h"
#include "scenes/settings/settings_screen.h"
#include "scenes/shop_dialog.h"

namespace fr::garage {

namespace {

namespace theme = kit::theme;

// Fills UI, made before the panels that open over it.
void BuildSelectionUi(GarageWorld& world, CarSelection& sel, GameObject& ui, Ref<PurchaseConfirmation> confirm,
                      const ShopDialog& shop, Ref<GameObject> settingsPanel, const Ref<DailyPrizeScreen>& daily,
                      GarageObjects& out) {
  Ref<CarSelection> s(sel);
  Transform* safe = &kit::AddSafeArea(&ui.transform()).transform();

  // Title, top left, and the help button that brings the hint back for a moment.
  kit::AddLabel(safe, "Title", kit::At(kit::TopLeft, {120.f, -30.f}, {240.f, 48.f}), "GARAGE",
                kit::TextStyle{theme::kHeadingSize + 6.f, TextAnchor::MiddleLeft, true, theme::kAccent});
  Text& sub = kit::AddLabel(safe, "Subtitle", kit::At(kit::TopLeft, {170.f, -66.f}, {340.f, 26.f}),
                            "Pick a car, try it, make it yours", kit::LeftAligned(theme::kSmallSize));
  sub.color = theme::kTextDim;
  out.help = Ref<Button>(kit::AddButton(safe, "Help", kit::At(kit::TopLeft, {222.f, -30.f}, {44.f, 44.f}), "?",
                                        kit::Styled(theme::kButton, 26.f), kit::Call(s, &CarSelection::onExit)));
  out.settingsButton =
      Ref<Button>(kit::AddButton(safe, "SettingsButton", kit::At(kit::TopLeft, {330.f, -30.f}, {150.f, 44.f}),
                                 "SETTINGS", kit::Styled(theme::kButton, 20.f), kit::SetActive(settingsPanel, true)));
  out.menu = Ref<Button>(kit::AddButton(safe, "Menu", kit::At(kit::TopLeft, {475.f, -30.f}, {120.f, 44.f}), "MENU",
                                        kit::Styled(theme::kButton, 20.f), kit::Call(s, &CarSelection::OnMenu)));

  // The wallet, top right, with the shop's "+", and free cash under it.
  GameObject& wallet = kit::AddPanel(safe, "Wallet", kit::At(kit::TopRight, {-155.f, -32.f}, {310.f, 60.f}));
  Transform* w = &wallet.transform();
  Text& cash = AddWalletLine(w, "Cash", kit::At(kit::Left, {84.f, 0.f}, {150.f, 44.f}), theme::kCash, true);
  Text& gems = AddWalletLine(w, "Diamonds", kit::At(kit::Left, {206.f, 0.f}, {90.f, 44.f}), theme::kDiamond, false);
  sel.totalCoin = Ref<Text>(cash);
  out.walletCash = sel.totalCoin;
  wallet.AddComponent<WalletLabels>().diamondLabels = {Ref<Text>(gems)};
  if (shop.HasOffers())
    out.shop = Ref<Button>(
        kit::AddButton(w, "Shop", kit::At(kit::Right, {-30.f, 0.f}, {48.f, 48.f}), "+", kit::Styled(theme::kGo, 34.f),
                       kit::Then(kit::Call(s, &CarSelection::OnShop), kit::SetActive(shop.root, true))));
  if (RewardButtons::VideosServed())
    out.freeCash = Ref<Button>(kit::AddButton(safe, "FreeCash", kit::At(kit::TopRight, {-105.f, -102.f}, {210.f, 52.f}),
                                              "FREE CASH", kit::Styled(theme::kGo, 24.f),
                                              kit::Call(s, &CarSelection::WatchVideo, std::string("FreeCash"))));
  AddDailyPrizeButtons(safe, daily, sel, out);

  // The arrows at the window's sides, high enough to clear the car's panel
  // under the left one and low enough to clear FREE CASH over the right one,
  // on the lowest wide windows too (21:9, and a 20:9 phone under its notch).
  constexpr float kArrowLift = 114.f;
  constexpr Vec2 kArrowSize{76.f, 92.f};
  Button& left = kit::AddButton(safe, "PreviousVehicle", kit::At(kit::Left, {40.f, kArrowLift}, kArrowSize), "<",
                                kit::Styled({0.f, 0.f, 0.f, 0.5f}, 72.f), kit::Call(s, &CarSelection::PreviousVehicle));
  Button& right = kit::AddButton(safe, "NextVehicle", kit::At(kit::Right, {-40.f, kArrowLift}, kArrowSize), ">",
                                 kit::Styled({0.f, 0.f, 0.f, 0.5f}, 72.f), kit::Call(s, &CarSelection::NextVehicle));
  sel.leftButton = Ref<Button>(left);
  sel.rightButton = Ref<Button>(right);
  out.previousVehicle = sel.leftButton;
  out.nextVehicle = sel.rightButton;

  // One information panel per car, bottom left.
  const std::vector<RosterVehicle> roster = VehicleRoster();
  for (size_t i = 0; i < roster.size(); ++i) {
    const InfoPanel info = BuildInfoPanel(safe, kit::At(kit::BottomLeft, kInfoPanelSize * 0.5f, kInfoPanelSize),
                                          static_cast<int>(i), roster[i], confirm);
    out.cars.push_back(info);
    GameObject& panel = *info.panel.Get();
    panel.SetActive(false);
    sel.QualityPanels.emplace_back(panel);
  }

  // Bottom right: the test drive, and PLAY for a car the player owns.
  out.testDrive =
      Ref<Button>(kit::AddButton(safe, "TestDrive", kit::At(kit::BottomRight, {-410.f, 40.f}, {240.f, 72.f}),
                                 "TEST DRIVE", kit::Styled(theme::kInfo), kit::Call(s, &CarSelection::SelectVehicle)));
  GameObject& select = kit::AddNode(safe, "SelectBtn", kit::At(kit::BottomRight, {-135.f, 44.f}, {270.f, 84.f}));
  out.play = Ref<Button>(kit::AddButton(&select.transform(), "Play", kit::Fill(), "PLAY", kit::Styled(theme::kGo, 36.f),
                                        kit::Call(s, &CarSelection::OnPlay)));
  sel.SelectBtn = Ref<GameObject>(select);
  sel.SelectionUI = Ref<GameObject>(ui);
  out.selectionUI = sel.SelectionUI;
  (void)world;
}

// The question before a purchase; YES buys through CarSelection.
void BuildConfirmation(Transform* canvas, CarSelection& sel, PurchaseConfirmation& confirm, GarageObjects& out) {
  const kit::Dialog question = BuildPurchaseQuestion(canvas, confirm);
  out.confirmNo = question.buttons[0];
  out.confirmYes = question.buttons[1];
  out.confirmPanel = confirm.ConfirmPanel;
  out.confirmMessage = confirm.ConfirmMessage;
  Ref<CarSelection> s(sel);
  confirm.onCashYes.AddListener(kit::CallWith(s, &CarSelection::OnCarPurchaseCashYesBtn));
  confirm.onDiamondYes.AddListener(kit::CallWith(s, &CarSelection::OnCarPurchaseDiamondYesBtn));
}

// The shop: free cash where videos play, and the way to the daily prize.
ShopDialog BuildShop(Transform* canvas, CarSelection& sel, const Ref<DailyPrizeScreen>& daily) {
  Ref<CarSelection> s(sel);
  ShopDialog shop = AddShopDialog(canvas, "Shop Panel",
                                  {{"FreeCashOffer", "FREE CASH", "100 cash for a short video",
                                    kit::Call(s, &CarSelection::WatchVideo, std::string("FreeCash")), true},
                                   // The doubling is offered on the daily-prize screen, once for each claim.
                                   {"DailyPrizeOffer", "DAILY PRIZE", "Claim it, then double it",
                                    kit::Call(daily, &DailyPrizeScreen::Open), false, true}});
  sel.shopCoins = shop.cash;
  return shop;
}

void BuildOverlays(Transform* canvas, CarSelection& sel, GarageObjects& out) {
  Ref<CarSelection> s(sel);
  // Why a purchase did not happen, with the way to more cash.
  const kit::Dialog shortWallet = BuildShortWalletMessage(
      canvas, RewardButtons::VideosServed() ? kit::Call(s, &CarSelection::WatchVideo, std::string("FreeCash"))
                                            : std::function<void()>());
  sel.NotEnoughCash = shortWallet.root;
  out.notEnoughCash = shortWallet.root;
  out.shortWalletOk = shortWallet.buttons.at(0);
  if (shortWallet.buttons.size() > 1) out.shortWalletFreeCash = shortWallet.buttons[1];

  // The tap-to-continue hint over the whole garage.
  Button& hint = kit::AddButton(canvas, "TapToContinue", kit::Fill(), "", kit::Styled({0.f, 0.f, 0.f, 0.42f}),
                                kit::Call(s, &CarSelection::TaptoContinue));
  hint.GetComponent<Image>()->cornerRadius = 0.f;
  // On a plate under the top row, clear of the car's figures and the big
  // buttons at the bottom at every window shape.
  GameObject& plate = kit::AddPanel(&hint.transform(), "Plate", kit::At(kit::Top, {0.f, -250.f}, {920.f, 124.f}));
  Transform* h = &plate.transform();
  kit::AddLabel(h, "Tap", kit::At(kit::Top, {0.f, -40.f}, {880.f, 56.f}),
                kit::ForDevice("TAP TO CONTINUE", "CLICK TO CONTINUE"), kit::Bold(theme::kTitleSize * 0.8f));
  Text& how = kit::AddLabel(
      h, "How", kit::At(kit::Bottom, {0.f, 28.f}, {880.f, 32.f}),
      kit::ForDevice("Drag to look round the car  \xC2\xB7  Tap < and > to change car",
                     "Drag to look round the car  \xC2\xB7  Scroll to zoom  \xC2\xB7  Arrows to change car"),
      kit::TextStyle{theme::kBodySize});
  how.color = theme::kTextDim;
  sel.taptocontinue = Ref<GameObject>(hint.gameObject());
  sel.tapHintPlate = Ref<GameObject>(plate);
  out.tapToContinue = Ref<Button>(hint);

  // The privacy consent.
  kit::Dialog privacy = kit::AddDialog(
      canvas, "Privacy Panel", "YOUR PRIVACY",
      "Free Roam keeps your progress on this device. Please read our privacy policy and accept it to play.",
      {{"Policy", "READ POLICY", theme::kButton,
        kit::Call(s, &CarSelection::OnPrivacy, std::string(StoreLinks::kPrivacyPolicy)), false},
       {"Accept", "ACCEPT", theme::kGo, kit::Call(s, &CarSelection::OnPrivacyoff)}},
      {660.f, 340.f});
  sel.privacyPanel = privacy.root;
  out.privacyPanel = privacy.root;
  out.readPolicy = privacy.buttons[0];
  out.acceptPrivacy = privacy.buttons[1];
  privacy.back.Get()->SetEnabled(false);  // it waits for an answer

  // The held loader Play shows while the mode selection loads.
  const frontend::HeldLoaderScreen held = frontend::AddHeldLoaderScreen(canvas, "Loading");
  sel.loading = held.panel;
  out.loading = held.panel;
  out.loadingContinue = held.loadButton;
}

}  // namespace

GarageObjects BuildGarageScreens(GarageWorld& world, CarSelection& sel) {
  GarageObjects out;
  GameObject& canvasObj = kit::AddCanvas("Garage Canvas", 10);
  Transform* canvas = &canvasObj.transform();
  // The back key with nothing open: the main menu, as MENU.
  BackHandler& back = canvasObj.AddComponent<BackHandler>();
  back.kind = BackHandler::Kind::Screen;
  back.onBack.AddListener(kit::Call(Ref<CarSelection>(sel), &CarSelection::OnMenu));
  // Messages show under the top row: the bottom carries the hints and the big buttons.
  kit::AddToastAnchor(canvas, kit::At(kit::Top, {0.f, -175.f}, {10.f, 10.f}));

  // The orbit rig under every control: a drag anywhere else turns the camera.
  DragArea& rig = kit::AddDragArea(canvas, "CFG_input", kit::Fill());
  auto& tarn = rig.gameObject().AddComponent<Tarn_UIDrag>();
  tarn.RotationCamera = world.orbitCamera;
  tarn.xSpeed = tarn.ySpeed = 20.f;  // 0.4 degrees a pixel, as the camera's own drag
  tarn.yMinLimit = 2;
  tarn.yMaxLimit = 55;
  Ref<Tarn_UIDrag> t(tarn);
  rig.onDrag.AddListener(kit::CallWith(t, &Tarn_UIDrag::OnDrag));
  rig.onEndDrag.AddListener(kit::Call(t, &Tarn_UIDrag::OnEndDrag));
  sel.CFG_input = Ref<GameObject>(rig.gameObject());

  auto& confirm = world.selection.Get()->AddComponent<PurchaseConfirmation>();
  // The selection first, so that the shop and the settings draw over it.
  GameObject& ui = kit::AddNode(canvas, "SelectionUI", kit::Fill());
  const Ref<DailyPrizeScreen> daily = BuildDailyPrizeScreen(canvas, out);
  const ShopDialog shop = BuildShop(canvas, sel, daily);
  out.shopPanel = shop.root;
  out.shopClose = shop.close;
  if (!shop.offers.empty()) out.shopDailyPrize = shop.offers.back();
  if (shop.offers.size() > 1) out.shopFreeCash = shop.offers.front();
  // The settings screen, with the cash in its panel's corner, and over it the
  // language panel its language row opens (the main menu's own, which does not
  // open by itself here: a fresh store meets it in the main menu).
  auto languagePanel = std::make_shared<Ref<GameObject>>();
  const settings::SettingsScreen settingsScreen = settings::AddSettingsScreen(canvas, [languagePanel] {
    if (GameObject* panel = languagePanel->Get()) panel->SetActive(true);
  });
  out.languages = frontend::AddLanguagePanel(canvas, false);
  *languagePanel = out.languages.root;
  Transform* settingsPanel = settingsScreen.root.Get()->transform().Find("Panel");
  sel.settingCoin =
      Ref<Text>(AddWalletLine(settingsPanel ? settingsPanel : &settingsScreen.root.Get()->transform(), "Cash",
                              kit::At(kit::TopRight, {-120.f, -46.f}, {170.f, 40.f}), theme::kCash, true));
  out.settings = settingsScreen;
  BuildSelectionUi(world, sel, ui, Ref<PurchaseConfirmation>(confirm), shop, settingsScreen.root, daily, out);
  BuildConfirmation(canvas, sel, confirm, out);

  GameObject& driveCanvas = kit::AddCanvas("Test Drive Canvas", 9);
  sel.DragScript = Ref<GameObject>(BuildTestDriveHud(&driveCanvas.transform(), sel, out));
  BuildOverlays(canvas, sel, out);
  return out;
}

}  // namespace fr::garage
