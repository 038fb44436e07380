/*
 * Checks that JSON text within the size and depth limits is parsed, and that other text yields an
 * empty result with a reason instead of an exception.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

TEST(JsonReader, ReadsDocumentsWithinItsLimits) {
  std::string error;
  auto doc = ParseJson(R"({"Version": 5, "list": [1, "two", null, {"k": [true]}]})", {}, &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ((*doc)["Version"], 5);
  EXPECT_EQ((*doc)["list"][3]["k"][0], true);
  // Exactly as deep as allowed.
  EXPECT_TRUE(ParseJson("[[[1]]]", {256 * 1024, 3}));
}

TEST(JsonReader, RefusesWithoutThrowing) {
  // The text is 200,000 bytes, so its case raises the size limit to 1 MiB to make depth the cause
  // of refusal. A parser recursing without a bound could exhaust the stack here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string text;
    JsonLimits limits;
    const char* why;
  };
  const Case cases[] = {
      {deep, {1024 * 1024, 32}, "nested deeper than 32 levels"},
      {"[[[[1]]]]", {256, 3}, "nested deeper than 3 levels"},
      {std::string(300, ' ') + "1", {256, 32}, "over the limit of 256"},
      {"{\"a\": ", {}, "not valid JSON"},
      {"{} trailing", {}, "not valid JSON"},
      {"\"\xff\xfe\"", {}, "not valid JSON"},
      {"", {}, "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, c.limits, &error)) << c.text.substr(0, 20);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace fr
