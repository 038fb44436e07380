// Every label of every screen fits its box in every language at 1024 x 768,
// the narrowest window the game is laid out for: each panel of each scene is
// laid out (the hidden ones where they would show) and each text measured
// with the interface's own fonts and fitting rule; labels side by side on one
// row keep a gap between their words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/localization.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"

namespace fr {
namespace {

constexpr Vec2 kWindow{1024.f, 768.f};

std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

std::string Pixels(Vec2 v) {
  return std::to_string(static_cast<int>(std::ceil(v.x))) + " x " + std::to_string(static_cast<int>(std::ceil(v.y)));
}

// The labels of the scenes loaded now that do not fit, one a line.
std::string LabelsThatDoNotFit(const TextMetrics& metrics) {
  std::string out;
  for (const UiElement& e : LayoutInterface(kWindow, true)) {
    const Text* t = e.object->GetComponent<Text>();
    if (!t || !t->enabled() || t->text.empty()) continue;
    const Vec2 box = e.rect.size();
    if (box.x <= 0.f || box.y <= 0.f) continue;  // collapsed (a bar at zero, a list's unused row)
    const TextFit fit = metrics.Fit(*t, box, e.scale);
    if (!fit.fits)
      out += "\n  " + PathOf(*e.object) + ": \"" + Localization::Translate(t->text) + "\" needs " + Pixels(fit.extent) +
             " px at its smallest, its box is " + Pixels(box);
  }
  return out;
}

// The span a one-line label's words take across its box, in window pixels.
struct Drawn {
  const UiElement* element;
  float left, right, bottom, top;
};

// The labels of the scenes loaded now that sit on one row beside a sibling
// label and whose words run into its words (a gap under 4 reference units).
std::string LabelsThatTouch(const TextMetrics& metrics) {
  const std::vector<UiElement> elements = LayoutInterface(kWindow, true);
  std::vector<Drawn> drawn;
  for (const UiElement& e : elements) {
    const Text* t = e.object->GetComponent<Text>();
    if (!t || !t->enabled() || t->text.empty()) continue;
    const Vec2 box = e.rect.size();
    if (box.x <= 0.f || box.y <= 0.f) continue;
    const TextFit fit = metrics.Fit(*t, box, e.scale);
    if (fit.lines.size() != 1) continue;
    // Labels switched off themselves show in turn with others in one place.
    if (!e.object->activeSelf()) continue;
    // A label starting with a blank goes on from the one before it (" 3000 Coins" after "Reward:").
    if (Localization::Translate(t->text).front() == ' ') continue;
    const int column = static_cast<int>(t->alignment) % 3;  // left, centre, right
    const int line = static_cast<int>(t->alignment) / 3;    // upper, middle, lower
    const float left = column == 0   ? e.rect.min.x
                       : column == 1 ? e.rect.center().x - fit.extent.x * 0.5f
                                     : e.rect.max.x - fit.extent.x;
    const float top = line == 0   ? e.rect.max.y
                      : line == 1 ? e.rect.center().y + fit.extent.y * 0.5f
                                  : e.rect.min.y + fit.extent.y;
    drawn.push_back({&e, left, left + fit.extent.x, top - fit.extent.y, top});
  }
  std::string out;
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const UiElement& a = *drawn[i].element;
      const UiElement& b = *drawn[j].element;
      if (a.object->transform().parent() != b.object->transform().parent()) continue;
      const auto same = [](Vec2 u, Vec2 v) { return std::abs(u.x - v.x) < 1.f && std::abs(u.y - v.y) < 1.f; };
      if (same(a.rect.min, b.rect.min) && same(a.rect.max, b.rect.max)) continue;  // one place, shown in turn
      const float rowOverlap = std::min(drawn[i].top, drawn[j].top) - std::max(drawn[i].bottom, drawn[j].bottom);
      const float lower = std::min(drawn[i].top - drawn[i].bottom, drawn[j].top - drawn[j].bottom);
      if (rowOverlap < 0.5f * lower) continue;  // one above the other, not one row
      const Drawn& l = drawn[i].left <= drawn[j].left ? drawn[i] : drawn[j];
      const Drawn& r = &l == &drawn[i] ? drawn[j] : drawn[i];
      if (r.left - l.right >= 4.f * a.scale) continue;
      out += "\n  " + PathOf(*l.element->object) + " and " + PathOf(*r.element->object) + ": \"" +
             Localization::Translate(l.element->object->GetComponent<Text>()->text) + "\" | \"" +
             Localization::Translate(r.element->object->GetComponent<Text>()->text) + "\"";
    }
  return out;
}

// On the desktop and on a phone, whose words differ ("TAP" or "CLICK").
class InterfaceFitTest : public ::testing::TestWithParam<RuntimePlatform> {
 protected:
  static EngineConfig Config(RuntimePlatform platform) {
    EngineConfig c = EngineConfig::Quiet();
    c.platform = platform;
    return c;
  }
  InterfaceFitTest() : engine_(Config(GetParam())) {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  Engine engine_;
  TextMetrics metrics_;
};

TEST_P(InterfaceFitTest, EveryLabelOfEveryScreenFitsInEveryLanguage) {
  const std::vector<std::string> languages = Localization::Languages();
  ASSERT_EQ(languages.size(), 4u);
  for (const std::string& scene : SceneManager::SceneNames()) {
    if (scene == "Demo") continue;  // the engine's own headless demo has no interface
    ASSERT_TRUE(engine_.LoadSceneNow(scene)) << scene;
    engine_.Step(1.0 / 60.0, 2);
    for (const std::string& language : languages) {
      ASSERT_TRUE(Localization::SetCurrentLanguage(language));
      const std::string misfits = LabelsThatDoNotFit(metrics_);
      EXPECT_TRUE(misfits.empty()) << scene << " in " << language << ":" << misfits;
    }
  }
}

TEST_P(InterfaceFitTest, LabelsSideBySideKeepApartInEveryLanguage) {
  for (const std::string& scene : SceneManager::SceneNames()) {
    if (scene == "Demo") continue;
    ASSERT_TRUE(engine_.LoadSceneNow(scene)) << scene;
    engine_.Step(1.0 / 60.0, 2);
    for (const std::string& language : Localization::Languages()) {
      ASSERT_TRUE(Localization::SetCurrentLanguage(language));
      const std::string touching = LabelsThatTouch(metrics_);
      EXPECT_TRUE(touching.empty()) << scene << " in " << language << ":" << touching;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, InterfaceFitTest,
                         ::testing::Values(RuntimePlatform::Desktop, RuntimePlatform::Android));

// The fitting rule itself on a few boxes: shrink before wrapping, wrap only
// between words, and say so when nothing fits.
TEST(TextFit, LabelsShrinkBeforeTheyWrapAndNeverBreakAWord) {
  Engine engine(EngineConfig::Quiet());
  const TextMetrics metrics;
  Text t;
  t.fontSize = 20.f;
  t.text = "ACCELERATION";
  const TextFit wide = metrics.Fit(t, {400.f, 30.f}, 1.f);
  EXPECT_TRUE(wide.fits);
  EXPECT_FLOAT_EQ(wide.size, 20.f) << "room to spare: the label's own size";
  ASSERT_EQ(wide.lines.size(), 1u);

  const TextFit narrow = metrics.Fit(t, {wide.extent.x * 0.8f, 30.f}, 1.f);
  EXPECT_TRUE(narrow.fits);
  EXPECT_NEAR(narrow.size, 16.f, 0.1f) << "shrunk to the box's width";
  EXPECT_EQ(narrow.lines, std::vector<std::string>{"ACCELERATION"});

  const TextFit scaled = metrics.Fit(t, {wide.extent.x * 0.8f, 30.f}, 0.5f);
  EXPECT_FLOAT_EQ(scaled.size, 10.f) << "the canvas scale applies first";

  const TextFit word = metrics.Fit(t, {wide.extent.x * 0.4f, 200.f}, 1.f);
  EXPECT_FALSE(word.fits) << "one word too wide even at the smallest size";
  EXPECT_EQ(word.lines, std::vector<std::string>{"ACCELERATION"}) << "and still not broken";

  t.text = "TAP TO CONTINUE";
  const float oneLine = metrics.Fit(t, {1000.f, 30.f}, 1.f).extent.x;
  const TextFit shrunk = metrics.Fit(t, {oneLine * 0.8f, 30.f}, 1.f);
  EXPECT_EQ(shrunk.lines.size(), 1u) << "a one-line box: shrunk, not wrapped";
  EXPECT_NEAR(shrunk.size, 16.f, 0.1f);
  const TextFit paragraph = metrics.Fit(t, {oneLine * 0.8f, 80.f}, 1.f);
  EXPECT_EQ(paragraph.lines, (std::vector<std::string>{"TAP TO", "CONTINUE"})) << "a paragraph's box: wrapped";
  EXPECT_FLOAT_EQ(paragraph.size, 20.f);
  EXPECT_FALSE(metrics.Fit(t, {oneLine * 0.5f, 20.f}, 1.f).fits) << "half the width of one line's height";

  t.text = "1350\nkg";
  const TextFit given = metrics.Fit(t, {200.f, 60.f}, 1.f);
  EXPECT_EQ(given.lines, (std::vector<std::string>{"1350", "kg"})) << "the text's own line breaks stay";
}

}  // namespace
}  // namespace fr
