/*
 * Loads the ad networks' ids into the component's fields and checks each value before it is
 * stored. Awake goes on to ReadSettings only when this object wins the instance claim.
 * ReadSettings walks one table that ties each setting to its field, its check and the wording of
 * its rule, so a new id needs a field and a table row.
 */
#include "ads/ad_ids.h"

#include "platform/run_settings.h"

namespace fr {

namespace {

// Ids are single words of visible ASCII, as the dashboards hand them out.
bool IsId(std::string_view id) {
  if (id.empty() || id.size() > 200) return false;
  // Bytes above 127 fail either way: as a signed char they are negative, as an unsigned one they
  // lie above '~'.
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
  ReadSettings();
}

void AdIds::ReadSettings() {
  struct Field {
    const char* setting;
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
  bool any = false;
  for (const Field& f : fields) {
    // Cleared before the lookup, so a repeated read cannot keep an id whose setting has gone or
    // turned bad.
    f.value->clear();
    const std::optional<std::string> v = RunSettings::Get(f.setting);
    if (!v) continue;
    if (f.valid(*v)) {
      *f.value = *v;
      any = true;
    } else {
      Log::Warning(std::string("The ad setting ") + f.setting + " must be " + f.rule + "; it is left unset.");
    }
  }
  // Only an accepted value sets the flag, so settings that were all rejected lead here too, after
  // their warnings.
  if (!any && Application::isMobilePlatform())
    Log::Info(std::string("No ad ids are set; the ad networks serve test ads. Put the dashboards' ids in ") +
              (DataFolder::Path() / RunSettings::kFileName).string() + " (Provider0AppId, Provider1SdkKey, ...).");
}

}  // namespace fr
