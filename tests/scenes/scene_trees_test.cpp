// Each scene's object tree as its builder makes it, checked against the
// golden copy in tests/scenes/trees/ (SceneTreeText: names and nesting only),
// so a renamed, moved or lost node fails here and shows in review; nodes a
// scene gains pass and join the copy when it is next rewritten. A scene
// changed on purpose gets its golden copy rewritten with
//
//   FR_UPDATE_GOLDEN=1 build/test/tests/fr_tests --gtest_filter='SceneTrees.*'
//
// and the new copy goes into the same commit.
#include <gtest/gtest.h>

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

// The first line of the golden copy WANT that the built tree GOT lacks, in
// order (renamed, moved or lost); empty when every one is there. Nodes the
// build adds do not fail the test: they join the golden copy at its next
// rewrite, so scenes can grow while others work on them.
std::string FirstLost(const std::string& got, const std::string& want) {
  const std::vector<std::string> g = Lines(got), w = Lines(want);
  size_t at = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    while (at < g.size() && g[at] != w[i]) ++at;
    if (at == g.size()) return "golden line " + std::to_string(i + 1) + " '" + w[i] + "' is renamed, moved or lost";
    ++at;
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
    EXPECT_EQ(FirstLost(tree, want.str()), "") << "the tree of " << scene << " changed; if on purpose, rewrite "
                                               << golden << " with FR_UPDATE_GOLDEN=1 (see the top of this file)";
  }
}

}  // namespace
}  // namespace fr
