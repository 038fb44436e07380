/*
 * Checks the way a car body's colour travels: as text under a preference key built from the car's
 * number, through ParseColor, and onto the body's renderer shortly after the car starts. The
 * fixture tests store the text before the cars are built, then let time pass. The restart test
 * runs two engines one after the other on the same data directory, so the colour has to survive
 * outside the engine.
 */
#include "garage/car_body_holder.h"

#include <filesystem>

#include "platform/prefs.h"
#include "tests/engine_fixture.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

TEST(CarBodyColorText, ParsesFourNumbersAndRejectsTheRest) {
  // The RGBA( ) wrapping may be missing and spaces around a number are allowed, but four clean
  // numbers must come first: "2x" fails although it begins with a digit.
  struct Case {
    const char* text;
    bool ok;
    Color want;
  };
  const Case cases[] = {
      {"RGBA(0.000, 0.500, 1.000, 1.000)", true, {0.f, 0.5f, 1.f, 1.f}},
      {"RGBA(1, 0, 0, 0.5, 7)", true, {1.f, 0.f, 0.f, 0.5f}},  // further parts ignored
      {" 0.2 ,0.3, 0.4 , 1 ", true, {0.2f, 0.3f, 0.4f, 1.f}},
      {"RGBA(0.000, 0.500, 1.000)", false, {}},
      {"RGBA(a, 0, 0, 1)", false, {}},
      {"", false, {}},
      {"RGBA(1, 2x, 0, 1)", false, {}},
  };
  for (const Case& c : cases) {
    const auto got = CarBodyHolder::ParseColor(c.text);
    ASSERT_EQ(got.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(*got, c.want) << c.text;
    }
  }
  // What ToString writes must be readable by ParseColor; 0, 0.5 and 1 lose nothing as text, so the
  // comparison can be exact.
  EXPECT_EQ(CarBodyHolder::ParseColor(ToString(Color{1.f, 0.5f, 0.f, 1.f})), (Color{1.f, 0.5f, 0.f, 1.f}));
}

class CarBodyHolderTest : public test::EngineTest {
 protected:
  // The body and the number are assigned after AddComponent, so the holder cannot know its
  // preference key while it is being created.
  CarBodyHolder& MakeCar(int number, Color colour, std::shared_ptr<Material> brake = nullptr) {
    GameObject& car = GameObject::Create("Car" + std::to_string(number));
    GameObject& body = GameObject::Create("CarBody", &car.transform());
    auto& r = body.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Box();
    r.sharedMaterial = Material::Make(colour);
    auto& h = car.AddComponent<CarBodyHolder>();
    h.CarBody = Ref<GameObject>(body);
    h.carNumber = number;
    h.brakeMat = brake;
    return h;
  }
};

TEST_F(CarBodyHolderTest, RestoresTheSavedColourOfItsOwnNumberOnly) {
  PlayerPrefs::SetString("Car3Color", "RGBA(0.000, 0.500, 1.000, 1.000)");
  PlayerPrefs::SetString("Car2Color", "RGBA(0.000, 0.500, 1.000)");  // three numbers: ignored
  CarBodyHolder& three = MakeCar(3, Color::Red());
  CarBodyHolder& two = MakeCar(2, Color::Green());
  CarBodyHolder& one = MakeCar(1, Color::White());  // nothing saved
  Step(3);
  EXPECT_EQ(three.BodyColor(), Color::Red()) << "restored only after 0.1 s";
  RunFor(0.15);
  EXPECT_EQ(three.BodyColor(), (Color{0.f, 0.5f, 1.f, 1.f}));
  EXPECT_EQ(two.BodyColor(), Color::Green());
  EXPECT_EQ(one.BodyColor(), Color::White());
}

TEST_F(CarBodyHolderTest, BrakeLightsSwitchTheSharedMaterialsKeyword) {
  // Both cars hold the same material object, and the keyword is read from that object, so a
  // private copy per car would fail here.
  auto brake = Material::Make(Color::Red());
  CarBodyHolder& a = MakeCar(1, Color::White(), brake);
  MakeCar(2, Color::White(), brake);
  a.OnEnableBrakeLight();
  EXPECT_TRUE(brake->IsKeywordEnabled(kEmissionKeyword));
  a.OnDisableBrakeLight();
  EXPECT_FALSE(brake->IsKeywordEnabled(kEmissionKeyword));
}

TEST(CarBodyColorRestart, AChosenColourComesBackAfterARestart) {
  test::TempDir temp;
  const auto dir = temp.path();
  ASSERT_FALSE(dir.empty());
  auto config = [&] {
    EngineConfig c;
    c.dataDir = dir;
    c.logToStderr = false;
    c.logToFile = false;
    return c;
  };
  auto makeCar = [] {
    GameObject& car = GameObject::Create("Car");
    GameObject& body = GameObject::Create("CarBody", &car.transform());
    auto& r = body.AddComponent<MeshRenderer>();
    r.sharedMaterial = Material::Make(Color::White());
    auto& h = car.AddComponent<CarBodyHolder>();
    h.CarBody = Ref<GameObject>(body);
    h.carNumber = 4;
    return Ref<CarBodyHolder>(h);
  };
  const Color chosen{0.1f, 0.55f, 0.85f, 1.f};
  {
    // The inner scope destroys this engine before the next one opens the same directory.
    Engine engine(config());
    Ref<CarBodyHolder> h = makeCar();
    engine.Step(1.0 / 60.0, 2);
    h.Get()->SaveBodyColor(chosen);
    EXPECT_EQ(h.Get()->BodyColor(), chosen);
  }
  {
    Engine engine(config());
    Ref<CarBodyHolder> h = makeCar();
    // Twelve steps of 1/60 s make 0.2 s, enough to pass the 0.1 s restore delay.
    engine.Step(1.0 / 60.0, 12);
    EXPECT_EQ(PlayerPrefs::GetString("Car4Color"), "RGBA(0.100, 0.550, 0.850, 1.000)");
    const Color got = h.Get()->BodyColor();
    // The stored text has three decimals, hence the tolerance of 0.001.
    EXPECT_NEAR(got.r, chosen.r, 1e-3);
    EXPECT_NEAR(got.g, chosen.g, 1e-3);
    EXPECT_NEAR(got.b, chosen.b, 1e-3);
  }
}

}  // namespace
}  // namespace fr
