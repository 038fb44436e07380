/*
 * Forwards static calls to the preferences store of the current engine. Each call looks the store
 * up again through Store(), so no pointer is kept from one engine to the next.
 */
#include "platform/engine/engine_core.h"
#include "platform/prefs.h"

namespace fr {
namespace {

// The running engine's store, or null between engines.
PrefsStore* Store() {
  Engine* engine = Engine::Current();
  return engine ? &engine->prefs() : nullptr;
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
  PrefsStore* store = Store();
  return store ? store->GetInt(key, def) : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  PrefsStore* store = Store();
  return store ? store->GetFloat(key, def) : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  PrefsStore* store = Store();
  // The default is copied into a string of its own, so the result does not depend on the caller's
  // view staying valid.
  return store ? store->GetString(key, def) : std::string(def);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  if (PrefsStore* store = Store()) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (PrefsStore* store = Store()) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (PrefsStore* store = Store()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  PrefsStore* store = Store();
  // Without a store the key counts as absent.
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PrefsStore* store = Store()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (PrefsStore* store = Store()) store->DeleteAll();
}

void PlayerPrefs::Save() {
  // The store's answer, whether anything is still pending, is dropped here; callers of this
  // function cannot learn of a failed save from it.
  if (PrefsStore* store = Store()) store->Save();
}

}  // namespace fr
