// The seven reminder texts the game schedules once per installation, one per
// notification, filled into the ad facade's NotificationStrings.
#pragma once

#include <array>

namespace fr {

inline constexpr std::array<const char*, 7> kReminderTexts{
    "Your daily prize is waiting in the garage. Come and claim it!",
    "A mission is still unfinished. Its start ring is glowing for you.",
    "Saved enough cash? A new car is waiting for you in the garage.",
    "The drift courses miss you. Slide through them for a bonus.",
    "Can you beat the 90-second clock? The time attacks are open.",
    "Diamonds are scattered all over town. Go and find them!",
    "The speed cameras are waiting. Hit them flat out for a cash reward.",
};

}  // namespace fr
