/*
 * Turns each event name into an entry in a bounded in-memory list and, once writing is switched
 * on, into a JSON line on disk. Both log calls go through Record, which cuts the name, remembers
 * it and hands the line to Append. The list and flags belong to an engine system, so without a
 * current engine events are dropped and recentEvents is empty.
 */
#include "platform/analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace fr {

namespace {

constexpr size_t kRecent = 256;

class AnalyticsService final : public EngineSystem {
 public:
  static AnalyticsService* FindOrInstall() {
    Engine* e = Engine::Current();
    return e ? &e->GetOrAddSystem<AnalyticsService>() : nullptr;
  }

  bool writing = false;
  // Set at the first failed write and not cleared again: later events still try the file, but the
  // warning is not repeated.
  bool failed = false;  // one line when the file cannot be written
  std::deque<std::string> recent;
};

// Now as ISO 8601 in UTC with milliseconds: 2025-04-01T12:34:56.789Z.
std::string WallClockNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

void Append(AnalyticsService& s, const nlohmann::json& line) {
  // A name cut at a byte limit can end inside a UTF-8 character; the replace handler writes a
  // substitute character where the default would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const std::filesystem::path dir = DataFolder::Path();
  const std::filesystem::path file = dir / Analytics::kFileName;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // A missing file sets ec and skips this. The new line counts too: 524,250 bytes plus 60 exceeds
  // 524,288, so the file is moved first.
  if (!ec && size + text.size() > Analytics::kMaxFileBytes) {
    std::filesystem::rename(file, dir / Analytics::kOlderFileName, ec);
    // If the move fails the full file is deleted, which keeps the size bound at the cost of its
    // events.
    if (ec) std::filesystem::remove(file, ec);
  }
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << text;
  out.flush();
  if (!out && !s.failed) {
    s.failed = true;
    Log::Warning("Analytics events cannot be written to " + file.string() +
                 "; they are kept in memory only. Check the data folder's space and permissions.");
  }
}

void Record(std::string name, bool standard) {
  AnalyticsService* s = AnalyticsService::FindOrInstall();
  if (!s) return;
  if (name.size() > Analytics::kMaxNameBytes) {
    Log::Warning("Analytics event name of " + std::to_string(name.size()) + " bytes cut to " +
                 std::to_string(Analytics::kMaxNameBytes) + ".");
    name.resize(Analytics::kMaxNameBytes);
  }
  if (s->recent.size() == kRecent) s->recent.pop_front();
  s->recent.push_back(name);
  // Events recorded before StartWriting stay in memory; they are not written later.
  if (!s->writing) return;
  nlohmann::json line{{"name", name}, {"time", WallClockNow()}};
  if (standard) line["standard"] = true;
  Append(*s, line);
}

}  // namespace

void Analytics::StartWriting() {
  if (AnalyticsService* s = AnalyticsService::FindOrInstall()) s->writing = true;
}

void Analytics::LogGameStart() { Record(kGameStartEvent, true); }

void Analytics::LogCustomEvent(std::string_view name) { Record(std::string(name), false); }

std::vector<std::string> Analytics::recentEvents() {
  AnalyticsService* s = AnalyticsService::FindOrInstall();
  return s ? std::vector<std::string>(s->recent.begin(), s->recent.end()) : std::vector<std::string>{};
}

}  // namespace fr
