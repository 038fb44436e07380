#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/run_binary.h"

namespace fr {
namespace {

// The position of the object at PATH in a state dump, or false when it is not there.
bool PositionIn(const std::filesystem::path& dump, const std::string& path, float* x, float* y, float* z) {
  std::ifstream in(dump);
  if (!in) return false;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("objects")) return false;
  for (const auto& o : j["objects"])
    if (o.value("path", "") == path && o.contains("position") && o["position"].size() == 3) {
      *x = o["position"][0].get<float>();
      *y = o["position"][1].get<float>();
      *z = o["position"][2].get<float>();
      return true;
    }
  return false;
}

// The drive script runs through the binary; its dumps show the car on the
// avenue mid-city and then on the highway past the border, in its lane.
TEST(ExampleDriveScript, DrivesAlongTheAvenueAndOntoTheHighway) {
  test::TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());  // the script writes its dumps here
  const auto r = test::RunFreeroam("--headless --scene Example --data-dir " + (dir.path() / "data").string() +
                                   " --script " + std::string(FR_SOURCE_DIR) + "/assets/scripts/example_drive.txt");
  std::filesystem::current_path(before);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("the car drove along the avenue and the highway"), std::string::npos) << r.out;

  struct Leg {
    const char* dump;
    float minX, maxX;
  };
  const Leg legs[] = {
      {"example_drive_start.json", -381.f, -379.f},
      {"example_drive_avenue.json", -300.f, 400.f},   // inside the city, well clear of the start
      {"example_drive_highway.json", 900.f, 1400.f},  // past the "Env" border, before the airport
  };
  for (const Leg& leg : legs) {
    float x = 0.f, y = 0.f, z = 0.f;
    ASSERT_TRUE(PositionIn(dir.path() / leg.dump, "Sedan", &x, &y, &z)) << leg.dump;
    EXPECT_GE(x, leg.minX) << leg.dump;
    EXPECT_LE(x, leg.maxX) << leg.dump;
    EXPECT_NEAR(y, 0.f, 0.5f) << leg.dump << ": on the road surface";
    EXPECT_NEAR(z, -5.25f, 1.5f) << leg.dump << ": in the eastbound kerb lane";
  }
}

}  // namespace
}  // namespace fr
