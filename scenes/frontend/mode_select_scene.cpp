/*
 * Builds the screen where the player picks traffic or free ride, and connects its controls to a
 * ModeSelectScript on the canvas. Each card is a button placed off to one side of a fixed slot,
 * and the script receives its rectangle to move it in. The shop, settings, language panel and held
 * loader are then added in stacking order, and their handles go both to the script and to the
 * result. Controls that depend on rewarded videos are made only when the shop reports offers.
 */
#include "scenes/frontend/mode_select_scene.h"

#include <memory>

#include "frontend/mode_select_script.h"
#include "kernel/store_links.h"
#include "scenes/frontend/language_panel.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/frontend/menu_backdrop.h"
#include "scenes/garage/purchase_parts.h"
#include "scenes/kit.h"
#include "scenes/settings/settings_screen.h"
#include "scenes/shop_dialog.h"

namespace fr {

namespace {

// Card centres lie 240 either side of the block's middle, so a width of 440 leaves 40 between the
// cards and puts their outer edges at 460, inside the block's half width of 500.
constexpr Vec2 kCard{440.f, 400.f};

// Filled by position from braced lists in BuildModeSelect, so the order of the fields matters. The
// strings are borrowed pointers, here to literals.
struct CardText {
  const char* name;
  const char* title;
  const char* line;
  Color color;
  Vec2 slot;   // the card's place in the block
  Vec2 start;  // where it springs in from, relative to its place
};

// A mode card: the whole card is the button. It sits at START in its slot and
// the screen's script springs it to the middle of the slot.
RectTransform& AddCard(Transform* block, const CardText& c, std::function<void()> play) {
  // Because the slot stays put, a card's resting place is zero within it, whichever side it is on.
  // TRAFFIC has its slot at -240 and starts 1400 further left, at -1640 from the block's centre.
  GameObject& slot = kit::AddNode(block, std::string(c.name) + "Slot", kit::Centered(kCard, c.slot));
  // The button's own caption is empty, as the title, text and PLAY plate are laid out separately
  // on top of it.
  Button& card = kit::AddButton(&slot.transform(), c.name, kit::Centered(kCard, c.start), "",
                                kit::Styled(kit::theme::kPanelSolid), std::move(play));
  Transform* t = &card.transform();
  kit::AddImage(t, "Stripe", kit::At(kit::Top, {0.f, -8.f}, {kCard.x - 16.f, 10.f}), c.color);
  kit::AddLabel(t, "Title", kit::At(kit::Top, {0.f, -70.f}, {kCard.x - 40.f, 60.f}), c.title,
                kit::Bold(kit::theme::kHeadingSize + 6.f, c.color));
  kit::AddLabel(t, "Line", kit::At(kit::Center, {0.f, 10.f}, {kCard.x - 60.f, 130.f}), c.line,
                kit::TextStyle{kit::theme::kBodySize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
  // A picture of a button with no action of its own; the action belongs to the card.
  Image& go = kit::AddImage(t, "Go", kit::At(kit::Bottom, {0.f, 60.f}, {260.f, 64.f}), c.color);
  go.cornerRadius = kit::theme::kCornerRadius;
  kit::AddLabel(&go.transform(), "Caption", kit::Fill(), "PLAY", kit::Bold(kit::theme::kButtonTextSize + 2.f));
  // The rectangle is returned rather than the button because the script moves it. The caller gets
  // the button back from the same object.
  return *card.GetComponent<RectTransform>();
}

}  // namespace

// The script must exist before the cards and buttons that bind its methods, and the shop, settings
// and loader before the fields that point at them.
ModeSelectObjects BuildModeSelect() {
  ModeSelectObjects out;
  GameObject& canvasObj = kit::AddCanvas("ModeSelectCanvas", 0);
  Transform* canvas = &canvasObj.transform();
  auto& script = canvasObj.AddComponent<ModeSelectScript>();
  // First among the canvas's children, so it stays behind the cards. The script hosts the
  // coroutine that builds the city.
  frontend::AddMenuStage(canvas, script);
  Ref<ModeSelectScript> s(script);
  out.script = s;
  // The back key with no side panel open: back to the garage, as BACK.
  BackHandler& back = canvasObj.AddComponent<BackHandler>();
  back.kind = BackHandler::Kind::Screen;
  back.onBack.AddListener(kit::Call(s, &ModeSelectScript::OnBack));

  // The block is the window's whole height, so that on low wide windows it
  // shrinks before the title runs under the top bar's wallet.
  GameObject& block = kit::AddNode(canvas, "Cards", kit::Fitted({1000.f, 720.f}));
  Transform* b = &block.transform();
  kit::AddLabel(b, "Title", kit::At(kit::Top, {0.f, -130.f}, {1000.f, 50.f}), "CHOOSE A MODE",
                kit::Bold(kit::theme::kHeadingSize + 8.f));
  script.trafficMode =
      Ref<RectTransform>(AddCard(b,
                                 {"TrafficMode",
                                  "TRAFFIC",
                                  "Share the roads with city traffic. Missions, cameras and cash as usual.",
                                  kit::theme::kAccent,
                                  {-240.f, -60.f},
                                  {-1400.f, 0.f}},
                                 kit::Call(s, &ModeSelectScript::OnTrafficMode)));
  script.freeMode =
      Ref<RectTransform>(AddCard(b,
                                 {"FreeMode",
                                  "FREE RIDE",
                                  "Empty roads all to yourself. Drive, drift and explore at your own pace.",
                                  kit::theme::kGo,
                                  {240.f, -60.f},
                                  {1400.f, 0.f}},
                                 kit::Call(s, &ModeSelectScript::OnFreeMode)));

  out.trafficMode = Ref<Button>(script.trafficMode.Get()->GetComponent<Button>());
  out.freeMode = Ref<Button>(script.freeMode.Get()->GetComponent<Button>());

  GameObject& safe = kit::AddSafeArea(canvas);
  Transform* top = &safe.transform();
  out.back = Ref<Button>(kit::AddButton(top, "Back", kit::At(kit::TopLeft, {90.f, -40.f}, {180.f, 64.f}), "BACK", {},
                                        kit::Call(s, &ModeSelectScript::OnBack)));
  // The top right row is spaced by hand from the right edge: SETTINGS covers 0 to 190, SHOP 200 to
  // 360 and the wallet 370 to 590, with gaps of 10. Where SHOP is absent its place stays empty, so
  // widening one item means moving those to its left.
  GameObject& wallet = kit::AddPanel(top, "Wallet", kit::At(kit::TopRight, {-480.f, -40.f}, {220.f, 64.f}));
  kit::AddIcon(&wallet.transform(), "Coin", kit::At(kit::Left, {34.f, 0.f}, {30.f, 30.f}), kit::theme::kCash);
  script.totalcoin = Ref<Text>(
      kit::AddLabel(&wallet.transform(), "Cash", kit::At(kit::Left, {136.f, 0.f}, {150.f, 56.f}), "0",
                    kit::TextStyle{kit::theme::kBodySize + 4.f, TextAnchor::MiddleLeft, true, kit::theme::kCash}));

  const ShopDialog shop = AddShopDialog(canvas, "Shop",
                                        {{"FreeCashOffer", "FREE CASH", "100 cash for a short video",
                                          kit::Call(s, &ModeSelectScript::WatchVideo, std::string("FreeCash")), true}});
  out.shopPanel = shop.root;
  out.shopClose = shop.close;
  // The offer list can be empty where rewarded videos are not served, so index 0 is read only
  // after this test. Otherwise out.freeCash stays empty.
  if (shop.HasOffers()) out.freeCash = shop.offers[0];
  script.shopcoin = shop.cash;

  // The game's one settings screen, with the cash in its panel's corner, and
  // over it the language panel its language row opens (the main menu's own,
  // which does not open by itself here).
  auto languagePanel = std::make_shared<Ref<GameObject>>();
  // The settings screen needs the action now, but the panel must be built after it to show over
  // it. The lambda therefore shares a holder that is filled just below, and shared ownership keeps
  // the holder alive after this function returns. If it yields no object, the press does nothing.
  const settings::SettingsScreen settingsScreen = settings::AddSettingsScreen(canvas, [languagePanel] {
    if (GameObject* panel = languagePanel->Get()) panel->SetActive(true);
  });
  *languagePanel = frontend::AddLanguagePanel(canvas, false).root;
  // The cash line goes in the screen's "Panel" child, or on the screen's root if there is no child
  // of that name.
  Transform* settingsPanel = settingsScreen.root.Get()->transform().Find("Panel");
  script.settingcoin =
      Ref<Text>(garage::AddWalletLine(settingsPanel ? settingsPanel : &settingsScreen.root.Get()->transform(), "Cash",
                                      kit::At(kit::TopRight, {-120.f, -46.f}, {170.f, 40.f}), kit::theme::kCash, true));
  out.settings = settingsScreen;
  out.languagePanel = *languagePanel;

  // The privacy policy, bottom right, as on the main menu.
  out.privacy =
      Ref<Button>(kit::AddButton(top, "Privacy", kit::At(kit::BottomRight, {-120.f, 30.f}, {240.f, 48.f}),
                                 "PRIVACY POLICY", kit::Styled({0.f, 0.f, 0.f, 0.f}, kit::theme::kSmallSize),
                                 kit::Call(s, &ModeSelectScript::OnPrivacy, std::string(StoreLinks::kPrivacyPolicy))));

  // The shop panel is built in either case, but without offers there is no button to open it. The
  // press both tells the script and shows the panel.
  if (shop.HasOffers())
    out.shopButton = Ref<Button>(
        kit::AddButton(top, "ShopButton", kit::At(kit::TopRight, {-280.f, -40.f}, {160.f, 64.f}), "SHOP",
                       kit::Styled(kit::theme::kAccent),
                       kit::Then(kit::Call(s, &ModeSelectScript::OnShop), kit::SetActive(shop.root, true))));
  out.settingsButton =
      Ref<Button>(kit::AddButton(top, "SettingsButton", kit::At(kit::TopRight, {-95.f, -40.f}, {190.f, 64.f}),
                                 "SETTINGS", {}, kit::SetActive(settingsScreen.root, true)));

  // Last on the canvas, so it covers the cards, the top bar and the panels once a mode is chosen.
  // The script gets the hidden panel, and the result gets its CONTINUE button too.
  const frontend::HeldLoaderScreen held = frontend::AddHeldLoaderScreen(canvas);
  script.loading = held.panel;
  out.loading = held.panel;
  out.loadingContinue = held.loadButton;
  // A copy is stored, so this stays after the last assignment to out.
  canvasObj.AddComponent<SceneHandles<ModeSelectObjects>>().objects = out;
  return out;
}

void RegisterModeSelectScene() {
  SceneManager::RegisterScene(kModeSelectScene, [](Scene&) { BuildModeSelect(); });
}

}  // namespace fr
