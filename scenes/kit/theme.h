// The look every screen shares: one palette and one set of type sizes, so the
// menus, the garage, the HUD and the dialogs read as one game.
#pragma once

#include "platform/math.h"

namespace fr::kit::theme {

// Surfaces.
inline constexpr Color kPanel{0.05f, 0.07f, 0.1f, 0.78f};      // panels over the world
inline constexpr Color kPanelSolid{0.09f, 0.11f, 0.15f, 1.f};  // dialogs and menus
inline constexpr Color kBackdrop{0.f, 0.f, 0.f, 0.6f};         // behind a modal dialog
inline constexpr Color kDivider{1.f, 1.f, 1.f, 0.12f};
// Controls.
inline constexpr Color kAccent{1.f, 0.62f, 0.1f, 1.f};      // the game's orange: primary actions, highlights
inline constexpr Color kGo{0.2f, 0.75f, 0.3f, 1.f};         // start, confirm, drive
inline constexpr Color kStop{0.85f, 0.22f, 0.2f, 1.f};      // cancel, close, failure
inline constexpr Color kInfo{0.2f, 0.45f, 0.85f, 1.f};      // secondary actions
inline constexpr Color kButton{0.2f, 0.22f, 0.28f, 0.95f};  // plain buttons
inline constexpr Color kControl{1.f, 1.f, 1.f, 0.28f};      // translucent driving controls
// Content.
inline constexpr Color kText = Color::White();
inline constexpr Color kTextDim{0.75f, 0.78f, 0.84f, 1.f};
inline constexpr Color kCash{1.f, 0.8f, 0.2f, 1.f};
inline constexpr Color kDiamond{0.4f, 0.85f, 1.f, 1.f};

// Type sizes in reference units.
inline constexpr float kTitleSize = 56.f;
inline constexpr float kHeadingSize = 34.f;
inline constexpr float kBodySize = 24.f;
inline constexpr float kSmallSize = 19.f;
inline constexpr float kButtonTextSize = 26.f;

inline constexpr float kCornerRadius = 12.f;
// Controls stay this far inside the window's edges (phones' rounded corners and notches).
inline constexpr float kSafeMargin = 16.f;

}  // namespace fr::kit::theme
