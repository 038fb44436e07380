// The rewarded videos' attract mode in the real garage and gameplay scene,
// headless on the manual clock: every video pays what its button promised, and a video
// that does not pay is called out.
#include "harness/ads_demo.h"

#include <sstream>

#include "tests/phone_game_fixture.h"

namespace fr::test {
namespace {

// The fixture holds the one path both tests share: start the ads on the given networks, then let
// the demo step the game through Step until it returns.
class AdsDemoTest : public PhoneGameTest {
 protected:
  // Fills the log before it returns, so a check on the return code can already print the whole run
  // when it fails.
  int Demo(const AdNetworksConfig& networks, std::string* log) {
    StartAds(networks);
    std::ostringstream out;
    const int rc = RunAdsDemo([this] { Step(); }, out);
    *log = out.str();
    return rc;
  }
};

// The cash figures chain from one video to the next, 0 to 100 to 200 to 300, so a payment that is
// lost, doubled or out of turn breaks the later lines as well.
TEST_F(AdsDemoTest, EveryVideoPaysWhatItsButtonPromised) {
  std::string log;
  EXPECT_EQ(Demo({}, &log), 0) << log;
  EXPECT_NE(log.find("garage free cash: promised +100, cash 0 -> 100 (+100)"), std::string::npos) << log;
  EXPECT_NE(log.find("daily prize of day 1: promised +100, cash 100 -> 200"), std::string::npos) << log;
  EXPECT_NE(log.find("doubled daily prize: promised +100, cash 200 -> 300"), std::string::npos) << log;
  EXPECT_NE(log.find("completed Stunt 1"), std::string::npos) << log;
  EXPECT_NE(log.find("doubled mission reward: promised +6000"), std::string::npos) << log;
  EXPECT_NE(log.find("pausing shows an interstitial"), std::string::npos) << log;
  EXPECT_NE(log.find("pause menu's 1000: promised +1000"), std::string::npos) << log;
  EXPECT_EQ(log.find("MISMATCH"), std::string::npos) << log;
}

TEST_F(AdsDemoTest, AVideoThatIsSkippedIsAMismatch) {
  AdNetworksConfig skipping;
  // Each network is set to skip, so it does not matter which one serves a given video.
  for (AdNetworkBehaviour& n : skipping.networks) n.outcome = AdOutcome::Skipped;
  std::string log;
  EXPECT_EQ(Demo(skipping, &log), 1) << log;
  EXPECT_NE(log.find("garage free cash: promised +100, cash 0 -> 0 (+0) MISMATCH"), std::string::npos) << log;
  EXPECT_NE(log.find("MISMATCH"), std::string::npos) << log;
}

class DesktopAdsDemoTest : public PhoneGameTest {
 protected:
  DesktopAdsDemoTest() : PhoneGameTest(RuntimePlatform::Desktop) {}
};

// The code 2 keeps a demo that could not run apart from the 1 of a demo that ran and found a
// mismatch.
TEST_F(DesktopAdsDemoTest, OffThePhonePlatformsItSaysWhyAndPlaysNothing) {
  StartAds();
  std::ostringstream out;
  EXPECT_EQ(RunAdsDemo([this] { Step(); }, out), 2);
  EXPECT_NE(out.str().find("--platform android"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace fr::test
