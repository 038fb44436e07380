// The provider sequences of the ad placements, read from one text of
// comma-separated provider numbers, and the order in which a placement's
// counter tries the four slots of its sequence.
//
// Entry i of the text (from 0) goes to slot i % 4 of sequence i / 4, for the
// first 32 entries; later entries are read and kept but fill nothing. Pure
// functions, any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

using AdSequence = std::array<int32_t, 4>;

// Providers are numbered 0 to kProviderCount - 1.
inline constexpr int32_t kProviderCount = 4;

struct ParsedAdSequences {
  static constexpr size_t kSequenceCount = 8;
  static constexpr size_t kFilledEntries = kSequenceCount * 4;

  std::vector<std::string> splitstr;                   // the text split at every comma, empty pieces included
  std::vector<int32_t> intSequence;                    // every piece read, 0 from the first bad one on
  std::array<AdSequence, kSequenceCount> sequences{};  // zero where nothing was read
  // Empty when every piece is a number; otherwise what the first bad piece is.
  std::string error;
  // Empty when the text fills all 32 slots with provider numbers 0..3;
  // otherwise what is not (numbers outside 0..3, too few entries) and what
  // the slots hold instead, in words for the log.
  std::string problems;
};

// Reads TEXT. A piece is a decimal 32-bit integer, with blanks around it and
// a sign allowed; reading stops at the first piece that is not one. Numbers
// outside 0..3 are kept as they are (their slot asks no provider) and named
// in `problems`, as is a text of fewer than 32 entries.
ParsedAdSequences ParseAdSequences(std::string_view text);

// The piece as a decimal 32-bit integer, or nothing.
std::optional<int32_t> ParseSequenceEntry(std::string_view piece);

// The slots a run tries, in order, for COUNTER 0..3; nothing for any other
// counter. Interstitial runs start at the counter and wrap; video runs do
// too, except at 3, which goes backwards: 3, 2, 1, 0.
std::optional<std::array<int, 4>> RotationOrder(int32_t counter, bool videoRun);

}  // namespace fr
