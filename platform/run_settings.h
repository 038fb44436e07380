// Settings of one run of the game: named texts such as server addresses,
// read from "settings.json" in the data folder (a JSON object of texts) and
// from the command line, which wins. Nothing here is saved: what the player
// changes lives in the preferences store. No address is built in; a feature
// whose address is not set says so and stays off. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fr {

class RunSettings {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  // The value of KEY, or none when it is not set (an empty text counts as not set).
  static std::optional<std::string> Get(std::string_view key);
  static void Set(std::string key, std::string value);
  // Reads the texts of FILE; a missing file sets nothing. A file that cannot
  // be read (not a regular file, over kMaxFileBytes) or is not a JSON object
  // is logged in one line and leaves the built-in values; values that are
  // not texts are logged and skipped. True when the file was read.
  static bool LoadFile(const std::filesystem::path& file);
};

}  // namespace fr
