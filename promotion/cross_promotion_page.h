// What the promotion window (SelfCrossPromotionHandler) and the full-screen
// promotion (FullscreenCrossPromotionHandler) share: the descriptor cache
// that works offline first, its once-a-run download with the version rule,
// the pictures, and the page that shows one app chosen at random.
//
// Start: a cached descriptor is shown at once and, once per run of the game
// for each class, downloaded again; a strictly higher "Version" replaces the
// cache and fetches every picture again; without a cache the descriptor is
// downloaded at every start until one arrives. Outside data is checked where
// it enters: the descriptor's size and nesting, each app's Id (before a link
// is built) and IconUrl (before a picture is fetched), each picture's format
// and size (decoded off the main thread before it replaces the cached file).
// A cached picture that does not decode is set aside (".broken") and fetched
// again; with every picture cached, the page decodes its choice in Start, so
// a cached page shows on its first frame. Every file is written whole or not
// at all. A descriptor address that is not
// set means nothing is downloaded and the page says there is nothing to show.
//
// Main thread only; routines run on the component.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/json.h"
#include "platform/net.h"
#include "platform/ui.h"
#include "promotion/cross_promo_descriptor.h"
#include "promotion/cross_promo_utils.h"

namespace fr {

class CrossPromotionPage : public Component, public SceneFieldOwner {
 public:
  // ---- set in the scene ----
  SceneRef<Image> PromoImage{this, "PromoImage"};         // the chosen app's picture
  SceneRef<Button> PlayBtn{this, "PlayBtn"};              // opens the chosen app's store page
  SceneRef<GameObject> PromoWindow{this, "PromoWindow"};  // the window holding the page
  // Shown instead of the picture when there is no app to show.
  SceneRef<GameObject> NothingToShow{this, "NothingToShow"};
  bool logOn = false;  // print the informational lines too
  // The descriptor's address; empty takes the run setting urlSettingKey().
  std::string configFileUrl;
  WebRequestLimits descriptorLimits = WebRequestLimits::Document();
  WebRequestLimits imageLimits = WebRequestLimits::Image();

  // ---- set by code ----
  int randomNumberofApps = -1;  // index of the app chosen at the last refresh; -1 none
  // Its package identifier (not `id`, which every engine object has already).
  std::string appId;
  std::optional<CrossPromoDescriptor> _currentDesc;

  void Start() override;

  // The descriptor in JSON, or none (logged) when it is not one.
  std::optional<CrossPromoDescriptor> parseResponse(std::string_view json) const;
  AppItem parseItem(const Json& node) const;
  // Reads the cached descriptor into _currentDesc. One that does not parse is
  // set aside (".broken") so the cache counts as empty and is downloaded again.
  void loadConfig();
  // Marks this class's download as started for the run and starts it.
  void checkForUpdates();
  Routine DownloadJsonDescriptor();
  // Applies the version rule to a downloaded descriptor.
  Routine updateMoreAppsPage(std::string json);
  // Fetches the picture of app I into its file; yields whether that worked.
  Routine downloadImage(int i);
  // Fetches missing pictures (all of them when FORCEREPLACE), then shows an app.
  Routine updateUI(bool forceReplace);
  // Opens the store page of PACKAGEID; empty (logged) when PACKAGEID is not
  // a store package identifier.
  std::function<void()> getBtnAction(const std::string& packageId) const;

  const CrossPromoUtils& files() const { return files_; }
  // Whether an app is on the page now (its picture, or this game itself).
  bool showsApp() const { return randomNumberofApps >= 0; }

 protected:
  CrossPromotionPage(const CrossPromoUtils& files, const char* urlSettingKey) : files_(files), urlKey_(urlSettingKey) {}
  // The class's "a download was started in this run" flag.
  virtual bool& updatesChecked() = 0;

 private:
  // Picks an app and shows it; DECODENOW decodes its cached picture at once
  // instead of on the decoding thread.
  Routine ShowRandomApp(bool decodeNow);
  std::shared_ptr<Texture> DecodeCachedNow(int i, std::string* why) const;
  void ShowNothing();
  void SetPlayAction(std::function<void()> action);
  void Info(const std::string& text) const;
  std::optional<CrossPromoDescriptor> ReadCache(bool setAsideIfBroken) const;

  const CrossPromoUtils& files_;
  const char* urlKey_;
  std::function<void()> playAction_;  // what PlayBtn does now: only the latest choice
  bool playListenerAdded_ = false;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace fr
