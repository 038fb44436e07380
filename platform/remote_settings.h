// Remote settings: named values ("AdsSequence", "AdsAmount", ...) that the
// game's operators change without a new build. The values are one JSON
// object, read at start from the source given with --remote-settings: a file,
// or an http(s) address fetched on the web client's worker. The last good
// copy fetched from an address is kept in the data folder and is what the
// game holds at the next start until a fresh one arrives. A missing,
// unreadable or malformed document logs one line and keeps what was held
// (the built-in defaults of each reader when nothing was). Readers ask by key
// with a default; a value of the wrong type reads as the default, with one
// log line per key and document.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fr {

class RemoteSettings {
 public:
  static constexpr const char* kCacheFile = "remote_settings.json";
  static constexpr size_t kMaxBytes = 64 * 1024;

  // Takes in the cached copy, then SOURCE: a file path, or an address
  // starting with https:// or http:// (fetched in the background; the values
  // change when it arrives). An empty SOURCE keeps the cached copy alone.
  static void Start(std::string_view source);

  // Takes in the JSON object TEXT, as a delivered document. FROM names it in
  // log lines; KEEP writes it to the data folder as the last good copy.
  // False (and the held values kept) when it is not a JSON object.
  static bool Take(std::string_view text, std::string_view from, bool keep);

  static std::string GetString(std::string_view key, std::string_view def = {});
  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static bool HasKey(std::string_view key);
  // Counts the documents taken in this run.
  static int documents();
};

}  // namespace fr
