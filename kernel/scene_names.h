// Every scene's name, in one place: the scene builders register under these
// and every load names its scene through them. Main thread only (constants).
#pragma once

namespace fr::scene_names {

// The game.
inline constexpr const char* kStart = "Start";  // the title, then the garage
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGarage = "Garage";
inline constexpr const char* kModeSelect = "ModeSelect";
inline constexpr const char* kGameplay = "Example";  // the world: missions, traffic, cameras
// The ad walk-through: one scene per placement's screen, and the ad test panel's.
inline constexpr const char* kWalkthroughSplash = "Splash";
inline constexpr const char* kWalkthroughMainMenu = "Main Menu";
inline constexpr const char* kWalkthroughPause = "Pause";
inline constexpr const char* kWalkthroughGameOver = "Game Over";
inline constexpr const char* kAdsTest = "Test";
inline constexpr const char* kAdsTestGameOver = "GameOver";
// Tests, previews and measurements.
inline constexpr const char* kTestGround = "TestGround";
inline constexpr const char* kDemo = "Demo";
inline constexpr const char* kPromoPreview = "PromoPreview";
inline constexpr const char* kHandlingGround = "HandlingGround";

}  // namespace fr::scene_names
