#include "platform/prefs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/prefs/prefs_file.h"
#include "platform/prefs/sqlite_handle.h"

namespace fr {
namespace {

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

// Equal in type and in every bit (so -0.f replaces 0.f).
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

struct PrefsStore::Impl {
  // The store's content; the file holds the same rows unless resyncNeeded.
  std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values;
  std::filesystem::path file;
  // Declared before the statements, so they are finalized before it closes.
  prefs::Db db;
  prefs::Stmt upsert;
  prefs::Stmt erase;
  prefs::Stmt eraseAll;
  // A write to the file failed: memory holds changes the file lacks, and the
  // next write or Save rewrites the whole table.
  bool resyncNeeded = false;

  void Close() {
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    db.reset();
    resyncNeeded = false;
  }

  // Runs a prepared statement to its end and resets it for the next use.
  int Run(sqlite3_stmt* stmt) {
    int code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return code == SQLITE_DONE ? SQLITE_OK : code;
  }

  int WriteRow(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* stmt = upsert.get();
    int code = prefs::BindText(stmt, 1, key);
    if (code != SQLITE_OK) return code;
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(stmt, 2, prefs::kTypeInt);
      sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(stmt, 2, prefs::kTypeFloat);
      sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
      sqlite3_bind_int(stmt, 2, prefs::kTypeString);
      code = prefs::BindText(stmt, 3, std::get<std::string>(value));
      if (code != SQLITE_OK) {
        sqlite3_clear_bindings(stmt);
        return code;
      }
    }
    return Run(stmt);
  }

  // Rewrites the table from memory in one transaction.
  int Resync() {
    int code = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = Run(eraseAll.get());
    for (auto it = values.begin(); code == SQLITE_OK && it != values.end(); ++it)
      code = WriteRow(it->first, it->second);
    if (code == SQLITE_OK) code = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && !sqlite3_get_autocommit(db.get()))
      sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
  }

  // Reports the outcome of a write to the file. Logs once when writing starts
  // failing and once when it works again, not on every write.
  void Committed(int code) {
    if (code == SQLITE_OK) {
      if (resyncNeeded)
        Log::Info("The preferences are saved to " + file.string() + " again.");
      resyncNeeded = false;
      return;
    }
    if (!resyncNeeded)
      Log::Error("Cannot save the preferences to " + file.string() + " (" +
                 prefs::ErrorText(db.get(), code) +
                 "). Changes are kept while the game runs and saved once writing works "
                 "again; check the free disk space and the file's permissions.");
    resyncNeeded = true;
  }

  // Runs one change against the file, or the whole table after a failure.
  template <class Change>
  void Commit(Change change) {
    if (!db) return;
    Committed(resyncNeeded ? Resync() : change());
  }

  void Set(std::string_view key, PrefValue value) {
    auto it = values.find(key);
    if (it != values.end()) {
      if (SameValue(it->second, value) && !resyncNeeded) return;  // already on disk
      it->second = std::move(value);
    } else {
      it = values.emplace(std::string(key), std::move(value)).first;
    }
    Commit([&] { return WriteRow(it->first, it->second); });
  }

  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() = default;

bool PrefsStore::Open(const std::filesystem::path& file, std::string* error) {
  impl_->Close();
  impl_->values.clear();
  impl_->file = file;

  prefs::OpenedFile opened = prefs::OpenPrefsFile(file);
  for (auto& [key, value] : opened.entries) impl_->values.emplace(std::move(key), std::move(value));
  if (opened.db) {
    int code = SQLITE_OK;
    impl_->upsert = prefs::Prepare(opened.db.get(),
                                   "INSERT OR REPLACE INTO prefs(key, type, value) "
                                   "VALUES(?1, ?2, ?3)",
                                   &code);
    if (code == SQLITE_OK)
      impl_->erase = prefs::Prepare(opened.db.get(), "DELETE FROM prefs WHERE key = ?1", &code);
    if (code == SQLITE_OK)
      impl_->eraseAll = prefs::Prepare(opened.db.get(), "DELETE FROM prefs", &code);
    if (code == SQLITE_OK) {
      impl_->db = std::move(opened.db);
      return true;
    }
    opened.error = "cannot prepare the preferences file " + file.string() + " for writing (" +
                   prefs::ErrorText(opened.db.get(), code) + ")";
    impl_->Close();
  }
  if (error) *error = opened.error;
  return false;
}

void PrefsStore::OpenInMemory() {
  impl_->Close();
  impl_->file.clear();
}

bool PrefsStore::persistent() const { return impl_->db != nullptr; }

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
  const int32_t* value = impl_->Find<int32_t>(key);
  return value ? *value : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  const float* value = impl_->Find<float>(key);
  return value ? *value : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* value = impl_->Find<std::string>(key);
  return value ? *value : std::string(def);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { impl_->Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
  // SQLite keeps no NaN (it stores NULL), so one could not be read back.
  if (std::isnan(value)) {
    Log::Warning("Preference " + std::string(key) +
                 " was not changed: the value is not a number. This is a bug in the caller.");
    return;
  }
  impl_->Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end() && !impl_->resyncNeeded) return;  // not on disk either
  if (it != impl_->values.end()) impl_->values.erase(it);
  impl_->Commit([&] {
    const int code = prefs::BindText(impl_->erase.get(), 1, key);
    return code == SQLITE_OK ? impl_->Run(impl_->erase.get()) : code;
  });
}

void PrefsStore::DeleteAll() {
  impl_->values.clear();
  impl_->Commit([&] { return impl_->Run(impl_->eraseAll.get()); });
}

void PrefsStore::Save() {
  if (!impl_->db) return;
  if (impl_->resyncNeeded) impl_->Committed(impl_->Resync());
  // Copies the log into the file and syncs both; a reader elsewhere may keep
  // part of the log in place, which is still safe.
  sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                            nullptr);
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::All() const {
  std::vector<std::pair<std::string, PrefValue>> all(impl_->values.begin(), impl_->values.end());
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

}  // namespace fr
