#include <gtest/gtest.h>

#include "tests/run_binary.h"

namespace fr {
namespace {

// The player parks the car with the CARS control: the driving controls make
// way at once, and behind the parking overlay (its bar fills in about 3.3 s,
// it hides 2 s later) the selection interface comes up, the parked car
// marked SELECTED; DRIVE shows only for an owned car, brings the controls
// back and drives the car off behind the driving overlay.
TEST(ExampleSelection, CarsControlParksAndDriveResumes) {
  test::TempDir dir;
  const auto script = dir.Write("selection.txt",
                                "set-pref int Car1 1\n"
                                "set-pref int Car2 1\n"
                                "frames 30\n"
                                "expect-active \"Controls Canvas\" true\n"
                                "click SelectionCanvas/ChangeCarButton\n"
                                "frames 5\n"
                                "expect-active OverlayCanvas/ParkingOverlay true\n"
                                "expect-active \"Controls Canvas\" false\n"
                                "expect-active SelectionCanvas/SelectionUI false\n"
                                "wait 3.5\n"
                                "expect-active SelectionCanvas/SelectionUI true\n"
                                "expect-active OverlayCanvas/ParkingOverlay true\n"
                                "wait 2.1\n"
                                "expect-active OverlayCanvas/ParkingOverlay false\n"
                                "expect-active SelectionCanvas/ChangeCarButton false\n"
                                "expect-text SelectionCanvas/SelectionUI/QualityPanel0/Owned SELECTED\n"
                                "expect-active SelectionCanvas/SelectionUI/QualityPanel0/BuyVehicle false\n"
                                "click SelectionCanvas/SelectionUI/NextVehicle\n"
                                "click SelectionCanvas/SelectionUI/NextVehicle\n"
                                "frames 5\n"
                                "expect-active SelectionCanvas/SelectionUI/DriveButton false\n"
                                "expect-active SelectionCanvas/SelectionUI/QualityPanel2/BuyVehicle true\n"
                                "click SelectionCanvas/SelectionUI/PreviousVehicle\n"
                                "frames 5\n"
                                "expect-active Sports true\n"
                                "expect-active Sedan false\n"
                                "expect-text SelectionCanvas/SelectionUI/QualityPanel1/Owned OWNED\n"
                                "expect-active SelectionCanvas/SelectionUI/DriveButton true\n"
                                "click SelectionCanvas/SelectionUI/DriveButton\n"
                                "frames 5\n"
                                "expect-active SelectionCanvas/SelectionUI false\n"
                                "expect-active \"Controls Canvas\" true\n"
                                "expect-active OverlayCanvas/DrivingOverlay true\n"
                                "wait 4.5\n"
                                "expect-active OverlayCanvas/DrivingOverlay false\n"
                                "expect-active SelectionCanvas/ChangeCarButton true\n");
  const auto r = test::RunFreeroam("--headless --scene Example --data-dir " + (dir.path() / "data").string() +
                                   " --script " + script.string());
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace fr
