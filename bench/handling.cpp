// The default car's handling figures as a table: the same measurements as
// `freeroam --headless --handling-report`, with the target of each figure.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "harness/handling_report.h"

int main() {
  // Keyed by the figure's name as the report writes it. The texts are only printed; nothing here
  // compares a value with them.
  const std::map<std::string, std::string> targets = {
      {"accel_0_100", "4 to 8"},
      {"top_speed", ">= 200"},
      {"launch_3s_straight", ">= 40"},
      {"launch_3s_full_lock", ">= 0.75 x straight"},
      {"top_speed_nitro", ">= 230"},
      {"drift_entry_speed", ">= 60"},
      {"drift_rear_right_slip_time", ">= 2"},
      {"drift_speed_at_end", ">= 25, upright"},
      {"grip_slide_after_turn", "<= 1"},
      {"jump_ramp_speed", ">= 115"},
      {"jump_max_tilt_after_landing", "< 30"},
      {"jump_landed_on_wheels", "1"},
      {"jump_drivable_after", "1"},
      {"bumps_200_wheel_contact", ">= 0.85"},
      {"bumps_200_bottomed_out", "<= 0.02"},
      {"bumps_200_min_speed", ">= 160, upright"},
      {"straight_250_lateral_drift", "< 0.5"},
      {"straight_250_heading_change", "< 1"},
      {"straight_250_upright", "1"},
  };
  // The report goes into a string first so that each line can be split and given its target
  // column.
  std::ostringstream report;
  const int status = fr::RunHandlingReport(report);
  std::printf("%-30s %12s  %-6s %s\n", "figure", "value", "unit", "target");
  std::istringstream lines(report.str());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    // Lines starting with # are printed unchanged, outside the columns.
    if (line[0] == '#') {
      std::printf("%s\n", line.c_str());
      continue;
    }
    // Splits at white space into three words, kept as text so the value prints just as reported. A
    // missing unit stays empty.
    std::istringstream words(line);
    std::string name, value, unit;
    words >> name >> value >> unit;
    // A figure absent from the table still prints, with a blank target.
    auto t = targets.find(name);
    std::printf("%-30s %12s  %-6s %s\n", name.c_str(), value.c_str(), unit.c_str(),
                t == targets.end() ? "" : t->second.c_str());
  }
  // This verdict and the exit code both come from the report's own status.
  std::printf("%s\n", status == 0 ? "all targets met" : "some targets missed");
  return status;
}
