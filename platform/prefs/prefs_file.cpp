#include "platform/prefs/prefs_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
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
  Ours,      // our store; its readable rows loaded
  Fresh,     // an empty database: the store is created in it
  Broken,    // evidence of damage: not SQLite, damaged or foreign; moved aside
  Unusable,  // cannot be read or written now (permission, lock, full disk, I/O): left alone
};

struct Inspection {
  Verdict verdict = Verdict::Unusable;
  std::string reason;  // for Broken and Unusable: completes "the preferences file FILE ..."
  std::string fix;     // for Unusable: what the player can do about it
  Entries entries;
  std::vector<std::string> skipped;  // rows that could not be read, described for the log
  std::vector<std::string> extras;   // tables and indexes besides ours, left alone
};

// The name of user UID, or "user UID" when it has none.
std::string UserName(uid_t uid) {
  if (const passwd* pw = getpwuid(uid); pw && pw->pw_name) return pw->pw_name;
  return "user " + std::to_string(uid);
}

// " (it belongs to root, ...)" when PATH or its folder belongs to another user.
std::string OwnerNote(const fs::path& file) {
  for (const fs::path& path : {file, file.parent_path()}) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_uid != geteuid())
      return "; " + path.string() + " belongs to " + UserName(st.st_uid) + ", as a run with sudo leaves it";
  }
  return {};
}

// Why this process may not read and write FILE and create files beside it:
// the errno of the first check that fails (EACCES, EROFS), or 0.
int AccessProblem(const fs::path& file) {
  if (faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) != 0 && errno != ENOENT) return errno;
  if (faccessat(AT_FDCWD, file.parent_path().c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

// Sorts a failure to read or write FILE (SQLite's CODE, the system's errno
// SYSTEM and the message) into evidence of damage or a passing trouble.
Inspection Classify(const fs::path& file, int code, int system, const std::string& message) {
  Inspection result;
  result.verdict = Verdict::Unusable;
  const std::string folder = file.parent_path().string();
  const int primary = code & 0xff;
  // SQLite does not always say which file it could not open or write (its
  // shared-memory file, the journal): the permissions do.
  if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
      (primary == SQLITE_IOERR && system == 0))
    if (const int access = AccessProblem(file); access != 0) system = access;
  if (primary == SQLITE_NOTADB) {
    result.verdict = Verdict::Broken;
    result.reason = "is not a preferences database (" + message + ")";
  } else if (primary == SQLITE_CORRUPT) {
    result.verdict = Verdict::Broken;
    result.reason = "is damaged (" + message + ")";
  } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    result.reason = "is locked by another program (" + message + ")";
    result.fix = "close the other program that has it open";
  } else if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) {
    result.reason = "cannot be used: the disk is full (" + message + ")";
    result.fix = "free some space on the disk that holds " + folder;
  } else if (primary == SQLITE_NOMEM) {
    result.reason = "cannot be read: out of memory";
    result.fix = "close other programs to free some memory";
  } else if (system == EACCES || system == EPERM || primary == SQLITE_PERM || primary == SQLITE_AUTH) {
    result.reason = "cannot be opened for reading and writing (permission denied" + OwnerNote(file) + ")";
    result.fix = "give the folder back to your user (sudo chown -R " + UserName(geteuid()) + " " + folder + ")";
  } else if (system == EROFS || primary == SQLITE_READONLY) {
    result.reason = "is on a read-only disk (" + message + ")";
    result.fix = "mount the disk that holds " + folder + " writable";
  } else {
    result.reason = "cannot be read (" + message + ")";
    result.fix = "check the disk that holds " + folder + " and the file's permissions";
  }
  return result;
}

