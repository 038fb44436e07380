// The localisation service: the game's interface texts in the player's
// language. The game is written in English; every other language is a
// translators' catalogue, a PO file in assets/locale/ (one per language code
// listed in assets/locale/LINGUAS, in that order). A catalogue names its
// language in its header ("X-Language-Name: Español"); that name is how the
// language is set. The reader is ours: it takes the PO syntax translators'
// tools write (comments, flags, msgctxt, plural forms, continued strings,
// the usual escapes) and keeps the plain singular entries.
//
// How texts reach the player: game state keeps the English texts (labels,
// buttons, toasts), and the interface painter draws each one through
// Translate. So scripts, tests and the state dump always see English, and a
// change of language shows on the next frame on every screen at once.
// Translate looks a text up exactly; a text with numbers in it that has no
// entry of its own is looked up with each number replaced by "{}"
// ("Reward: 3000" finds "Reward: {}"), and the numbers go back into the
// translation in order. Anything not found is drawn in English, and a text
// without letters ("3000", "50 %" aside from its template) needs no entry.
//
// A catalogue that cannot be read, or an entry marked fuzzy, is skipped with
// a log line; the game goes on in English for what is missing.
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace fr {

// One language's catalogue: English text (or template) to translation.
struct Catalogue {
  std::string code;  // "es"
  std::string name;  // "Español"
  std::unordered_map<std::string, std::string> entries;
};

// The catalogue in TEXT, a PO file's contents. Nullopt with *ERROR set
// ("line 12: ...") when TEXT is not a PO file; one bad entry rejects the file.
std::optional<Catalogue> ParseCatalogue(std::string_view text, std::string code, std::string* error);
// Reads the PO file at PATH (at most 1 MiB). Nullopt, with a log line, when it
// cannot be read or parsed.
std::optional<Catalogue> ReadCatalogue(const std::filesystem::path& path);
// Reads every catalogue LINGUAS lists in FOLDER, in its order.
std::vector<Catalogue> ReadCatalogues(const std::filesystem::path& folder);
// The folder the game's catalogues are in.
std::filesystem::path CatalogueFolder();

// TEXT with every run of digits (and the separators between them) replaced by
// "{}", and the runs, in order. Empty runs: TEXT has no number.
std::string NumberTemplate(std::string_view text, std::vector<std::string>* numbers = nullptr);
// TEXT through CATALOGUE: exact, then by its number template, else nullopt.
std::optional<std::string> Lookup(const Catalogue& catalogue, std::string_view text);

class Localization {
 public:
  static constexpr const char* kSourceLanguage = "English";

  // Every language by name: English first, then the catalogues in order.
  static std::vector<std::string> Languages();
  // Makes NAME the current language. An unknown name is logged and the
  // current language stays; returns whether NAME is current now.
  static bool SetCurrentLanguage(std::string_view name);
  static std::string CurrentLanguage();
  // TEXT in the current language (see the top of this file).
  static std::string Translate(std::string_view text);
};

// The engine's catalogues and current language; made on first use of a
// Localization setter or of Languages. Catalogues are read once, when made.
class LocalizationSystem : public EngineSystem {
 public:
  explicit LocalizationSystem(std::vector<Catalogue> catalogues);
  static LocalizationSystem& Of(Engine& engine);
  static LocalizationSystem* Find();

  const std::vector<Catalogue>& catalogues() const { return catalogues_; }
  // Null while the language is English.
  const Catalogue* current() const { return current_; }
  bool SetCurrent(std::string_view name);

 private:
  std::vector<Catalogue> catalogues_;
  const Catalogue* current_ = nullptr;
};

}  // namespace fr
