#include "kernel/design_text.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

TEST(PlainText, DropsOnlyTheColourTags) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<color=red>Local Notification:</color> Make sure", "Local Notification: Make sure"},
      {"<color=#ff0000>A</color><color=blue>B</color>", "AB"},
      {"no tags at all", "no tags at all"},
      {"a < b and <b>bold</b>", "a < b and <b>bold</b>"},  // other tags are not ours to drop
      {"cut short <color=red", "cut short <color=red"},    // an unclosed tag stays
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace fr
