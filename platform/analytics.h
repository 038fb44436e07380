// The analytics service, kept on this machine: each event is one JSON line
// {"name": ..., "time": ...} (wall-clock time, UTC) appended to
// analytics.jsonl in the data folder. The file is bounded: past kMaxFileBytes
// it becomes analytics.1.jsonl (replacing the older one) and a new file
// starts. Nothing is sent anywhere. Until StartWriting (the game does it at
// start-up; tests leave it) events are only kept in memory.
//
// Custom events carry no parameters: everything is in the name. The standard
// game-start event is named kGameStartEvent.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kOlderFileName = "analytics.1.jsonl";
  static constexpr size_t kMaxFileBytes = 512 * 1024;
  static constexpr size_t kMaxNameBytes = 256;  // longer names are cut, with a log line
  static constexpr const char* kGameStartEvent = "game_start";

  // From now on events are also appended to the file in the data folder.
  static void StartWriting();
  // The service's standard game-start event, without data.
  static void LogGameStart();
  // A custom event named NAME, without parameters.
  static void LogCustomEvent(std::string_view name);
  // The names of this run's newest events (at most 256), oldest first.
  static std::vector<std::string> recentEvents();
};

}  // namespace fr
