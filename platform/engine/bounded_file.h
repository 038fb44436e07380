// Reading a file that comes from outside the game (named on the command line,
// kept in the data folder, edited by a player): at most a limit's worth of
// bytes, and only from a regular file. A pipe, a device such as /dev/zero or
// a folder is refused before anything is read, and a file over the limit is
// refused as soon as the bytes read pass it, so no file can block the game or
// fill its memory. Every file the game reads goes through here. Any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace fr {

struct BoundedRead {
  std::optional<std::string> bytes;  // the whole file; empty when refused
  bool missing = false;              // nothing is at the path (then `why` says so too)
  // When refused: what is wrong, to follow the file's name in a sentence
  // ("does not exist", "is a folder, not a file", "is larger than 64 KiB").
  std::string why;
};

// The bytes of FILE when it is a regular file of at most MAXBYTES bytes.
BoundedRead ReadBoundedFile(const std::filesystem::path& file, size_t maxBytes);

// What is at PATH when it is there and is not a regular file ("is a folder,
// not a file", "is a pipe (FIFO), not a regular file", ...), following links;
// empty when it is a regular file or nothing is there.
std::string NotRegularFileReason(const std::filesystem::path& path);

// A byte limit in words: "64 KiB", "1 MiB", "100 bytes".
std::string ByteLimitText(size_t bytes);

}  // namespace fr
