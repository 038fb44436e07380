// The shop: one modal dialog, built the same wherever the game opens it (the
// garage's wallet "+", the mode selection's SHOP, the pause menu's SHOP).
// Under the title the wallet, cash and diamonds as stored; under it a row of
// offer cards, each a button with a title and a line saying what it gives;
// CLOSE at the bottom and the back key close it. An offer that pays only
// through a rewarded video is left out where no videos are served, so the
// shop shows what it can do on this device; a shop left with no offer is no
// destination, and the caller shows no way into it (HasOffers).
// Built hidden; show it by switching its root on. Main thread only, while a
// scene is built.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/kit/theme.h"

namespace fr {

struct ShopOffer {
  std::string name;   // the card's object name, e.g. "FreeCashOffer"
  std::string title;  // "FREE CASH"
  std::string line;   // what it gives, under the title
  std::function<void()> onClick;
  bool video = false;   // pays only through a rewarded video
  bool closes = false;  // hide the shop after ONCLICK
};

struct ShopDialog {
  Ref<GameObject> root;             // switch on to show
  Ref<GameObject> panel;            // the dialog's panel
  Ref<Text> cash, diamonds;         // kept up to date while the shop shows
  std::vector<Ref<Button>> offers;  // the cards built, in the order given
  Ref<Button> close;
  Ref<BackHandler> back;

  bool HasOffers() const { return !offers.empty(); }
};

// The shop under PARENT, named NAME, with the OFFERS this device can serve.
// ONCLOSE runs before CLOSE hides it (a component's own close operation).
ShopDialog AddShopDialog(Transform* parent, std::string name, std::vector<ShopOffer> offers,
                         std::function<void()> onClose = {});

}  // namespace fr
