#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/run_binary.h"

namespace fr {
namespace {

using test::RunFreeroam;
using test::TempDir;

TEST(CommandLine, HelpVersionAndMisuse) {
  struct Case {
    const char* args;
    int status;
    const char* contains;
  };
  const Case cases[] = {
      {"--help", 0, "Usage: freeroam"},
      {"--version", 0, "freeroam "},
      {"--bogus", 2, "unknown option '--bogus'"},           // unknown option
      {"--frame-time", 2, "--frame-time needs"},            // missing value
      {"--platform windows", 2, "--platform takes"},        // bad value
      {"--size 10x10", 2, "--size needs"},                  // out of range
      {"--headless --scene Nowhere", 2, "no scene named 'Nowhere'"},
      {"--promo-url file:///etc/passwd", 2, "--promo-url needs an http or https address"},
      {"--store-url http://store.example/?id=", 2, "--store-url needs an https address"},
      {"--promo-server /nonexistent/x/y --port 99999", 2, "--port needs"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto r = RunFreeroam(std::string(c.args) + " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(CommandLine, BuiltInSceneRunsAndRemembersItsRuns) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  auto r = RunFreeroam("--headless --scene Demo" + dd);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("demo: start (run 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("real-time wait of 0.5 s done"), std::string::npos) << r.out;
  r = RunFreeroam("--dump-prefs" + dd);
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"demoRuns\":1"), std::string::npos) << r.out;
}

TEST(CommandLine, ScriptCommandsWorkAndFailLoudly) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  const auto dump = dir.path() / "state.json";
  const auto ok = dir.Write("ok.txt",
                            "# comments and blank lines are skipped\n"
                            "\n"
                            "set-pref int Vehicle 3\n"
                            "set-pref float SteerSens 0.75\n"
                            "set-pref string Name \"Free Roam\"\n"
                            "expect-pref Vehicle 3\n"
                            "expect-pref SteerSens 0.75\n"
                            "expect-pref Name Free Roam\n"
                            "wait 1.1\n"
                            "expect-log routine waited 1 s\n"
                            "expect-active EngineShowcase true\n"
                            "set-active EngineShowcase false\n"
                            "expect-active EngineShowcase false\n"
                            "set-active EngineShowcase true\n"
                            "key down space\n"
                            "frames 2\n"
                            "key up space\n"
                            "move EngineShowcase 1 2 3\n"
                            "echo hello from the script\n"
                            "dump " + dump.string() + "\n"
                            "quit\n");
  auto r = RunFreeroam("--scene Demo --script " + ok.string() + dd);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("hello from the script"), std::string::npos);
  std::ifstream in(dump);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("\"EngineShowcase\""), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("\"Vehicle\": 3"), std::string::npos) << ss.str();

  struct Case {
    const char* script;
    int status;
    const char* contains;
  };
  const Case cases[] = {
      {"expect-pref Vehicle 4\n", 1, "preference 'Vehicle' is 3, expected 4"},
      {"expect-active EngineShowcase false\n", 1, "is active, expected inactive"},
      {"expect-log never written\n", 1, "no log line containing"},
      {"click Nothing/Here\n", 1, "no active button"},
      {"expect-text EngineShowcase hi\n", 1, "no text at"},
      {"frames 1\nbogus command\n", 2, "line 2: unknown command 'bogus'"},
      {"wait soon\n", 2, "line 1: wait needs seconds"},
      {"key down nokey\n", 2, "line 1: unknown key"},
      {"set-pref int X 1.5\n", 2, "line 1: set-pref int needs"},
      {"echo \"open\n", 2, "line 1: unclosed quote"},
  };
  for (const Case& c : cases) {
    const auto f = dir.Write("case.txt", c.script);
    r = RunFreeroam("--scene Demo --script " + f.string() + dd);
    EXPECT_EQ(r.status, c.status) << c.script << r.out;
    EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.script << r.out;
  }
}

TEST(CommandLine, UnwritableDataFolderIsAClearErrorAtStart) {
  // Nobody, root included, can make folders under /proc.
  const auto r = RunFreeroam("--headless --data-dir /proc/freeroam");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("--data-dir"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace fr
