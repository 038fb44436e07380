// The preferences store: the game's persistent map from case-sensitive keys to
// 32-bit integers, 32-bit floats or strings.
//
// Reads are answered from memory. Every write is committed to SQLite in the
// data folder before it returns, so a process killed at any moment loses no
// write that returned; a write that changes nothing skips the disk. A key
// read with another type than it holds reads as the default. A float that is
// not a number is refused with a warning (the stored value stays). A write
// that fails (disk full) is logged once, kept in memory and saved with the
// next write that works. Main thread only.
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
  // held. A damaged, unreadable, non-SQLite or foreign file is moved aside (to
  // FILE.broken-<unix time>, with its journal) with a warning in the log, and
  // the store starts empty. Returns false with *ERROR set (a lower-case clause
  // without a final stop, for the caller to wrap) when the file cannot be
  // written, for example in an unwritable folder; the store then works in
  // memory only, holding whatever the file let it read (a read-only file's
  // values). Never throws; call once at start-up.
  bool Open(const std::filesystem::path& file, std::string* error);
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
  // checkpoints the journal into the file and syncs it to the disk, so it also
  // survives a power cut. A write that failed earlier (disk full) is retried.
  void Save();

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