Inspection FromError(const fs::path& file, sqlite3* db, int code) {
  return Classify(file, code, db ? sqlite3_system_errno(db) : 0, ErrorText(db, code));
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

// Reads one row's value; an empty string when it is good, else why not.
std::string ReadValue(sqlite3_stmt* stmt, PrefValue* value) {
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return "its key is not text";
  if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return "its type is not a number";
  const int64_t type = sqlite3_column_int64(stmt, 1);
  const int storage = sqlite3_column_type(stmt, 2);
  if (type == kTypeInt) {
    if (storage != SQLITE_INTEGER) return "an integer row holds no integer";
    const int64_t v = sqlite3_column_int64(stmt, 2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return "its integer " + std::to_string(v) + " is out of the 32-bit range";
    *value = static_cast<int32_t>(v);
    return {};
  }
  if (type == kTypeFloat) {
    if (storage != SQLITE_FLOAT) return "a float row holds no float";
    const double v = sqlite3_column_double(stmt, 2);
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) return "its number is out of the float range";
    *value = static_cast<float>(v);
    return {};
  }
  if (type == kTypeString) {
    if (storage != SQLITE_TEXT) return "a string row holds no text";
    *value = ColumnText(stmt, 2);
    return {};
  }
  return "its type " + std::to_string(type) + " is unknown";
}

// Checks that DB is whole and is our store, and loads its rows.
Inspection Inspect(const fs::path& file, sqlite3* db) {
  int code = SQLITE_OK;
  {
    // The first read of the file: a non-SQLite file fails here.
    Stmt check = Prepare(db, "PRAGMA quick_check(1)", &code);
    if (code != SQLITE_OK) return FromError(file, db, code);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return FromError(file, db, code);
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
    return FromError(file, db, code);

  if (applicationId == 0 && version == 0 && objects == 0) {
    Inspection fresh;
    fresh.verdict = Verdict::Fresh;
    return fresh;
  }
  if (applicationId != kApplicationId)
    return Broken(
        "belongs to another program (it is an SQLite database, but not a "
        "preferences store)");
  if (version != kFormatVersion)
    return Broken("has format version " + std::to_string(version) + ", this game reads " +
                  std::to_string(kFormatVersion));

  Inspection ours;
  ours.verdict = Verdict::Ours;
  {
    // Our table as we made it. Other tables and indexes are left alone; a
    // trigger or view on our table would change what our writes do.
    Stmt schema = Prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", &code);
    if (code != SQLITE_OK) return FromError(file, db, code);
    bool found = false;
    while ((code = sqlite3_step(schema.get())) == SQLITE_ROW) {
      const std::string type = ColumnText(schema.get(), 0);
      const std::string name = ColumnText(schema.get(), 1);
      const std::string table = ColumnText(schema.get(), 2);
      if (type == "table" && name == "prefs") {
        if (ColumnText(schema.get(), 3) != kCreateTable) return Broken("has an unexpected table layout");
        found = true;
      } else if (table == "prefs" && type != "index") {
        return Broken("has an unexpected " + type + " on its table");
      } else {
        ours.extras.push_back(type + " " + PrintableKey(name));
      }
    }
    if (code != SQLITE_DONE) return FromError(file, db, code);
    if (!found) return Broken("has an unexpected table layout");
  }

  Stmt rows = Prepare(db, "SELECT key, type, value FROM prefs ORDER BY key", &code);
  if (code != SQLITE_OK) return FromError(file, db, code);
  while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    PrefValue value;
    if (std::string why = ReadValue(rows.get(), &value); !why.empty()) {
      const int keyType = sqlite3_column_type(rows.get(), 0);
      ours.skipped.push_back((keyType == SQLITE_TEXT || keyType == SQLITE_BLOB)
                                 ? "key \"" + PrintableKey(ColumnText(rows.get(), 0)) + "\": " + why
                                 : why);
      continue;
    }
    ours.entries.emplace_back(ColumnText(rows.get(), 0), std::move(value));
  }
  if (code != SQLITE_DONE) return FromError(file, db, code);
  return ours;
}

// Notes in the log what a loaded store left out.
void LogLeftAlone(const std::string& name, const Inspection& found) {
  constexpr size_t kListed = 10;
  for (size_t i = 0; i < found.skipped.size() && i < kListed; ++i)
    Log::Warning("The preferences file " + name + " has a row that cannot be read (" + found.skipped[i] +
                 "); the game skips it and leaves it in the file.");
  if (found.skipped.size() > kListed)
    Log::Warning("The preferences file " + name + " has " + std::to_string(found.skipped.size() - kListed) +
                 " more rows that cannot be read; they are skipped and left in the file.");
  if (!found.extras.empty()) {
    std::string list;
    for (const std::string& e : found.extras) list += (list.empty() ? "" : ", ") + e;
    Log::Info("The preferences file " + name + " also holds " + list + ", which the game leaves alone.");
  }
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
  for (int n = 2; Exists(*target) || Exists(target->string() + "-wal"); ++n) *target = base + "." + std::to_string(n);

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
      *error = "had its journal " + from.string() + " that could not be moved aside (" + ec.message() + ")";
      return false;
    }
  }
  return true;
}

// Opens NAME with FLAGS and looks into FILE through it.
Inspection OpenAndInspect(const fs::path& file, const std::string& name, int flags, Db* db) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db->reset(raw);
  if (code != SQLITE_OK) return FromError(file, raw, code);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return Inspect(file, raw);
}

// A read-only URI for FILE (an absolute path). Without a write-ahead log
// beside it, or with an empty one, the file holds everything, and "immutable"
// lets SQLite read it even where it cannot create its shared-memory file (a
// folder that cannot be written, a full disk).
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
  std::error_code ec;
  const fs::path wal = file.string() + "-wal";
  if (!Exists(wal) || fs::file_size(wal, ec) == 0) uri += "&immutable=1";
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
                             ";PRAGMA user_version=" + std::to_string(kFormatVersion) + ";" + kCreateTable + ";COMMIT";
  code = Exec(db, create.c_str());
  if (code != SQLITE_OK) Exec(db, "ROLLBACK");
  return code;
}

