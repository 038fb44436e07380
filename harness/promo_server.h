// freeroam --promo-server DIR: a stand-in for the maker's promotion server.
// Serves DIR on 127.0.0.1 (LocalFileServer) until SIGINT or SIGTERM, after
// filling it with a sample set when it has no descriptors: both descriptors
// (three apps each) and their generated pictures under pictures/. Prints the
// command line that points the game at it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace fr {

// Fills FOLDER with the sample set unless it already has descriptors; false
// with the reason in ERROR when it cannot be written.
bool EnsurePromoSamples(const std::filesystem::path& folder, std::ostream& out, std::string& error);

// 0 after an interrupt, 1 when the folder or the port cannot be used.
int RunPromoServer(const std::filesystem::path& folder, int port, std::ostream& out, std::ostream& err);

}  // namespace fr
