// Reads translators' PO files: entries of msgctxt / msgid / msgid_plural /
// msgstr / msgstr[N] keywords, each followed by one or more quoted strings
// that join up, with "#" comments between them ("#, fuzzy" flags the next
// entry, "#~" keeps a retired one). Only singular entries without a context,
// not fuzzy and with a translation, go into the catalogue.
#include <fstream>
#include <sstream>

#include "platform/engine/bounded_file.h"
#include "platform/localization.h"

namespace fr {

namespace {

constexpr size_t kMaxCatalogueBytes = 1 << 20;

// What has been gathered of the entry being read. seenId tells the blank state before the first
// entry from the header entry, whose msgid is an empty string.
struct Entry {
  bool fuzzy = false;
  bool hasContext = false;
  bool plural = false;
  bool seenId = false;
  std::string id, str;
};

// The quoted string at the start of REST, unescaped, or nullopt.
std::optional<std::string> Quoted(std::string_view rest, std::string* why) {
  size_t i = rest.find_first_not_of(" \t");
  if (i == std::string_view::npos || rest[i] != '"') {
    *why = "a quoted string was expected";
    return std::nullopt;
  }
  std::string out;
  for (++i; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      // Only blanks, or the carriage return of a Windows line ending, may follow the closing
      // quote.
      if (rest.find_first_not_of(" \t\r", i + 1) != std::string_view::npos) {
        *why = "text after the closing quote";
        return std::nullopt;
      }
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character has nothing to escape and ends as an unclosed string.
    if (++i >= rest.size()) break;
    switch (rest[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: *why = std::string("unknown escape \\") + rest[i]; return std::nullopt;
    }
  }
  *why = "the string is not closed";
  return std::nullopt;
}

// The field must start a line and be followed at once by a colon. The header's lines are separated
// by the \n escapes that Quoted has already turned into line breaks. A field with no value gives
// an empty string.
std::string HeaderField(const std::string& header, std::string_view field) {
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line))
    if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 && line[field.size()] == ':') {
      const size_t start = line.find_first_not_of(' ', field.size() + 1);
      return start == std::string::npos ? std::string() : line.substr(start);
    }
  return {};
}

}  // namespace

// Reads line by line. A keyword sets TARGET to the string it fills, and later lines holding just a
// quoted string add to that. An entry is stored only when the next one starts or the text ends.
// The first syntax error drops everything read so far, even when it is in a part that would not be
// kept.
std::optional<Catalogue> ParseCatalogue(std::string_view text, std::string code, std::string* error) {
  Catalogue c;
  c.code = std::move(code);
  std::string header;
  Entry e;
  bool nextFuzzy = false;
  std::string* target = nullptr;  // the string a continuation line extends
  std::string unused;             // where the parts not kept (contexts, plurals) go
  auto finish = [&] {
    // An empty msgid without a context marks the header, which is taken even when flagged fuzzy.
    // Of two entries with the same msgid, the later one wins.
    if (e.seenId && e.id.empty() && !e.hasContext)
      header = e.str;
    else if (e.seenId && !e.fuzzy && !e.hasContext && !e.plural && !e.str.empty())
      c.entries[e.id] = e.str;
    e = Entry{};
    target = nullptr;
  };
  int number = 0;
  std::string why;
  size_t pos = 0;
  // With <=, a last line without a line break is handled like the others, and empty text gives one
  // blank line. After the last line POS lies past the size, which also ends the loop for the
  // branches that use continue.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
      // A blank line ends the string being built, so a lone quoted string after it is an error.
      target = nullptr;
      if (end == text.size()) break;
      continue;
    }
    line.remove_prefix(first);
    auto fail = [&](const std::string& what) {
      if (error) *error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    if (line[0] == '#') {
      // The flag waits in nextFuzzy because the comment comes before its entry, while E still
      // holds the previous one. Other comments, "#~" entries among them, are skipped and do not
      // interrupt a continued string.
      if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
      continue;
    }
    if (line[0] == '"') {
      if (!target) return fail("a string with no keyword before it");
      auto s = Quoted(line, &why);
      if (!s) return fail(why);
      *target += *s;
      continue;
    }
    // The keyword runs up to the first blank, so msgid"x" without a space is refused.
    const size_t space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space);
    auto s = Quoted(rest, &why);
    if (!s) return fail(std::string(keyword) + ": " + why);
    // An entry starts at its msgctxt, or at its msgid when it has none.
    const bool starts = keyword == "msgctxt" || (keyword == "msgid" && !(e.hasContext && !e.seenId));
    if (starts) {
      finish();
      e.fuzzy = nextFuzzy;
      nextFuzzy = false;
    }
    if (keyword == "msgctxt") {
      e.hasContext = true;
      // The context's text is thrown away, but its strings still need a target so that continued
      // lines are accepted.
      target = &unused;
    } else if (keyword == "msgid") {
      e.seenId = true;
      e.id = *s;
      target = &e.id;
    } else if (keyword == "msgid_plural") {
      if (!e.seenId) return fail("msgid_plural before msgid");
      e.plural = true;
      target = &unused;
    } else if (keyword == "msgstr" || keyword.rfind("msgstr[", 0) == 0) {
      if (!e.seenId) return fail(std::string(keyword) + " before msgid");
      if (keyword == "msgstr") {
        e.str = *s;
        target = &e.str;
      } else {
        // Plural forms are checked for syntax and dropped; e.str stays empty, so finish does not
        // store the entry.
        target = &unused;
      }
    } else {
      return fail("unknown keyword '" + std::string(keyword) + "'");
    }
    if (end == text.size()) break;
  }
  // No later keyword closes the last entry, so it is stored here.
  finish();
  c.name = HeaderField(header, "X-Language-Name");
  // Without a name in the header, the language is listed and chosen by its code, such as "es".
  if (c.name.empty()) c.name = c.code;
  return c;
}

// A missing file is logged as a warning, an unreadable or damaged one as an error; either way
// ReadCatalogues leaves the language out.
std::optional<Catalogue> ReadCatalogue(const std::filesystem::path& path) {
  const BoundedRead read = ReadBoundedFile(path, kMaxCatalogueBytes);
  if (!read.bytes) {
    if (read.missing)
      Log::Warning("Translation catalogue " + path.string() + " is missing; those texts stay in English.");
    else
      Log::Error("Translation catalogue " + path.string() + " " + read.why +
                 "; it is not read and those texts stay in English.");
    return std::nullopt;
  }
  const std::string& text = *read.bytes;
  std::string error;
  // The file name without its extension is the language code: "es.po" gives "es".
  auto c = ParseCatalogue(text, path.stem().string(), &error);
  if (!c)
    Log::Error("Translation catalogue " + path.string() + " is damaged at " + error +
               "; those texts stay in English. Check it with msgfmt --check.");
  return c;
}

}  // namespace fr
