// The one shop, from each place that opens it (the garage's wallet "+", the
// mode selection's SHOP, the pause menu's SHOP, the parked selection's SHOP
// in the world), on the desktop and on a
// phone: the same dialog wherever it opens, with the offers this device can
// serve, no way in when it has none, the wallet as stored, and CLOSE and the
// back key closing it alone.
#include <gtest/gtest.h>

#include <vector>

#include "missions/hudscript.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "progress/game_data.h"
#include "scenes/scene_registry.h"

namespace fr {
namespace {

struct Place {
  const char* scene;
  const char* entry;  // the control that opens the shop
  const char* shop;   // the shop's root
  std::vector<std::string> desktopOffers, phoneOffers;
  const char* screen = nullptr;  // the screen the entry is on, shown first (else it shows already)
};

const Place kPlaces[] = {
    {"Garage",
     "Garage Canvas/SelectionUI/Safe Area/Wallet/Shop",
     "Garage Canvas/Shop Panel",
     {"DailyPrizeOffer"},
     {"FreeCashOffer", "DailyPrizeOffer"}},
    {"ModeSelect", "ModeSelectCanvas/Safe Area/ShopButton", "ModeSelectCanvas/Shop", {}, {"FreeCashOffer"}},
    {"Example",
     "Pause Canvas/Pause Menu/Safe Area/Panel/Extras/Shop Slot/Shop",
     "Pause Canvas/Pause Menu/Shop",
     {},
     {"FreeCashOffer"},
     "Pause Canvas/Pause Menu"},
    // The parked selection in the world.
    {"Example",
     "SelectionCanvas/SelectionUI/ShopButton",
     "SelectionCanvas/Shop",
     {},
     {"FreeCashOffer"},
     "SelectionCanvas/SelectionUI"},
};

std::vector<std::string> OffersOf(GameObject& shop) {
  std::vector<std::string> names;
  Transform* offers = shop.transform().Find("Panel/Offers");
  if (!offers) return names;
  for (Transform* slot : offers->children())
    for (Transform* card : slot->children()) names.push_back(card->gameObject().name());
  return names;
}

std::string TextAt(GameObject& shop, const char* path) {
  Transform* t = shop.transform().Find(path);
  const Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
  return text ? text->text : "(none)";
}

class ShopDialogTest : public ::testing::TestWithParam<RuntimePlatform> {
 protected:
  static EngineConfig Config(RuntimePlatform platform) {
    EngineConfig c = EngineConfig::Quiet();
    c.platform = platform;
    return c;
  }
  ShopDialogTest() : engine_(Config(GetParam())) {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  void Step(int n = 2) { engine_.Step(1.0 / 60.0, n); }
  Engine engine_;
};

TEST_P(ShopDialogTest, EachPlaceOpensTheSameShopWithWhatThisDeviceServes) {
  const bool phone = GetParam() != RuntimePlatform::Desktop;
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.scene);
    ASSERT_TRUE(engine_.LoadSceneNow(place.scene));
    Step();
    GameObject* shop = GameObject::FindIncludingInactive(place.shop);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->activeSelf()) << "built hidden";
    // One design: the same parts at the same paths in every place.
    EXPECT_EQ(TextAt(*shop, "Panel/Title"), "SHOP");
    EXPECT_NE(shop->transform().Find("Panel/Wallet/Cash/Amount"), nullptr);
    EXPECT_NE(shop->transform().Find("Panel/Wallet/Diamonds/Amount"), nullptr);
    EXPECT_NE(shop->transform().Find("Panel/Buttons/Close Slot/Close"), nullptr);
    const std::vector<std::string>& expected = phone ? place.phoneOffers : place.desktopOffers;
    EXPECT_EQ(OffersOf(*shop), expected);

    GameObject* entry = GameObject::FindIncludingInactive(place.entry);
    if (expected.empty()) {
      EXPECT_EQ(entry, nullptr) << "a shop with nothing to offer is no destination";
      continue;
    }
    ASSERT_NE(entry, nullptr);
    if (place.screen) {
      if (Hudscript* hud = Hudscript::Instance(); hud && std::string(place.screen).find("Pause") == 0)
        hud->OnPauseBtnPressed();
      else if (GameObject* screen = GameObject::FindIncludingInactive(place.screen))
        screen->SetActive(true);
    }
    Step();
    GameData::SetCash(1234);
    GameData::SetDiamonds(56);
    ASSERT_TRUE(entry->GetComponent<Button>()->Click());
    Step();
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(TextAt(*shop, "Panel/Wallet/Cash/Amount"), "1234");
    EXPECT_EQ(TextAt(*shop, "Panel/Wallet/Diamonds/Amount"), "56");
    ASSERT_TRUE(shop->transform().Find("Panel/Buttons/Close Slot/Close")->gameObject().GetComponent<Button>()->Click());
    Step();
    EXPECT_FALSE(shop->activeSelf());
    // The back key closes the shop and nothing under it.
    ASSERT_TRUE(entry->GetComponent<Button>()->Click());
    Step();
    ASSERT_TRUE(BackStack::Back());
    Step();
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(entry->activeInHierarchy()) << "the screen under it stays";
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, ShopDialogTest,
                         ::testing::Values(RuntimePlatform::Desktop, RuntimePlatform::Android));

}  // namespace
}  // namespace fr
