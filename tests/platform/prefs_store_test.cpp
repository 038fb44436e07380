#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "tests/small_disk.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) { return test::ReadFileBytes(file); }

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // Replaces the whole content, with no newline translation; the file is closed on return, so the
  // next reader sees all the bytes.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs fixed SQL against FILE with a connection of its own.
void ExecSql(const fs::path& file, const std::string& sql) {
  // Acts as another program would. The connection is closed before returning, so it holds no lock
  // when the store writes next.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(code, SQLITE_OK) << (message ? message : "");
  // SQLite allocates the message, so it must be given back here; freeing null does nothing.
  sqlite3_free(message);
  sqlite3_close(db);
}

// Files next to FILE whose names start with "FILE.broken-".
std::vector<fs::path> BrokenFiles(const fs::path& file) {
  std::vector<fs::path> found;
  const std::string prefix = file.filename().string() + ".broken-";
  // The order of a folder listing is not defined, so callers must not rely on which file comes
  // first.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    dir_ = temp_.path();
    file_ = dir_ / "prefs.sqlite";
  }

  // Opens the store file; the store must be writable.
  void OpenStore(PrefsStore& store) {
    // A failed assertion here ends only this helper; the calling test goes on.
    std::string error;
    ASSERT_TRUE(store.Open(file_, &error)) << error;
    ASSERT_TRUE(store.persistent());
    ASSERT_TRUE(error.empty()) << error;
  }

  test::TempDir temp_;
  fs::path dir_;
  // Read by OpenStore at each call, so a test may point it elsewhere before opening.
  fs::path file_;
};

TEST_F(PrefsStoreTest, ReadsGiveTheWrittenValueOfItsTypeAndElseTheDefault) {
  PrefsStore store;
  OpenStore(store);
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetFloat("missing"), 0.f);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetString("missing", "none"), "none");
  EXPECT_FALSE(store.HasKey("missing"));

  store.SetInt("int", 42);
  store.SetFloat("float", 0.75f);
  store.SetString("string", "LOW");
  // The defaults passed here differ from the stored values, so a read that fell back to its
  // default would show.
  EXPECT_EQ(store.GetInt("int", 1), 42);
  EXPECT_EQ(store.GetFloat("float", 1.f), 0.75f);
  EXPECT_EQ(store.GetString("string", "x"), "LOW");

  // A key read with another type than it holds reads as the default.
  EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetString("float", "d"), "d");
  EXPECT_EQ(store.GetInt("string", -1), -1);
  EXPECT_EQ(store.GetFloat("string", -1.f), -1.f);
  EXPECT_TRUE(store.HasKey("int"));

  // Keys are case-sensitive.
  store.SetInt("Car1", 1);
  EXPECT_EQ(store.GetInt("car1", 5), 5);
  EXPECT_FALSE(store.HasKey("CAR1"));
  store.SetInt("car1", 2);
  EXPECT_EQ(store.GetInt("Car1"), 1);
  EXPECT_EQ(store.GetInt("car1"), 2);

  // A write of another type replaces the value and its type.
  store.SetString("int", "now a string");
  // The old integer must not survive beside the new text: one key holds one value of one type.
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now a string");
}

