/*
 * Checks the wallet and car ownership calls of GameData against a real preferences store. The
 * fixture gives each test its own temporary folder and a running engine. GameData and PlayerPrefs
 * are called without an engine argument and see the same store, so a test can write through one
 * and read through the other. Calling StartEngine again in a test ends the engine and opens the
 * same folder, which shows what really reached the disk.
 */
#include "progress/game_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

// An engine whose store is a real file in a temporary data folder, so a test
// can end the engine and start a new one on the same folder.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    dir_ = temp_.path();
    StartEngine();
  }
  void TearDown() override { engine_.reset(); }

  void StartEngine() {
    // The old engine must end first: make_unique builds the new one before the assignment would
    // destroy the old, so two engines would share the folder for a moment.
    engine_.reset();
    EngineConfig config;
    config.dataDir = dir_;
    config.logToStderr = false;
    config.logToFile = false;
    engine_ = std::make_unique<Engine>(std::move(config));
    ASSERT_EQ(engine_->startError(), "");
    // The restart tests prove nothing unless the store outlives its engine.
    ASSERT_TRUE(engine_->prefs().persistent());
  }

  test::TempDir temp_;
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(GameDataTest, AFreshInstallHasNothing) {
  EXPECT_EQ(GameData::GetCash(), 0);
  EXPECT_EQ(GameData::GetDiamonds(), 0);
  // Starts at 0, one below the first vehicle number, so an unused number must read as not bought
  // too.
  for (int number = 0; number <= 40; ++number) EXPECT_EQ(GameData::GetCarPurchaseStatus(number), 0) << number;
  EXPECT_TRUE(engine_->prefs().All().empty());  // reads write nothing
}

TEST_F(GameDataTest, TheWalletUsesTheSharedKeysAndStoresWhatItIsGiven) {
  // The literal names are pinned because balances are stored under them: a renamed key would read
  // 0 for an existing player.
  EXPECT_STREQ(GameData::TotalCash, "totalCash");
  EXPECT_STREQ(GameData::TotalDiamonds, "totalDiamonds");
  GameData::SetCash(GameData::GetCash() + 3000);
  GameData::SetDiamonds(GameData::GetDiamonds() + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCash"), 3000);
  EXPECT_EQ(PlayerPrefs::GetInt("totalDiamonds"), 1);

  PlayerPrefs::SetInt("totalCash", 12);  // other code writes the same key
  EXPECT_EQ(GameData::GetCash(), 12);
  GameData::SetCash(-5);  // no bound here: spenders check before they call
  EXPECT_EQ(GameData::GetCash(), -5);
}

TEST_F(GameDataTest, BalanceChangesSaturateAtTheIntegerLimits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // The delta is wider than the balance. In the first case the sum is 2147483637 + 3000, which is
  // 2990 past the top, so the result stops at 2147483647.
  struct Case {
    int32_t balance;
    int64_t delta;
    int32_t expected;
  };
  const Case cases[] = {
      {kMax - 10, 3000, kMax},  // a mission reward near the top
      {kMax, 1, kMax},          // a diamond on a full purse
      {kMin + 5, -100, kMin},   // spending can never wrap round either
      {1000, -1000, 0},         // an exact purchase
      {0, INT64_MAX, kMax},     // a delta far outside the 32-bit range
      {0, INT64_MIN, kMin},    {kMax, INT64_MIN, kMin},
  };
  for (const Case& c : cases) {
    GameData::SetCash(c.balance);
    EXPECT_EQ(GameData::AddCash(c.delta), c.expected) << c.balance << " + " << c.delta;
    EXPECT_EQ(GameData::GetCash(), c.expected);
    GameData::SetDiamonds(c.balance);
    EXPECT_EQ(GameData::AddDiamonds(c.delta), c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt(GameData::TotalDiamonds), c.expected);
  }
}

TEST_F(GameDataTest, CashEarnedCountsEveryPaymentAndNeverSpending) {
  GameData::AddCash(3000);
  GameData::AddCash(-2500);
  GameData::AddCash(500);
  EXPECT_EQ(GameData::GetCash(), 1000);
  // Earned cash is a total apart from the balance: 3000 + 500 gives 3500, while the balance is
  // 3000 - 2500 + 500 = 1000.
  EXPECT_EQ(GameData::GetCashEarned(), 3500);
  GameData::AddCash(std::numeric_limits<int64_t>::max());
  // One more payment on a full total must leave it at the limit, not wrap it.
  GameData::AddCash(10);
  EXPECT_EQ(GameData::GetCashEarned(), std::numeric_limits<int32_t>::max());
}

TEST_F(GameDataTest, OwnershipIsKeptUnderTheOneBasedVehicleNumber) {
  // Index 2 becomes vehicle number 3, hence the key "Car3".
  const int rosterIndex = 2;
  GameData::SetCarPurchaseStatus(rosterIndex + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Car3"), 1);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(3), 1);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(2), 0);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(4), 0);
  // Comes after the read of number 2, so it also shows that asking about a car creates no key.
  EXPECT_FALSE(PlayerPrefs::HasKey("Car2"));

  GameData::SetCarPurchaseStatus(3);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(3), 1);
  PlayerPrefs::SetInt("Car5", 7);  // whatever was there, buying writes 1
  GameData::SetCarPurchaseStatus(5);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(5), 1);
}

TEST_F(GameDataTest, DeleteAllResetsWalletAndOwnership) {
  GameData::SetCash(500);
  GameData::SetDiamonds(9);
  GameData::SetCarPurchaseStatus(1);
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(GameData::GetCash(), 0);
  EXPECT_EQ(GameData::GetDiamonds(), 0);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(1), 0);
  // A second engine reads the folder again, so the deletion must have reached the stored file and
  // not just memory.
  StartEngine();
  EXPECT_TRUE(engine_->prefs().All().empty());
}

TEST_F(GameDataTest, TheWalletSurvivesARestartWithoutSave) {
  GameData::SetCash(123456);
  GameData::SetDiamonds(42);
  GameData::SetCarPurchaseStatus(2);
  // No save call comes before this. The values may be written at each set or when the engine ends;
  // the test accepts both.
  StartEngine();
  EXPECT_EQ(GameData::GetCash(), 123456);
  EXPECT_EQ(GameData::GetDiamonds(), 42);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(2), 1);
  EXPECT_EQ(GameData::GetCarPurchaseStatus(1), 0);
}

}  // namespace
}  // namespace fr