// Why FILE, which SQLite could open only for reading, cannot be written.
Inspection WhyNotWritable(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return Classify(file, SQLITE_READONLY, 0, "it opens only for reading");
  }
  const int system = errno;
  return Classify(file, SQLITE_CANTOPEN, system, std::error_code(system, std::generic_category()).message());
}

std::string Describe(const std::string& name, const Inspection& trouble) {
  return "the preferences file " + name + " " + trouble.reason + "; it is left as it is: " + trouble.fix;
}

// FILE made absolute: SQLite reads a name that starts with "file:" as a URI
// with options, while an absolute path (or one starting with "./") is always
// just a path.
fs::path Absolute(const fs::path& path) {
  std::error_code ec;
  fs::path file = fs::absolute(path, ec);
  if (ec || !file.is_absolute()) file = fs::path(".") / path;
  return file;
}

}  // namespace

std::string PrintableKey(std::string_view key) {
  constexpr size_t kShown = 60;
  std::string out;
  for (const unsigned char c : key.substr(0, kShown)) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  if (key.size() > kShown) out += "...";
  return out;
}

OpenedFile OpenPrefsFile(const fs::path& path) {
  OpenedFile result;
  const fs::path file = Absolute(path);
  const std::string name = file.string();

  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      result.error = "cannot create the folder " + file.parent_path().string() + " (" + ec.message() +
                     "); check the path and its permissions";
      return result;
    }
  }
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    result.error = "the preferences path " + name + " is not a regular file; move it away";
    return result;
  }

  // At most two rounds: the file as found, then the fresh one after a broken
  // file was moved aside.
  for (int round = 0; round < 2; ++round) {
    const bool existed = Exists(file);
    Db db;
    Inspection found = OpenAndInspect(file, name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &db);
    if (found.verdict == Verdict::Unusable && !existed) {
      result.error = "cannot create the preferences file " + name + " (" + found.reason + "); " + found.fix;
      return result;
    }
    if (found.verdict == Verdict::Unusable) {
      // It may still be readable (a folder that cannot be written, a full
      // disk): then its values are loaded and the file is left alone. A read
      // that finds damage is evidence, and sets the file aside below.
      Db readOnly;
      Inspection again = OpenAndInspect(file, ReadOnlyUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &readOnly);
      if (again.verdict == Verdict::Broken) {
        found = std::move(again);
      } else {
        if (again.verdict == Verdict::Ours) {
          LogLeftAlone(name, again);
          result.entries = std::move(again.entries);
        }
        result.error = Describe(name, found);
        return result;
      }
    }

    switch (found.verdict) {
      case Verdict::Ours:
      case Verdict::Fresh: {
        LogLeftAlone(name, found);
        result.entries = std::move(found.entries);
        if (sqlite3_db_readonly(db.get(), "main") == 1) {
          result.error = Describe(name, WhyNotWritable(file));
          return result;
        }
        const int code = Configure(db.get(), found.verdict == Verdict::Fresh);
        if (code != SQLITE_OK) {
          Inspection trouble = FromError(file, db.get(), code);
          if (trouble.verdict == Verdict::Broken) trouble = Classify(file, SQLITE_IOERR, 0, trouble.reason);
          result.error = Describe(name, trouble);
          return result;
        }
        result.db = std::move(db);
        return result;
      }
      case Verdict::Unusable:  // handled above
      case Verdict::Broken: break;
    }

    db.reset();  // the file must be closed before it moves
    fs::path target;
    std::string moveError;
    if (round == 1 || !MoveAside(file, &target, &moveError)) {
      result.error = "the preferences file " + name + " " + found.reason +
                     (moveError.empty() ? "" : " and " + moveError) + "; move it away to start afresh";
      return result;
    }
    Log::Warning("The preferences file " + name + " " + found.reason + ". It was moved to " + target.string() +
                 " and the game starts from default settings and progress.");
  }
  return result;  // not reached: round 1 returns in every case
}

OpenedFile ReadPrefsFile(const fs::path& path) {
  OpenedFile result;
  const fs::path file = Absolute(path);
  const std::string name = file.string();
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return result;  // nothing stored yet
  if (!fs::is_regular_file(status)) {
    result.error = "the preferences path " + name + " is not a regular file; move it away";
    return result;
  }
  Db db;
  Inspection found = OpenAndInspect(file, ReadOnlyUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &db);
  switch (found.verdict) {
    case Verdict::Ours:
      LogLeftAlone(name, found);
      result.entries = std::move(found.entries);
      break;
    case Verdict::Fresh: break;
    case Verdict::Broken:
      result.error =
          "the preferences file " + name + " " + found.reason + "; the game sets it aside when it next starts";
      break;
    case Verdict::Unusable:
      result.error = "the preferences file " + name + " " + found.reason + "; " + found.fix;
      break;
  }
  return result;
}

bool MoveFileAside(const fs::path& file, fs::path* target, std::string* error) {
  return MoveAside(file, target, error);
}

}  // namespace fr::prefs
