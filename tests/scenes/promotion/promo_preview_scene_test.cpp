// The promotion windows as the builders make them, filled end to end from the
// local promotion server's sample set.
#include <gmock/gmock.h>

#include <sstream>

#include "harness/promo_server.h"
#include "kernel/store_links.h"
#include "platform/background.h"
#include "platform/file_server.h"
#include "platform/run_settings.h"
#include "scenes/promotion/promo_preview_scene.h"
#include "scenes/promotion/promotion_windows.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

using ::testing::ElementsAre;

// Loads the preview scene twice over, once with no server and once fed by a local one, and checks
// what each promotion page shows and what its buttons do. Pages start with the scene, so server
// addresses must be set before it loads; Settle() then runs frames until the background fetches
// are done. Objects are looked up by path, including inactive ones, because the windows start
// closed.
class PromoPreviewTest : public ::testing::Test {
 protected:
  PromoPreviewTest() : engine(Config()) { RegisterPromoPreviewScene(); }
  EngineConfig Config() {
    EngineConfig c = EngineConfig::Quiet();
    c.dataDir = data.path();
    return c;
  }
  void Settle() {
    ASSERT_TRUE(BackgroundWork::RunFramesUntilIdle(20.0, [this] { engine.Step(); }));
  }
  static GameObject& Object(const std::string& path) {
    GameObject* o = GameObject::FindIncludingInactive(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }
  static Button& ButtonAt(const std::string& path) { return *Object(path).GetComponent<Button>(); }

  // Order matters: members are built top to bottom and the engine's configuration reads this
  // folder's path. The engine is also destroyed first, while both folders still exist.
  test::TempDir data;
  test::TempDir served;
  Engine engine;
};

TEST_F(PromoPreviewTest, WithoutAServerTheWindowsBuildCompleteAndSayThereIsNothingToShow) {
  engine.LoadSceneNow(kPromoPreviewScene);
  engine.Step(1.0 / 60, 3);
  const auto pages = FindObjectsOfType<CrossPromotionPage>(true);
  ASSERT_EQ(pages.size(), 3u);
  for (CrossPromotionPage* page : pages) {
    EXPECT_TRUE(page->UnsetSceneFields().empty()) << page->gameObject().Path();
    EXPECT_TRUE(page->gameObject().activeInHierarchy()) << "starts with the scene";
    EXPECT_FALSE(page->showsApp());
    // Either answer is right for a page without an app: it says there is nothing to show, or its
    // window is closed.
    EXPECT_TRUE(page->NothingToShow.Get()->activeInHierarchy() || !page->PromoWindow.Get()->activeInHierarchy());
  }
  EXPECT_FALSE(Object("PreviewCanvas/MoreGames/Window").activeSelf());
  EXPECT_FALSE(Object("CrossPromotionFullScreen/Window").activeSelf());
  ButtonAt("PreviewCanvas/Safe Area/Menu/FullScreen").Click();
  EXPECT_FALSE(Object("CrossPromotionFullScreen/Window").activeSelf()) << "never opened empty";
  // Counts the entries of the data folder: with nothing fetched, nothing may be stored.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 0);
}

TEST_F(PromoPreviewTest, TheSampleServerFillsEveryWindowAndPlayOpensTheStorePage) {
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(EnsurePromoSamples(served.path(), out, error)) << error;
  LocalFileServer server;
  ASSERT_TRUE(server.Start(served.path(), 0, &error)) << error;
  RunSettings::Set(SelfCrossPromotionHandler::kConfigUrlSetting, server.address() + "/Velnor_SelfCrossPromo.json");
  RunSettings::Set(FullscreenCrossPromotionHandler::kConfigUrlSetting, server.address() + "/FullscreenCrossPromo.json");
  RunSettings::Set(StoreLinks::kAppPageSetting, "https://store.example/details?id=");

  engine.LoadSceneNow(kPromoPreviewScene);
  engine.Step();
  Settle();
  for (CrossPromotionPage* page : FindObjectsOfType<CrossPromotionPage>(true)) {
    EXPECT_TRUE(page->showsApp()) << page->gameObject().Path();
    // A page without a picture counts as height 0 and fails the comparison. The full-screen page
    // expects a picture 720 high, the others 360.
    EXPECT_EQ(page->PromoImage.Get()->texture ? page->PromoImage.Get()->texture->height() : 0,
              dynamic_cast<FullscreenCrossPromotionHandler*>(page) ? 720 : 360);
  }

  ButtonAt("PreviewCanvas/Safe Area/Menu/MoreGames").Click();
  EXPECT_TRUE(Object("PreviewCanvas/MoreGames/Window/Panel/PromoImage").activeInHierarchy());
  auto* more = Object("PreviewCanvas/MoreGames").GetComponent<SelfCrossPromotionHandler>();
  ButtonAt("PreviewCanvas/MoreGames/Window/Panel/PlayBtn").Click();
  // The app is the page's own choice, so the expected address is built from its appId. The match
  // also demands that PLAY opened exactly one page.
  EXPECT_THAT(Application::openedUrls(), ElementsAre("https://store.example/details?id=" + more->appId));
  ButtonAt("PreviewCanvas/MoreGames/Window/Panel/OkBtn").Click();
  EXPECT_FALSE(Object("PreviewCanvas/MoreGames/Window").activeSelf());

  ButtonAt("PreviewCanvas/Safe Area/Menu/FullScreen").Click();
  EXPECT_TRUE(Object("CrossPromotionFullScreen/Window").activeSelf());
  ButtonAt("CrossPromotionFullScreen/Window/Safe Area/Close").Click();
  // Six steps of 0.1 give the closing animation 0.6 seconds to finish; the window stays active
  // until then.
  engine.Step(0.1, 6);
  EXPECT_FALSE(Object("CrossPromotionFullScreen/Window").activeSelf());
}

}  // namespace
}  // namespace fr
