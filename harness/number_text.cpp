/*
 * Turns a whole piece of text into a double, float or long through one std::from_chars helper,
 * leaving the caller's variable alone on failure; floats are read as doubles first and then
 * narrowed.
 */
#include "harness/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace fr {

namespace {

// TEXT whole as a T; *OUT is set only when it is one.
template <class T>
NumberError ParseWhole(std::string_view text, T* out) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // The stop check comes first, so "1e999x" is not a number while "1e999" is out of range.
  if (stop != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return NumberError::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberError::OutOfRange;
  *out = value;
  return NumberError::None;
}

}  // namespace

NumberError ParseDouble(std::string_view text, double* out) {
  double value = 0.0;
  if (const NumberError e = ParseWhole(text, &value); e != NumberError::None) return e;
  // from_chars accepts "nan" and "inf", so they are turned away here.
  if (!std::isfinite(value)) return NumberError::NotANumber;
  *out = value;
  return NumberError::None;
}

NumberError ParseFloat(std::string_view text, float* out) {
  double wide = 0.0;
  if (const NumberError e = ParseDouble(text, &wide); e != NumberError::None) return e;
  // Checked before the cast, since converting a double beyond the float range is undefined; 1e39
  // stops here.
  if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) return NumberError::OutOfRange;
  const float value = static_cast<float>(wide);
  if (wide != 0.0 && value == 0.f) return NumberError::OutOfRange;  // below the subnormals
  *out = value;
  return NumberError::None;
}

NumberError ParseLong(std::string_view text, long* out) { return ParseWhole(text, out); }

std::string NumberProblem(NumberError error) {
  switch (error) {
    case NumberError::None: return {};
    case NumberError::NotANumber: return " is not a number";
    case NumberError::OutOfRange: return " is out of range";
  }
  return {};
}

}  // namespace fr
