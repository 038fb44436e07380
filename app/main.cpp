// freeroam: parses the command line and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run_game.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  fr::ParseResult parsed = fr::ParseOptions(args);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << std::endl;
    return parsed.exitCode;
  }
  return fr::RunGame(*parsed.options);
}
