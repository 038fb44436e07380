/*
 * Runs the promotion pages from end to end, with a loopback server, a real data folder and engine
 * frames. A test usually writes a cache, serves a descriptor and pictures, and starts a page,
 * which returns once its downloads have settled; then it compares files, log lines and the
 * server's request list. Each page class asks for its descriptor once in a run, so a loop over
 * cases needs NewRun before each start, or later cases would just show the cache. NewRun keeps the
 * folder and the served bodies.
 */
#include <sys/stat.h>

#include "tests/promotion/promotion_fixture.h"

namespace fr::test {
namespace {

constexpr const char* kDesc = "Velnor_SelfCrossPromo.json";

TEST_F(PromotionTest, ReadsTheDescriptorAsTheGameDoes) {
  // The page is made but no frame is run, so parseResponse is called alone, without a download.
  Self& page = MakePage<Self>("/self.json");
  struct Case {
    std::string json;
    bool parses;
    int version;
    int apps;
  };
  // A version that can't be read as a 32-bit whole number gives 0 and does not fail the parse:
  // 2.5, "five" and 99999999999 all do this, while the text "5" reads as 5. What fails is a list
  // that is not an array, a root that is not an object, broken JSON or very deep nesting. Entries
  // are counted whatever they hold, so [1] is one app.
  const Case cases[] = {
      {R"({"Version": 5})", true, 5, 0},  // no list: no apps
      {R"({"Version": "5", "AppsList-Android": []})", true, 5, 0},
      {R"({"Version": 2.5, "AppsList-Android": [{}, {}]})", true, 0, 2},
      {R"({"Version": "five", "AppsList-Android": [1]})", true, 0, 1},
      {R"({"Version": 99999999999})", true, 0, 0},  // past 32 bits
      {R"({"AppsList-Android": [], "AppsList-iOS": {}})", true, 0, 0},
      {R"({"Version": 5, "AppsList-Android": {"Id": "com.a.b"}})", false, 0, 0},
      {R"({"Version": 5, "AppsList-Android": "com.a.b"})", false, 0, 0},
      {R"([{"Version": 5}])", false, 0, 0},
      {R"({"Version": 5,)", false, 0, 0},
      {std::string(5000, '[') + std::string(5000, ']'), false, 0, 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const auto desc = page.parseResponse(c.json);
    // The text is cut to 60 characters because the nested case is 10000 brackets long.
    ASSERT_EQ(desc.has_value(), c.parses) << c.json.substr(0, 60);
    EXPECT_EQ(log.Contains("SelfCrossPromo: Json parse error"), !c.parses) << c.json.substr(0, 60);
    // A refused text leaves no descriptor to look into.
    if (!desc) continue;
    EXPECT_EQ(desc->Version, c.version) << c.json;
    EXPECT_EQ(desc->AppsCount, c.apps) << c.json;
    EXPECT_EQ(desc->Items.size(), static_cast<size_t>(c.apps)) << c.json;
  }

  // A missing key or null gives no text, not an empty one.
  const auto desc = page.parseResponse(R"({"AppsList-Android": [{"AppTitle": null, "IconUrl": "", "Id": "com.a.b"}]})");
  ASSERT_TRUE(desc);
  EXPECT_FALSE(desc->Items[0].AppTitle);
  EXPECT_EQ(desc->Items[0].IconUrl, "");
  EXPECT_EQ(desc->Items[0].Id, "com.a.b");

  // A list longer than the game uses is cut, keeping AppsCount and Items equal.
  std::string many = R"({"AppsList-Android": [)";
  // Builds "{},{},..." with 100 empty apps; the closing brackets are added in the call below. The
  // test holds only while kMaxApps is at most 100.
  for (int i = 0; i < 100; ++i) many += std::string(i ? "," : "") + "{}";
  const auto cut = page.parseResponse(many + "]}");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->AppsCount, promo::kMaxApps);
  EXPECT_EQ(cut->Items.size(), static_cast<size_t>(promo::kMaxApps));
}

TEST_F(PromotionTest, FirstRunWithoutAServerWritesNothingAndTheNextStartTriesAgain) {
  LogCapture log;
  // The address has a scheme, so the fixture passes it on unchanged instead of pointing it at its
  // own server, and nothing is expected to listen on that port.
  Self& page = StartPage<Self>("http://127.0.0.1:1/self.json");
  EXPECT_TRUE(Cache().empty());
  EXPECT_TRUE(log.Contains("SelfCrossPromo: WWW error: "));
  EXPECT_TRUE(On(page.NothingToShow));
  EXPECT_FALSE(On(page.PromoImage.Get()));
  EXPECT_FALSE(page.PlayBtn.Get()->interactable);

  // Another start in the same run, now with a server: without a cache it downloads again.
  Serve("/self.json", Descriptor("5", Apps(2)));
  // No NewRun here on purpose: a failed download with no cache must not use up the run's single
  // attempt.
  Self& again = StartPage<Self>("/self.json");
  EXPECT_EQ(Read(kDesc), Descriptor("5", Apps(2)));
  EXPECT_TRUE(Exists("SelfCrossPromo_0.png"));
  EXPECT_TRUE(Exists("SelfCrossPromo_1.png"));
  EXPECT_TRUE(again.showsApp());
}

TEST_F(PromotionTest, FirstDownloadKeepsTheTextAsReceivedAndFetchesEveryPicture) {
  // The trailing line break and spaces would be lost if the descriptor were parsed and written out
  // again, so they show that the received bytes are saved.
  const std::string text = Descriptor("5", Apps(3)) + "\n  ";
  Serve("/self.json", text);
  LogCapture log;
  Self& page = StartPage<Self>("/self.json", [](Self& p) { p.logOn = true; });
  EXPECT_EQ(Read(kDesc), text);
  EXPECT_THAT(PicturesFetched(), ElementsAre("/img/0.png", "/img/1.png", "/img/2.png"));
  // Each picture has its own shade, 100, 101 and 102, so a picture saved under the wrong number is
  // noticed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read("SelfCrossPromo_" + std::to_string(i) + ".png"), PngBytes(4, 4, 100 + i));
  EXPECT_TRUE(log.Contains("SelfCrossPromo: Descriptor downloaded"));
  EXPECT_TRUE(log.Contains("SelfCrossPromo: First time file load"));
  EXPECT_TRUE(log.Contains("SelfCrossPromo: data path: " + File(kDesc).string()));
  ASSERT_TRUE(page.showsApp());
  EXPECT_TRUE(On(page.PromoImage.Get()));
  EXPECT_EQ(page.PromoImage.Get()->texture->width(), 4);
  EXPECT_FALSE(On(page.NothingToShow));
  // No temporary file is left behind.
  EXPECT_EQ(Cache().size(), 4u);
}

// The cache holds CACHED (with its pictures); the server now has DOWNLOADED.
TEST_F(PromotionTest, OnlyAStrictlyHigherVersionReplacesTheCache) {
  // fetched lists the picture requests in order, and deleted the picture numbers whose files must
  // be gone afterwards. An empty version leaves the key out, which reads as 0, and 0 is not higher
  // than 0.
  struct Case {
    const char* name;
    std::string cachedVersion;
    int cachedApps;
    std::string downloadedVersion;
    int downloadedApps;
    bool replaced;
    std::vector<std::string> fetched;
    std::vector<int> deleted;
  };
  const std::vector<std::string> all4 = {"/img/0.png", "/img/1.png", "/img/2.png", "/img/3.png"};
  const Case cases[] = {
      {"same version", "5", 2, "5", 2, false, {}, {}},
      {"higher version", "5", 2, "6", 2, true, {"/img/0.png", "/img/1.png"}, {}},
      {"6 apps then 4", "5", 6, "6", 4, true, all4, {4, 5}},
      {"4 apps then 6",
       "5",
       4,
       "6",
       6,
       true,
       {"/img/0.png", "/img/1.png", "/img/2.png", "/img/3.png", "/img/4.png", "/img/5.png"},
       {}},
      {"version missing", "", 1, "", 1, false, {}, {}},
      {"missing never replaces", "0", 1, "", 1, false, {}, {}},
      {"2.5 reads 0", "0", 1, "2.5", 1, false, {}, {}},
      {"\"6\" reads 6", "5", 1, "\"6\"", 1, true, {"/img/0.png"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cache returns a copy, so files can be removed while looping over it. Without this, pictures
    // of a larger earlier case would remain.
    for (const auto& [name, bytes] : Cache()) std::filesystem::remove(File(name));
    const std::string cached = Descriptor(c.cachedVersion, Apps(c.cachedApps, 10));
    Write(kDesc, cached);
    // Cached pictures are 2x2 and served ones 4x4, so the bytes tell which of them a file holds.
    for (int i = 0; i < c.cachedApps; ++i) Write("SelfCrossPromo_" + std::to_string(i) + ".png", PngBytes(2, 2, 7));
    // Must come after the cached descriptor is built, because both Apps calls serve the same /img
    // paths and the last one wins. In "6 apps then 4", /img/4.png and /img/5.png stay available
    // from the first call, yet must not be fetched.
    const std::string downloaded = Descriptor(c.downloadedVersion, Apps(c.downloadedApps, 50));
    Serve("/self.json", downloaded);
    NewRun();
    // The server outlives the run, so requests of earlier cases have to be dropped before the page
    // starts.
    server.ClearRequests();

    StartPage<Self>("/self.json");
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().front(), "/self.json");
    // Compares the whole text, so a cache rewritten with the same version but other contents would
    // fail.
    EXPECT_EQ(Read(kDesc), c.replaced ? downloaded : cached);
    EXPECT_EQ(PicturesFetched(), c.fetched);
    for (int i : c.deleted) EXPECT_FALSE(Exists("SelfCrossPromo_" + std::to_string(i) + ".png")) << i;
    for (size_t i = 0; i < c.fetched.size(); ++i)
      EXPECT_EQ(Read("SelfCrossPromo_" + std::to_string(i) + ".png"), PngBytes(4, 4, static_cast<uint8_t>(50 + i)));
  }
}

TEST_F(PromotionTest, NetworkFaultsLeaveTheCacheExactlyAsItWas) {
  Write(kDesc, Descriptor("5", Apps(2, 10)));
  Write("SelfCrossPromo_0.png", PngBytes(2, 2, 1));
  Write("SelfCrossPromo_1.png", PngBytes(2, 2, 2));
  const auto before = Cache();

  // Announces 1000 bytes but sends 13 and stops. The part that arrives already names version 9,
  // higher than the cached 5.
  server.server.Get("/short", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset == 0) sink.write("{\"Version\": 9", 13);
      return false;
    });
  });
  server.ServeStall("/stall");
  // The target is a valid, newer descriptor, so a followed redirect would show up as a changed
  // cache.
  server.server.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(server.Url("/v9.json"));
  });
  Serve("/v9.json", Descriptor("9", Apps(1)));
  // Well-formed and newer: only its size, over 300 KiB, can be the reason to refuse it.
  Serve("/big.json", R"({"Version": 9, "pad": ")" + std::string(300 * 1024, ' ') + "\"}");
  Serve("/deep.json", R"({"Version": 9, "x": )" + std::string(5000, '[') + std::string(5000, ']') + "}");
  Serve("/not-json.json", "<html>Version 9</html>");
  Serve("/object-list.json", R"({"Version": 9, "AppsList-Android": {"Id": "com.a.b"}})");
  server.server.Get("/error500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });

  const char* faults[] = {"http://127.0.0.1:1/refused.json",
                          "/nothing-here.json",
                          "/error500",
                          "/short",
                          "/stall",
                          "/big.json",
                          "/to-http",
                          "/deep.json",
                          "/not-json.json",
                          "/object-list.json"};
  for (const char* fault : faults) {
    SCOPED_TRACE(fault);
    NewRun();
    LogCapture log;
    // Set before the first frame, so the download starts with these limits and the stalled answer
    // is given up early instead of holding up Settle.
    Self& page = StartPage<Self>(fault, [](Self& p) {
      p.descriptorLimits.minBytesPerSecond = 1000;
      p.descriptorLimits.stallSeconds = 1;
    });
    EXPECT_EQ(Cache(), before);
    // A transfer that fails logs one error; a body that arrives but can't be parsed logs two.
    EXPECT_EQ(log.Count(LogLevel::Error), 1 + (log.Contains("Json parse error") ? 1 : 0)) << fault;
    EXPECT_TRUE(page.showsApp());  // the cached page still shows
  }
  // Covers all the faults together, since NewRun does not clear the server's request list.
  EXPECT_THAT(PicturesFetched(), IsEmpty());
}

