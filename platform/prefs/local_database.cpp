/*
 * Opens small SQLite files so that the caller gets a usable connection whatever state the file is
 * in. Each open passes through Inspect or FromError, which sort the file into a Found value, and
 * the two open functions act on that value. The writing one creates tables, moves a file aside or
 * falls back to memory, while the reading one changes nothing and reports an error. The remaining
 * helpers serve code that already holds a connection: running statements, walking rows and
 * converting times.
 */
#include "platform/prefs/local_database.h"

#include <ctime>
#include <system_error>

#include "platform/engine/bounded_file.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_file.h"

namespace fr::prefs {
namespace {

namespace fs = std::filesystem;

// How long a write waits for another program holding the file's write lock.
constexpr int kBusyMs = 1000;

// Decides the file's fate when opening for writing: Ours and Fresh are used, Damaged and Foreign
// are moved aside, OtherVersion and Unusable stay where they are while the run uses memory.
enum class Found { Ours, Fresh, Damaged, Foreign, OtherVersion, Unusable };

struct Look {
  Found found = Found::Unusable;
  std::string reason;  // completes "The <what> file F ..."
};

// False with *code still SQLITE_OK cannot happen: a query without a row leaves SQLITE_DONE there,
// so callers can pass the code on to FromError.
bool QueryInt(sqlite3* db, const char* sql, int64_t* value, int* code) {
  Stmt stmt = Prepare(db, sql, code);
  if (*code != SQLITE_OK) return false;
  *code = sqlite3_step(stmt.get());
  if (*code != SQLITE_ROW) return false;
  *value = sqlite3_column_int64(stmt.get(), 0);
  *code = SQLITE_OK;
  return true;
}

Look FromError(sqlite3* db, int code) {
  const std::string message = ErrorText(db, code);
  // Extended result codes keep the primary code in the low byte, so SQLITE_CORRUPT_VTAB (267)
  // masks to 11, SQLITE_CORRUPT. Without the mask it would fall to the default and count as
  // Unusable.
  switch (code & 0xff) {
    case SQLITE_NOTADB: return {Found::Damaged, "is not a database (" + message + ")"};
    case SQLITE_CORRUPT: return {Found::Damaged, "is damaged (" + message + ")"};
    default: return {Found::Unusable, "cannot be used (" + message + ")"};
  }
}

Look Inspect(sqlite3* db, const LocalDatabaseLayout& layout) {
  int code = SQLITE_OK;
  {
    // Opening a database reads little or nothing of it, so damage tends to show only here. The
    // argument 1 stops the check at the first problem, as one is enough to decide.
    Stmt check = Prepare(db, "PRAGMA quick_check(1)", &code);
    if (code != SQLITE_OK) return FromError(db, code);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return FromError(db, code);
    if (ColumnText(check.get(), 0) != "ok") return {Found::Damaged, "is damaged (integrity check failed)"};
  }
  int64_t applicationId = 0, version = 0, objects = 0;
  if (!QueryInt(db, "PRAGMA application_id", &applicationId, &code) ||
      !QueryInt(db, "PRAGMA user_version", &version, &code) ||
      !QueryInt(db, "SELECT count(*) FROM sqlite_master", &objects, &code))
    return FromError(db, code);
  // Must come before the id test: a new, empty file has id 0 and would otherwise be taken for
  // another program's. All three must be zero, so a file with tables but no id is Foreign, not
  // Fresh.
  if (applicationId == 0 && version == 0 && objects == 0) return {Found::Fresh, {}};
  // The id is compared before the version because a version number means nothing in a file of
  // another layout.
  if (applicationId != layout.applicationId) return {Found::Foreign, "belongs to another program"};
  if (version != layout.version)
    return {Found::OtherVersion,
            "has layout version " + std::to_string(version) + " and this game reads " + std::to_string(layout.version)};
  return {Found::Ours, {}};
}

int Create(sqlite3* db, const LocalDatabaseLayout& layout) {
  // Takes the write lock at once and puts id, version and tables in one transaction. Were the id
  // committed without the tables, the next run would see Ours and never create them.
  int code = ExecFixed(db, "BEGIN IMMEDIATE");
  if (code != SQLITE_OK) return code;
  const std::string sql = "PRAGMA application_id=" + std::to_string(layout.applicationId) +
                          ";PRAGMA user_version=" + std::to_string(layout.version) + ";" + layout.createTables +
                          ";COMMIT";
  code = ExecFixed(db, sql.c_str());
  // sqlite3_exec stops at the first failing statement, so COMMIT was not reached and the
  // transaction may still be open.
  if (code != SQLITE_OK) ExecFixed(db, "ROLLBACK");
  return code;
}

Db OpenMemory(const LocalDatabaseLayout& layout) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
  Db db(raw);
  if (db) {
    sqlite3_extended_result_codes(raw, 1);
    Create(raw, layout);
  }
  return db;
}

Db OpenFile(const std::string& name, int flags, int* code) {
  sqlite3* raw = nullptr;
  *code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // SQLite usually hands back a handle even when opening fails. It is owned here at once, so that
  // it is closed later and the caller can still take the error text from it.
  Db db(raw);
  if (raw) {
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyMs);
  }
  return db;
}

