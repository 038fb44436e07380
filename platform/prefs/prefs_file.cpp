#include "platform/prefs/prefs_file.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/engine/log.h"

namespace fr::prefs {
namespace {

namespace fs = std::filesystem;

// What looking into an opened file found.
enum class Verdict {
  Ours,     // our store, whole; entries loaded
  Fresh,    // an empty database: the store is created in it
  Broken,   // unreadable, not SQLite, damaged or foreign: moved aside
  InUse,    // another program holds it locked: left alone
  Failed,   // out of memory or disk: left alone
};

struct Inspection {
  Verdict verdict = Verdict::Failed;
  bool unreadable = false;  // Broken because it could not be opened or read, not by content
  std::string reason;       // for Broken, InUse and Failed: completes "FILE ..."
  Entries entries;
};

// Sorts an SQLite failure while reading into what it means for the file.
Inspection FromError(sqlite3* db, int code) {
  Inspection result;
  const std::string message = ErrorText(db, code);
  switch (code & 0xff) {
    case SQLITE_NOTADB:
      result.verdict = Verdict::Broken;
      result.reason = "is not a preferences database (" + message + ")";
      break;
    case SQLITE_CORRUPT:
      result.verdict = Verdict::Broken;
      result.reason = "is damaged (" + message + ")";
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      result.verdict = Verdict::InUse;
      result.reason = "is locked by another program (" + message + ")";
      break;
    case SQLITE_NOMEM:
    case SQLITE_FULL:
      result.verdict = Verdict::Failed;
      result.reason = "could not be read (" + message + ")";
      break;
    default:  // cannot open, I/O error, permission: unreadable
      result.verdict = Verdict::Broken;
      result.unreadable = true;
      result.reason = "cannot be read (" + message + ")";
      break;
  }
  return result;
}

Inspection Broken(std::string reason) {
  Inspection result;
  result.verdict = Verdict::Broken;
  result.reason = std::move(reason);
  return result;
}

// Runs a query of fixed text that yields one integer.
bool QueryInt(sqlite3* db, const char* sql, int64_t* value, int* code) {
  Stmt stmt = Prepare(db, sql, code);
  if (*code != SQLITE_OK) return false;
  *code = sqlite3_step(stmt.get());
  if (*code != SQLITE_ROW) return false;
  *value = sqlite3_column_int64(stmt.get(), 0);
  *code = SQLITE_OK;
  return true;
}

// Reads one row's value; false when it is not of the row's type.
bool ReadValue(sqlite3_stmt* stmt, PrefValue* value) {
  if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return false;
  const int64_t type = sqlite3_column_int64(stmt, 1);
  const int storage = sqlite3_column_type(stmt, 2);
  if (type == kTypeInt && storage == SQLITE_INTEGER) {
    const int64_t v = sqlite3_column_int64(stmt, 2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return false;
    *value = static_cast<int32_t>(v);
    return true;
  }
  if (type == kTypeFloat && storage == SQLITE_FLOAT) {
    const double v = sqlite3_column_double(stmt, 2);
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
    *value = static_cast<float>(v);
    return true;
  }
  if (type == kTypeString && storage == SQLITE_TEXT) {
    *value = ColumnText(stmt, 2);
    return true;
  }
  return false;
}

// Checks that DB is whole and is our store, and loads its rows.
Inspection Inspect(sqlite3* db) {
  int code = SQLITE_OK;
  {
    // The first read of the file: a non-SQLite file fails here.
    Stmt check = Prepare(db, "PRAGMA quick_check(1)", &code);
    if (code != SQLITE_OK) return FromError(db, code);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return FromError(db, code);
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line
      return Broken("is damaged (integrity check: " + verdict + ")");
    }
  }

  int64_t applicationId = 0;
  int64_t version = 0;
  int64_t objects = 0;
  if (!QueryInt(db, "PRAGMA application_id", &applicationId, &code) ||
      !QueryInt(db, "PRAGMA user_version", &version, &code) ||
      !QueryInt(db, "SELECT count(*) FROM sqlite_master", &objects, &code))
    return FromError(db, code);

  if (applicationId == 0 && version == 0 && objects == 0) {
    Inspection fresh;
    fresh.verdict = Verdict::Fresh;
    return fresh;
  }
  if (applicationId != kApplicationId)
    return Broken("belongs to another program (it is an SQLite database, but not a "
                  "preferences store)");
  if (version != kFormatVersion)
    return Broken("has format version " + std::to_string(version) + ", this game reads " +
                  std::to_string(kFormatVersion));
  {
    Stmt schema = Prepare(db, "SELECT type, name, sql FROM sqlite_master", &code);
    if (code != SQLITE_OK) return FromError(db, code);
    int tables = 0;
    while ((code = sqlite3_step(schema.get())) == SQLITE_ROW) {
      if (ColumnText(schema.get(), 0) != "table" || ColumnText(schema.get(), 1) != "prefs" ||
          ColumnText(schema.get(), 2) != kCreateTable)
        return Broken("has an unexpected table layout");
      ++tables;
    }
    if (code != SQLITE_DONE) return FromError(db, code);
    if (tables != 1) return Broken("has an unexpected table layout");
  }

  Inspection ours;
  ours.verdict = Verdict::Ours;
  Stmt rows = Prepare(db, "SELECT key, type, value FROM prefs ORDER BY key", &code);
  if (code != SQLITE_OK) return FromError(db, code);
  while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    PrefValue value;
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT || !ReadValue(rows.get(), &value))
      return Broken("holds a value of the wrong type");
    ours.entries.emplace_back(ColumnText(rows.get(), 0), std::move(value));
  }
  if (code != SQLITE_DONE) return FromError(db, code);
  return ours;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves FILE and its journal files to FILE.broken-<unix time> (a free name).
// False with *ERROR set when the file could not be moved.
bool MoveAside(const fs::path& file, fs::path* target, std::string* error) {
  const std::string base = file.string() + ".broken-" + std::to_string(std::time(nullptr));
  *target = base;
  for (int n = 2; Exists(*target) || Exists(target->string() + "-wal"); ++n)
    *target = base + "." + std::to_string(n);

  std::error_code ec;
  fs::rename(file, *target, ec);
  if (ec) {
    *error = "could not be moved aside to " + target->string() + " (" + ec.message() + ")";
    return false;
  }
  // A journal left next to the new file would be replayed into it: it moves
  // with the file it belongs to, or the new store is not created.
  for (const char* suffix : {"-wal", "-journal", "-shm"}) {
    const fs::path from = file.string() + suffix;
    if (!Exists(from)) continue;
    fs::rename(from, target->string() + suffix, ec);
    if (ec) {
      *error = "had its journal " + from.string() + " that could not be moved aside (" +
               ec.message() + ")";
      return false;
    }
  }
  return true;
}

// Opens NAME with FLAGS and looks into it.
Inspection OpenAndInspect(const std::string& name, int flags, Db* db) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db->reset(raw);
  if (code != SQLITE_OK) return FromError(raw, code);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return Inspect(raw);
}

