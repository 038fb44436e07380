// The handling measurements of the default car, run headless on a flat test
// ground and printed one line per figure, "name value unit". Uses the current
// engine when it has a manual clock (its active scene is replaced), else makes
// its own. Returns 0 when every figure meets its target, 1 when one misses,
// 2 when it cannot run. Main thread only.
#pragma once

#include <iosfwd>

namespace fr {

int RunHandlingReport(std::ostream& out);

}  // namespace fr