std::string Capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

bool LocalDatabase::Check(int code, const char* doing) {
  if (code == SQLITE_OK) return true;
  if (!failureLogged_)
    Log::Warning("The " + what + " file could not " + doing + " (" + ErrorText(db.get(), code) +
                 "); the change holds for this run only.");
  failureLogged_ = true;
  return false;
}

// The cast drops the fraction toward zero: 1.9 s gives 1, and -0.5 s gives 0.
int64_t UnixSeconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::optional<std::chrono::system_clock::time_point> FromUnixSeconds(int64_t seconds) {
  // The limit works out at 6,307,200,000 seconds, itself accepted; one more gives none. The test
  // precedes the conversion because a larger count could overflow a clock that ticks in
  // nanoseconds.
  if (seconds < -kStoredTimeRange || seconds > kStoredTimeRange) return std::nullopt;
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

std::string FormatLocalTime(std::chrono::system_clock::time_point t, const char* format) {
  const std::time_t time = static_cast<std::time_t>(UnixSeconds(t));
  std::tm local{};
  // When the system cannot convert the time, the plain count of seconds is returned instead.
  if (!localtime_r(&time, &local)) return std::to_string(UnixSeconds(t));
  char buffer[64];
  // strftime returns 0 when the text and its terminator do not fit in 64 bytes, so longer output
  // becomes an empty string.
  const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, n);
}

void ReadRows(sqlite3* db, const char* what, const char* rows, const char* sql,
              const std::function<bool(sqlite3_stmt*)>& read) {
  int code = SQLITE_OK;
  Stmt s = Prepare(db, sql, &code);
  if (code != SQLITE_OK) return;
  int skipped = 0;
  while (sqlite3_step(s.get()) == SQLITE_ROW) skipped += read(s.get()) ? 0 : 1;
  if (skipped > 0)
    Log::Warning("The " + std::string(what) + " file has " + std::to_string(skipped) + " unreadable " + rows +
                 " rows; they are skipped and left in the file.");
}

