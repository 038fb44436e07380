/*
 * Keeps the player's profile name, best scores and achievement progress in a small SQLite
 * database. The loaders hand back whole tables as maps, and each save replaces a single row keyed
 * by its id. A write carries one SQLite code from Prepare through RunStatement to Check, and the
 * save methods return nothing, so their callers do not learn of a failure.
 */
#include "platform/game_services/services_store.h"

#include "platform/engine/log.h"

namespace fr::game_services {
namespace {

using prefs::BindText;
using prefs::ColumnText;
using prefs::Prepare;
using prefs::Stmt;

}  // namespace

ServicesStore::ServicesStore(const std::filesystem::path& file) : database_(prefs::OpenLocalDatabase(file, kLayout)) {}

// A stored name wins over NAME, so passing another one on a later start does not rename the
// player. A missing row, or a name that is empty or not text, falls through to the write, which
// replaces row 1 together with its created_at. If that write fails, NAME is returned all the same.
std::string ServicesStore::ProfileName(const std::string& name, Clock::time_point now) {
  sqlite3* db = database_.db.get();
  int code = SQLITE_OK;
  {
    // The block ends the read statement before the write to the same table is prepared.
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
  prefs::ReadRows(database_.db.get(), kLayout.what, "score", "SELECT board, score FROM scores", [&](sqlite3_stmt* s) {
    // SQLite does not force a column to hold its declared type, so the types are tested before the
    // values are used.
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
    out[ColumnText(s, 0)] = sqlite3_column_int64(s, 1);
    return true;
  });
  return out;
}

std::map<std::string, StoredAchievement> ServicesStore::LoadAchievements() {
  std::map<std::string, StoredAchievement> out;
  prefs::ReadRows(database_.db.get(), kLayout.what, "achievement", "SELECT id, steps, unlocked_at FROM achievements",
                  [&](sqlite3_stmt* s) {
                    const int unlockedType = sqlite3_column_type(s, 2);
                    // Read as 64 bits so the range check sees the true value: read as an int,
                    // 4294967297 would pass as 1.
                    const int64_t steps = sqlite3_column_int64(s, 1);
                    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER ||
                        steps < 0 || steps > INT32_MAX ||
                        (unlockedType != SQLITE_NULL && unlockedType != SQLITE_INTEGER))
                      return false;
                    StoredAchievement a;
                    a.steps = static_cast<int>(steps);
                    if (unlockedType == SQLITE_INTEGER) {
                      a.unlockedAt = prefs::FromUnixSeconds(sqlite3_column_int64(s, 2));
                      if (!a.unlockedAt) return false;
                    }
                    out[ColumnText(s, 0)] = a;
                    return true;
                  });
  return out;
}

// Replaces whatever score the board had; the comparison with the old best is made beforehand, in
// ServicesSystem::PostScore.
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
    // NULL stands for "still locked", and LoadAchievements turns it back into an empty unlockedAt.
    if (a.unlockedAt)
      sqlite3_bind_int64(s.get(), 3, prefs::UnixSeconds(*a.unlockedAt));
    else
      sqlite3_bind_null(s.get(), 3);
    code = prefs::RunStatement(s.get());
  }
  Check(code, "keep an achievement");
}

}  // namespace fr::game_services
