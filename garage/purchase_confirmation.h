// The question before money leaves the wallet: the buy controls ask it, and
// only YES hands the price to the scene's purchase operation (onCashYes or
// onDiamondYes, wired by the scene's builder to CarSelection or Hudscript);
// NO closes it and nothing changes. Names and prices come from the roster.
// When the wallet holds less than the price no question is asked: the price
// goes straight to the purchase operation, which shows why it cannot buy.
// Main thread only.
#pragma once

#include <string>

#include "garage/vehicle_purchase.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class PurchaseConfirmation : public Component, public FoundOnFirstUse<PurchaseConfirmation>, public SceneFieldOwner {
 public:
  SceneRef<GameObject> ConfirmPanel{this, "ConfirmPanel"};  // shown while the question is open
  SceneRef<Text> ConfirmTitle{this, "ConfirmTitle"};        // the car's name
  SceneRef<Text> ConfirmMessage{this, "ConfirmMessage"};
  Event<int> onCashYes;     // given the cash price
  Event<int> onDiamondYes;  // given the diamond price

  // Opens the question for roster vehicle ROSTERINDEX at its price in cash or
  // diamonds; with too little in the wallet it hands the price on at once.
  void AskCash(int rosterIndex);
  void AskDiamonds(int rosterIndex);
  // Closes the question and buys; without an open question it does nothing.
  void Yes();
  // Closes the question.
  void No();

  bool isAsking() const { return price_ >= 0; }

  // The question under the car's name: "Buy this car for 9000 cash?" (the
  // price is a number, so one translation serves every car); a free car is
  // offered as such.
  static std::string MessageFor(Currency currency, int price);

 private:
  void Ask(int rosterIndex, Currency currency);
  Currency currency_ = Currency::Cash;
  int price_ = -1;  // -1: no open question
};

}  // namespace fr
