// The outside links of the front end, set when the game is built (CMake
// cache variables FR_DEVELOPER_PAGE_URL, FR_STORE_APP_PAGE_URL and
// FR_PRIVACY_POLICY_URL; each must be https, which the build checks). The
// app-page prefix can be replaced for a run (the run setting
// kAppPageSetting: settings.json or --store-url).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/run_settings.h"

namespace fr {

struct StoreLinks {
  // The store's page listing the maker's other apps.
  static constexpr const char* kDeveloperPage = FR_DEVELOPER_PAGE_URL;
  // The store's app page, to be followed by a package identifier.
  static constexpr const char* kAppPagePrefix = FR_STORE_APP_PAGE_URL;
  static constexpr const char* kAppPageSetting = "StoreAppPageUrl";
  static constexpr const char* kPrivacyPolicy = FR_PRIVACY_POLICY_URL;

  // The app-page prefix in use: the run's setting, else the built-in one.
  static std::string AppPagePrefix() { return RunSettings::Get(kAppPageSetting).value_or(kAppPagePrefix); }
  // The store page of PACKAGEID, and this game's own.
  static std::string AppPage(std::string_view packageId) { return AppPagePrefix() + std::string(packageId); }
  static std::string AppPage() { return AppPage(Application::identifier()); }
};

}  // namespace fr
