/*
 * Checks and converts text from the descriptor before the promotion code relies on it.
 */
#include "promotion/cross_promo_descriptor.h"

#include <cctype>
#include <charconv>

#include "platform/engine.h"

namespace fr::promo {

std::string AppsListKey() {
  return std::string(kAppsListKey) + (Application::platform() == RuntimePlatform::IPhonePlayer ? "-iOS" : "-Android");
}

int32_t VersionFromText(std::optional<std::string> text) {
  if (!text || text->empty()) return 0;
  int32_t v = 0;
  const char* b = text->data();
  const char* e = b + text->size();
  auto [p, ec] = std::from_chars(b, e, v);
  // The whole text must be consumed: "5.0" stops at the dot and "3000000000" is out of range, so
  // both give 0.
  return (ec == std::errc() && p == e) ? v : 0;
}

bool IsStorePackageId(std::string_view id) {
  if (id.empty() || id.size() > 150) return false;
  int parts = 0;
  bool partStart = true;
  for (char c : id) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '.') {
      if (partStart) return false;  // an empty part
      partStart = true;
      continue;
    }
    if (partStart) {
      if (!std::isalpha(u) || u > 0x7F) return false;
      partStart = false;
      ++parts;
      continue;
    }
    if (u > 0x7F || !(std::isalnum(u) || c == '_')) return false;
  }
  // Rejects a trailing dot and a single part: "com.app" passes, "com." and "com" do not.
  return !partStart && parts >= 2;
}

}  // namespace fr::promo