// A read-only URI for FILE (an absolute path). Without a write-ahead log beside it the file
// holds everything, and "immutable" lets SQLite read it even where it cannot
// create its shared-memory file (a folder that cannot be written).
std::string ReadOnlyUri(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  uri += "?mode=ro";
  if (!Exists(file.string() + "-wal")) uri += "&immutable=1";
  return uri;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Sets the connection up for writing and, in a fresh file, creates the store.
//
// Journal: write-ahead log with synchronous=NORMAL. A commit appends to the
// log with write() before it returns, so once a write has returned it sits in
// the operating system's cache and survives the game being killed at any
// moment (SIGKILL, a crash). It is not synced to the disk on each commit, so
// an operating-system crash or power cut may lose the last commits (never
// corrupt the file); Save() checkpoints, which syncs the log and the file.
// Syncing on every commit would cost milliseconds per write on the main thread.
int Configure(sqlite3* db, bool fresh) {
  // journal_mode answers with the mode it ended in; a file system without
  // shared memory keeps the rollback journal, which is durable alike.
  int code = Exec(db, "PRAGMA journal_mode=WAL");
  if (code != SQLITE_OK) return code;
  if ((code = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return code;
  if (!fresh) return SQLITE_OK;

  if ((code = Exec(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return code;
  const std::string create = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                             ";PRAGMA user_version=" + std::to_string(kFormatVersion) + ";" +
                             kCreateTable + ";COMMIT";
  code = Exec(db, create.c_str());
  if (code != SQLITE_OK) Exec(db, "ROLLBACK");
  return code;
}

}  // namespace

OpenedFile OpenPrefsFile(const fs::path& path) {
  OpenedFile result;
  // SQLite reads a name that starts with "file:" as a URI with options; an
  // absolute path (or one starting with "./") is always just a path.
  std::error_code ec;
  fs::path file = fs::absolute(path, ec);
  if (ec || !file.is_absolute()) file = fs::path(".") / path;
  const std::string name = file.string();
  const std::string loadedNotKept =
      "; its settings and progress are loaded, but changes will not be kept after the game ends";

  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      result.error = "cannot create the folder " + file.parent_path().string() + " (" +
                     ec.message() + ")";
      return result;
    }
  }
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    result.error = "the preferences path " + name + " is not a regular file";
    return result;
  }

  // At most two rounds: the file as found, then the fresh one after a broken
  // file was moved aside.
  for (int round = 0; round < 2; ++round) {
    const bool existed = Exists(file);
    Db db;
    Inspection found =
        OpenAndInspect(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &db);
    if (found.unreadable && !existed) {
      result.error = "cannot create the preferences file " + name + " (" +
                     ErrorText(db.get(), SQLITE_CANTOPEN) + ")";
      return result;
    }
    if (found.unreadable) {
      // It may be readable but not writable, for example in a folder that
      // cannot be written: then it is loaded and left alone.
      Db readOnly;
      Inspection again =
          OpenAndInspect(ReadOnlyUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &readOnly);
      if (again.verdict == Verdict::Ours || again.verdict == Verdict::Fresh) {
        result.entries = std::move(again.entries);
        result.error = "the preferences file " + name + " cannot be written" + loadedNotKept;
        return result;
      }
      if (again.verdict == Verdict::Broken && !again.unreadable) found = std::move(again);
    }

    switch (found.verdict) {
      case Verdict::Ours:
      case Verdict::Fresh: {
        result.entries = std::move(found.entries);
        if (sqlite3_db_readonly(db.get(), "main") == 1) {
          result.error = "the preferences file " + name + " is read-only" + loadedNotKept;
          return result;
        }
        const int code = Configure(db.get(), found.verdict == Verdict::Fresh);
        if (code != SQLITE_OK) {
          result.error = "cannot write the preferences file " + name + " (" +
                         ErrorText(db.get(), code) + ")";
          return result;
        }
        result.db = std::move(db);
        return result;
      }
      case Verdict::InUse:
      case Verdict::Failed:
        result.error = "the preferences file " + name + " " + found.reason +
                       (found.verdict == Verdict::InUse ? "; close any other copy of the game"
                                                        : "; free some memory or disk space");
        return result;
      case Verdict::Broken:
        break;
    }

    db.reset();  // the file must be closed before it moves
    fs::path target;
    std::string moveError;
    if (round == 1 || !MoveAside(file, &target, &moveError)) {
      result.error = "the preferences file " + name + " " + found.reason +
                     (moveError.empty() ? "" : " and " + moveError);
      return result;
    }
    Log::Warning("The preferences file " + name + " " + found.reason + ". It was moved to " +
                 target.string() + " and the game starts from default settings and progress.");
  }
  return result;  // not reached: round 1 returns in every case
}

}  // namespace fr::prefs
