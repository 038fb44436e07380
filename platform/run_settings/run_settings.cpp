/*
 * Keeps the settings in a map that the current engine owns. Reading never creates the map and
 * writing does, so a setting asked for before any was stored is simply not set. LoadFile passes
 * each text through Set, where a later write replaces an earlier one, so values that must win have
 * to be set after the file is loaded.
 */
#include "platform/run_settings.h"

#include <map>

#include "platform/engine/bounded_file.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/log.h"
#include "platform/json.h"

namespace fr {

namespace {

// The values, kept with the engine so each run (and each test) starts empty.
class RunSettingsStore final : public EngineSystem {
 public:
  // The transparent comparison lets Get look up a string_view without building a string.
  std::map<std::string, std::string, std::less<>> values;

  static RunSettingsStore* Of(bool create) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    return create ? &e->GetOrAddSystem<RunSettingsStore>() : e->GetSystem<RunSettingsStore>();
  }
};

}  // namespace

std::optional<std::string> RunSettings::Get(std::string_view key) {
  RunSettingsStore* s = RunSettingsStore::Of(false);
  if (!s) return std::nullopt;
  auto it = s->values.find(key);
  if (it == s->values.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

void RunSettings::Set(std::string key, std::string value) {
  // Without a current engine the value is dropped without a log line.
  if (RunSettingsStore* s = RunSettingsStore::Of(true)) s->values[std::move(key)] = std::move(value);
}

bool RunSettings::LoadFile(const std::filesystem::path& file) {
  const BoundedRead read = ReadBoundedFile(file, kMaxFileBytes);
  // A missing file also gives false, but silently; only a failed read is logged.
  if (!read.bytes) {
    if (!read.missing)
      Log::Warning("Settings file " + file.string() + " " + read.why +
                   "; it is skipped and the built-in values are used. Replace it with a small JSON object of texts.");
    return false;
  }
  std::string why;
  const std::optional<Json> doc = ParseJson(*read.bytes, {kMaxFileBytes}, &why);
  if (!doc || !doc->is_object()) {
    Log::Warning("Settings file " + file.string() + " skipped: " + (doc ? "it is not a JSON object" : why) +
                 ". Write it as {\"Name\": \"value\", ...}.");
    return false;
  }
  // A value of the wrong type loses only its own key: the rest are still stored and the result is
  // still true.
  for (const auto& [key, value] : doc->items()) {
    if (!value.is_string()) {
      Log::Warning("Setting '" + key + "' in " + file.string() + " skipped: its value must be a text in quotes.");
      continue;
    }
    Set(key, value.get<std::string>());
  }
  return true;
}

}  // namespace fr
