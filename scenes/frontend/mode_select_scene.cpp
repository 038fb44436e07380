#include "scenes/frontend/mode_select_scene.h"

#include "frontend/mode_select_script.h"
#include "kernel/store_links.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/frontend/menu_backdrop.h"
#include "scenes/kit.h"
#include "scenes/shop_dialog.h"

namespace fr {

namespace {

constexpr Vec2 kCard{440.f, 400.f};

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
  GameObject& slot = kit::AddNode(block, std::string(c.name) + "Slot", kit::Centered(kCard, c.slot));
  Button& card = kit::AddButton(&slot.transform(), c.name, kit::Centered(kCard, c.start), "",
                                kit::Styled(kit::theme::kPanelSolid), std::move(play));
  Transform* t = &card.transform();
  kit::AddImage(t, "Stripe", kit::At(kit::Top, {0.f, -8.f}, {kCard.x - 16.f, 10.f}), c.color);
  kit::AddLabel(t, "Title", kit::At(kit::Top, {0.f, -70.f}, {kCard.x - 40.f, 60.f}), c.title,
                kit::Bold(kit::theme::kHeadingSize + 6.f, c.color));
  kit::AddLabel(t, "Line", kit::At(kit::Center, {0.f, 10.f}, {kCard.x - 60.f, 130.f}), c.line,
                kit::TextStyle{kit::theme::kBodySize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
  Image& go = kit::AddImage(t, "Go", kit::At(kit::Bottom, {0.f, 60.f}, {260.f, 64.f}), c.color);
  go.cornerRadius = kit::theme::kCornerRadius;
  kit::AddLabel(&go.transform(), "Caption", kit::Fill(), "PLAY", kit::Bold(kit::theme::kButtonTextSize + 2.f));
  return *card.GetComponent<RectTransform>();
}

// A side panel with a title, a cash line and a close control, built hidden.
GameObject& AddSidePanel(Transform* canvas, const char* name, const char* title, Vec2 anchor, float x, Ref<Text>& cash,
                         Ref<Button>& close) {
  GameObject& root = kit::AddNode(canvas, name, kit::Fill());
  kit::AddFullScreenImage(&root.transform(), "Backdrop", kit::theme::kBackdrop, true);
  GameObject& panel = kit::AddPanel(&root.transform(), "Panel", kit::At(anchor, {x, 0.f}, {420.f, 500.f}),
                                    kit::theme::kPanelSolid, 18.f);
  Transform* p = &panel.transform();
  kit::AddLabel(p, "Title", kit::At(kit::Top, {0.f, -50.f}, {380.f, 56.f}), title,
                kit::Bold(kit::theme::kHeadingSize, kit::theme::kAccent));
  close = Ref<Button>(kit::AddButton(p, "Close", kit::At(kit::TopRight, {-40.f, -40.f}, {56.f, 56.f}), "X",
                                     kit::Styled(kit::theme::kStop), kit::SetActive(Ref<GameObject>(root), false)));
  kit::AddIcon(p, "Coin", kit::At(kit::Top, {-120.f, -130.f}, {34.f, 34.f}), kit::theme::kCash);
  cash = Ref<Text>(
      kit::AddLabel(p, "Cash", kit::At(kit::Top, {30.f, -130.f}, {240.f, 44.f}), "0",
                    kit::TextStyle{kit::theme::kHeadingSize, TextAnchor::MiddleLeft, true, kit::theme::kCash}));
  root.AddComponent<BackHandler>();  // the back key closes it
  root.SetActive(false);
  return root;
}

}  // namespace

ModeSelectObjects BuildModeSelect() {
  ModeSelectObjects out;
  GameObject& canvasObj = kit::AddCanvas("ModeSelectCanvas", 0);
  Transform* canvas = &canvasObj.transform();
  frontend::AddMenuBackdrop(canvas);
  auto& script = canvasObj.AddComponent<ModeSelectScript>();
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
  GameObject& wallet = kit::AddPanel(top, "Wallet", kit::At(kit::TopRight, {-480.f, -40.f}, {220.f, 64.f}));
  kit::AddIcon(&wallet.transform(), "Coin", kit::At(kit::Left, {34.f, 0.f}, {30.f, 30.f}), kit::theme::kCash);
  script.totalcoin = Ref<Text>(
      kit::AddLabel(&wallet.transform(), "Cash", kit::At(kit::Left, {136.f, 0.f}, {150.f, 56.f}), "0",
                    kit::TextStyle{kit::theme::kBodySize + 4.f, TextAnchor::MiddleLeft, true, kit::theme::kCash}));

  Ref<Text> settingCash;
  const ShopDialog shop = AddShopDialog(canvas, "Shop",
                                        {{"FreeCashOffer", "FREE CASH", "100 cash for a short video",
                                          kit::Call(s, &ModeSelectScript::WatchVideo, std::string("FreeCash")), true}});
  GameObject& settings = AddSidePanel(canvas, "Settings", "SETTINGS", kit::Left, 230.f, settingCash, out.settingsClose);
  out.shopPanel = shop.root;
  out.shopClose = shop.close;
  if (shop.HasOffers()) out.freeCash = shop.offers[0];
  out.settingsPanel = Ref<GameObject>(settings);
  script.shopcoin = shop.cash;
  script.settingcoin = settingCash;
  Transform* settingsPanel = settings.transform().Find("Panel");
  out.privacy = Ref<Button>(
      kit::AddButton(settingsPanel, "Privacy", kit::At(kit::Center, {0.f, 0.f}, {320.f, 64.f}), "PRIVACY POLICY", {},
                     kit::Call(s, &ModeSelectScript::OnPrivacy, std::string(StoreLinks::kPrivacyPolicy))));

  if (shop.HasOffers())
    out.shopButton = Ref<Button>(
        kit::AddButton(top, "ShopButton", kit::At(kit::TopRight, {-280.f, -40.f}, {160.f, 64.f}), "SHOP",
                       kit::Styled(kit::theme::kAccent),
                       kit::Then(kit::Call(s, &ModeSelectScript::OnShop), kit::SetActive(shop.root, true))));
  out.settingsButton =
      Ref<Button>(kit::AddButton(top, "SettingsButton", kit::At(kit::TopRight, {-95.f, -40.f}, {190.f, 64.f}),
                                 "SETTINGS", {}, kit::SetActive(Ref<GameObject>(settings), true)));

  const frontend::HeldLoaderScreen held = frontend::AddHeldLoaderScreen(canvas);
  script.loading = held.panel;
  out.loading = held.panel;
  out.loadingContinue = held.loadButton;
  canvasObj.AddComponent<SceneHandles<ModeSelectObjects>>().objects = out;
  return out;
}

void RegisterModeSelectScene() {
  SceneManager::RegisterScene(kModeSelectScene, [](Scene&) { BuildModeSelect(); });
}

}  // namespace fr