TEST_F(PromotionTest, APictureThatFailsKeepsItsOldFileAndTheOthersAreStillFetched) {
  Write(kDesc, Descriptor("5", Apps(5, 10)));
  for (int i = 0; i < 5; ++i)
    Write("SelfCrossPromo_" + std::to_string(i) + ".png", PngBytes(2, 2, static_cast<uint8_t>(i)));
  const auto before = Cache();
  // Serves five good pictures first; the lines below then spoil numbers 1 to 4, each in a
  // different way, and leave 0 as the one that succeeds.
  std::vector<App> apps = Apps(5, 50);
  Serve("/img/1.png", "this is not a picture at all, though its name ends in .png");
  // Only the header is real, so the size has to be refused from what the header claims.
  Serve("/img/2.png", PngHeaderOnly(20000, 20000));
  Unserve("/img/3.png");
  apps[4].icon = "file:///etc/passwd";
  Serve("/self.json", Descriptor("6", apps));

  LogCapture log;
  StartPage<Self>("/self.json");
  EXPECT_EQ(Read("SelfCrossPromo_0.png"), PngBytes(4, 4, 50));
  for (int i = 1; i < 5; ++i) {
    const std::string name = "SelfCrossPromo_" + std::to_string(i) + ".png";
    EXPECT_EQ(Read(name), before.at(name)) << name;
  }
  // Four pictures fail with two errors each, which makes 8.
  EXPECT_EQ(log.Count(LogLevel::Error), 8);  // each failure, then "Failded to load image"
  EXPECT_TRUE(log.Contains("not a PNG or JPEG"));
  EXPECT_TRUE(log.Contains("20000x20000 is over 4096 pixels a side"));
  EXPECT_TRUE(log.Contains("SelfCrossPromo: WWW error: HTTP status 404"));
  EXPECT_TRUE(log.Contains("SelfCrossPromo: Failded to load image"));
  // The file address was never asked for.
  EXPECT_THAT(PicturesFetched(), ElementsAre("/img/0.png", "/img/1.png", "/img/2.png", "/img/3.png"));
}

