// Buying the parked car in the gameplay scene's selection.
#include "garage/buy_button_holders.h"
#include "garage/purchase_effect.h"
#include "garage/vehicle_purchase.h"
#include "missions/sound_manager.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

// Wires just the parts that a purchase touches: the shortage message with its text, the customize
// and buy buttons, the sound and the particle effect. The car on offer has index 2, while
// ownership is stored by a number one higher, so it is looked up as car 3.
class ParkedPurchaseTest : public MissionTest {
 protected:
  ParkedPurchaseTest() {
    GameObject& message = *Obj("NotEnoughCash", false).Get();
    text = &GameObject::Create("Text", &message.transform()).AddComponent<Text>();
    hud->NotEnoughCash = Ref<GameObject>(message);
    hud->CustomizeCarBtn = Obj("Customize", false);
    buy = Obj("BuyVehicle", true);
    GameObject::Create("Panel").AddComponent<CarAttributeHolder>().CarBuyBtn = buy;
    chime = &GameObject::Create("Chime").AddComponent<AudioSource>();
    // Kept from starting by itself, so that a playing chime can only mean that a purchase went
    // through.
    chime->playOnAwake = false;
    chime->clip = synth::PurchaseChime();
    GameObject::Create("Sounds").AddComponent<SoundManager>().CarPurchase = Ref<AudioSource>(chime);
    GameObject& fx = GameObject::Create("Effect");
    burst = &GameObject::Create("Burst", &fx.transform()).AddComponent<ParticleSystem>();
    burst->looping = false;
    burst->burstCount = 40;
    fx.AddComponent<PurchaseEffect>().Particles.emplace_back(*burst);
    selection->selectedIndex = 2;
  }
  void Buy(Currency c, int price) {
    if (c == Currency::Cash)
      hud->OnCarPurchaseCashYesBtn(price);
    else
      hud->OnCarPurchaseDiamondYesBtn(price);
  }
  Text* text = nullptr;
  Ref<GameObject> buy;
  AudioSource* chime = nullptr;
  ParticleSystem* burst = nullptr;
};

TEST_F(ParkedPurchaseTest, AShortWalletShowsWhyAndChangesNothing) {
  struct Case {
    Currency currency;
    const char* message;
  };
  for (const Case& c : {Case{Currency::Cash, kNotEnoughCashText}, Case{Currency::Diamonds, kNotEnoughGemsText}}) {
    SCOPED_TRACE(c.message);
    // The case before leaves the message on, so it is hidden again to make this case show it anew.
    hud->NotEnoughCash.Get()->SetActive(false);
    // Both wallets are one short of the price, 999 against 1000 and 9 against 10, which tests the
    // boundary from below.
    GameData::SetCash(999);
    GameData::SetDiamonds(9);
    Buy(c.currency, c.currency == Currency::Cash ? 1000 : 10);
    EXPECT_TRUE(On(hud->NotEnoughCash));
    EXPECT_EQ(text->text, c.message);
    EXPECT_EQ(GameData::GetCash(), 999);
    EXPECT_EQ(GameData::GetDiamonds(), 9);
    EXPECT_EQ(GameData::GetCarPurchaseStatus(3), 0);
    EXPECT_TRUE(On(buy));
    EXPECT_FALSE(On(hud->CustomizeCarBtn));
    EXPECT_FALSE(chime->isPlaying());
  }
}

TEST_F(ParkedPurchaseTest, APurchaseOwnsTheCarPaysAndCelebrates) {
  for (Currency c : {Currency::Cash, Currency::Diamonds}) {
    // Each balance equals its price exactly, so the currency paid with must end at 0 while the
    // other keeps its full amount.
    GameData::SetCash(1000);
    GameData::SetDiamonds(10);
    // The second round buys another car, since the first round already owns car 3; index 4 is
    // stored as car 5.
    selection->selectedIndex = c == Currency::Cash ? 2 : 4;
    Buy(c, c == Currency::Cash ? 1000 : 10);
    EXPECT_EQ(BalanceOf(c), 0);
    EXPECT_EQ(BalanceOf(c == Currency::Cash ? Currency::Diamonds : Currency::Cash), c == Currency::Cash ? 10 : 1000);
    EXPECT_EQ(GameData::GetCarPurchaseStatus(selection->selectedIndex + 1), 1);
    EXPECT_FALSE(On(buy));
    EXPECT_TRUE(chime->isPlaying());
    EXPECT_TRUE(On(hud->CustomizeCarBtn));
    EXPECT_GT(burst->particleCount(), 0);
    EXPECT_FALSE(On(hud->NotEnoughCash));
    // Puts both buttons back to their state before a purchase, so the next round has to switch
    // them itself.
    buy.Get()->SetActive(true);
    hud->CustomizeCarBtn.Get()->SetActive(false);
  }
}

}  // namespace
}  // namespace fr::test