TEST_F(PrefsStoreTest, EveryValueSurvivesAReopenWithoutSave) {
  const std::string longText(200000, 'x');
  const std::string unicode =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE6\xB1\xBD\xE8\xBD\xA6 \xF0\x9F\x9A\x97";
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"", int32_t{5}},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"float.negzero", -0.f},
      {"float.tiny", std::numeric_limits<float>::denorm_min()},
      {"float.max", FLT_MAX},
      {"float.inf", -std::numeric_limits<float>::infinity()},
      {"float.third", 1.f / 3.f},
      {"string.empty", std::string()},
      {"string.long", longText},
      {"string.unicode", unicode},
      {"string.quote", std::string("'); DROP TABLE prefs; --")},
      {std::string("zero\0byte", 9), std::string("a\0b", 3)},
      {unicode, std::string("unicode key")},
      {longText, int32_t{9}},
  };
  {
    PrefsStore store;
    OpenStore(store);
    for (const auto& [key, value] : cases) {
      if (const int32_t* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
      if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    }
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
  }
  PrefsStore reopened;
  OpenStore(reopened);
  auto expected = cases;
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto all = reopened.All();
  ASSERT_EQ(all.size(), expected.size());
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].first, expected[i].first) << i;
    ASSERT_EQ(all[i].second.index(), expected[i].second.index()) << expected[i].first.size();
    if (const float* f = std::get_if<float>(&all[i].second)) {  // bit-exact: -0 stays -0
      EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(expected[i].second)));
    }
    EXPECT_EQ(all[i].second, expected[i].second) << "key of " << all[i].first.size() << " bytes";
  }
  EXPECT_FALSE(reopened.HasKey("deleted"));
  EXPECT_EQ(reopened.GetString(std::string("zero\0byte", 9)), std::string("a\0b", 3));
  EXPECT_FALSE(reopened.HasKey("zero"));
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    PrefsStore store;
    OpenStore(store);
    store.SetInt("a", 1);
    store.SetFloat("b", 2.f);
    store.SetString("c", "3");
    store.DeleteKey("b");
    // Deleting a key that does not exist changes nothing: the next store finds the two others.
    store.DeleteKey("never written");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", 9.f), 9.f);
  }
  {
    PrefsStore store;
    OpenStore(store);
    EXPECT_EQ(store.All().size(), 2u);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("c"), "3");
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(store.GetInt("a", -1), -1);
    // Written after the clearing, so it must be the only row the next store finds.
    store.SetInt("after", 1);
  }
  PrefsStore store;
  OpenStore(store);
  ASSERT_EQ(store.All().size(), 1u);
  EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(PrefsStoreTest, AllIsSortedByKey) {
  PrefsStore store;
  OpenStore(store);
  for (const char* key : {"b", "a", "B", "aa", "Z"}) store.SetInt(key, 1);
  std::vector<std::string> keys;
  for (const auto& [key, value] : store.All()) keys.push_back(key);
  // Byte order puts capitals before small letters, and a key before a longer one that starts with
  // it.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "Z", "a", "aa", "b"}));
}

TEST_F(PrefsStoreTest, SaveCheckpointsAndKeepsEverything) {
  PrefsStore store;
  OpenStore(store);
  store.SetInt("cash", 100);
  store.Save();
  EXPECT_EQ(fs::file_size(file_.string() + "-wal"), 0u);  // the log is in the file
  // Written after Save and with the store still open, so the second store can see it only if the
  // setter itself commits.
  store.SetInt("cash", 200);
  PrefsStore other;  // a second reader sees the committed value
  OpenStore(other);
  EXPECT_EQ(other.GetInt("cash"), 200);
}

TEST_F(PrefsStoreTest, NotANumberIsRefusedAndTheStoredValueKept) {
  PrefsStore store;
  OpenStore(store);
  // Set before the log capture starts, so the single warning below belongs to the refused value.
  store.SetFloat("SteerSens", 0.5f);
  LogCapture log;
  // SQLite stores NaN as NULL, so such a value could not come back as a float.
  store.SetFloat("SteerSens", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.GetFloat("SteerSens"), 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  PrefsStore reopened;
  OpenStore(reopened);
  EXPECT_EQ(reopened.GetFloat("SteerSens"), 0.5f);
}

// A store whose file is not what it should be.
struct BrokenFileCase {
  // Ends the name of the generated test, so it must be unique and may hold only letters, digits
  // and underscores.
  const char* name;
  const char* logged;  // part of the warning
  // Writes the file (a valid store with keys "keep" = 1 is already there).
  void (*make)(const fs::path& file);
};

// GoogleTest finds this function by its name and argument type and prints the case's name instead
// of its raw bytes.
void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.name; }

void Garbage(const fs::path& file) { WriteBytes(file, "this is not a database, just text\n"); }

