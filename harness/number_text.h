// Numbers read from the command line and from scripts: whole text only, no
// exceptions, the C locale's notation whatever the process locale is.
#pragma once

#include <string>
#include <string_view>

namespace fr {

enum class NumberError {
  None,
  NotANumber,  // empty, trailing characters, "nan", "inf"
  OutOfRange,  // a number, but beyond what the type holds
};

// A finite double; subnormals are accepted, values that round to zero or
// beyond the largest double are out of range.
NumberError ParseDouble(std::string_view text, double* out);
// A finite float, by the same rules for the float range.
NumberError ParseFloat(std::string_view text, float* out);
// A whole number of type long.
NumberError ParseLong(std::string_view text, long* out);

// " is out of range" or " is not a number", to follow the quoted text in a message.
std::string NumberProblem(NumberError error);

}  // namespace fr
