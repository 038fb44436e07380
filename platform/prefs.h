// The preferences store: the game's persistent map from case-sensitive keys to
// 32-bit integers, 32-bit floats or strings.
//
// Reads are answered from memory. Every write is committed to SQLite in the
// data folder before it returns, so a process killed at any moment loses no
// write that returned; a write that changes nothing skips the disk. A key
// read with another type than it holds reads as the default. A float that is
// not a number is refused with a warning (the stored value stays).
//
// A write that fails (disk full, the file locked by another program) is
// logged once and kept in memory as pending. Every write goes to the file on
// its own row, so one value that cannot be written (too big for the disk)
// never holds back the others; pending rows are retried, each on its own,
// after the next write that works and by Save, which the engine calls at
// shutdown. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fr {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsStore {
 public:
  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens or creates the store file (and its folder), replacing what the store
  // held. Only evidence of damage sets a file aside: one that is not SQLite,
  // fails the integrity check or has a foreign layout is moved to
  // FILE.broken-<unix time> (with its journal) with a warning in the log, and
  // the store starts empty. A row it cannot read is skipped with a log line
  // and left in the file. Returns false with *ERROR set (a lower-case clause
  // that says what is wrong and how to fix it, without a final stop, for the
  // caller to wrap) when the file cannot be written now: permission, a lock,
  // a full disk, an I/O error. The file is then left as it is and the store
  // works in memory only, holding whatever the file let it read. Never
  // throws; call once at start-up.
  bool Open(const std::filesystem::path& file, std::string* error);
  // Loads the store file without writing, creating or moving anything, for
  // looking at a store another copy of the game may be using. A missing file
  // loads as empty. False with *ERROR set when it cannot be read or is
  // damaged. The store then keeps nothing on disk.
  bool OpenReadOnly(const std::filesystem::path& file, std::string* error);
  // Keeps nothing on disk from now on. Values already in the store stay, so
  // calling it after a failed Open keeps what that Open could read.
  void OpenInMemory();
  // True when the store has a file to write to.
  bool persistent() const;

  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every returned write already survives the process being killed; this
  // retries the pending writes (each on its own), then checkpoints the
  // journal into the file and syncs it to the disk, so it also survives a
  // power cut. True when nothing is pending any more.
  bool Save();
  // Empty when the file holds every change; otherwise what is not saved and
  // why, as a clause: "the preferences totalCash and Big are not saved to
  // FILE (database or disk is full)".
  std::string UnsavedReport() const;

  // Every key with its value, sorted by key.
  std::vector<std::pair<std::string, PrefValue>> All() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The engine's store, reached from anywhere on the main thread. Without an
// engine every read gives the default and writes are dropped.
class PlayerPrefs {
 public:
  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static float GetFloat(std::string_view key, float def = 0.f);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace fr
