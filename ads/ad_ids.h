// The ad networks' ids of this app: what each network's dashboard gave it.
// None is built into the game: they are settings, read when the component is
// created from the data folder's ad settings file (kSettingsFile), a JSON
// object with these field names as keys. A value that is missing or breaks
// its rule stays empty (with a log line); the simulated networks then serve
// test ads, except provider 2, which needs its game id.
//
// One instance on the ad facade's object; a later copy destroys its own
// object. The wrappers read the ids through `instance`. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"

namespace fr {

class AdIds : public Component, public SetAtCreation<AdIds> {
 public:
  static constexpr const char* kSettingsFile = "ad_ids.json";
  static constexpr size_t kSdkKeyLength = 86;

  std::string Provider0AppId;
  std::string Provider0BannerId;
  std::string Provider0InterstitialId;
  std::string Provider0RewardedVideoId;
  std::string Provider2AdId;
  std::string Provider3AdId;
  // Provider 1's SDK key: 86 letters, digits, '-' or '_'.
  std::string Provider1SdkKey;

  void Awake() override;

  // Fills the fields from the JSON object TEXT (the settings file's content).
  void ReadSettings(std::string_view text);
  // Whether KEY is a well-formed provider 1 SDK key.
  static bool IsSdkKey(std::string_view key);
};

}  // namespace fr
