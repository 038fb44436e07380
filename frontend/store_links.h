// The outside links of the front end, set when the game is built (CMake
// cache variables FR_DEVELOPER_PAGE_URL, FR_STORE_APP_PAGE_URL and
// FR_PRIVACY_POLICY_URL; each must be https, which the build checks).
#pragma once

#include <string>

#include "platform/engine.h"

namespace fr {

struct StoreLinks {
  // The store's page listing the maker's other apps.
  static constexpr const char* kDeveloperPage = FR_DEVELOPER_PAGE_URL;
  // The store's app page, to be followed by a package identifier.
  static constexpr const char* kAppPagePrefix = FR_STORE_APP_PAGE_URL;
  static constexpr const char* kPrivacyPolicy = FR_PRIVACY_POLICY_URL;

  // This game's own page in the store.
  static std::string AppPage() { return std::string(kAppPagePrefix) + Application::identifier(); }
};

}  // namespace fr
