// The preferences store: the game's persistent map from case-sensitive keys to
// 32-bit integers, 32-bit floats or strings.
//
// Reads are answered from memory. Every write is committed to SQLite in the
// data folder before it returns, so a process killed at any moment loses no
// write that returned. A key read with another type than it holds reads as
// the default. Main thread only.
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

  // Opens or creates the store file. A damaged, unreadable or foreign file is
  // moved aside (to FILE.broken-<time>) with a log line and the store starts
  // empty. Returns false with *ERROR set when the file cannot be created at all
  // (for example an unwritable folder); the store then works in memory only.
  bool Open(const std::filesystem::path& file, std::string* error);
  // A store that keeps nothing on disk.
  void OpenInMemory();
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
  // Every write is already on disk; this checkpoints the journal into the file.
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
