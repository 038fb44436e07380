/*
 * Loads the translation catalogues and turns English text into the current language.
 * LocalizationSystem::Of builds the service on first use, reading the files from disk, while Find
 * only returns one that exists. SetCurrent points current_ at one of the loaded catalogues, or at
 * null for English. Translate then hands the text to Lookup, which tries the exact text and next
 * its number template, and returns the text unchanged when nothing matches.
 */
#include "platform/localization.h"

#include <cctype>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/bounded_file.h"

namespace fr {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes from 0x80 up count as letters, so UTF-8 text such as "É" is looked up; "3000" and "50 %"
// have none.
bool HasLetter(std::string_view s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

}  // namespace

// A bad code or an unreadable catalogue costs only that language; the others are still loaded.
std::vector<Catalogue> ReadCatalogues(const std::filesystem::path& folder) {
  std::vector<Catalogue> out;
  constexpr size_t kMaxListBytes = 64 * 1024;
  const BoundedRead file = ReadBoundedFile(folder / "LINGUAS", kMaxListBytes);
  if (!file.bytes) {
    Log::Warning("The list of translations " + (folder / "LINGUAS").string() + " " + file.why +
                 "; the game stays in English.");
    return out;
  }
  std::istringstream list(*file.bytes);
  std::string code;
  while (list >> code) {
    if (code.front() == '#') {
      // Drops the rest of the comment line; CODE serves as scratch space and the next read
      // overwrites it.
      std::getline(list, code);
      continue;
    }
    bool plain = true;
    // The code becomes a file name, so dots and slashes are kept out. "pt_BR" passes, "pt-BR" does
    // not.
    for (char ch : code) plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
    if (!plain) {
      Log::Warning("LINGUAS names '" + code + "', which is not a language code; skipped.");
      continue;
    }
    if (auto c = ReadCatalogue(folder / (code + ".po"))) out.push_back(std::move(*c));
  }
  return out;
}

std::filesystem::path CatalogueFolder() { return std::filesystem::path(FR_ASSETS_DIR) / "locale"; }

std::string NumberTemplate(std::string_view text, std::vector<std::string>* numbers) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      out += text[i++];
      continue;
    }
    // A separator joins a run only when a digit follows it: "1,000." becomes "{}." with the run
    // "1,000", and "3..5" becomes "{}..{}".
    size_t j = i;
    // Digits, with single separators between them: 3000, 1,000, 12.5, 2:30.
    while (j < text.size() && (IsDigit(text[j]) || ((text[j] == '.' || text[j] == ',' || text[j] == ':') &&
                                                    j + 1 < text.size() && IsDigit(text[j + 1]) && j > i)))
      ++j;
    if (numbers) numbers->emplace_back(text.substr(i, j - i));
    out += "{}";
    i = j;
  }
  return out;
}

std::optional<std::string> Lookup(const Catalogue& catalogue, std::string_view text) {
  if (auto it = catalogue.entries.find(std::string(text)); it != catalogue.entries.end()) return it->second;
  std::vector<std::string> numbers;
  const std::string pattern = NumberTemplate(text, &numbers);
  // Without numbers the template equals the text, which has just been looked up.
  if (numbers.empty()) return std::nullopt;
  auto it = catalogue.entries.find(pattern);
  if (it == catalogue.entries.end()) return std::nullopt;
  std::string out;
  const std::string& tr = it->second;
  size_t next = 0;
  for (size_t i = 0; i < tr.size(); ++i) {
    if (tr[i] == '{' && i + 1 < tr.size() && tr[i + 1] == '}') {
      // Numbers fill the placeholders from left to right, so a translation cannot reorder them.
      // "Lap 2 of 5" looks up "Lap {} of {}" and puts 2 in the first "{}" and 5 in the second. A
      // placeholder too many becomes nothing, and a number too many is left out.
      if (next < numbers.size()) out += numbers[next++];
      ++i;
    } else {
      out += tr[i];
    }
  }
  return out;
}

// ---------------- the service ----------------

LocalizationSystem::LocalizationSystem(std::vector<Catalogue> catalogues) : catalogues_(std::move(catalogues)) {}

LocalizationSystem& LocalizationSystem::Of(Engine& engine) {
  if (LocalizationSystem* s = engine.GetSystem<LocalizationSystem>()) return *s;
  auto owned = std::make_unique<LocalizationSystem>(ReadCatalogues(CatalogueFolder()));
  // Taken before the move, which empties OWNED; the object itself stays at the same address.
  LocalizationSystem& s = *owned;
  engine.AddSystem(std::move(owned));
  return s;
}

LocalizationSystem* LocalizationSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<LocalizationSystem>() : nullptr;
}

// Names must match exactly, case included, and the first of two equal names wins.
bool LocalizationSystem::SetCurrent(std::string_view name) {
  if (name == Localization::kSourceLanguage) {
    current_ = nullptr;
    return true;
  }
  for (const Catalogue& c : catalogues_)
    if (c.name == name) {
      // Points into catalogues_, so that vector must not change while a language is set.
      current_ = &c;
      return true;
    }
  Log::Warning("No translation into '" + std::string(name) + "'; the language stays " +
               (current_ ? current_->name : std::string(Localization::kSourceLanguage)) + ".");
  return false;
}

// May build the service and so read the catalogues; without an engine the list is just English.
std::vector<std::string> Localization::Languages() {
  std::vector<std::string> out{kSourceLanguage};
  if (Engine* e = Engine::Current())
    for (const Catalogue& c : LocalizationSystem::Of(*e).catalogues()) out.push_back(c.name);
  return out;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
  Engine* e = Engine::Current();
  if (!e) return false;
  return LocalizationSystem::Of(*e).SetCurrent(name);
}

std::string Localization::CurrentLanguage() {
  const LocalizationSystem* s = LocalizationSystem::Find();
  // Asking does not build the service: until something else has, the answer is English.
  return s && s->current() ? s->current()->name : kSourceLanguage;
}

std::string Localization::Translate(std::string_view text) {
  // Only finds the service: the painter calls this while the engine walks its systems.
  const LocalizationSystem* s = LocalizationSystem::Find();
  if (!s || !s->current() || !HasLetter(text)) return std::string(text);
  if (auto t = Lookup(*s->current(), text)) return *t;
  return std::string(text);
}

}  // namespace fr
