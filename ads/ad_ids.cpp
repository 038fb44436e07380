#include "ads/ad_ids.h"

#include "platform/json.h"

namespace fr {

namespace {

// Ids are single words of visible ASCII, as the dashboards hand them out.
bool IsId(std::string_view id) {
  if (id.empty() || id.size() > 200) return false;
  for (char c : id)
    if (c <= ' ' || c > '~') return false;
  return true;
}

}  // namespace

bool AdIds::IsSdkKey(std::string_view key) {
  if (key.size() != kSdkKeyLength) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

void AdIds::Awake() {
  if (!ClaimInstance(this, InstancePolicy::FirstWins)) return;
  if (!DataFolder::Exists(kSettingsFile)) {
    if (Application::isMobilePlatform())
      Log::Info(std::string("No ad ids are set; the ad networks serve test ads. Put the dashboards' ids in ") +
                (DataFolder::Path() / kSettingsFile).string() + ".");
    return;
  }
  if (auto text = DataFolder::Read(kSettingsFile)) ReadSettings(*text);
}

void AdIds::ReadSettings(std::string_view text) {
  const std::optional<Json> doc = ParseJson(text);
  if (!doc || !doc->is_object()) {
    Log::Warning(std::string(kSettingsFile) + " is not a JSON object; no ad ids are set.");
    return;
  }
  struct Field {
    const char* key;
    std::string* value;
    bool (*valid)(std::string_view);
    const char* rule;
  };
  const Field fields[] = {
      {"Provider0AppId", &Provider0AppId, IsId, "a word of visible characters"},
      {"Provider0BannerId", &Provider0BannerId, IsId, "a word of visible characters"},
      {"Provider0InterstitialId", &Provider0InterstitialId, IsId, "a word of visible characters"},
      {"Provider0RewardedVideoId", &Provider0RewardedVideoId, IsId, "a word of visible characters"},
      {"Provider2AdId", &Provider2AdId, IsId, "a word of visible characters"},
      {"Provider3AdId", &Provider3AdId, IsId, "a word of visible characters"},
      {"Provider1SdkKey", &Provider1SdkKey, IsSdkKey, "86 letters, digits, '-' or '_'"},
  };
  const Json& j = *doc;
  for (const Field& f : fields) {
    const auto it = j.find(f.key);
    if (it == j.end()) continue;
    if (it->is_string() && f.valid(it->get<std::string>())) {
      *f.value = it->get<std::string>();
    } else {
      f.value->clear();
      Log::Warning(std::string(kSettingsFile) + ": " + f.key + " must be " + f.rule + "; it is left unset.");
    }
  }
}

}  // namespace fr