TEST_F(PromotionTest, ABrokenCacheIsSetAsideAndDownloadedAgain) {
  Write(kDesc, "{\"Version\": 5, \"AppsList-Android\": [");
  // Version 1 is lower than the 5 in the damaged text, but is still taken: a cache that can't be
  // parsed has no version to compare with.
  Serve("/self.json", Descriptor("1", Apps(1)));
  LogCapture log;
  Self& page = StartPage<Self>("/self.json");
  // The damaged bytes are kept unchanged under the new name.
  EXPECT_EQ(Read(std::string(kDesc) + ".broken"), "{\"Version\": 5, \"AppsList-Android\": [");
  EXPECT_EQ(Read(kDesc), Descriptor("1", Apps(1)));
  EXPECT_TRUE(log.Contains("set aside as Velnor_SelfCrossPromo.json.broken"));
  EXPECT_TRUE(page.showsApp());
}

// A cached descriptor that is no small regular file is named in the log,
// set aside like a broken one, and downloaded again.
TEST_F(PromotionTest, ACachedDescriptorThatIsNoSmallFileIsSetAsideAndDownloadedAgain) {
  // The kind of file has to be known before reading: opening a pipe without a writer can block,
  // and /dev/zero never ends. The last case is one byte over the limit.
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* says;
  } cases[] = {
      {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
       "is a pipe (FIFO), not a regular file"},
      {"/dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
       "is a device, not a regular file"},
      {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
       "is a folder, not a file"},
      {"too large", [](const std::filesystem::path& f) { std::ofstream(f) << std::string(256 * 1024 + 1, ' '); },
       "is larger than 256 KiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all is needed because a case may leave a folder behind; on a symbolic link it removes
    // the link and not its target.
    std::filesystem::remove_all(File(kDesc));
    std::filesystem::remove_all(File(std::string(kDesc) + ".broken"));
    c.make(File(kDesc));
    Serve("/self.json", Descriptor("1", Apps(1)));
    NewRun();
    LogCapture log;
    Self& page = StartPage<Self>("/self.json");
    EXPECT_TRUE(log.Contains(c.says)) << c.what;
    EXPECT_TRUE(log.Contains("set aside as Velnor_SelfCrossPromo.json.broken"));
    EXPECT_EQ(Read(kDesc), Descriptor("1", Apps(1)));
    EXPECT_TRUE(page.showsApp());
  }
}

