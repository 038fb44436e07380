// Placeholder in-memory store until the SQLite-backed one lands.
#include <map>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace fr {

struct PrefsStore::Impl {
  std::map<std::string, PrefValue, std::less<>> values;
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() = default;
bool PrefsStore::Open(const std::filesystem::path&, std::string*) { return true; }
void PrefsStore::OpenInMemory() {}
bool PrefsStore::persistent() const { return false; }

template <class T>
static T Read(const PrefsStore::Impl& m, std::string_view key, T def) {
  auto it = m.values.find(key);
  if (it == m.values.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return def;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const { return Read<int32_t>(*impl_, key, def); }
float PrefsStore::GetFloat(std::string_view key, float def) const { return Read<float>(*impl_, key, def); }
std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  return Read<std::string>(*impl_, key, std::string(def));
}
void PrefsStore::SetInt(std::string_view key, int32_t v) { impl_->values[std::string(key)] = v; }
void PrefsStore::SetFloat(std::string_view key, float v) { impl_->values[std::string(key)] = v; }
void PrefsStore::SetString(std::string_view key, std::string_view v) { impl_->values[std::string(key)] = std::string(v); }
bool PrefsStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }
void PrefsStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it != impl_->values.end()) impl_->values.erase(it);
}
void PrefsStore::DeleteAll() { impl_->values.clear(); }
void PrefsStore::Save() {}
std::vector<std::pair<std::string, PrefValue>> PrefsStore::All() const {
  return {impl_->values.begin(), impl_->values.end()};
}

namespace {
PrefsStore* Store() {
  Engine* e = Engine::Current();
  return e ? &e->prefs() : nullptr;
}
}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view k, int32_t d) { return Store() ? Store()->GetInt(k, d) : d; }
float PlayerPrefs::GetFloat(std::string_view k, float d) { return Store() ? Store()->GetFloat(k, d) : d; }
std::string PlayerPrefs::GetString(std::string_view k, std::string_view d) {
  return Store() ? Store()->GetString(k, d) : std::string(d);
}
void PlayerPrefs::SetInt(std::string_view k, int32_t v) { if (Store()) Store()->SetInt(k, v); }
void PlayerPrefs::SetFloat(std::string_view k, float v) { if (Store()) Store()->SetFloat(k, v); }
void PlayerPrefs::SetString(std::string_view k, std::string_view v) { if (Store()) Store()->SetString(k, v); }
bool PlayerPrefs::HasKey(std::string_view k) { return Store() && Store()->HasKey(k); }
void PlayerPrefs::DeleteKey(std::string_view k) { if (Store()) Store()->DeleteKey(k); }
void PlayerPrefs::DeleteAll() { if (Store()) Store()->DeleteAll(); }
void PlayerPrefs::Save() { if (Store()) Store()->Save(); }

}  // namespace fr
