/*
 * Drops colour tags in one pass from left to right, copying everything else byte by byte.
 */
#include "kernel/design_text.h"

namespace fr {

std::string PlainText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    const bool opening = rest.starts_with("<color=");
    if (opening || rest.starts_with("</color>")) {
      const size_t close = rest.find('>');
      // Without a closing '>' the tag falls through and is copied as text.
      if (close != std::string_view::npos) {
        i += close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace fr