TEST_F(PromotionTest, AWriteErrorIsLoggedAndLeavesTheOldFile) {
  const std::string cached = Descriptor("5", Apps(1, 10));
  Write(kDesc, cached);
  Write("SelfCrossPromo_0.png", PngBytes(2, 2, 1));
  // The temporary file's name is taken by a folder, so the write fails (even as root).
  std::filesystem::create_directory(File(std::string(".") + kDesc + ".tmp"));
  // Version 6 would normally replace 5, so only the failed write can keep the old file.
  Serve("/self.json", Descriptor("6", Apps(1, 50)));
  LogCapture log;
  StartPage<Self>("/self.json");
  EXPECT_EQ(Read(kDesc), cached);
  EXPECT_EQ(Read("SelfCrossPromo_0.png"), PngBytes(2, 2, 1));
  EXPECT_TRUE(log.Contains("SelfCrossPromo: the descriptor could not be saved"));
  // Pictures are not fetched until the descriptor is saved; otherwise new pictures could end up
  // beside the old descriptor.
  EXPECT_THAT(PicturesFetched(), IsEmpty());
}

TEST_F(PromotionTest, EachClassDownloadsOncePerRunWithItsOwnFiles) {
  Serve("/self.json", Descriptor("5", Apps(1)));
  Serve("/full.json", Descriptor("5", Apps(2)));
  RunSettings::Set(Fullscreen::kConfigUrlSetting, server.Url("/full.json"));
  StartPage<Self>("/self.json");
  StartPage<Fullscreen>("");  // its address comes from the run's settings
  EXPECT_TRUE(Exists("Velnor_SelfCrossPromo.json"));
  EXPECT_TRUE(Exists("SelfCrossPromo_0.png"));
  EXPECT_TRUE(Exists("FullscreenCrossPromo.json"));
  EXPECT_TRUE(Exists("FullscreenCrossPromotion0.png"));
  EXPECT_TRUE(Exists("FullscreenCrossPromotion1.png"));

  // Counts requests for both classes; each comparison adds 0 or 1, and picture paths end in .png,
  // so they add nothing.
  auto descriptorFetches = [&] {
    int n = 0;
    for (const std::string& p : server.Requests()) n += p.find(".json") != std::string::npos;
    return n;
  };
  EXPECT_EQ(descriptorFetches(), 2);
  // Later starts in the same run show the cache without asking again.
  StartPage<Self>("/self.json");
  // Even an address given directly does not cause a second download in this run.
  StartPage<Fullscreen>("/full.json");
  EXPECT_EQ(descriptorFetches(), 2);
  // The next run asks once more.
  NewRun();
  StartPage<Self>("/self.json");
  // Only one class is started in the new run, so the count goes from 2 to 3.
  EXPECT_EQ(descriptorFetches(), 3);
}

