/*
 * Keeps one JSON object of named values as a system of the current engine and answers typed
 * lookups from it. Take is the one way in for a document: Start passes it the kept copy and then a
 * local file, or begins a web request that EndFrame polls and hands over once delivered. An
 * accepted document replaces the earlier object whole, with no merging of keys. The getters go
 * through Lookup, which turns an absent key, a wrong type or a missing engine into the caller's
 * default.
 */
#include "platform/remote_settings.h"

#include <limits>
#include <set>

#include "platform/engine.h"
#include "platform/json.h"
#include "platform/net.h"

namespace fr {

namespace {

using json = Json;

// The values held by this engine.
class RemoteSettingsStore final : public EngineSystem {
 public:
  static RemoteSettingsStore* Find() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<RemoteSettingsStore>() : nullptr;
  }
  // Start and Take use this one because they have something to store; the readers use Find, so
  // asking for a value does not add the system.
  static RemoteSettingsStore* FindOrInstall() {
    Engine* e = Engine::Current();
    return e ? &e->GetOrAddSystem<RemoteSettingsStore>() : nullptr;
  }

  // A fetch by address is taken in once it is delivered.
  void EndFrame() override {
    if (!fetch || !fetch->isDone()) return;
    // Emptying the member first makes a delivery count once, as the next frame finds no fetch. The
    // local pointer keeps the request alive while Take reads its text.
    const std::shared_ptr<WebRequest> done = std::move(fetch);
    if (done->error()) {
      Log::Warning("Remote settings could not be fetched from " + done->url() + ": " + *done->error() +
                   "; the settings held so far stay.");
      return;
    }
    RemoteSettings::Take(done->text(), done->url(), /*keep=*/true);
  }

  // Stays an object: it starts empty, and Take assigns only a document that passed is_object.
  json values = json::object();
  std::set<std::string, std::less<>> warned;  // keys already reported as wrongly typed
  int documents = 0;
  std::shared_ptr<WebRequest> fetch;
};

const char* TypeName(const json& v) {
  if (v.is_string()) return "a text";
  // Tested before is_number, which is true for whole numbers as well.
  if (v.is_number_integer()) return "a whole number";
  if (v.is_number()) return "a number";
  if (v.is_boolean()) return "true or false";
  if (v.is_null()) return "null";
  return "a list or object";
}

// The value under KEY when it has the wanted type; otherwise nothing, with one line per key.
const json* Lookup(std::string_view key, bool (*wanted)(const json&), const char* wantedName) {
  RemoteSettingsStore* s = RemoteSettingsStore::Find();
  if (!s) return nullptr;
  const auto it = s->values.find(std::string(key));
  if (it == s->values.end()) return nullptr;
  // Points into the held values, so the result is good only until the next Take replaces them; the
  // getters copy from it at once.
  if (wanted(*it)) return &*it;
  if (s->warned.insert(std::string(key)).second)
    Log::Warning("Remote setting '" + std::string(key) + "' is " + TypeName(*it) + ", not " + wantedName +
                 "; the built-in value is used. Fix the remote settings document.");
  return nullptr;
}

}  // namespace

bool RemoteSettings::Take(std::string_view text, std::string_view from, bool keep) {
  RemoteSettingsStore* s = RemoteSettingsStore::FindOrInstall();
  if (!s) return false;
  const std::string where(from);
  if (text.size() > kMaxBytes) {
    Log::Warning("Remote settings from " + where + " are larger than " + std::to_string(kMaxBytes / 1024) +
                 " KiB; ignored, the settings held so far stay.");
    return false;
  }
  std::optional<Json> doc = ParseJson(text, {kMaxBytes, 8});
  if (!doc || !doc->is_object()) {
    Log::Warning("Remote settings from " + where + " are not a JSON object; ignored, the settings held so far stay.");
    return false;
  }
  s->values = std::move(*doc);
  s->warned.clear();
  ++s->documents;
  Log::Info("Remote settings taken from " + where + " (" + std::to_string(s->values.size()) + " values).");
  if (keep) DataFolder::Write(kCacheFile, text);
  return true;
}

void RemoteSettings::Start(std::string_view source) {
  RemoteSettingsStore* s = RemoteSettingsStore::FindOrInstall();
  if (!s) return;
  // The kept copy goes in first, so whatever SOURCE delivers replaces it.
  const BoundedRead cached = DataFolder::Read(kCacheFile, kMaxBytes);
  if (cached.bytes)
    Take(*cached.bytes, "the kept copy", false);
  else if (!cached.missing)
    Log::Warning("The kept copy of the remote settings, " + (DataFolder::Path() / kCacheFile).string() + ", " +
                 cached.why + "; it is not read, and no new copy can be kept while it is there. Settings such as " +
                 "\"AdsSequence\" keep their built-in values until a document arrives. Remove it to fix this.");
  if (source.empty()) return;
  const std::string src(source);
  if (src.rfind("https://", 0) == 0 || src.rfind("http://", 0) == 0) {
    WebRequestLimits limits = WebRequestLimits::Document();
    limits.maxBytes = kMaxBytes;
    // Assigning lets go of an earlier request still under way, so only the newest one is taken in.
    s->fetch = WebRequest::Get(src, limits);
    return;
  }
  const BoundedRead file = ReadBoundedFile(src, kMaxBytes);
  if (!file.bytes) {
    Log::Warning("Remote settings file " + src + " " + file.why + "; the settings held so far stay.");
    return;
  }
  // Not kept: the copy in the data folder remains the one last fetched from an address.
  Take(*file.bytes, src, false);
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view def) {
  const json* v = Lookup(
      key, [](const json& j) { return j.is_string(); }, "a text");
  return v ? v->get<std::string>() : std::string(def);
}

int32_t RemoteSettings::GetInt(std::string_view key, int32_t def) {
  const json* v = Lookup(
      key,
      [](const json& j) {
        if (!j.is_number_integer()) return false;
        // Unsigned values are checked before any conversion to int64_t: 18446744073709551615 would
        // turn into -1 there and pass the range test below. 2147483647 is accepted and 2147483648
        // refused.
        if (j.is_number_unsigned())
          return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        const int64_t n = j.get<int64_t>();
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
      },
      "a 32-bit whole number");
  return v ? static_cast<int32_t>(v->get<int64_t>()) : def;
}

bool RemoteSettings::HasKey(std::string_view key) {
  RemoteSettingsStore* s = RemoteSettingsStore::Find();
  return s && s->values.contains(std::string(key));
}

int RemoteSettings::documents() {
  RemoteSettingsStore* s = RemoteSettingsStore::Find();
  return s ? s->documents : 0;
}

}  // namespace fr
