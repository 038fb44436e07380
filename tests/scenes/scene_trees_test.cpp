// Each scene's object tree as its builder makes it, checked against the
// golden copy in tests/scenes/trees/ (SceneTreeText: names and nesting only),
// so a renamed, moved or lost node shows in review. A scene changed on
// purpose gets its golden copy rewritten with
//
//   FR_UPDATE_GOLDEN=1 build/test/tests/fr_tests --gtest_filter='SceneTrees.*'
//
// and the new copy goes into the same commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/state_dump.h"
#include "kernel/scene_names.h"
#include "tests/phone_game_fixture.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

class SceneTrees : public test::PhoneGameTest {};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The first line where GOT and WANT part, both sides shown; empty when they are the same.
std::string FirstDifference(const std::string& got, const std::string& want) {
  const std::vector<std::string> g = Lines(got), w = Lines(want);
  for (size_t i = 0; i < std::max(g.size(), w.size()); ++i) {
    const std::string a = i < g.size() ? g[i] : "(end)", b = i < w.size() ? w[i] : "(end)";
    if (a != b) return "line " + std::to_string(i + 1) + ": built '" + a + "', golden '" + b + "'";
  }
  return "";
}

std::string FileName(std::string scene) {
  for (char& c : scene)
    if (c == ' ') c = '_';
  return scene + ".tree";
}

TEST_F(SceneTrees, EachSceneBuildsTheTreeOfItsGoldenCopy) {
  namespace n = scene_names;
  const bool update = std::getenv("FR_UPDATE_GOLDEN") != nullptr;
  StartAds();
  for (const char* scene : {n::kStart, n::kMainMenu, n::kGarage, n::kModeSelect, n::kGameplay, n::kWalkthroughSplash,
                            n::kWalkthroughMainMenu, n::kWalkthroughPause, n::kWalkthroughGameOver, n::kAdsTest,
                            n::kAdsTestGameOver, n::kPromoPreview}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine_.LoadSceneNow(scene));
    const std::string tree = SceneTreeText();
    const fs::path golden = fs::path(FR_SOURCE_DIR) / "tests/scenes/trees" / FileName(scene);
    if (update) {
      std::ofstream(golden, std::ios::binary) << tree;
      continue;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden << " is missing; write it with FR_UPDATE_GOLDEN=1 (see the top of this file)";
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(FirstDifference(tree, want.str()), "") << "the tree of " << scene << " changed; if on purpose, rewrite "
                                                     << golden << " with FR_UPDATE_GOLDEN=1 (see the top of this file)";
  }
}

}  // namespace
}  // namespace fr
