// The game services' file: the local profile, each board's best score and
// each achievement's steps and unlock time. Rows that do not read back as
// written (a hand-edited file) are skipped with a log line. Private to the
// game services. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs/local_database.h"

namespace fr::game_services {

// Marks the file as the game services' ("FRGS").
inline constexpr prefs::LocalDatabaseLayout kLayout{
    "game services", 0x46524753, 1,
    "CREATE TABLE profile(id INTEGER PRIMARY KEY CHECK(id = 1), name TEXT NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE TABLE scores(board TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL, posted_at INTEGER NOT NULL)"
    " WITHOUT ROWID;"
    "CREATE TABLE achievements(id TEXT PRIMARY KEY NOT NULL, steps INTEGER NOT NULL, unlocked_at INTEGER)"
    " WITHOUT ROWID"};

using Clock = std::chrono::system_clock;

struct StoredAchievement {
  int steps = 0;
  std::optional<Clock::time_point> unlockedAt;
};

class ServicesStore {
 public:
  explicit ServicesStore(const std::filesystem::path& file);  // empty: in memory

  // The profile's name, made with NAME the first time.
  std::string ProfileName(const std::string& name, Clock::time_point now);

  std::map<std::string, int64_t> LoadScores();
  std::map<std::string, StoredAchievement> LoadAchievements();
  void SaveScore(const std::string& board, int64_t score, Clock::time_point at);
  void SaveAchievement(const std::string& id, const StoredAchievement& a);

 private:
  bool Check(int code, const char* doing) { return database_.Check(code, doing); }

  prefs::LocalDatabase database_;
};

}  // namespace fr::game_services
