// Checking text from outside the game for UTF-8 before it is shown or logged.
// Pure functions, any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fr {

// The length of the valid UTF-8 sequence at the start of S (1 to 4), or 0 when
// it starts with a byte that begins none: a stray continuation byte, an
// overlong form, a surrogate, a code point past U+10FFFF, a cut sequence.
size_t Utf8SequenceLength(std::string_view s);

// TEXT with every byte that is not part of a valid UTF-8 sequence written as
// \xHH (lower-case hex); valid text comes back unchanged.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace fr
