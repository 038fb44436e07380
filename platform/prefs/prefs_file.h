// Opening the preferences file: creating it, checking that it is ours and
// whole, loading what it holds, and moving a damaged or foreign file aside.
// Private to the preferences store. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs.h"
#include "platform/prefs/sqlite_handle.h"

namespace fr::prefs {

// The one table of the store. Each row is one key; `type` says which of
// `value`'s storage classes the row holds: 0 INTEGER (int32), 1 REAL (a float
// widened to double, so it reads back exactly), 2 TEXT. Keys compare as bytes,
// so they are case-sensitive.
inline constexpr int kTypeInt = 0;
inline constexpr int kTypeFloat = 1;
inline constexpr int kTypeString = 2;
inline constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
// Marks a file as this game's store ("FRPF"), and the layout version of it.
inline constexpr int kApplicationId = 0x46525046;
inline constexpr int kFormatVersion = 1;
// How long a write waits for another program that holds the file's write lock.
inline constexpr int kBusyTimeoutMs = 1000;

using Entries = std::vector<std::pair<std::string, PrefValue>>;

struct OpenedFile {
  Db db;              // ready for writes; null when the file cannot be written
  Entries entries;    // what the file holds (also when it is readable but not writable)
  std::string error;  // why db is null: what is wrong and how to fix it, without a final stop
};

// Opens FILE for writing, creating it and its folder when missing. Only
// evidence of damage sets a file aside: one that is not SQLite, fails the
// integrity check or has another layout is moved to FILE.broken-<unix time>
// (with its journal files) with a warning in the log, and a fresh store is
// created in its place. A file that cannot be read or written now (permission,
// lock, full disk, I/O error) is left where it is, with ERROR saying why; its
// values are loaded when it can at least be read. A row that cannot be read
// (unknown type, wrong value) is skipped with a log line and left in the file.
// Never throws.
OpenedFile OpenPrefsFile(const std::filesystem::path& file);

// Reads FILE without writing anything: a missing file reads as empty, and a
// damaged one is reported in ERROR and left alone. DB stays null.
OpenedFile ReadPrefsFile(const std::filesystem::path& file);

// KEY as log lines show it: printable ASCII (anything else as '?'), at most 60
// characters.
std::string PrintableKey(std::string_view key);

// Moves FILE and its journal files to FILE.broken-<unix time> (a free name),
// telling the new name in *TARGET. False with *ERROR set (a clause completing
// "FILE ...") when it could not be moved. The local services' own files use it too.
bool MoveFileAside(const std::filesystem::path& file, std::filesystem::path* target, std::string* error);

}  // namespace fr::prefs