void ZeroedHeader(const fs::path& file) {
  std::string bytes = ReadBytes(file);
  // The first 100 bytes of an SQLite file are its header, with the mark that identifies the
  // format. The pages behind it stay intact, yet the file no longer counts as a database.
  std::fill(bytes.begin(), bytes.begin() + 100, '\0');
  WriteBytes(file, bytes);
}

void DamagedPages(const fs::path& file) {
  std::string bytes = ReadBytes(file);
  // Makes sure there are pages behind the first to damage; a file of one page would come through
  // unchanged.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Keeps the first 4096 bytes, so the header still looks right and the damage shows only when the
  // rest is read.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  WriteBytes(file, bytes);
}

void OtherProgramsDatabase(const fs::path& file) {
  // The old file goes first, so the new one is a sound SQLite database with none of the store's
  // tables in it.
  fs::remove(file);
  ExecSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
}

void WrongTableShape(const fs::path& file) {
  // The table has the right name but no type column, so its rows cannot be told apart as int,
  // float or string.
  ExecSql(file,
          "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT) "
          "WITHOUT ROWID; INSERT INTO prefs VALUES('keep', '1')");
}

void TriggerOnOurTable(const fs::path& file) {
  // With this trigger each insert would empty the table again, so a store that accepted the file
  // would lose what it writes.
  ExecSql(file, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
}

// SQLite keeps user_version for the application's own use; the store reads it as its format number
// and does not accept 2.
void NewerFormat(const fs::path& file) { ExecSql(file, "PRAGMA user_version = 2"); }

class PrefsBrokenFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(PrefsBrokenFileTest, IsMovedAsideAndTheGameStartsFromDefaults) {
  {
    PrefsStore store;
    OpenStore(store);
    store.SetInt("keep", 1);
    // About 30000 bytes of filler make the file several pages long, which DamagedPages requires.
    for (int i = 0; i < 300; ++i) store.SetString("filler" + std::to_string(i), std::string(100, 'f'));
  }
  GetParam().make(file_);
  // Read after the damage and before the store opens the file, so these are the bytes the
  // set-aside copy must still have.
  const std::string brokenBytes = ReadBytes(file_);

  LogCapture log;
  {
    PrefsStore store;
    OpenStore(store);
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(store.GetInt("keep", -1), -1);
    store.SetInt("fresh", 3);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Lines().back().text;
  EXPECT_TRUE(log.Contains("moved to"));
  EXPECT_TRUE(log.Contains("starts from default settings and progress"));

  const auto broken = BrokenFiles(file_);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadBytes(broken[0]), brokenBytes);  // kept as it was, for recovery
  EXPECT_NE(broken[0].filename().string().find(".broken-1"), std::string::npos);

  PrefsStore reopened;  // the new store is a good one
  // Drops the warning of the first open, so the count below covers only the second one, which must
  // be silent.
  log.Clear();
  OpenStore(reopened);
  EXPECT_EQ(reopened.GetInt("fresh"), 3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBrokenFileTest,
    ::testing::Values(BrokenFileCase{"Garbage", "is not a preferences database", Garbage},
                      BrokenFileCase{"ZeroedHeader", "is not a preferences database", ZeroedHeader},
                      BrokenFileCase{"DamagedPages", "is damaged", DamagedPages},
                      BrokenFileCase{"OtherProgram", "belongs to another program", OtherProgramsDatabase},
                      BrokenFileCase{"WrongTableShape", "unexpected table layout", WrongTableShape},
                      BrokenFileCase{"TriggerOnOurTable", "unexpected trigger", TriggerOnOurTable},
                      BrokenFileCase{"NewerFormat", "format version 2", NewerFormat}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, ABrokenFileNeverReplacesAnEarlierBrokenOne) {
  WriteBytes(file_, "first broken file");
  {
    PrefsStore store;
    OpenStore(store);
  }
  fs::remove(file_);
  WriteBytes(file_, "second broken file");
  {
    PrefsStore store;
    OpenStore(store);
  }
  const auto broken = BrokenFiles(file_);
  ASSERT_EQ(broken.size(), 2u);
  std::set<std::string> contents;
  for (const auto& path : broken) contents.insert(ReadBytes(path));
  EXPECT_EQ(contents, (std::set<std::string>{"first broken file", "second broken file"}));
}

TEST_F(PrefsStoreTest, MissingFoldersAreCreated) {
  file_ = dir_ / "a" / "b" / "prefs.sqlite";
  PrefsStore store;
  OpenStore(store);
  store.SetInt("x", 1);
  EXPECT_TRUE(fs::exists(file_));
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeCreatedFailsOpenAndTheStoreWorksInMemory) {
  // A plain file stands where the parent folder should be, so the folder cannot be made even by a
  // user with all rights.
  WriteBytes(dir_ / "not-a-folder", "a file where the data folder should be");
  PrefsStore store;
  std::string error;
  LogCapture log;
  EXPECT_FALSE(store.Open(dir_ / "not-a-folder" / "prefs.sqlite", &error));
  EXPECT_FALSE(store.persistent());
  EXPECT_NE(error.find("not-a-folder"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
  store.SetInt("cash", 5);
  EXPECT_EQ(store.GetInt("cash"), 5);
  store.DeleteKey("cash");
  store.Save();
  // Open has already returned the reason, so later writes in memory must not log errors of their
  // own.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, APathThatLooksLikeAnSqliteUriIsJustAPath) {
  // The name must be relative to start with "file:", so the working folder is changed. It belongs
  // to the whole process and is put back before the final check.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  {
    PrefsStore store;
    std::string error;
    // Expects rather than asserts: an early return here would leave the process in the changed
    // folder.
    EXPECT_TRUE(store.Open("file:prefs.sqlite?mode=memory", &error)) << error;
    store.SetInt("cash", 5);
  }
  fs::current_path(cwd);
  // Taken as a URI, mode=memory would have made a database without any file; a regular file of
  // this name proves the path was used literally.
  EXPECT_TRUE(fs::is_regular_file(dir_ / "file:prefs.sqlite?mode=memory"));
}

TEST_F(PrefsStoreTest, APathThatIsAFolderIsLeftAlone) {
  // A folder at the store's path is not a broken store, so it must be neither moved nor replaced.
  fs::create_directory(file_);
  PrefsStore store;
  std::string error;
  EXPECT_FALSE(store.Open(file_, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(file_));
}

// Permissions bind only an ordinary user, so these cases need one: ctest runs
// them a second time as nobody. Whether they bind is probed, not guessed.
class PrefsPermissionTest : public PrefsStoreTest {
 protected:
  void SetUp() override {
    PrefsStoreTest::SetUp();
    const fs::path probe = dir_ / "probe";
    WriteBytes(probe, "x");
    fs::permissions(probe, fs::perms::none);
    // Root can open a file without any permissions, in which case the tests below could not
    // produce the failures they check.
    const bool opens = std::ifstream(probe).is_open();
    fs::remove(probe);
    // Skipping in SetUp keeps the test body from running.
    if (opens) GTEST_SKIP() << "permissions do not bind this user (root); ctest runs these as nobody too";
  }

  // A store with progress in it, closed.
  void MakeStore() {
    PrefsStore store;
    OpenStore(store);
    store.SetInt("cash", 70);
  }
};

TEST_F(PrefsPermissionTest, AnUnwritableFolderFailsOpen) {
  // Without write permission on the folder no new file can be made in it, while looking up paths
  // still works.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  PrefsStore store;
  std::string error;
  EXPECT_FALSE(store.Open(file_, &error));
  EXPECT_NE(error.find("cannot create the preferences file"), std::string::npos) << error;
  store.SetInt("cash", 5);
  EXPECT_EQ(store.GetInt("cash"), 5);
}

// A store the player cannot open (another user's, as a sudo run leaves it) or
// can only read is never set aside: it is left byte for byte, with a reason
// and a fix, and what can be read is loaded.
TEST_F(PrefsPermissionTest, AStoreThatCannotBeOpenedIsLeftInPlace) {
  struct Case {
    const char* name;
    fs::perms file;
    fs::perms folder;
    int32_t loadedCash;  // -1: nothing could be read
  };
  const fs::perms all = fs::perms::owner_all;
  const fs::perms readExec = fs::perms::owner_read | fs::perms::owner_exec;
  const Case cases[] = {
      {"unreadable file", fs::perms::none, all, -1},
      {"read-only file", fs::perms::owner_read, all, 70},
      {"read-only folder", fs::perms::owner_read | fs::perms::owner_write, readExec, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The next lines delete and create files, which needs a writable folder, whatever the previous
    // case set.
    fs::permissions(dir_, all);
    // The side files go as well: SQLite could otherwise match a leftover log with the new
    // database.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix);
    MakeStore();
    // Taken while the file can still be read, to compare with after the failed open.
    const std::string before = ReadBytes(file_);
    fs::permissions(file_, c.file);
    // In the last case the file itself is writable, but SQLite cannot create its log and
    // shared-memory files beside it, so the store can still only be read.
    fs::permissions(dir_, c.folder);

    PrefsStore store;
    std::string error;
    LogCapture log;
    EXPECT_FALSE(store.Open(file_, &error));
    EXPECT_FALSE(store.persistent());
    EXPECT_NE(error.find("permission denied"), std::string::npos) << error;
    EXPECT_NE(error.find("it is left as it is"), std::string::npos) << error;
    EXPECT_NE(error.find("chown"), std::string::npos) << error;
    EXPECT_EQ(store.GetInt("cash", -1), c.loadedCash);
    store.SetInt("cash", 80);  // kept for this run only
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Gives the rights back so that the listing and the comparison below can read the folder and
    // the file.
    fs::permissions(dir_, all);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(BrokenFiles(file_).empty());
    EXPECT_EQ(ReadBytes(file_), before);
  }
}

// Another connection makes the store's file refuse the rows that meet WHEN
// (an SQL condition on NEW), or accept all again.
void RefuseRows(const fs::path& file, const std::string& when) {
  ExecSql(file,
          "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
}
void AcceptRows(const fs::path& file) { ExecSql(file, "DROP TRIGGER refuse"); }

TEST_F(PrefsStoreTest, AWriteThatFailsIsSavedOnceWritingWorksAgain) {
  PrefsStore store;
  OpenStore(store);
  store.SetInt("before", 1);
  store.SetInt("deleted later", 1);
  RefuseRows(file_, "1");
  ExecSql(file_, "CREATE TRIGGER keep BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'kept'); END");
  LogCapture log;
  store.SetInt("during", 2);
  store.SetString("during too", "3");
  store.DeleteKey("deleted later");
  EXPECT_EQ(store.GetInt("during"), 2);      // the game carries on with the value
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // once, not per write
  EXPECT_TRUE(log.Contains("Cannot save the preference during"));
  EXPECT_FALSE(store.Save());
  EXPECT_NE(store.UnsavedReport().find("deleted later, during and during too"), std::string::npos)
      << store.UnsavedReport();

  AcceptRows(file_);
  ExecSql(file_, "DROP TRIGGER keep");
  store.SetInt("after", 4);  // works, and takes the pending ones with it
  EXPECT_TRUE(log.Contains("saved to"));
  EXPECT_EQ(store.UnsavedReport(), "");

  PrefsStore reopened;
  OpenStore(reopened);
  EXPECT_EQ(reopened.GetInt("before"), 1);
  EXPECT_EQ(reopened.GetInt("during"), 2);
  EXPECT_EQ(reopened.GetString("during too"), "3");
  EXPECT_EQ(reopened.GetInt("after"), 4);
  EXPECT_FALSE(reopened.HasKey("deleted later"));
}

TEST_F(PrefsStoreTest, AWriteHeldBackByAnotherProgramsLockIsSavedBySave) {
  PrefsStore store;
  OpenStore(store);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, before any change, so the store's write meets a lock
  // held by someone else.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("totalCash", 500);  // waits for the lock a moment, then keeps the value
  EXPECT_NE(store.UnsavedReport().find("totalCash"), std::string::npos);
  EXPECT_NE(store.UnsavedReport().find("locked"), std::string::npos) << store.UnsavedReport();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No setter runs after the lock is released, so Save alone has to write the waiting value.
  EXPECT_TRUE(store.Save());  // as at shutdown
  PrefsStore reopened;
  OpenStore(reopened);
  EXPECT_EQ(reopened.GetInt("totalCash"), 500);
}

TEST_F(PrefsStoreTest, AValueThatCannotBeWrittenHoldsBackNoOtherWrite) {
  PrefsStore store;
  OpenStore(store);
  // Only the 500-byte text reaches the limit; 300 has a length of 3 and the name one of 5.
  RefuseRows(file_, "length(NEW.value) >= 100");  // no room for a long text
  store.SetString("big", std::string(500, 'b'));
  store.SetInt("totalCash", 300);
  store.SetString("name", "short");
  EXPECT_FALSE(store.Save());  // the retry at shutdown fails too
  const std::string report = store.UnsavedReport();
  EXPECT_NE(report.find("the preferences big are not saved to " + file_.string()), std::string::npos) << report;
  // The number was written after the failure and must not be listed as waiting: only the refused
  // key is.
  EXPECT_EQ(report.find("totalCash"), std::string::npos) << report;
  // Must come before another store opens the file, because a store that finds a foreign trigger on
  // its table sets the file aside.
  AcceptRows(file_);
  {
    PrefsStore reopened;
    OpenStore(reopened);
    EXPECT_EQ(reopened.GetInt("totalCash"), 300);
    EXPECT_EQ(reopened.GetString("name"), "short");
    // The trigger is gone, but nothing has made the first store try again yet, so the text is
    // still only in its memory.
    EXPECT_FALSE(reopened.HasKey("big"));
  }
  EXPECT_TRUE(store.Save());
  PrefsStore reopened;
  OpenStore(reopened);
  EXPECT_EQ(reopened.GetString("big"), std::string(500, 'b'));
}

TEST_F(PrefsStoreTest, AFailedDeleteAllIsRetriedBeforeTheWritesAfterIt) {
  PrefsStore store;
  OpenStore(store);
  // The trigger below runs once per deleted row, so at least one row is needed for DeleteAll to
  // fail.
  store.SetInt("old", 1);
  ExecSql(file_, "CREATE TRIGGER keep BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'kept'); END");
  store.DeleteAll();  // a new game
  // Has to wait behind the failed clearing: written first, it would be wiped when the clearing is
  // tried again.
  store.SetInt("new", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_NE(store.UnsavedReport().find("deletion of all earlier preferences and new"), std::string::npos)
      << store.UnsavedReport();
  ExecSql(file_, "DROP TRIGGER keep");
  store.SetInt("newer", 3);
  EXPECT_TRUE(store.Save());
  PrefsStore reopened;
  OpenStore(reopened);
  // Two rows mean the clearing ran before both writes: the old key is gone and neither of the new
  // ones was lost.
  ASSERT_EQ(reopened.All().size(), 2u);
  EXPECT_EQ(reopened.GetInt("new"), 2);
  EXPECT_EQ(reopened.GetInt("newer"), 3);
}

// The number of rows of FILE's table.
int64_t RowCount(const fs::path& file) {
  // Gives -1 when the file cannot be opened or queried. It opens read-only, so counting does not
  // change the file under test.
  sqlite3* db = nullptr;
  int64_t rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      rows = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
  }
  // SQLite may return a handle even when opening fails, so it is closed on both paths; closing
  // null does nothing.
  sqlite3_close(db);
  return rows;
}

// One row the store cannot read, or something it does not know, costs
// nothing else: the rest loads and the file keeps the row.
TEST_F(PrefsStoreTest, ARowThatCannotBeReadIsSkippedAndKeptInTheFile) {
  struct Case {
    const char* sql;
    const char* logged;
    int32_t keep;  // what "keep" reads as afterwards (-1: skipped)
  };
  // The first four each spoil the one row in a different way: text in an integer row, 5000000000
  // above the limit of 2147483647, an unknown type number, and a key stored as a blob. The last
  // adds a table and an index, which do not alter the rows, so all of them load.
  const Case cases[] = {
      {"UPDATE prefs SET value = 'one' WHERE key = 'keep'", "key \"keep\": an integer row holds no integer", -1},
      {"UPDATE prefs SET value = 5000000000 WHERE key = 'keep'", "out of the 32-bit range", -1},
      {"UPDATE prefs SET type = 7 WHERE key = 'keep'", "its type 7 is unknown", -1},
      {"UPDATE prefs SET key = x'6b656570' WHERE key = 'keep'", "its key is not text", -1},
      {"CREATE TABLE notes(x); CREATE INDEX byValue ON prefs(value)", "also holds table notes, index byValue", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    // Each case starts with a new file, since the one before left a spoiled row or extra objects
    // in it.
    fs::remove(file_);
    {
      PrefsStore store;
      OpenStore(store);
      store.SetInt("keep", 1);
      store.SetInt("good", 2);
    }
    ExecSql(file_, c.sql);
    LogCapture log;
    {
      PrefsStore store;
      OpenStore(store);
      EXPECT_EQ(store.GetInt("keep", -1), c.keep);
      EXPECT_EQ(store.GetInt("good"), 2);
      EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
      // A later write must touch its own row only; rewriting the whole table from memory would
      // lose the skipped one.
      store.SetInt("good", 3);
    }
    EXPECT_TRUE(BrokenFiles(file_).empty());
    // Counted in the file, not through a store, so the row that the store skips is included.
    EXPECT_EQ(RowCount(file_), 2);
    PrefsStore reopened;
    OpenStore(reopened);
    EXPECT_EQ(reopened.GetInt("good"), 3);
  }
}

TEST_F(PrefsStoreTest, OpenReadOnlyLoadsWithoutWritingAnything) {
  PrefsStore missing;
  std::string error;
  // A store that does not exist yet opens as an empty one, and no file is created for it.
  EXPECT_TRUE(missing.OpenReadOnly(file_, &error)) << error;
  EXPECT_TRUE(missing.All().empty());
  EXPECT_FALSE(fs::exists(file_));

  PrefsStore game;  // a running copy holds the store open
  OpenStore(game);
  game.SetInt("cash", 70);
  PrefsStore reader;
  EXPECT_TRUE(reader.OpenReadOnly(file_, &error)) << error;
  EXPECT_EQ(reader.GetInt("cash"), 70);
  // Opening succeeded, but a read-only store still does not count as persistent.
  EXPECT_FALSE(reader.persistent());

  WriteBytes(dir_ / "garbage.sqlite", "not a database");
  EXPECT_FALSE(reader.OpenReadOnly(dir_ / "garbage.sqlite", &error));
  EXPECT_NE(error.find("is not a preferences database"), std::string::npos) << error;
  // Unlike Open, the read-only way reports a broken file and leaves it where it is.
  EXPECT_EQ(ReadBytes(dir_ / "garbage.sqlite"), "not a database");
  EXPECT_TRUE(BrokenFiles(dir_ / "garbage.sqlite").empty());
}

// A full disk: at start the store is loaded and left where it is; mid-run
// writes wait in memory; once space is back everything reaches the file.
TEST_F(PrefsStoreTest, AFullDiskNeverCostsTheStoreOrItsProgress) {
  test::SmallDisk disk;
  // Depends on the machine being able to mount such a disk, so the test is skipped where it
  // cannot.
  if (!disk.mounted()) GTEST_SKIP() << "no small disk for the test: " << disk.whyNot();
  file_ = disk.path() / "prefs.sqlite";
  // The last run was killed: its journal still holds the progress.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefsStore store;
    std::string error;
    if (!store.Open(file_, &error)) _exit(1);
    store.SetInt("totalCash", 100);
    // Leaves without running destructors, so the store is never closed and its log stays behind,
    // as after a kill.
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0);
  // Confirms the starting point: were the log empty, the full disk would have no unfinished
  // journal to deal with.
  ASSERT_GT(fs::file_size(file_.string() + "-wal"), 0u);
  disk.Fill();
  {
    PrefsStore store;
    std::string error;
    LogCapture log;
    // Opening may succeed or fail on a full disk; either way the progress must be loaded and no
    // warning logged.
    if (!store.Open(file_, &error)) {  // SQLite needs room for its shared-memory file
      EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
    }
    EXPECT_EQ(store.GetInt("totalCash"), 100) << error;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  }
  EXPECT_TRUE(BrokenFiles(file_).empty());

  disk.Free();
  PrefsStore store;
  OpenStore(store);
  store.Save();  // an empty journal, so the next write needs new space
  disk.Fill();
  store.SetInt("totalCash", 250);
  // A text of 4096 bytes does not fit in space already in use, so this write needs room the disk
  // does not have.
  store.SetString("reward", std::string(4096, 'r'));
  EXPECT_EQ(store.GetInt("totalCash"), 250);
  EXPECT_FALSE(store.Save());
  EXPECT_NE(store.UnsavedReport().find("full"), std::string::npos) << store.UnsavedReport();
  disk.Free();
  // The same store, never reopened, must still hold both changes in memory and write them now.
  EXPECT_TRUE(store.Save());
  PrefsStore reopened;
  OpenStore(reopened);
  EXPECT_EQ(reopened.GetInt("totalCash"), 250);
  EXPECT_EQ(reopened.GetString("reward").size(), 4096u);
  EXPECT_TRUE(BrokenFiles(file_).empty());
}

// A child process writes a stream of keys and reports each write that has
// returned; it is killed with SIGKILL mid-stream. Every reported write must be
// in the file.
TEST_F(PrefsStoreTest, NoReturnedWriteIsLostWhenTheProcessIsKilled) {
  constexpr int32_t kReportedBeforeKill = 2500;  // past the log's automatic checkpoint
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    PrefsStore store;
    std::string error;
    if (!store.Open(file_, &error)) _exit(2);
    for (int32_t i = 0;; ++i) {
      store.SetInt("key" + std::to_string(i), i);
      store.SetString("text", std::to_string(i));
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  close(pipeFds[1]);

  int32_t reported = -1;
  auto readReport = [&] {
    int32_t index = 0;
    size_t got = 0;
    while (got < sizeof index) {
      const ssize_t n = read(pipeFds[0], reinterpret_cast<char*>(&index) + got, sizeof index - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    EXPECT_EQ(index, reported + 1);
    reported = index;
    return true;
  };
  while (reported + 1 < kReportedBeforeKill && readReport()) {}
  ASSERT_EQ(kill(child, SIGKILL), 0);
  while (readReport()) {  // reports already in the pipe count too
  }
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_GE(reported + 1, kReportedBeforeKill);

  PrefsStore store;
  OpenStore(store);
  for (int32_t i = 0; i <= reported; ++i) ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), i);
  // At most the write in progress at the kill is there beyond the reports.
  EXPECT_FALSE(store.HasKey("key" + std::to_string(reported + 2)));
  const int32_t text = std::stoi(store.GetString("text"));
  EXPECT_TRUE(text == reported || text == reported + 1) << text;
  EXPECT_TRUE(BrokenFiles(file_).empty());
}

TEST(PlayerPrefsTest, WithoutAnEngineReadsGiveDefaultsAndWritesAreDropped) {
  PlayerPrefs::SetInt("cash", 5);
  PlayerPrefs::SetString("name", "x");
  // The defaults differ from what was written above, so getting them back shows that the writes
  // were dropped and not kept somewhere.
  EXPECT_EQ(PlayerPrefs::GetInt("cash", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("f", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name", "d"), "d");
  EXPECT_FALSE(PlayerPrefs::HasKey("cash"));
  // These calls have nothing to act on; they only have to return without an engine.
  PlayerPrefs::DeleteKey("cash");
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
}

}  // namespace
}  // namespace fr
