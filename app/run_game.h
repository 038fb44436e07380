// Running the game: headless on the manual clock, or (when a window exists) windowed.
#pragma once

#include "app/options.h"

namespace fr {

// Runs the game as OPTIONS say and returns the process exit status.
int RunGame(const AppOptions& options);

}  // namespace fr
