/*
 * Runs the game binary as a separate process and judges it by its exit status and printed text.
 * Each test passes a fresh folder as --data-dir, and what one run stored is read back by a later
 * run on the same folder. Most runs are waited for to the end; the signal tests keep one running,
 * wait for a line of its output and then stop it. Status 0 is success, 1 a run that failed, 2 a
 * command line or script that was refused, and 128 plus the signal number a run ended by a signal.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/run_binary.h"
#include "tests/small_disk.h"

namespace fr {
namespace {

using test::RunFreeroam;
using test::RunningFreeroam;
using test::TempDir;

using test::ReadFileBytes;

// Files in DIR whose names hold ".broken-".
int BrokenFiles(const std::filesystem::path& dir) {
  // Each comparison adds 0 or 1. Only the folder itself is searched, not its subfolders.
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    n += entry.path().filename().string().find(".broken-") != std::string::npos;
  return n;
}

// Help and version end with 0, and every refusal ends with 2 and a message naming the option. The
// numeric cases lie just outside or far beyond the limits: 501 traffic cars, a frame time of
// 0.00001 below the 0.0001 minimum, and 1e400, which does not fit a double.
TEST(CommandLine, HelpVersionAndMisuse) {
  struct Case {
    const char* args;
    int status;
    const char* contains;
  };
  const Case cases[] = {
      {"--help", 0, "Usage: freeroam"},
      {"--version", 0, "freeroam "},
      {"--bogus", 2, "unknown option '--bogus'"},     // unknown option
      {"--frame-time", 2, "--frame-time needs"},      // missing value
      {"--platform windows", 2, "--platform takes"},  // bad value
      {"--size 10x10", 2, "--size needs"},            // out of range
      {"--frame-time 0.00001", 2, "--frame-time needs seconds between 0.0001 and 1"},
      {"--frame-time 2", 2, "--frame-time needs seconds between 0.0001 and 1"},
      {"--frame-time 1e400", 2, "--frame-time needs seconds"},
      {"--headless --scene Nowhere", 2, "no scene named 'Nowhere'"},
      {"--promo-url file:///etc/passwd", 2, "--promo-url needs an http or https address"},
      {"--store-url http://store.example/?id=", 2, "--store-url needs an https address"},
      {"--headless --demo ads", 2, "--demo ads needs --platform android or ios"},
      {"--promo-server /nonexistent/x/y --port 99999", 2, "--port needs"},
      {"--quality ultra", 2, "--quality takes low, medium or high"},
      {"--traffic-cars -3", 2, "--traffic-cars needs"},
      {"--traffic-cars 501", 2, "--traffic-cars needs"},
      {"--benchmark everywhere", 2, "--benchmark takes headless or window"},
      {"--seconds 5", 2, "--seconds belongs to --benchmark"},
      {"--headless --port 9000", 2, "--port belongs to --promo-server; add --promo-server DIR"},
      {"--benchmark --notifications", 2, "--handling-report, --dump-prefs, --notifications and --promo-server"},
      {"--benchmark --seconds 0", 2, "--seconds needs"},
      {"--benchmark --demo", 2, "--benchmark runs alone"},
      {"--benchmark headless --windowed", 2, "cannot be combined"},
      {"--benchmark --scene Nowhere", 2, "the benchmark has no scene named 'Nowhere'"},
      {"--demo stunt1 --half 2", 2, "--half belongs to --demo career"},
      {"--demo career --half 3", 2, "--half takes 1 or 2"},
      {"--demo career --scene Garage", 2, "--demo career starts at the title screen"},
      {"--gl vulkan", 2, "--gl takes gl or es, not 'vulkan'"},
      {"--headless --gl es", 2, "--gl chooses the window's OpenGL context"},
      {"--dump-prefs --gl gl", 2, "--gl chooses the window's OpenGL context"},
      {"--benchmark --gl es", 2, "--gl chooses the window's OpenGL context"},  // the benchmark is headless
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The folder goes after the case's own arguments, so for an option without its value, such as
    // a bare --frame-time, the next word is --data-dir. It must be reported as lacking a value
    // rather than take that word as one.
    const auto r = RunFreeroam(std::string(c.args) + " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.args << "\n" << r.out;
  }
}

// Asks for 6 cars, medium quality and 3 seconds, and finds each of the three again in the printed
// measurements.
TEST(CommandLine, BenchmarkDrivesWithTrafficAndPrintsItsMeasurements) {
  TempDir dir;
  const auto r =
      RunFreeroam("--benchmark --traffic-cars 6 --quality medium --seconds 3 --data-dir " + dir.path().string());
  ASSERT_EQ(r.status, 0) << r.out;
  std::map<std::string, double> got;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string name, unit;
    double value = 0;
    // Keeps only lines that read as a name, a number and a unit. Log lines starting with '[' are
    // dropped. Looking at line[0] is valid here because the reads before it fail on an empty line.
    if (in >> name >> value >> unit && line[0] != '[') got[name] = value;
  }
  for (const char* name : {"game_seconds_per_wall_second", "fps", "frame_mean", "frame_p50", "frame_p99",
                           "frames_over_33ms", "cpu_per_frame", "peak_memory", "first_frame"})
    EXPECT_TRUE(got.count(name)) << name << " missing in\n" << r.out;
  // Looking up a name that was not printed gives 0. The lower bounds, the game time and the
  // quality level all reject 0, so names that are not in the list above are still noticed when
  // absent.
  EXPECT_GT(got["game_seconds_per_wall_second"], 1.0);
  EXPECT_LE(got["frame_p50"], got["frame_p99"]);
  EXPECT_NEAR(got["game_time"], 3.0, 0.05);
  EXPECT_EQ(got["quality_level"], 1) << "--quality medium";
  EXPECT_GT(got["traffic_cars_mean"], 3.0) << "traffic is on, with the number asked for";
  EXPECT_LE(got["traffic_cars_mean"], 6.0);
  EXPECT_GT(got["route_distance"], 0.01) << "the car drove";
  // The player's progress is left alone: nothing was stored.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite")) << r.out;
}

TEST(CommandLine, BenchmarkOfAMenuSceneShowsItAndMeasuresTheSame) {
  TempDir dir;
  const auto r = RunFreeroam("--benchmark --scene Garage --seconds 2 --data-dir " + dir.path().string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("scene Garage"), std::string::npos) << r.out;
  // The newline in front and the blank behind make each match a whole name at the start of a line,
  // so "frames_over_33ms_share" cannot be satisfied by the shorter "frames_over_33ms".
  for (const char* name : {"\nfps ", "\nframe_p99 ", "\nframes_over_33ms_share ", "\nfirst_frame "})
    EXPECT_NE(r.out.find(name), std::string::npos) << name << " missing in\n" << r.out;
  EXPECT_EQ(r.out.find("route_distance"), std::string::npos) << "nothing is driven";
}

// The run counter must outlive the process: the first start on an empty folder calls itself run 1,
// and a second process reads demoRuns as 1 from the store.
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

// First a script that uses the commands as intended and must end with 0, then scripts that must
// fail or be refused. All runs share one data folder, so the preferences set by the first script
// are still there for the later cases.
TEST(CommandLine, ScriptCommandsWorkAndFailLoudly) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  const auto dump = dir.path() / "state.json";
  // Each expect line depends on the lines before it. The wait of 1.1 s must come before the check
  // for the routine's 1 s message, and set-pref takes the name in quotes while expect-pref reads
  // the rest of the line without them.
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
                            "dump " +
                                dump.string() +
                                "\n"
                                "quit\n");
  auto r = RunFreeroam("--scene Demo --script " + ok.string() + dd);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("hello from the script"), std::string::npos);
  std::ifstream in(dump);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("\"EngineShowcase\""), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("\"Vehicle\": 3"), std::string::npos) << ss.str();

  // Status 2 means the script was refused, with the number of the offending line. Status 1 means
  // it ran and a check or command failed. The case expecting Vehicle 4 relies on the 3 stored by
  // the first script.
  struct Case {
    const char* script;
    int status;
    const char* contains;
  };
  const Case cases[] = {
      // Blank lines of any blanks, tiny numbers, an empty script: all run.
      {"\f\n\v\n\r\r\n \f\v\r\nset-pref float Tiny 1e-40\nwait 1e-310\nexpect-pref Tiny 1e-40\n", 0, ""},
      {"", 0, ""},
      // Numbers out of range are refused with the line, before the run starts.
      {"set-pref float K 1e300\n", 2, "line 1: set-pref float needs a number: '1e300' is out of range"},
      {"frames 1\nmove EngineShowcase 1e300 0 0\n", 2,
       "line 2: move needs numbers, not '1e300': '1e300' is out of range"},
      {"wait 1e400\n", 2, "line 1: wait needs seconds: '1e400' is out of range"},
      {"frames 99999999999999999999\n", 2,
       "line 1: frames needs a whole number: '99999999999999999999' is out of range"},
      {"dump /dev/full\n", 1, "could not write all of '/dev/full'"},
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
    // An empty expected text is found in any output, so for those cases only the status counts.
    EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.script << r.out;
    // A script decides when the run ends: the scene's own show never finishes.
    EXPECT_EQ(r.out.find("real-time wait of 0.5 s done"), std::string::npos) << c.script << r.out;
  }
  // A folder given as the script must be refused by name, not read as an empty script.
  r = RunFreeroam("--scene Demo --script " + dir.path().string() + dd);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("script file '" + dir.path().string() + "' is a folder, not a file"), std::string::npos)
      << r.out;
}

TEST(CommandLine, AFreshStartSchedulesTheSevenRemindersAndNotificationsListsThem) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  // Counts the places where the text occurs. Each search starts one character after the last hit,
  // and the loop ends when nothing more is found.
  auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // Fifteen seconds of play: the reminders go out 5 to 12 s after the start. Offline, sign-in fails.
  auto r = RunFreeroam("--headless --offline --scene TestGround --frame-time 0.05 --frames 300" + dd);
  // 300 frames of 0.05 s make 15 s of game time, past the last reminder at 12 s. The reminders
  // must be scheduled although this run is offline and its sign-in fails.
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Login failed "), std::string::npos) << r.out;
  r = RunFreeroam("--notifications" + dd);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("7 scheduled notifications:"), std::string::npos) << r.out;
  EXPECT_EQ(count(r.out, "channel_0 (Default Channel)  Free Roam: "), 7u) << r.out;
  // Once per installation: the next start schedules nothing more.
  r = RunFreeroam("--headless --scene TestGround --frame-time 0.05 --frames 300" + dd);
  EXPECT_NE(r.out.find("Login Sucess "), std::string::npos) << r.out;
  EXPECT_NE(RunFreeroam("--notifications" + dd).out.find("7 scheduled notifications:"), std::string::npos);

  // 2048 question marks are not a database. Listing must end with 1 and an error about the
  // schedule file instead of showing an empty list.
  TempDir other;
  std::ofstream(other.path() / "notifications.sqlite") << std::string(2048, '?');
  r = RunFreeroam("--notifications --data-dir " + other.path().string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("freeroam: The notification schedule file"), std::string::npos) << r.out;
}

TEST(CommandLine, UnwritableDataFolderIsAClearErrorAtStart) {
  // Nobody, root included, can make folders under /proc.
  const auto r = RunFreeroam("--headless --data-dir /proc/freeroam");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("--data-dir"), std::string::npos) << r.out;

  // A folder the player may not write, with no lock file in it yet: the
  // cause named is the permission, not the missing file.
  TempDir dir;
  std::string wrapper;
  // Permission bits do not hold root back, so under root the game runs as user 65534, who can
  // enter and read the 0755 folder but not write to it. Any other user takes the write permission
  // from their own folder with 0555.
  if (geteuid() == 0) {
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // root's, and nobody runs the game
    wrapper = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  } else {
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  }
  const auto denied = RunFreeroam("--headless --scene Demo --frames 1 --data-dir " + dir.path().string(), wrapper);
  EXPECT_EQ(denied.status, 1) << denied.out;
  EXPECT_NE(denied.out.find("cannot be opened (Permission denied); make the folder writable"), std::string::npos)
      << denied.out;
  EXPECT_EQ(denied.out.find("No such file or directory"), std::string::npos) << denied.out;
}

// One game per data folder: a second copy is refused while the first runs
// (reading the store beside it still works), and SIGTERM ends a script as a
// quit does, after which the folder is free again.
TEST(CommandLine, ASecondCopyIsRefusedAndSigtermEndsAScriptAsAQuit) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  const auto script = dir.Write("long.txt",
                                "set-active EngineShowcase false\n"  // its show would quit the game
                                "set-pref int Progress 7\n"
                                "echo ready\n"
                                "wait 100000\n");
  RunningFreeroam first("--scene Demo --script " + script.string() + dd);
  // "ready" is echoed after the preference is set, so once it is seen the first copy is running
  // and Progress is 7. The long wait then keeps it alive for the checks below.
  ASSERT_TRUE(first.ReadUntil("ready")) << first.out();

  auto second = RunFreeroam("--headless --scene Demo --frames 1" + dd);
  EXPECT_EQ(second.status, 1) << second.out;
  // The refusal must name the process id of the first copy and the folder, so the player can find
  // what holds it.
  EXPECT_NE(second.out.find("Another copy of the game (process " + std::to_string(first.pid()) +
                            ") is using the data folder " + dir.path().string()),
            std::string::npos)
      << second.out;
  // Dumping the preferences is allowed beside a running game. Finding 7 here shows the change
  // reached the store before the first copy ended.
  const auto dump = RunFreeroam("--dump-prefs" + dd);
  EXPECT_EQ(dump.status, 0) << dump.out;
  EXPECT_NE(dump.out.find("\"Progress\":7"), std::string::npos) << dump.out;

  const auto stopped = first.Stop(SIGTERM);
  // 143 is 128 + 15, the number of SIGTERM. The same start that was refused above must succeed
  // once this process is gone.
  EXPECT_EQ(stopped.status, 143) << stopped.out;
  EXPECT_NE(stopped.out.find("stopped by SIGTERM"), std::string::npos) << stopped.out;
  second = RunFreeroam("--headless --scene Demo --frames 1" + dd);
  EXPECT_EQ(second.status, 0) << second.out;
}

// The attract mode's limits are in game seconds: at a small frame time it
// still reaches the start prompt. Ctrl+C then ends it at once, as a quit.
TEST(CommandLine, TheAttractModeKeepsItsTimeAtSmallFrameTimesAndStopsOnSigint) {
  TempDir dir;
  // At 0.002 s a frame, one game second takes 500 frames instead of about 60 at 1/60 s, so a limit
  // counted in frames would run out more than eight times too early.
  RunningFreeroam demo("--demo stunt1 --frame-time 0.002 --data-dir " + dir.path().string());
  ASSERT_TRUE(demo.ReadUntil("mission started: Stunt 1", 240)) << demo.out();
  const auto stopped = demo.Stop(SIGINT);
  // 130 is 128 + 2, the number of SIGINT.
  EXPECT_EQ(stopped.status, 130) << stopped.out;
  EXPECT_NE(stopped.out.find("stopped by SIGINT"), std::string::npos) << stopped.out;
}

// A store the player cannot open (left owned by root by a sudo run) stops
// the game with the reason and the fix, and stays where it is, whole.
TEST(CommandLine, AStoreThatCannotBeOpenedStopsTheGameAndStaysInPlace) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  const auto setup = dir.Write("setup.txt", "set-pref int totalCash 4500\nquit\n");
  ASSERT_EQ(RunFreeroam("--scene Demo --script " + setup.string() + dd).status, 0);
  const auto store = dir.path() / "prefs.sqlite";
  // The bytes are kept from before the failed start, to prove later that it changed nothing in the
  // store.
  const std::string before = ReadFileBytes(store);

  std::string wrapper;
  // As root, the folder is handed to user 65534 but the store stays root's with mode 0600. The
  // game can then create files beside the store but cannot open it, so a game that moved it away
  // and began a new one would be noticed. Other users get the same refusal by removing all
  // permissions from their own file.
  if (geteuid() == 0) {
    // The folder goes to nobody; the store stays root's, as sudo leaves it.
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(store.c_str(), 0600), 0);
    wrapper = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  } else {
    ASSERT_EQ(chmod(store.c_str(), 0), 0);
  }
  const auto r = RunFreeroam("--headless --scene Demo --frames 1" + dd, wrapper);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Cannot keep the game's progress in " + dir.path().string()), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("permission denied"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("it is left as it is: give the folder back to your user (sudo chown -R"), std::string::npos)
      << r.out;

  // The permissions must come back first, since a user other than root could not read the file
  // otherwise. Equal bytes, no ".broken-" file and the old 4500 together show that the store was
  // neither rewritten nor set aside.
  ASSERT_EQ(chmod(store.c_str(), 0600), 0);
  EXPECT_EQ(ReadFileBytes(store), before);
  EXPECT_EQ(BrokenFiles(dir.path()), 0);
  const auto dump = RunFreeroam("--dump-prefs" + dd);
  EXPECT_NE(dump.out.find("\"totalCash\":4500"), std::string::npos) << dump.out;
}

// A full disk costs no progress: the store stays, the run says which changes
// it could not keep and ends non-zero, and the progress is there once space
// is back.
TEST(CommandLine, AFullDiskKeepsTheStoreAndNamesWhatIsNotSaved) {
  // Needs a small file system that can really be filled. Where none can be mounted, the test is
  // skipped with the reason instead of failing.
  test::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "no small disk for the test: " << disk.whyNot();
  const std::string dd = " --data-dir " + disk.path().string();
  // The scripts live outside the small disk, so play.txt can still be written after it has been
  // filled.
  TempDir scripts;
  const auto setup = scripts.Write("setup.txt", "set-pref int totalCash 900\nquit\n");
  ASSERT_EQ(RunFreeroam("--scene Demo --script " + setup.string() + dd).status, 0);

  disk.Fill();
  const auto play = scripts.Write("play.txt", "set-pref int totalCash 1200\nset-pref string Note hello\nquit\n");
  const auto r = RunFreeroam("--scene Demo --script " + play.string() + dd);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("full"), std::string::npos) << r.out;
  // The game may either stop at the start or run and fail to save; both end with 1 and mention
  // "full". Only a run that got as far as saving has to list the unsaved names, here both keys
  // that play.txt sets.
  if (r.out.find("not saved") != std::string::npos) {  // it ran: the changes are named
    EXPECT_NE(
        r.out.find("the preferences Note and totalCash are not saved to " + (disk.path() / "prefs.sqlite").string()),
        std::string::npos)
        << r.out;
  }

  // With space back, the store must still hold 900 from the setup run. The 1200 from the full-disk
  // run was reported as not saved and must not appear, and no ".broken-" file may be left.
  disk.Free();
  EXPECT_EQ(BrokenFiles(disk.path()), 0);
  const auto dump = RunFreeroam("--dump-prefs" + dd);
  EXPECT_NE(dump.out.find("\"totalCash\":900"), std::string::npos) << dump.out;
}

}  // namespace
}  // namespace fr
