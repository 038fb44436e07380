/*
 * Checks that text is turned into numbers only when the whole of it is a number that fits the type
 * asked for, with the error told by a return value and the number by a pointer. One table feeds
 * the same text to the double and the float parser, since their ranges differ. The checks after it
 * cover the value stored for a tiny float and the range of whole numbers.
 */
#include "harness/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace fr {
namespace {

TEST(NumberTextTest, ParsesWholeNumbersWithoutExceptions) {
  struct Case {
    const char* text;
    NumberError asDouble;
    NumberError asFloat;
  };
  const Case cases[] = {
      {"0.5", NumberError::None, NumberError::None},
      {"-2", NumberError::None, NumberError::None},
      {"1e-310", NumberError::None, NumberError::OutOfRange},  // a double subnormal
      {"1e-40", NumberError::None, NumberError::None},         // a float subnormal
      {"1e300", NumberError::None, NumberError::OutOfRange},
      {"1e400", NumberError::OutOfRange, NumberError::OutOfRange},
      {"1e-400", NumberError::OutOfRange, NumberError::OutOfRange},
      {"inf", NumberError::NotANumber, NumberError::NotANumber},
      {"nan", NumberError::NotANumber, NumberError::NotANumber},
      {"", NumberError::NotANumber, NumberError::NotANumber},
      {"1.5x", NumberError::NotANumber, NumberError::NotANumber},
      {"+1", NumberError::NotANumber, NumberError::NotANumber},
  };
  for (const Case& c : cases) {
    double d = -1;
    float f = -1;
    EXPECT_EQ(ParseDouble(c.text, &d), c.asDouble) << c.text;
    EXPECT_EQ(ParseFloat(c.text, &f), c.asFloat) << c.text;
  }
  // Being accepted is not enough: 1e-40 must arrive as a value above zero yet below FLT_MIN, about
  // 1.18e-38, and not be flushed to zero.
  float f = 0;
  ASSERT_EQ(ParseFloat("1e-40", &f), NumberError::None);
  EXPECT_GT(f, 0.f);
  EXPECT_LT(f, FLT_MIN);
  long n = 0;
  // Twenty nines are close to 1e20, beyond the 9.2e18 or so that a 64-bit long can hold.
  EXPECT_EQ(ParseLong("99999999999999999999", &n), NumberError::OutOfRange);
  EXPECT_EQ(ParseLong("12", &n), NumberError::None);
  EXPECT_EQ(n, 12);
}

}  // namespace
}  // namespace fr
