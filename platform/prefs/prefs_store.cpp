#include "platform/prefs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/prefs/prefs_file.h"
#include "platform/prefs/sqlite_handle.h"

namespace fr {
namespace {

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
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
  // The store's content. The file holds the same rows, except for the
  // pending changes below.
  std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values;
  std::filesystem::path file;
  // Declared before the statements, so they are finalized before it closes.
  prefs::Db db;
  prefs::Stmt upsert;
  prefs::Stmt erase;
  prefs::Stmt eraseAll;
  // Keys whose change failed to reach the file: the key's value in memory,
  // or its absence, is still to be written. Sorted, for the report.
  std::set<std::string, std::less<>> pending;
  // A delete-all that failed: the file still holds rows memory has dropped.
  // It is retried before any pending row, which is newer than it.
  bool deleteAllPending = false;
  std::string lastError;  // why the newest failed write failed

  bool AnyPending() const { return deleteAllPending || !pending.empty(); }

  void Close() {
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    db.reset();
    pending.clear();
    deleteAllPending = false;
    lastError.clear();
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

  // Writes KEY as memory has it: its value, or its absence.
  int WriteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) return WriteRow(it->first, it->second);
    const int code = prefs::BindText(erase.get(), 1, key);
    return code == SQLITE_OK ? Run(erase.get()) : code;
  }

  // Logs once when writing starts failing, not on every write.
  void NoteFailure(std::string_view key, int code, bool wasPending) {
    lastError = prefs::ErrorText(db.get(), code);
    if (wasPending) return;
    Log::Error(
        "Cannot save " +
        (key.empty() ? std::string("the deletion of all preferences") : "the preference " + prefs::PrintableKey(key)) +
        " to " + file.string() + " (" + lastError +
        "). Changes are kept while the game runs and saved once writing works again; "
        "check the free disk space and the file's permissions.");
  }

  // Retries every pending change, each on its own, so one that cannot be
  // written holds back no other. True when nothing is left pending.
  bool RetryPending() {
    if (deleteAllPending) {
      const int code = Run(eraseAll.get());
      if (code != SQLITE_OK) {
        lastError = prefs::ErrorText(db.get(), code);
        return false;
      }
      deleteAllPending = false;
    }
    for (auto it = pending.begin(); it != pending.end();) {
      const int code = WriteKey(*it);
      if (code == SQLITE_OK) {
        it = pending.erase(it);
        continue;
      }
      lastError = prefs::ErrorText(db.get(), code);
      // A lock held elsewhere holds back every row alike: one wait for it is enough.
      if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) break;
      ++it;
    }
    if (AnyPending()) return false;
    LogSavedAgain();
    return true;
  }

  // Sends the change of KEY to the file. A write that works is followed by a
  // retry of what is pending, since writing evidently works again.
  void Commit(std::string_view key) {
    if (!db) return;
    const bool wasPending = AnyPending();
    if (deleteAllPending) {  // the delete-all first, then this newer row
      pending.emplace(key);
      RetryPending();
      return;
    }
    const int code = WriteKey(key);
    auto it = pending.find(key);
    if (code != SQLITE_OK) {
      if (it == pending.end()) pending.emplace(key);
      NoteFailure(key, code, wasPending);
      return;
    }
    if (it != pending.end()) pending.erase(it);
    if (wasPending) RetryPending();
  }

  void Set(std::string_view key, PrefValue value) {
    auto it = values.find(key);
    if (it != values.end()) {
      if (SameValue(it->second, value) && !pending.contains(key)) return;  // already on disk
      it->second = std::move(value);
    } else {
      it = values.emplace(std::string(key), std::move(value)).first;
    }
    Commit(it->first);
  }

  // Forgets the file and the values, then takes FILE's values from OPENED.
  void Load(const std::filesystem::path& path, prefs::OpenedFile& opened) {
    Close();
    values.clear();
    file = path;
    for (auto& [key, value] : opened.entries) values.emplace(std::move(key), std::move(value));
  }

  void LogSavedAgain() const { Log::Info("The preferences are saved to " + file.string() + " again."); }

  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() = default;

bool PrefsStore::Open(const std::filesystem::path& file, std::string* error) {
  prefs::OpenedFile opened = prefs::OpenPrefsFile(file);
  impl_->Load(file, opened);
  if (opened.db) {
    int code = SQLITE_OK;
    impl_->upsert = prefs::Prepare(opened.db.get(),
                                   "INSERT OR REPLACE INTO prefs(key, type, value) "
                                   "VALUES(?1, ?2, ?3)",
                                   &code);
    if (code == SQLITE_OK) impl_->erase = prefs::Prepare(opened.db.get(), "DELETE FROM prefs WHERE key = ?1", &code);
    if (code == SQLITE_OK) impl_->eraseAll = prefs::Prepare(opened.db.get(), "DELETE FROM prefs", &code);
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

bool PrefsStore::OpenReadOnly(const std::filesystem::path& file, std::string* error) {
  prefs::OpenedFile opened = prefs::ReadPrefsFile(file);
  impl_->Load(file, opened);
  if (error) *error = opened.error;
  return opened.error.empty();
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

void PrefsStore::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }

bool PrefsStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end() && !impl_->pending.contains(key)) return;  // not on disk either
  if (it != impl_->values.end()) impl_->values.erase(it);
  impl_->Commit(key);
}

void PrefsStore::DeleteAll() {
  impl_->values.clear();
  if (!impl_->db) return;
  const bool wasPending = impl_->AnyPending();
  impl_->pending.clear();  // the delete-all covers them
  const int code = impl_->Run(impl_->eraseAll.get());
  if (code != SQLITE_OK) {
    impl_->deleteAllPending = true;
    impl_->NoteFailure({}, code, wasPending);
    return;
  }
  impl_->deleteAllPending = false;
  if (wasPending) impl_->LogSavedAgain();
}

bool PrefsStore::Save() {
  if (!impl_->db) return true;
  if (impl_->AnyPending()) impl_->RetryPending();
  // Copies the log into the file and syncs both; a reader elsewhere may keep
  // part of the log in place, which is still safe.
  sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return !impl_->AnyPending();
}

std::string PrefsStore::UnsavedReport() const {
  if (!impl_->AnyPending()) return {};
  constexpr size_t kNamed = 5;
  std::vector<std::string> what;
  if (impl_->deleteAllPending) what.push_back("the deletion of all earlier preferences");
  for (const std::string& key : impl_->pending) {
    if (what.size() == kNamed) break;
    what.push_back(prefs::PrintableKey(key));
  }
  const size_t total = impl_->pending.size() + (impl_->deleteAllPending ? 1 : 0);
  if (total > what.size()) what.push_back(std::to_string(total - what.size()) + " more");
  std::string list;
  for (size_t i = 0; i < what.size(); ++i) list += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
  return "the preferences " + list + " are not saved to " + impl_->file.string() + " (" + impl_->lastError + ")";
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::All() const {
  std::vector<std::pair<std::string, PrefValue>> all(impl_->values.begin(), impl_->values.end());
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

}  // namespace fr
