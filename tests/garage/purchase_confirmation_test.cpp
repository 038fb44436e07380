/*
 * Checks the question asked before a car is bought, and the prices behind it. AskCash and
 * AskDiamonds take a roster index and either open the panel or, when the wallet is short, pass the
 * price on at once; Yes passes it on through the event of the chosen currency and No drops it. The
 * fixture listens to both events and records them instead of buying, so no wallet changes there.
 * The last tests look at the roster's prices and the purchase function directly.
 */
#include "garage/purchase_confirmation.h"

#include "garage/vehicle_purchase.h"
#include "garage/vehicle_roster.h"
#include "kernel/mission_table.h"
#include "progress/game_data.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class PurchaseQuestionTest : public test::EngineTest {
 protected:
  PurchaseQuestionTest() {
    panel_ = &GameObject::Create("Question");
    panel_->SetActive(false);
    q_ = &GameObject::Create("Confirm").AddComponent<PurchaseConfirmation>();
    q_->ConfirmPanel = Ref<GameObject>(panel_);
    q_->ConfirmTitle = Ref<Text>(GameObject::Create("Title").AddComponent<Text>());
    q_->ConfirmMessage = Ref<Text>(GameObject::Create("Message").AddComponent<Text>());
    q_->onCashYes.AddListener([this](int price) { paid_.push_back({Currency::Cash, price}); });
    q_->onDiamondYes.AddListener([this](int price) { paid_.push_back({Currency::Diamonds, price}); });
  }
  GameObject* panel_ = nullptr;
  PurchaseConfirmation* q_ = nullptr;
  // Every price handed on, in order and with its currency; an empty list means that nothing was
  // passed to a purchase.
  std::vector<std::pair<Currency, int>> paid_;
};

TEST_F(PurchaseQuestionTest, OnlyYesBuysAtTheRosterPriceAndNoLeavesEverything) {
  const std::vector<RosterVehicle> roster = VehicleRoster();
  // Both wallets hold exactly the price, which must be enough for the question to open.
  GameData::SetCash(roster[1].price);
  GameData::SetDiamonds(roster[5].diamondPrice);
  q_->AskCash(1);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_EQ(q_->ConfirmTitle.Get()->text, roster[1].displayName);
  EXPECT_EQ(q_->ConfirmMessage.Get()->text, "Buy this car for " + std::to_string(roster[1].price) + " cash?");
  q_->No();
  EXPECT_FALSE(panel_->activeSelf());
  q_->Yes();
  EXPECT_TRUE(paid_.empty()) << "no open question after NO";

  q_->AskDiamonds(5);
  q_->Yes();
  ASSERT_EQ(paid_.size(), 1u);
  EXPECT_EQ(paid_[0], std::make_pair(Currency::Diamonds, roster[5].diamondPrice));
  EXPECT_FALSE(panel_->activeSelf());
  q_->Yes();
  EXPECT_EQ(paid_.size(), 1u) << "one question, one purchase";

  // A price of 0 is still asked and still handed on as a cash purchase of 0, so a free car follows
  // the same path as a paid one.
  q_->AskCash(0);  // the gift car, not given yet
  EXPECT_EQ(q_->ConfirmMessage.Get()->text, "This car is free. Take it?");
  q_->Yes();
  EXPECT_EQ(paid_.back(), std::make_pair(Currency::Cash, 0));
}

TEST_F(PurchaseQuestionTest, AShortWalletIsNotAskedButHandedStraightToThePurchase) {
  const std::vector<RosterVehicle> roster = VehicleRoster();
  // One below the price is the nearest short wallet. No panel opens, yet both prices must still
  // arrive, in the order asked.
  GameData::SetCash(roster[1].price - 1);
  GameData::SetDiamonds(0);
  q_->AskCash(1);
  q_->AskDiamonds(1);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_FALSE(q_->isAsking());
  const std::vector<std::pair<Currency, int>> handed{{Currency::Cash, roster[1].price},
                                                     {Currency::Diamonds, roster[1].diamondPrice}};
  EXPECT_EQ(paid_, handed) << "the purchase operation says the wallet is short";
}

TEST_F(PurchaseQuestionTest, AnIndexOutsideTheRosterAsksNothing) {
  LogCapture log;
  // One index past the end and one below zero, so both bounds are covered.
  q_->AskCash(99);
  q_->AskDiamonds(-1);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_FALSE(q_->isAsking());
  EXPECT_TRUE(log.Contains("no roster vehicle 99"));
}

TEST(RosterPrices, EveryCarButTheGiftCostsCashAndDiamondsAndTheSecondTakesSeveralMissions) {
  const std::vector<RosterVehicle> roster = VehicleRoster();
  ASSERT_GE(roster.size(), 2u);
  EXPECT_EQ(roster[0].price, 0);
  int cheapest = INT32_MAX, dearest = 0;
  // Starts at 1 because the gift at index 0 costs nothing and would make the cheapest price 0.
  for (size_t i = 1; i < roster.size(); ++i) {
    EXPECT_GT(roster[i].price, 0) << i;
    EXPECT_GT(roster[i].diamondPrice, 0) << i;
    cheapest = std::min(cheapest, roster[i].price);
    dearest = std::max(dearest, roster[i].price);
  }
  // A second car is a few missions away, the dearest most of what all of them pay.
  int missions = 0;
  for (int reward : MissionRewards()) missions += reward;
  // The limits move with the rewards: if they added up to 60000, the cheapest car would have to
  // cost 10000 to 20000 and the dearest 36000 to 60000.
  EXPECT_GE(cheapest, missions / 6);
  EXPECT_LE(cheapest, missions / 3);
  EXPECT_GE(dearest, missions * 6 / 10);
  EXPECT_LE(dearest, missions);
}

TEST(VehiclePurchase, ANegativePriceIsRefusedAndChangesNothing) {
  Engine engine(EngineConfig::Quiet());
  GameData::SetCash(500);
  LogCapture log;
  // Taking -100 from the wallet would raise it from 500 to 600 and give the car as well, so the
  // refusal has to come before any change.
  EXPECT_FALSE(BuyRosterVehicle(1, Currency::Cash, -100));
  EXPECT_EQ(GameData::GetCash(), 500);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(2), 0);
  EXPECT_TRUE(log.Contains("refused"));
}

}  // namespace
}  // namespace fr
