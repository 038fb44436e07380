// The local services' own SQLite files (the notification schedule, the game
// services' profile, scores and achievements), kept beside the preferences
// but apart from them, so a new game that erases the preferences leaves them
// alone. Opening one creates it with its tables; a damaged file or another
// program's file is moved aside (FILE.broken-<unix time>) with a warning and a
// fresh one made; a file that cannot be opened for writing is left where it is
// and the service runs in memory, saying so. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/prefs/sqlite_handle.h"

namespace fr::prefs {

struct LocalDatabaseLayout {
  const char* what;          // what the file holds, for log lines: "notification schedule"
  int applicationId;         // marks a file as holding this layout
  int version;               // the layout's version; a file of another version is left alone
  const char* createTables;  // the CREATE statements, run once in a fresh file
};

struct LocalDatabase {
  Db db;                    // never null: the file, or memory when the file cannot be used
  bool persistent = false;  // false: nothing is kept after the game ends
  std::string what;         // the layout's what

  // True when CODE is SQLITE_OK. Otherwise false, and the first failure of
  // the run is logged: what could not be DONE ("keep a score"), and that the
  // change holds for this run only.
  bool Check(int code, const char* doing);

 private:
  bool failureLogged_ = false;
};

// Times as the files keep them: whole seconds since the Unix epoch.
int64_t UnixSeconds(std::chrono::system_clock::time_point t);
// A stored time within kStoredTimeRange seconds of the epoch (two centuries
// either way, well inside what the clock holds in nanoseconds), or none for a
// value that cannot be a real time: its row is skipped and left in the file.
inline constexpr int64_t kStoredTimeRange = 200ll * 365 * 24 * 3600;
std::optional<std::chrono::system_clock::time_point> FromUnixSeconds(int64_t seconds);
// T in local time as strftime's FORMAT writes it ("%Y-%m-%d %H:%M:%S").
std::string FormatLocalTime(std::chrono::system_clock::time_point t, const char* format);

// Opens or creates FILE with LAYOUT's tables; an empty FILE opens in memory.
LocalDatabase OpenLocalDatabase(const std::filesystem::path& file, const LocalDatabaseLayout& layout);

// Opens FILE for reading only (a listing while the game may run). Null with
// *ERROR set (a sentence) when it is missing, unreadable or not LAYOUT's.
Db OpenLocalDatabaseForReading(const std::filesystem::path& file, const LocalDatabaseLayout& layout,
                               std::string* error);

// Runs the query SQL (fixed text) and hands each row to READ, which returns
// false for a row it cannot use (a hand-edited file). Such rows are skipped
// and left in the file, with one log line: "The WHAT file has N unreadable
// ROWS rows ...".
void ReadRows(sqlite3* db, const char* what, const char* rows, const char* sql,
              const std::function<bool(sqlite3_stmt*)>& read);

// Runs SQL of fixed text; returns SQLite's result code.
int ExecFixed(sqlite3* db, const char* sql);

// Runs a prepared statement to its end and resets it for the next use.
// Returns SQLITE_OK when it ran to its end.
int RunStatement(sqlite3_stmt* stmt);

}  // namespace fr::prefs
