/*
 * Turns the caller's list of offers into a modal dialog of button cards and returns references to
 * what it built. Offers that need a video are filtered out while the row is filled, and every
 * other offer's text and action move into its card. The wallet texts belong to a component on the
 * dialog's root, the same object that is switched to show or hide the shop.
 */
#include "scenes/shop_dialog.h"

#include <utility>

#include "ads/reward_buttons.h"
#include "progress/wallet_labels.h"
#include "scenes/garage/purchase_parts.h"
#include "scenes/kit.h"

namespace fr {

namespace {

namespace theme = kit::theme;

constexpr Vec2 kSize{720.f, 420.f};
// Two cards and the gap take 2 x 310 + 24 = 644 of the row's 660 units; a third would need 978.
constexpr Vec2 kCard{310.f, 126.f};

}  // namespace

ShopDialog AddShopDialog(Transform* parent, std::string name, std::vector<ShopOffer> offers,
                         std::function<void()> onClose) {
  ShopDialog shop;
  kit::Dialog d = kit::AddDialog(parent, std::move(name), "SHOP", "",
                                 {{"Close", "CLOSE", theme::kButton, std::move(onClose)}}, kSize);
  shop.root = d.root;
  shop.panel = d.panel;
  shop.close = d.buttons.empty() ? Ref<Button>() : d.buttons[0];
  shop.back = d.back;
  Transform* p = &d.panel.Get()->transform();

  // The wallet as stored, refreshed while the shop shows.
  const garage::WalletRow wallet = garage::AddWalletRow(p, kit::At(kit::Top, {0.f, -96.f}, {340.f, 40.f}));
  shop.cash = wallet.cash;
  shop.diamonds = wallet.diamonds;
  WalletLabels& labels = d.root.Get()->AddComponent<WalletLabels>();
  labels.cashLabels = {wallet.cash};
  labels.diamondLabels = {wallet.diamonds};

  // The offers this device can serve, side by side in the middle.
  kit::List row = kit::AddList(p, "Offers", kit::At(kit::Center, {0.f, -10.f}, {kSize.x - 60.f, kCard.y + 4.f}),
                               {kit::Axis::Horizontal, 24.f, kit::ListAlign::Center});
  // Asked once, while building: the cards do not change if video service does later.
  const bool videos = RewardButtons::VideosServed();
  for (ShopOffer& o : offers) {
    // A skipped offer leaves no empty slot, so shop.offers can be shorter than OFFERS and its
    // indices can shift.
    if (o.video && !videos) continue;
    GameObject* slot = row.Add(o.name + " Slot", kCard);
    if (!slot) break;
    std::function<void()> action = std::move(o.onClick);
    // The offer's own action comes first, then the hiding.
    if (o.closes) action = kit::Then(std::move(action), kit::SetActive(d.root, false));
    Button& card = kit::AddButton(&slot->transform(), o.name, kit::Fill(), "",
                                  kit::Styled(o.video ? theme::kGo : theme::kInfo), std::move(action));
    kit::AddLabel(&card.transform(), "Title", kit::At(kit::Center, {0.f, 18.f}, {kCard.x - 20.f, 36.f}),
                  std::move(o.title), kit::Bold(theme::kButtonTextSize));
    Text& line = kit::AddLabel(&card.transform(), "Line", kit::At(kit::Center, {0.f, -20.f}, {kCard.x - 20.f, 28.f}),
                               std::move(o.line), kit::TextStyle{theme::kSmallSize});
    line.color = o.video ? theme::kText : theme::kTextDim;
    shop.offers.emplace_back(card);
  }
  return shop;
}

}  // namespace fr
