// Reading JSON that comes from outside the game (downloads, files a player can
// edit). The reader never throws: a text over its size limit is refused
// before parsing, and nesting deeper than the limit stops the parse where it
// is found, so no document can exhaust the stack or the memory. Any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fr {

using Json = nlohmann::json;

struct JsonLimits {
  size_t maxBytes = 256 * 1024;
  int maxDepth = 32;  // arrays and objects inside one another
};

// The document in TEXT, or none when it is not one JSON value within LIMITS;
// then *ERROR (when given) says why, in words for the log.
std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits = {}, std::string* error = nullptr);

}  // namespace fr
