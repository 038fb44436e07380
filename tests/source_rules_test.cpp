// The source-tree checker the build runs: each rule, broken once in a small
// tree of its own, is reported with its file and line, and a clean tree passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/run_binary.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& root, const std::string& file, const std::string& text) {
  fs::create_directories((root / file).parent_path());
  std::ofstream(root / file) << text;
}

test::RunResult Check(const fs::path& root) {
  return test::RunCommand(std::string(FR_SOURCE_RULES_BINARY) + " '" + root.string() + "'");
}

TEST(SourceRules, ACleanTreePasses) {
  test::TempDir dir;
  Put(dir.path(), "platform/engine.h", "#include <SDL.h>\n#include \"platform/engine/ref.h\"\n");
  Put(dir.path(), "missions/a.h",
      "#include <vector>\n#include <glm/vec3.hpp>\n#include \"platform/engine.h\"\n#include \"garage/b.h\"\n"
      "class A : public Component { static constexpr const char* kMissionNumKey = \"MissionNum\"; };\n");
  Put(dir.path(), "scenes/s.cpp", "#include \"missions/a.h\"\nvoid F() { PlayerPrefs::GetInt(A::kMissionNumKey); }\n");
  const auto r = Check(dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(SourceRules, EachBrokenRuleIsReportedWhereItIs) {
  test::TempDir dir;
  const fs::path root = dir.path();
  Put(root, "platform/engine.h", "#include \"missions/a.h\"\n");
  Put(root, "missions/a.cpp",
      "#include <SDL2/SDL.h>\n#include \"platform/render/gl/gl_backend.h\"\n"
      "#include \"scenes/s.h\"\n#if __has_"
      "include(\"x.h\")\n#endif\n"
      "void F() { PlayerPrefs::SetInt(\"MissionNum\", 1); }\n");
  Put(root, "garage/k.h", "static constexpr const char* kVehicleKey = \"Vehicle\";\n");
  Put(root, "frontend/k.h", "static constexpr const char* kCarKey = \"Vehicle\";\n");
  Put(root, "scenes/s.h", "class HudWallet : public Component {};\n");
  Put(root, "platform/render/draw.cpp", "#include \"platform/ui.h\"\n#include \"platform/engine.h\"\n");
  Put(root, "platform/ui/paint.cpp", "#include \"platform/render.h\"\n");
  const auto r = Check(root);
  EXPECT_EQ(r.status, 1) << r.out;
  for (const char* want : {"platform/engine.h:1: the platform includes \"missions/a.h\"",
                           "missions/a.cpp:1: <SDL2/SDL.h> is a library header",
                           "missions/a.cpp:2: \"platform/render/gl/gl_backend.h\" is inside the platform",
                           "missions/a.cpp:3: \"scenes/s.h\" is a higher layer",
                           "missions/a.cpp:4: __has_"
                           "include",
                           "missions/a.cpp:6: a preference key spelled out at its use",
                           "scenes/s.h:1: a component in scenes/", "the preference key \"Vehicle\" is declared 2 times",
                           "the kinds include each other in a circle: render -> ui -> render"})
    EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
}

TEST(SourceRules, TheGamesOwnTreeKeepsTheRules) {
  const auto r = Check(FR_SOURCE_DIR);
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace fr
