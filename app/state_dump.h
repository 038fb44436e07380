// The game's state as JSON, for scripts (`dump`) and `--dump-prefs`.
#pragma once

#include <nlohmann/json.hpp>

namespace fr {

// Every stored preference, key to value.
nlohmann::json PrefsToJson();
// {"scene": name, "objects": [...], "prefs": {...}}: every object of the loaded
// scenes with its path, tag, active state, world position and text if it has one.
nlohmann::json StateToJson();

}  // namespace fr
