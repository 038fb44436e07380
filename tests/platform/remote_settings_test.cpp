/*
 * Exercises the remote settings through their static functions, with each test working in a
 * temporary data folder of its own. A document comes in through Start, given a file path, a URL or
 * an empty string, or directly through Take, and GetString and GetInt then read from what is held
 * or fall back to the caller's default. Where a test is about the next launch, it ends one Engine
 * and builds a second on the same folder, so that only what was kept on disk can carry over.
 */
#include "platform/remote_settings.h"

#include <gtest/gtest.h>

#include "platform/background.h"
#include "platform/engine.h"
#include "tests/loopback_server.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

EngineConfig InFolder(const TempDir& dir) {
  EngineConfig c = EngineConfig::Quiet();
  c.dataDir = dir.path();
  return c;
}

TEST(RemoteSettings, AFileGivesTheValuesAndABadDocumentKeepsWhatWasHeld) {
  TempDir dir;
  Engine engine(InFolder(dir));
  EXPECT_EQ(RemoteSettings::GetString("AdsSequence", "built-in"), "built-in") << "nothing held: the default";
  RemoteSettings::Start(dir.Write("good.json", R"({"AdsSequence": "2,2,2,2", "AdsAmount": 1})").string());
  EXPECT_EQ(RemoteSettings::GetString("AdsSequence", "built-in"), "2,2,2,2");
  EXPECT_EQ(RemoteSettings::GetInt("AdsAmount", 0), 1);
  EXPECT_FALSE(DataFolder::Exists(RemoteSettings::kCacheFile)) << "a local file is not kept as a copy";

  const char* bad[] = {"missing.json", "broken.json", "list.json", "huge.json"};
  dir.Write("broken.json", R"({"AdsSequence": )");
  dir.Write("list.json", R"(["AdsSequence", "1,1,1,1"])");
  // The value alone is kMaxBytes long, so the key and braces push the document past the limit. It
  // is well-formed JSON, which leaves size as the only reason to refuse it.
  dir.Write("huge.json", "{\"AdsSequence\": \"" + std::string(RemoteSettings::kMaxBytes, '1') + "\"}");
  for (const char* name : bad) {
    LogCapture log;
    RemoteSettings::Start((dir.path() / name).string());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << name;
    EXPECT_EQ(RemoteSettings::GetString("AdsSequence", "built-in"), "2,2,2,2") << name;
  }
}

TEST(RemoteSettings, AValueOfTheWrongTypeReadsAsTheDefaultWithOneLine) {
  TempDir dir;
  Engine engine(InFolder(dir));
  // Take accepts the document even though no value suits its reader, because types are checked on
  // reading. 3000000000 is above 2147483647, the largest 32-bit int, so GetInt gives the default 5
  // and not a wrapped number.
  ASSERT_TRUE(RemoteSettings::Take(R"({"AdsSequence": 12, "AdsAmount": "1", "Big": 3000000000})", "test", false));
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(RemoteSettings::GetString("AdsSequence", "built-in"), "built-in");
    EXPECT_EQ(RemoteSettings::GetInt("AdsAmount", 0), 0);
    EXPECT_EQ(RemoteSettings::GetInt("Big", 5), 5);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "one line per key, not per read";
}

TEST(RemoteSettings, TheKeptCopyIsWhatTheNextStartHolds) {
  TempDir dir;
  {
    Engine engine(InFolder(dir));
    ASSERT_TRUE(RemoteSettings::Take(R"({"AdsAmount": 3})", "https://settings.example/ads", true));
    // A refused text must not overwrite the copy kept by the line before, or the 3 read below
    // would be lost.
    EXPECT_FALSE(RemoteSettings::Take("not json", "https://settings.example/ads", true));
  }
  Engine engine(InFolder(dir));
  RemoteSettings::Start("");
  EXPECT_EQ(RemoteSettings::GetInt("AdsAmount", 0), 3);
  EXPECT_EQ(RemoteSettings::documents(), 1);
}

TEST(RemoteSettings, AnAddressIsFetchedInTheBackgroundAndKeptForTheNextStart) {
  TempDir dir;
  LoopbackServer server;
  server.Serve("/ads.json", R"({"AdsSequence": "1,1,1,1", "AdsAmount": 2})", "application/json");
  server.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  {
    Engine engine(InFolder(dir));
    RemoteSettings::Start(server.Url("/ads.json"));
    EXPECT_EQ(RemoteSettings::GetInt("AdsAmount", 0), 0) << "nothing until it arrives";
    // Stepping the engine while waiting keeps frames running until the background fetch is done.
    ASSERT_TRUE(BackgroundWork::RunFramesUntilIdle(10.0, [&] { engine.Step(); }));
    engine.Step();
    EXPECT_EQ(RemoteSettings::GetInt("AdsAmount", 0), 2);
    EXPECT_TRUE(DataFolder::Exists(RemoteSettings::kCacheFile));
  }
  Engine engine(InFolder(dir));
  LogCapture log;
  // The copy was fetched from another address, yet it is still held here: it is not tied to the
  // URL it came from.
  RemoteSettings::Start(server.Url("/gone"));
  EXPECT_EQ(RemoteSettings::GetString("AdsSequence"), "1,1,1,1") << "the kept copy, at once";
  ASSERT_TRUE(BackgroundWork::RunFramesUntilIdle(10.0, [&] { engine.Step(); }));
  engine.Step();
  EXPECT_TRUE(log.Contains("could not be fetched"));
  EXPECT_EQ(RemoteSettings::GetInt("AdsAmount", 0), 2) << "a failed fetch keeps what was held";
}

}  // namespace
}  // namespace fr::test
