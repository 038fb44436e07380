// The parts of buying a car that the garage and the gameplay scene's parked
// selection both build: a roster car's information panel with its buy
// controls, the question before the money goes, the message for a short
// wallet, and the bursts that celebrate a new car. Main thread only, while a
// scene is built.
#pragma once

#include <functional>

#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/kit.h"

namespace fr {
class PurchaseConfirmation;
struct RosterVehicle;
}  // namespace fr

namespace fr::garage {

// Roster car INDEX's information panel at PLACE (410 x 356 by design): name
// and kind, bars for speed, acceleration and handling, and the buy controls
// (the child "BuyVehicle", asking CONFIRM) over an "OWNED" mark. It carries
// the BuyBtnHolder and the CarAttributeHolder. Built shown.
struct InfoPanel {
  Ref<GameObject> panel;
  Ref<Button> buyWithCash, buyWithDiamonds;  // no diamond price on the gift car
};
InfoPanel BuildInfoPanel(Transform* parent, const kit::Place& place, int index, const RosterVehicle& vehicle,
                         Ref<PurchaseConfirmation> confirm);
inline constexpr Vec2 kInfoPanelSize{410.f, 356.f};

// The question before a purchase, a modal dialog with NO and YES, and the
// wallet under the question (filled each time it opens); fills CONFIRM's
// fields. Its buttons are NO and YES, in that order.
kit::Dialog BuildPurchaseQuestion(Transform* canvas, PurchaseConfirmation& confirm);

// The message panel that says why a purchase did not happen, with OK and,
// when ONFREECASH is set, a button to the free-cash video (in that order).
kit::Dialog BuildShortWalletMessage(Transform* canvas, std::function<void()> onFreeCash);

// The PurchaseEffect of the scene: bursts of confetti, sparkles and two
// fountains round a car standing at SPOT facing YAW degrees.
GameObject& BuildPurchaseEffect(const Vec3& spot, float yaw);

// A coin (cash) or a gem (diamonds) and its amount, left to right; returns the amount's label.
Text& AddWalletLine(Transform* parent, const std::string& name, const kit::Place& place, Color icon, bool round);
// Cash and diamonds side by side in an object "Wallet" at PLACE.
struct WalletRow {
  Ref<Text> cash, diamonds;
};
WalletRow AddWalletRow(Transform* parent, const kit::Place& place);

}  // namespace fr::garage