int ExecFixed(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int RunStatement(sqlite3_stmt* stmt) {
  // Steps once and keeps the code before the reset. A statement that yields a row stops at that
  // row and counts as success.
  const int code = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  // A reset keeps bound values, so without this a parameter left unbound next time would silently
  // reuse the old one.
  sqlite3_clear_bindings(stmt);
  return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

LocalDatabase OpenLocalDatabase(const fs::path& path, const LocalDatabaseLayout& layout) {
  LocalDatabase result;
  result.what = layout.what;
  // No path is a request for memory, not a failure, so nothing is logged; persistent stays false.
  if (path.empty()) {
    result.db = OpenMemory(layout);
    return result;
  }
  std::error_code ec;
  // An absolute path is never read as an SQLite URI.
  fs::path file = fs::absolute(path, ec);
  if (ec) file = fs::path(".") / path;
  const std::string name = file.string();
  const std::string inMemory = "; this run keeps it in memory only, so changes are lost when the game ends";
  const std::string what = "The " + std::string(layout.what) + " file " + name;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // A pipe would block the first read and a device is not ours to move: both stay, unused.
  if (const std::string kind = NotRegularFileReason(file); !kind.empty()) {
    Log::Warning(what + " " + kind + inMemory + ". Move it out of the data folder.");
    result.db = OpenMemory(layout);
    return result;
  }

  // Round 0 takes the file as found. If it is Damaged or Foreign it is moved away, and round 1
  // creates a file under the same name, finds it Fresh and fills it. A second bad result ends in
  // memory, so at most one file is moved per call.
  for (int round = 0; round < 2; ++round) {
    int code = SQLITE_OK;
    Db db = OpenFile(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &code);
    Look look = code == SQLITE_OK ? Inspect(db.get(), layout) : FromError(db.get(), code);
    // SQLite can grant a read-write request as read-only without an error, so the handle itself is
    // asked before anything is written.
    if ((look.found == Found::Ours || look.found == Found::Fresh) && sqlite3_db_readonly(db.get(), "main") == 1)
      look = {Found::Unusable, "is read-only"};
    if (look.found == Found::Ours || look.found == Found::Fresh) {
      code = ExecFixed(db.get(), "PRAGMA journal_mode=WAL");
      if (code == SQLITE_OK) code = ExecFixed(db.get(), "PRAGMA synchronous=NORMAL");
      if (code == SQLITE_OK && look.found == Found::Fresh) code = Create(db.get(), layout);
      if (code == SQLITE_OK) {
        result.db = std::move(db);
        result.persistent = true;
        return result;
      }
      // Any failure while setting up counts as Unusable, whatever its code, so a file that passed
      // inspection is not moved aside.
      look = {Found::Unusable, "cannot be written (" + ErrorText(db.get(), code) + ")"};
    }
    if (look.found == Found::Unusable || look.found == Found::OtherVersion || round == 1) {
      Log::Warning(what + " " + look.reason + inMemory + ". Check the data folder's permissions and free space.");
      break;
    }
    // Damaged or another program's: set aside whole, and start afresh.
    db.reset();
    fs::path target;
    std::string error;
    // The connection was closed just above, so SQLite no longer holds the file or its journals
    // when they are renamed.
    if (!MoveFileAside(file, &target, &error)) {
      Log::Warning(what + " " + look.reason + " and " + error + inMemory + ".");
      break;
    }
    Log::Warning(what + " " + look.reason + ". It was moved to " + target.string() + " and a new one is started.");
  }
  result.db = OpenMemory(layout);
  return result;
}

Db OpenLocalDatabaseForReading(const fs::path& file, const LocalDatabaseLayout& layout, std::string* error) {
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    *error = Capitalised(layout.what) + " file " + file.string() + " does not exist yet.";
    return nullptr;
  }
  if (const std::string kind = NotRegularFileReason(file); !kind.empty()) {
    *error =
        "The " + std::string(layout.what) + " file " + file.string() + " " + kind + "; move it out of the data folder.";
    return nullptr;
  }
  int code = SQLITE_OK;
  // Without the create flag, a file that vanishes after the check above gives an error instead of
  // a new empty file.
  Db db = OpenFile(fs::absolute(file, ec).string(), SQLITE_OPEN_READONLY, &code);
  Look look = code == SQLITE_OK ? Inspect(db.get(), layout) : FromError(db.get(), code);
  if (look.found == Found::Ours) return db;
  // Inspect gives no reason for a Fresh file, and the sentence below needs one.
  if (look.found == Found::Fresh) look.reason = "is empty";
  *error = "The " + std::string(layout.what) + " file " + file.string() + " " + look.reason + ".";
  return nullptr;
}

}  // namespace fr::prefs
