// The promotion descriptor: which of the maker's other apps to promote, as the
// maker's server describes them in a small JSON document, and the checks an
// app must pass before the game builds a link or fetches a picture from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

// One promoted app. A key that is missing, or null, gives no text at all.
struct AppItem {
  std::optional<std::string> AppTitle;  // read and kept, not shown
  std::optional<std::string> IconUrl;   // its promotion picture (PNG or JPEG)
  std::optional<std::string> Id;        // its package identifier in the app store
};

// Invariant: AppsCount == Items.size(); an app's index in Items numbers its picture file.
struct CrossPromoDescriptor {
  int32_t AppsCount = 0;
  int32_t Version = 0;
  std::vector<AppItem> Items;
};

namespace promo {

// Every promotion log line starts with this.
inline constexpr const char* kLogPrefix = "SelfCrossPromo: ";
inline constexpr const char* kVersionKey = "Version";
inline constexpr const char* kAppsListKey = "AppsList";  // followed by the platform's suffix
inline constexpr const char* kAppTitleKey = "AppTitle";
inline constexpr const char* kIconUrlKey = "IconUrl";
inline constexpr const char* kIdKey = "Id";
// Apps past this many are dropped (each one costs a download and a file).
inline constexpr int kMaxApps = 32;
inline constexpr size_t kMaxDescriptorBytes = 256 * 1024;
inline constexpr int kMaxDescriptorDepth = 32;

// "AppsList-Android", or "AppsList-iOS" on an iPhone.
std::string AppsListKey();

// A "Version" value's text read as a 32-bit integer: 5 and "5" read 5; a
// fraction, any other text, or none reads 0.
int32_t VersionFromText(std::optional<std::string> text);

// Letters, digits and underscores in at least two dot-separated parts, each
// starting with a letter ("com.velnor.citybus"); at most 150 characters.
bool IsStorePackageId(std::string_view id);

}  // namespace promo

}  // namespace fr
