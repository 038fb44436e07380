/*
 * Keeps a run's settings as a map of texts inside an engine system, so they last as long as the
 * current engine. Loading parses the whole file first, then hands its texts to Set one by one.
 * Later writes replace earlier ones, so the source applied last wins. Only a write creates the
 * store; a read without one finds nothing.
 */
#include "platform/run_settings.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/engine_core.h"
#include "platform/engine/log.h"
#include "platform/json.h"

namespace fr {

namespace {

// The values, kept with the engine so each run (and each test) starts empty.
class RunSettingsStore final : public EngineSystem {
 public:
  // The transparent comparison lets Get search by string_view without building a string.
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
  if (RunSettingsStore* s = RunSettingsStore::Of(true)) s->values[std::move(key)] = std::move(value);
}

bool RunSettings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  const std::optional<Json> doc = ParseJson(text.str(), {}, &why);
  if (!doc || !doc->is_object()) {
    Log::Warning("Settings file " + file.string() + " skipped: " + (doc ? "it is not a JSON object" : why) +
                 ". Write it as {\"Name\": \"value\", ...}.");
    return false;
  }
  // A bad value costs only itself: {"A": "x", "B": 3} sets A, logs B and still returns true.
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
