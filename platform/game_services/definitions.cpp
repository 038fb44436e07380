/*
 * Turns the definitions JSON into boards and achievements, and raw scores into display text.
 * ParseDefinitions parses the document once and runs ReadList for each of its lists. ReadList
 * hands the entries in document order to ReadBoard or ReadAchievement, which log the reason and
 * return nothing when an entry is unusable, so a bad entry costs only itself. FormatScore stands
 * apart from the parsing and serves the leaderboard screen.
 */
#include "platform/game_services/definitions.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/log.h"

namespace fr {

// Time scores count milliseconds and are cut, not rounded, to hundredths: 83456 becomes 8345
// hundredths, shown as "1:23.45". Minutes have no upper limit, as there is no field for hours.
std::string FormatScore(ScoreFormat format, int64_t score) {
  if (format == ScoreFormat::Time) {
    const bool negative = score < 0;
    // Negating as unsigned is defined even for the lowest int64_t, whose magnitude does not fit in
    // int64_t.
    const uint64_t ms = negative ? 0 - static_cast<uint64_t>(score) : static_cast<uint64_t>(score);
    const uint64_t centis = ms / 10;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%llu:%02llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(centis / 6000), static_cast<unsigned long long>(centis / 100 % 60),
                  static_cast<unsigned long long>(centis % 100));
    return buffer;
  }
  const bool negative = score < 0;
  std::string digits = std::to_string(negative ? 0 - static_cast<uint64_t>(score) : static_cast<uint64_t>(score));
  // Runs from the right so an insertion does not shift the places still to come: for 1234567, i =
  // 4 gives 1234,567 and i = 1 gives 1,234,567. Stopping above 0 keeps 123 free of a leading
  // comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  // The sign comes before the currency mark: -1500 as Cash reads "-$1,500".
  return std::string(negative ? "-" : "") + (format == ScoreFormat::Cash ? "$" : "") + digits;
}

namespace game_services {
namespace {

using nlohmann::json;

// The message in ReadAchievement spells this number out, so change both together. It also keeps
// the screen's currentSteps * 100 within an int.
constexpr int kMostSteps = 1000000;

// An empty text counts as missing. OUT is written only on success.
bool Text(const json& j, const char* key, std::string* out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return false;
  *out = it->get<std::string>();
  return true;
}

void Skip(const std::string& what, size_t index, const char* why) {
  Log::Warning("Game services definitions: " + what + " " + std::to_string(index) + " is skipped: " + why + ".");
}

// A board is taken whole or not at all: one bad target drops it. The targets themselves may be
// left out.
std::optional<LeaderboardDefinition> ReadBoard(const json& j, size_t index) {
  LeaderboardDefinition b;
  std::string order, format;
  if (!j.is_object() || !Text(j, "id", &b.id) || !Text(j, "title", &b.title) || !Text(j, "order", &order) ||
      !Text(j, "format", &format)) {
    Skip("leaderboard", index, "it needs the texts id, title, order and format");
    return std::nullopt;
  }
  if (order == "higher")
    b.order = ScoreOrder::HigherIsBetter;
  else if (order == "lower")
    b.order = ScoreOrder::LowerIsBetter;
  else
    return Skip("leaderboard", index, "its order is neither \"higher\" nor \"lower\""), std::nullopt;
  if (format == "number")
    b.format = ScoreFormat::Number;
  else if (format == "time")
    b.format = ScoreFormat::Time;
  else if (format == "cash")
    b.format = ScoreFormat::Cash;
  else
    return Skip("leaderboard", index, "its format is not \"number\", \"time\" or \"cash\""), std::nullopt;
  if (auto t = j.find("targets"); t != j.end()) {
    if (!t->is_array()) return Skip("leaderboard", index, "its targets are not a list"), std::nullopt;
    for (const json& target : *t) {
      LeaderboardEntry e;
      auto score = target.is_object() ? target.find("score") : target.end();
      // The object test comes first, so the end() standing in for a non-object is never
      // dereferenced. A score written as 12.0 is refused, since JSON parsing makes it a float.
      if (!target.is_object() || !Text(target, "name", &e.name) || score == target.end() || !score->is_number_integer())
        return Skip("leaderboard", index, "a target needs a name and a whole-number score"), std::nullopt;
      e.score = score->get<int64_t>();
      b.targets.push_back(std::move(e));
    }
  }
  return b;
}

std::optional<AchievementDefinition> ReadAchievement(const json& j, size_t index) {
  AchievementDefinition a;
  if (!j.is_object() || !Text(j, "id", &a.id) || !Text(j, "title", &a.title) ||
      !Text(j, "description", &a.description)) {
    Skip("achievement", index, "it needs the texts id, title and description");
    return std::nullopt;
  }
  auto steps = j.find("steps");
  if (steps != j.end()) {
    // The range is tested in 64 bits before narrowing to int, so a huge value cannot wrap into
    // range. The lower bound matters to the screen, which divides by steps.
    if (!steps->is_number_integer() || steps->get<int64_t>() < 1 || steps->get<int64_t>() > kMostSteps)
      return Skip("achievement", index, "its steps are not a whole number from 1 to 1000000"), std::nullopt;
    a.steps = steps->get<int>();
  }
  return a;
}

// Reads the list under KEY of DOC into OUT with READ, skipping an entry whose id is used before.
template <class T, class Read>
void ReadList(const json& doc, const char* key, const char* kind, Read read, std::vector<T>& out) {
  auto list = doc.find(key);
  if (list == doc.end() || !list->is_array()) return;
  for (size_t i = 0; i < list->size(); ++i) {
    std::optional<T> entry = read((*list)[i], i);
    if (!entry) continue;
    // Only accepted entries are compared: the first usable one wins, and the id of a skipped entry
    // is still free.
    if (std::any_of(out.begin(), out.end(), [&](const T& t) { return t.id == entry->id; }))
      Skip(kind, i, "its id is used before");
    else
      out.push_back(std::move(*entry));
  }
}

}  // namespace

Definitions ParseDefinitions(std::string_view text) {
  Definitions d;
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value, tested
  // below.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Game services definitions are not a JSON object; no leaderboards or achievements are offered.");
    return d;
  }
  ReadList(doc, "leaderboards", "leaderboard", ReadBoard, d.boards);
  ReadList(doc, "achievements", "achievement", ReadAchievement, d.achievements);
  return d;
}

}  // namespace game_services
}  // namespace fr
