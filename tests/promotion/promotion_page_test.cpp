/*
 * Drives the cross-promotion pages from start to button press: a test puts a descriptor and
 * pictures on the server, in the cache or in both, starts a page, then checks what is shown and
 * which store address was opened. The order matters, because a page must find its served and
 * cached files in place when it starts. The Self page picks an app and links its play button to
 * it, while the Fullscreen page adds a window that is opened and closed.
 */
#include "tests/promotion/promotion_fixture.h"

namespace fr::test {
namespace {

TEST_F(PromotionTest, TheOnlyAppIsShownAndThePlayButtonOpensItsStorePage) {
  Serve("/self.json", Descriptor("5", Apps(1)));
  Self& page = StartPage<Self>("/self.json");
  // With a single app, index 0 is the only valid choice, so the checks below do not depend on
  // chance.
  EXPECT_EQ(page.randomNumberofApps, 0);
  EXPECT_EQ(page.appId, "com.maker.app0");
  EXPECT_TRUE(On(page.PromoImage.Get()));
  EXPECT_EQ(page.PromoImage.Get()->texture->GetPixel(0, 0).r, 100.f / 255.f);
  EXPECT_TRUE(page.UnsetSceneFields().empty());
  ASSERT_TRUE(page.PlayBtn.Get()->Click());
  EXPECT_THAT(Application::openedUrls(), ElementsAre(std::string(kStorePage) + "com.maker.app0"));
}

TEST_F(PromotionTest, ThisGameItselfHasItsPictureHiddenButItsPageStillOpens) {
  const std::string self = Application::identifier();
  // No picture is served at this path here. The page still counts as having an app, unlike the
  // "picture missing" case below, where NothingToShow comes on.
  Serve("/self.json", Descriptor("5", {{self, "/img/none.png"}}));
  Self& page = StartPage<Self>("/self.json");
  EXPECT_EQ(page.appId, self);
  EXPECT_FALSE(On(page.PromoImage.Get()));
  EXPECT_FALSE(On(page.NothingToShow));
  page.PlayBtn.Get()->Click();
  EXPECT_THAT(Application::openedUrls(), ElementsAre(std::string(kStorePage) + self));
}

TEST_F(PromotionTest, IdsAndAddressesThatAreNotWhatTheyClaimNeverReachTheLinkOpener) {
  // Each entry breaks the form of an id differently: a single part, a leading digit, an empty part
  // at the start, middle or end, a character outside letters, digits and underscore, or a whole
  // address in place of an id.
  const char* badIds[] = {"com",
                          "1com.maker",
                          "com..maker",
                          ".com.maker",
                          "com.maker.",
                          "com.mak-er",
                          "com.maker;rm -rf ~",
                          "javascript:alert(1)",
                          "https://evil.example/x",
                          "com.maker/../../x",
                          "com.mak\xc3\xa9r"};
  Self& page = MakePage<Self>("");
  for (const char* id : badIds) EXPECT_FALSE(page.getBtnAction(id)) << id;
  EXPECT_TRUE(page.getBtnAction("com.maker_2.App9"));

  // A descriptor of such apps shows nothing and opens nothing.
  std::vector<App> apps;
  for (const char* id : badIds) apps.push_back({id, "/img/0.png"});
  // The picture does exist, so an empty page can only come from the rejected ids.
  Serve("/img/0.png", PngBytes(4, 4, 1));
  Serve("/self.json", Descriptor("5", apps));
  Self& bad = StartPage<Self>("/self.json");
  EXPECT_FALSE(bad.showsApp());
  EXPECT_TRUE(On(bad.NothingToShow));
  EXPECT_FALSE(bad.PlayBtn.Get()->Click());
  EXPECT_THAT(Application::openedUrls(), IsEmpty());
}

TEST_F(PromotionTest, WithNoAppsOrAMissingPictureThePageSaysThereIsNothingToShow) {
  struct Case {
    const char* name;
    // Called inside the loop, so each descriptor is built when its own case runs.
    std::function<std::string()> descriptor;
  };
  const Case cases[] = {
      {"no apps", [&] { return Descriptor("5", {}); }},
      {"no list", [&] { return std::string(R"({"Version": 5})"); }},
      {"picture missing",
       [&] {
         return Descriptor("5", {{"com.maker.app", "/img/missing.png"}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve("/self.json", c.descriptor());
    // Every case that reaches the page carries version 5, and a cached descriptor is replaced only
    // by a newer one, so leftovers from one case could decide the next.
    for (const auto& [name, bytes] : Cache()) std::filesystem::remove(File(name));
    Self& page = StartPage<Self>("/self.json");
    EXPECT_FALSE(page.showsApp());
    EXPECT_TRUE(On(page.NothingToShow));
    EXPECT_FALSE(On(page.PromoImage.Get()));
    EXPECT_FALSE(page.PlayBtn.Get()->interactable);
  }
}

TEST_F(PromotionTest, AfterANewVersionArrivesAPressOpensOnlyTheLatestChoice) {
  // The cache holds version 5 with a 2x2 picture and the server version 6 with a 4x4 one, so the
  // width of 4 checked below proves the new picture replaced the old.
  Write("Velnor_SelfCrossPromo.json", Descriptor("5", {{"com.maker.old", "/img/old.png"}}));
  Write("SelfCrossPromo_0.png", PngBytes(2, 2, 1));
  Serve("/img/new.png", PngBytes(4, 4, 2));
  Serve("/self.json", Descriptor("6", {{"com.maker.new", "/img/new.png"}}));
  LogCapture log;
  Self& page = StartPage<Self>("/self.json");
  EXPECT_EQ(page.appId, "com.maker.new");
  EXPECT_EQ(page.PromoImage.Get()->texture->width(), 4);
  page.PlayBtn.Get()->Click();
  EXPECT_THAT(Application::openedUrls(), ElementsAre(std::string(kStorePage) + "com.maker.new"));
}

TEST_F(PromotionTest, TheFullScreenWindowOpensAndClosesAfterItsDelayInGameTime) {
  Serve("/full.json", Descriptor("5", Apps(1)));
  Fullscreen& page = StartPage<Fullscreen>("/full.json");
  EXPECT_EQ(Fullscreen::Instance(), &page);
  EXPECT_FALSE(On(page.PromoWindow));
  page.OpenPromotion();
  EXPECT_TRUE(On(page.PromoWindow));
  // Takes effect at once: no frame runs before the check.
  page.Close();
  EXPECT_FALSE(On(page.PromoWindow));

  // Closing, then opening again within the delay: shown, then hidden when the delay ends.
  page.OpenPromotion();
  // This close is delayed, and opening again does not cancel it: 0.3 s pass before the reopening
  // and 0.3 s after, and by 0.6 s the window is hidden.
  page.CloseFullscreenCrosspormotion();
  engine->Step(0.1, 3);
  page.OpenPromotion();
  EXPECT_TRUE(On(page.PromoWindow));
  engine->Step(0.1, 3);
  EXPECT_FALSE(On(page.PromoWindow));

  // Paused, the delay does not run out.
  page.OpenPromotion();
  page.CloseFullscreenCrosspormotion();
  Time::SetTimeScale(0.f);
  // Twenty steps of 0.1 s make 2 s, far beyond the 0.6 s that suffices at normal speed, yet at
  // time scale 0 none of it counts.
  engine->Step(0.1, 20);
  EXPECT_TRUE(On(page.PromoWindow));
  Time::SetTimeScale(1.f);
  engine->Step(0.1, 6);
  EXPECT_FALSE(On(page.PromoWindow));
}

TEST_F(PromotionTest, AnEmptyFullScreenPromotionIsNeverOpened) {
  Fullscreen& page = StartPage<Fullscreen>("");
  page.OpenPromotion();
  EXPECT_FALSE(On(page.PromoWindow));
}

// A cached page shows on its first frame: its picture is decoded when the
// page starts, not a few frames later on the decoding thread.
TEST_F(PromotionTest, ACachedPageShowsItsPictureOnTheFirstFrame) {
  const std::string desc = Descriptor("5", Apps(1, 30));
  Write("Velnor_SelfCrossPromo.json", desc);
  Write("SelfCrossPromo_0.png", PngBytes(4, 4, 30));
  Serve("/self.json", desc);
  Self& page = MakePage<Self>("/self.json");
  // Exactly one frame: with more, or with Settle() before the checks, a picture decoded late would
  // pass too.
  engine->Step();
  EXPECT_TRUE(page.showsApp());
  EXPECT_TRUE(On(page.PromoImage.Get()));
  EXPECT_FALSE(On(page.NothingToShow));
  Settle();
}

// A cached picture that does not decode is set aside and fetched again, and
// the page shows the fresh one; the descriptor (not newer) stays.
TEST_F(PromotionTest, ACorruptCachedPictureIsSetAsideAndFetchedAgain) {
  const std::string desc = Descriptor("5", Apps(1, 70));
  Write("Velnor_SelfCrossPromo.json", desc);
  // The eight signature bytes are those of a real PNG, so the file looks right at its start and
  // fails only when decoded.
  Write("SelfCrossPromo_0.png", std::string("\x89PNG\r\n\x1a\n", 8) + "cut short by a full disk");
  Serve("/self.json", desc);
  LogCapture log;
  Self& page = StartPage<Self>("/self.json");
  EXPECT_EQ(Read("SelfCrossPromo_0.png"), PngBytes(4, 4, 70));
  EXPECT_EQ(Read("SelfCrossPromo_0.png.broken"), std::string("\x89PNG\r\n\x1a\n", 8) + "cut short by a full disk");
  EXPECT_TRUE(log.Contains("set aside as SelfCrossPromo_0.png.broken and fetched again"));
  // One request in all: the picture is fetched again once, not repeatedly.
  EXPECT_THAT(PicturesFetched(), ElementsAre("/img/0.png"));
  EXPECT_TRUE(page.showsApp());
  // The red level, 70, is the one given to Apps above, which ties the shown texture to the fetched
  // picture.
  EXPECT_EQ(page.PromoImage.Get()->texture->GetPixel(0, 0).r, 70.f / 255.f);
  EXPECT_EQ(Read("Velnor_SelfCrossPromo.json"), desc);
}

}  // namespace
}  // namespace fr::test
