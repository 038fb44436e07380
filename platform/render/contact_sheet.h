// A contact sheet: pictures side by side in rows, each scaled down to one
// width and captioned under it in the interface's font, written as one PNG
// (the screenshots of a walk through the game, to see every screen at once).
// Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fr {

struct ContactSheetPicture {
  std::filesystem::path file;  // a PNG or JPEG
  std::string caption;
};

struct ContactSheetLayout {
  int columns = 4;
  int tileWidth = 480;  // pixels each picture is scaled to across
};

// Reads PICTURES and writes the sheet to OUT. False, with the reason in
// *WHY, when there is nothing to put on it, a picture cannot be read, or the
// sheet cannot be written.
bool WriteContactSheet(const std::vector<ContactSheetPicture>& pictures, const std::filesystem::path& out,
                       const ContactSheetLayout& layout, std::string* why);

}  // namespace fr
