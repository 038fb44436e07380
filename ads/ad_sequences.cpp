/*
 * Turns one comma-separated text into eight sequences of four numbers and picks the order in which
 * a run visits the four slots. The text is split completely first, then each piece goes through
 * ParseSequenceEntry until one fails. A failed piece ends the work before the range and length
 * checks, so `error` and `problems` are not both set. Bad input is reported in the result, not
 * thrown.
 */
#include "ads/ad_sequences.h"

#include <charconv>
#include <limits>

namespace fr {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<int32_t> ParseSequenceEntry(std::string_view piece) {
  while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
  // The sign is taken off by hand because from_chars accepts no sign for an unsigned type.
  bool negative = false;
  if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  // A digit must follow the sign directly, so "+-5", "- 5", a lone "-" and a blank piece are all
  // refused.
  if (piece.empty() || piece.front() < '0' || piece.front() > '9') return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), magnitude);
  // from_chars stops at the first non-digit without an error, so the end must be compared too:
  // "1x" and "1 2" fail here, as does a number beyond 64 bits.
  if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  // 2147483648 is let through only for the sake of -2147483648; the range check below refuses it
  // when positive. The cap also keeps the cast and the negation from overflowing.
  if (magnitude > 2147483648ull) return std::nullopt;
  const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

ParsedAdSequences ParseAdSequences(std::string_view text) {
  ParsedAdSequences out;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // An empty text still gives one empty piece, and a trailing comma gives an empty last one;
    // both then fail as numbers.
    out.splitstr.emplace_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Sized and zeroed before reading, so the entries from a bad piece on stay 0.
  out.intSequence.assign(out.splitstr.size(), 0);
  for (size_t i = 0; i < out.splitstr.size(); ++i) {
    const std::optional<int32_t> v = ParseSequenceEntry(out.splitstr[i]);
    if (!v) {
      out.error = "entry " + std::to_string(i) + " ('" + out.splitstr[i].substr(0, 40) + "') is not a whole number";
      break;
    }
    out.intSequence[i] = *v;
    // Entry 13, for example, lands in sequence 3, slot 1.
    if (i < ParsedAdSequences::kFilledEntries) out.sequences[i / 4][i % 4] = *v;
  }
  if (!out.error.empty()) return out;
  std::string outside;
  int outsideCount = 0;
  for (size_t i = 0; i < out.intSequence.size() && i < ParsedAdSequences::kFilledEntries; ++i) {
    const int32_t v = out.intSequence[i];
    if (v >= 0 && v < kProviderCount) continue;
    // Only the first four offenders are named, to keep the log line short; the others are just
    // counted.
    if (++outsideCount <= 4)
      outside += (outside.empty() ? "" : ", ") + std::string("entry ") + std::to_string(i) + " is " + std::to_string(v);
  }
  if (outsideCount > 4) outside += " and " + std::to_string(outsideCount - 4) + " more";
  if (outsideCount > 0) out.problems = outside + ", not a provider number 0 to 3, so those slots ask no provider";
  if (out.intSequence.size() < ParsedAdSequences::kFilledEntries) {
    if (!out.problems.empty()) out.problems += "; ";
    out.problems += "it has " + std::to_string(out.intSequence.size()) + " entries, not " +
                    std::to_string(ParsedAdSequences::kFilledEntries) + ", so the slots from entry " +
                    std::to_string(out.intSequence.size()) + " on ask provider 0";
  }
  return out;
}

std::optional<std::array<int, 4>> RotationOrder(int32_t counter, bool videoRun) {
  if (counter < 0 || counter > 3) return std::nullopt;
  // At counter 3 an interstitial run gets 3, 0, 1, 2 from the loop below.
  if (videoRun && counter == 3) return std::array<int, 4>{3, 2, 1, 0};
  std::array<int, 4> order{};
  for (int i = 0; i < 4; ++i) order[static_cast<size_t>(i)] = (counter + i) % 4;
  return order;
}

}  // namespace fr
