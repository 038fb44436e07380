// The ad networks' ids of this app: what each network's dashboard gave it.
// None is built into the game: they are run settings (settings.json in the
// data folder, named as the fields below), read when the component is
// created. A value that breaks its rule stays empty, with a log line; the
// simulated networks then serve test ads, except provider 2, which needs its
// game id.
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
  static constexpr size_t kSdkKeyLength = 86;

  std::string Provider0AppId;
  std::string Provider0BannerId;
  std::string Provider0InterstitialId;
  std::string Provider0RewardedVideoId;
  std::string Provider2AdId;
  std::string Provider3AdId;
  // Provider 1's SDK key: 86 letters, digits, '-' or '_'.
  std::string Provider1SdkKey;

  // Claims the instance and reads the ids from the run settings.
  void Awake() override;
  void ReadSettings();

  // Whether KEY is a well-formed provider 1 SDK key.
  static bool IsSdkKey(std::string_view key);
};

}  // namespace fr
