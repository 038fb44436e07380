// The game's state as JSON, for scripts (`dump`) and `--dump-prefs`.
//
// JSON text is UTF-8, while keys, values and names in the game are bytes. So
// every string goes out escaped: a backslash is doubled and a byte that is
// not part of valid UTF-8 is written as \xHH (as text: a backslash, 'x' and
// two lower-case hex digits). Every other character is kept. Keys that
// differ in any byte stay different, and UnescapeDumped gives the bytes back.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fr {

// Every stored preference, key to value.
nlohmann::json PrefsToJson();
// {"scene": name, "objects": [...], "particles": N, "skidMarks": N, "prefs": {...}}:
// every object of the loaded scenes with its path, tag, active state, world
// position and text if it has one; the live particles of every effect and
// the skid-mark segments still showing.
nlohmann::json StateToJson();
// The active scene's object tree as text, one object a line, indented two
// spaces a level: its structure only (names, nesting, and "(off)" for an
// object switched off), no positions, texts or values. Siblings whose names
// differ only in their numbers ("Building 3", "Building 12") are one line,
// "Building #", so a scene may add more of a kind without a change here.
std::string SceneTreeText();
// J as text, INDENT spaces per level (-1: one line).
std::string DumpJson(const nlohmann::json& j, int indent);

// BYTES as dumps write them (see above), and back. UnescapeDumped leaves
// any other backslash as it is.
std::string EscapeForDump(std::string_view bytes);
std::string UnescapeDumped(std::string_view text);

}  // namespace fr
