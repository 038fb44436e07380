// The design's texts as the game shows and logs them. Some design texts carry
// rich-text colour tags ("<color=red>Local Notification:</color> ...") that
// nothing here renders; they are kept as written and lose the tags where
// they reach the log or a label.
#pragma once

#include <string>
#include <string_view>

namespace fr {

// TEXT without its "<color=...>" and "</color>" tags; everything else, an
// unclosed '<' included, stays as it is.
std::string PlainText(std::string_view text);

}  // namespace fr