TEST_F(PromotionTest, WithoutAnAddressNothingIsDownloadedOrWritten) {
  LogCapture log;
  // The fixture leaves an empty address empty instead of turning it into a server address.
  Self& page = StartPage<Self>("");
  EXPECT_TRUE(Cache().empty());
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(On(page.NothingToShow));
  EXPECT_TRUE(log.Contains("no descriptor address is set (SelfCrossPromoUrl"));
}

// A download's bytes reach the log through the parse error's text: whatever
// is not UTF-8 is escaped there, in memory and in the file alike.
TEST_F(PromotionTest, TheLogOfAHostileDownloadIsValidUtf8) {
  const std::filesystem::path file = dir.path() / "hostile.log";
  ASSERT_TRUE(Log::SetFile(file));
  // Three kinds of invalid UTF-8: a byte that can never occur, a three-byte sequence cut after two
  // bytes together with an overlong form, and an encoded surrogate.
  Serve("/ff.json", std::string(1, '\xff'));
  Serve("/cut.json", "{\"Version\": \"\xe2\x82\", \"x\": \xc0\xaf}");
  Serve("/surrogate.json", "\xed\xa0\x80{");
  for (const char* path : {"/ff.json", "/cut.json", "/surrogate.json"}) {
    SCOPED_TRACE(path);
    NewRun();
    LogCapture log;
    StartPage<Self>(path);
    EXPECT_TRUE(log.Contains("Json parse error"));
    // Escaping changes only invalid bytes, so text that comes back unchanged was valid already.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(EscapeInvalidUtf8(line.text), line.text) << line.text;
  }
  Log::SetFile({});
  const std::string written = ReadFileBytes(file);
  EXPECT_EQ(EscapeInvalidUtf8(written), written);
  // An empty file would pass the check above too; this shows that the bad byte did reach the file,
  // as the visible text \xff.
  EXPECT_NE(written.find("\\xff"), std::string::npos) << written;
}

}  // namespace
}  // namespace fr::test
