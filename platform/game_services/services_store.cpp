#include "platform/game_services/services_store.h"

#include "platform/engine/log.h"

namespace fr::game_services {
namespace {

using prefs::BindText;
using prefs::ColumnText;
using prefs::Prepare;
using prefs::Stmt;

void LogSkipped(int skipped, const char* what) {
  if (skipped > 0)
    Log::Warning("The game services file has " + std::to_string(skipped) + " unreadable " + what +
                 " rows; they are skipped and left in the file.");
}

}  // namespace

ServicesStore::ServicesStore(const std::filesystem::path& file) : database_(prefs::OpenLocalDatabase(file, kLayout)) {}

std::string ServicesStore::ProfileName(const std::string& name, Clock::time_point now) {
  sqlite3* db = database_.db.get();
  int code = SQLITE_OK;
  {
    Stmt read = Prepare(db, "SELECT name FROM profile WHERE id = 1", &code);
    if (code == SQLITE_OK && sqlite3_step(read.get()) == SQLITE_ROW &&
        sqlite3_column_type(read.get(), 0) == SQLITE_TEXT) {
      std::string stored = ColumnText(read.get(), 0);
      if (!stored.empty()) return stored;
    }
  }
  Stmt write = Prepare(db, "INSERT OR REPLACE INTO profile(id, name, created_at) VALUES(1, ?1, ?2)", &code);
  if (code == SQLITE_OK) {
    BindText(write.get(), 1, name);
    sqlite3_bind_int64(write.get(), 2, prefs::UnixSeconds(now));
    code = prefs::RunStatement(write.get());
  }
  Check(code, "keep the profile");
  return name;
}

std::map<std::string, int64_t> ServicesStore::LoadScores() {
  std::map<std::string, int64_t> out;
  int code = SQLITE_OK;
  Stmt s = Prepare(database_.db.get(), "SELECT board, score FROM scores", &code);
  if (code != SQLITE_OK) return out;
  int skipped = 0;
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT || sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER) {
      ++skipped;
      continue;
    }
    out[ColumnText(s.get(), 0)] = sqlite3_column_int64(s.get(), 1);
  }
  LogSkipped(skipped, "score");
  return out;
}

std::map<std::string, StoredAchievement> ServicesStore::LoadAchievements() {
  std::map<std::string, StoredAchievement> out;
  int code = SQLITE_OK;
  Stmt s = Prepare(database_.db.get(), "SELECT id, steps, unlocked_at FROM achievements", &code);
  if (code != SQLITE_OK) return out;
  int skipped = 0;
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    const int unlockedType = sqlite3_column_type(s.get(), 2);
    const int64_t steps = sqlite3_column_int64(s.get(), 1);
    if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT || sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER ||
        steps < 0 || steps > INT32_MAX || (unlockedType != SQLITE_NULL && unlockedType != SQLITE_INTEGER)) {
      ++skipped;
      continue;
    }
    StoredAchievement a;
    a.steps = static_cast<int>(steps);
    if (unlockedType == SQLITE_INTEGER) a.unlockedAt = prefs::FromUnixSeconds(sqlite3_column_int64(s.get(), 2));
    out[ColumnText(s.get(), 0)] = a;
  }
  LogSkipped(skipped, "achievement");
  return out;
}

void ServicesStore::SaveScore(const std::string& board, int64_t score, Clock::time_point at) {
  int code = SQLITE_OK;
  Stmt s =
      Prepare(database_.db.get(), "INSERT OR REPLACE INTO scores(board, score, posted_at) VALUES(?1, ?2, ?3)", &code);
  if (code == SQLITE_OK) {
    BindText(s.get(), 1, board);
    sqlite3_bind_int64(s.get(), 2, score);
    sqlite3_bind_int64(s.get(), 3, prefs::UnixSeconds(at));
    code = prefs::RunStatement(s.get());
  }
  Check(code, "keep a score");
}

void ServicesStore::SaveAchievement(const std::string& id, const StoredAchievement& a) {
  int code = SQLITE_OK;
  Stmt s = Prepare(database_.db.get(), "INSERT OR REPLACE INTO achievements(id, steps, unlocked_at) VALUES(?1, ?2, ?3)",
                   &code);
  if (code == SQLITE_OK) {
    BindText(s.get(), 1, id);
    sqlite3_bind_int(s.get(), 2, a.steps);
    if (a.unlockedAt)
      sqlite3_bind_int64(s.get(), 3, prefs::UnixSeconds(*a.unlockedAt));
    else
      sqlite3_bind_null(s.get(), 3);
    code = prefs::RunStatement(s.get());
  }
  Check(code, "keep an achievement");
}

}  // namespace fr::game_services
