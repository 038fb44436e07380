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

// Parent folders are made first, so a nested name such as platform/render/draw.cpp works in an
// empty tree. The stream is a temporary that closes at the end of its statement, so the text is on
// disk before the checker starts.
void Put(const fs::path& root, const std::string& file, const std::string& text) {
  fs::create_directories((root / file).parent_path());
  std::ofstream(root / file) << text;
}

// Runs the real checker as a process of its own. It prints broken rules to stderr, so the searches
// in r.out rely on RunCommand gathering that stream too. The quotes keep a folder name with spaces
// in one argument.
test::RunResult Check(const fs::path& root) {
  return test::RunCommand(std::string(FR_SOURCE_RULES_BINARY) + " '" + root.string() + "'");
}

TEST(SourceRules, ACleanTreePasses) {
  test::TempDir dir;
  Put(dir.path(), "platform/engine.h", "#include <SDL.h>\n#include \"platform/engine/ref.h\"\n");
  Put(dir.path(), "missions/a.h",
      "#include <vector>\n#include <glm/vec3.hpp>\n#include \"platform/engine.h\"\n#include \"kernel/k.h\"\n"
      "class A : public Component { static constexpr const char* kMissionNumKey = \"MissionNum\"; };\n");
  // The kernel's two folders are one unit; every layer may use the ones below.
  Put(dir.path(), "kernel/k.h", "#include \"progress/p.h\"\n");
  Put(dir.path(), "progress/p.h", "#include \"kernel/j.h\"\n");
  Put(dir.path(), "settings/s.h", "#include \"missions/a.h\"\n#include \"progress/p.h\"\n");
  Put(dir.path(), "harness/h.cpp", "#include <csignal>\n#include \"scenes/s.h\"\n");
  Put(dir.path(), "app/main.cpp", "#include \"harness/h.h\"\n");
  // Scene-supplied fields are SceneRefs; a plain Ref outside the block is the component's own.
  Put(dir.path(), "garage/panel.h",
      "class Panel : public Component, public SceneFieldOwner {\n"
      "  // Scene-supplied.\n"
      "  SceneRef<GameObject> root{this, \"root\"};\n"
      "  SceneRefList<Text> rows{this, \"rows\"};\n"
      "\n"
      "  Ref<GameObject> shown_;\n"
      "};\n");
  Put(dir.path(), "scenes/s.cpp",
      "#include \"missions/a.h\"\n#include \"settings/s.h\"\nvoid F() { PlayerPrefs::GetInt(A::kMissionNumKey); }\n");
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
  Put(root, "garage/panel.h",
      "class Panel : public Component, public SceneFieldOwner {\n"
      "  // ---- Scene-supplied ----\n"
      "  SceneRef<GameObject> root{this, \"root\"};\n"
      "  std::vector<Ref<Text>> rows;\n"
      "  Ref<GameObject> camera;  // optional\n"
      " private:\n"
      "  Ref<GameObject> shown_;\n"
      "  Ref<Button> close;  // scene-supplied\n"
      "};\n");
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
                           "garage/panel.h:4: a plain Ref among the scene-supplied fields",
                           "garage/panel.h:5: a plain Ref among the scene-supplied fields",
                           "garage/panel.h:8: a plain Ref among the scene-supplied fields",
                           "the kinds include each other in a circle: render -> ui -> render"})
    EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
  EXPECT_EQ(r.out.find("garage/panel.h:7"), std::string::npos) << "a private Ref is the component's own\n" << r.out;
}

// Up, sideways and in a circle: each include that breaks the layer table is
// named where it is, and the circle it closes is reported once.
TEST(SourceRules, IncludesUpOrAcrossALayerAreRefused) {
  test::TempDir dir;
  const fs::path root = dir.path();
  Put(root, "platform/engine.h", "");
  Put(root, "missions/m.cpp", "#include \"garage/g.h\"\n#include \"kernel/k.h\"\n");
  Put(root, "garage/g.h", "#include \"missions/m.h\"\n");
  Put(root, "frontend/f.cpp", "#include \"settings/s.h\"\n#include \"ads/a.h\"\n");
  Put(root, "kernel/k.h", "#include \"ads/a.h\"\n");
  Put(root, "ads/a.h", "#include \"frontend/f.h\"\n#include \"harness/script.h\"\n");
  Put(root, "scenes/s.cpp", "#include \"app/options.h\"\n#include \"tests/fixture.h\"\n");
  const auto r = Check(root);
  EXPECT_EQ(r.status, 1) << r.out;
  for (const char* want :
       {"missions/m.cpp:1: \"garage/g.h\" is beside missions/ in the features layer",
        "garage/g.h:1: \"missions/m.h\" is beside garage/ in the features layer",
        "frontend/f.cpp:1: \"settings/s.h\" is beside frontend/ in the flow layer",
        "kernel/k.h:1: \"ads/a.h\" is a higher layer; kernel/ may not include it",
        "ads/a.h:1: \"frontend/f.h\" is a higher layer", "ads/a.h:2: \"harness/script.h\" is a higher layer",
        "scenes/s.cpp:1: \"app/options.h\" is a higher layer", "scenes/s.cpp:2: \"tests/fixture.h\" is a higher layer",
        "the game folders include each other in a circle: garage -> missions -> garage",
        "the game folders include each other in a circle: ads -> frontend -> ads"})
    EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
  for (const char* allowed : {"missions/m.cpp:2", "frontend/f.cpp:2"})
    EXPECT_EQ(r.out.find(allowed), std::string::npos) << allowed << " stands on a lower layer\n" << r.out;
}

// Status 0 also proves that the checker found sources, since an empty tree ends with 2.
TEST(SourceRules, TheGamesOwnTreeKeepsTheRules) {
  const auto r = Check(FR_SOURCE_DIR);
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace fr
