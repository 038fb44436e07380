// Owning handles for SQLite connections and statements, private to the
// preferences store. Main thread only, like the store.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace fr::prefs {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Compiles SQL (fixed text, never built from input). Returns null on failure
// with *CODE set to the extended result code.
inline Stmt Prepare(sqlite3* db, std::string_view sql, int* code) {
  sqlite3_stmt* stmt = nullptr;
  *code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  return Stmt(stmt);
}

// Binds TEXT as the exact bytes of TEXT (embedded zero bytes included).
inline int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The bytes of a TEXT column, embedded zero bytes included.
inline std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// What went wrong, for log lines: the connection's message, or the code's.
inline std::string ErrorText(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

}  // namespace fr::prefs
