/*
 * Assembles the widgets and particle systems of a car purchase and wires them to the components
 * that act on them, keeping no state between calls. The buy buttons on an information panel call
 * PurchaseConfirmation with the car's roster index, and BuildPurchaseQuestion gives that component
 * the dialog, title and message it works with. Both builders must therefore get the same
 * PurchaseConfirmation, created beforehand, or a press has no dialog to fill. The callers receive
 * references to the built objects and add what differs between scenes, such as the listeners that
 * carry out the purchase.
 */
#include "scenes/garage/purchase_parts.h"

#include <cstdio>
#include <string>

#include "garage/buy_button_holders.h"
#include "garage/purchase_cash_update.h"
#include "garage/purchase_confirmation.h"
#include "garage/purchase_effect.h"
#include "garage/vehicle_roster.h"

namespace fr::garage {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a body style is added. The results are string literals, so the pointer stays valid.
const char* StyleName(BodyStyle s) {
  switch (s) {
    case BodyStyle::Sedan: return "Saloon";
    case BodyStyle::Sports: return "Sports";
    case BodyStyle::Muscle: return "Muscle";
    case BodyStyle::Suv: return "SUV";
    case BodyStyle::Pickup: return "Pickup";
    case BodyStyle::Supercar: return "Supercar";
  }
  // Reached only by a value outside the listed styles; the kind label is then blank.
  return "";
}

std::string OneDecimal(float v) {
  char buf[16];
  // snprintf cuts the text to the buffer and ends it with a null, so an outsized value loses
  // digits instead of overrunning. 7.34 gives "7.3".
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// A price button: a coin or a gem and the amount.
Button& PriceButton(Transform* parent, const std::string& name, const kit::Place& place, Color colour, Color icon,
                    bool round, int amount, std::function<void()> onClick) {
  // The leading spaces push the digits to the right of the label's middle, making room for the
  // icon placed below.
  Button& b = kit::AddButton(parent, name, place, "   " + std::to_string(amount), kit::Styled(colour, 28.f),
                             std::move(onClick));
  // The text width is an estimate of 16 units a character, not a measurement. For 2500 it is 64,
  // so the icon's centre lies at -32 - 14 = -46 from the button's middle and moves further left
  // with each digit. Change the font size and this figure has to follow.
  const float text = 16.f * static_cast<float>(std::to_string(amount).size());
  kit::AddIcon(&b.transform(), "Icon", kit::At(kit::Center, {-text * 0.5f - 14.f, 0.f}, {24.f, 24.f}), icon, round);
  return b;
}

}  // namespace

namespace theme = kit::theme;

// Positions are box centres, so the label's is worked out from its left edge at 34, just past the
// icon, which covers 2 to 26. In a place 150 wide the label is 116 wide, centred at 92, and ends
// at 150. The place must be wider than 34, or the label's width is zero or less.
Text& AddWalletLine(Transform* parent, const std::string& name, const kit::Place& place, Color icon, bool round) {
  GameObject& line = kit::AddNode(parent, name, place);
  kit::AddIcon(&line.transform(), "Icon", kit::At(kit::Left, {14.f, 0.f}, {24.f, 24.f}), icon, round);
  return kit::AddLabel(
      &line.transform(), "Amount",
      kit::At(kit::Left, {34.f + (place.size.x - 34.f) * 0.5f, 0.f}, {place.size.x - 34.f, place.size.y}), "0",
      kit::LeftAligned(theme::kButtonTextSize, true));
}

// Cash gets the wider share, being 0.94 of a half against 0.78 for diamonds. At 340 wide, cash
// runs from about 2 to 161 and diamonds from about 206 to 338, which leaves a gap between them.
WalletRow AddWalletRow(Transform* parent, const kit::Place& place) {
  GameObject& row = kit::AddNode(parent, "Wallet", place);
  const float half = place.size.x * 0.5f;
  Text& cash = AddWalletLine(&row.transform(), "Cash", kit::At(kit::Left, {half * 0.48f, 0.f}, {half * 0.94f, 36.f}),
                             theme::kCash, true);
  Text& gems = AddWalletLine(&row.transform(), "Diamonds",
                             kit::At(kit::Right, {-half * 0.4f, 0.f}, {half * 0.78f, 36.f}), theme::kDiamond, false);
  return {Ref<Text>(cash), Ref<Text>(gems)};
}

InfoPanel BuildInfoPanel(Transform* parent, const kit::Place& place, int index, const RosterVehicle& v,
                         Ref<PurchaseConfirmation> confirm) {
  InfoPanel out;
  // The layout follows the design size, not place.size, so a place of another size does not
  // rescale the contents.
  const Vec2 size = kInfoPanelSize;
  GameObject& panel = kit::AddPanel(parent, "QualityPanel" + std::to_string(index), place);
  Transform* p = &panel.transform();
  const float left = 24.f, width = size.x - 2.f * left;
  // Turns a row's height into a full-width box: with a width of 410 - 48 = 362 the centre is at
  // 205 and the row spans 24 to 386. Y is negative going down, as it is measured from the top
  // edge.
  auto row = [&](float y, float h) { return kit::At(kit::TopLeft, {left + width * 0.5f, y}, {width, h}); };

  kit::AddLabel(p, "Name", row(-38.f, 44.f), v.displayName, kit::LeftAligned(theme::kHeadingSize, true));
  // The kind, then the drive and the figures (a template translators see once per drive).
  Text& kindText = kit::AddLabel(p, "Kind", kit::At(kit::TopLeft, {left + 50.f, -74.f}, {100.f, 26.f}),
                                 StyleName(v.style), kit::LeftAligned(theme::kSmallSize, true));
  kindText.color = theme::kAccent;
  char figures[96];
  // The escapes are the UTF-8 bytes of a middle dot. The space after each one matters, since a hex
  // escape swallows any hex digits that follow it.
  std::snprintf(figures, sizeof figures, "%s  \xC2\xB7  %.0f kW  \xC2\xB7  %.0f kg", DriveLabel(v.design.drive),
                static_cast<double>(v.design.enginePowerKw), static_cast<double>(v.design.mass));
  // A gap after the kind's box: a long kind ("Sportwagen") fills it to the edge.
  Text& figuresText = kit::AddLabel(p, "Figures", kit::At(kit::TopLeft, {left + 112.f + 125.f, -74.f}, {250.f, 26.f}),
                                    figures, kit::LeftAligned(theme::kSmallSize));
  figuresText.color = theme::kTextDim;
  kit::AddImage(p, "Accent", kit::At(kit::TopLeft, {left + 30.f, -97.f}, {60.f, 4.f}), theme::kAccent);

  // The ratings set the lengths of the meters. The speed row prints the design's real top speed
  // beside its meter, cut to whole km/h, while the other two print the rating times ten, so 0.73
  // reads "7.3".
  const VehicleRatings r = RatingsOf(v.design);
  struct Bar {
    const char* name;
    const char* caption;
    float value;
    std::string reading;
  };
  const Bar bars[] = {{"Speed", "SPEED", r.speed, std::to_string(static_cast<int>(v.design.topSpeedKmh)) + " km/h"},
                      {"Acceleration", "ACCELERATION", r.acceleration, OneDecimal(r.acceleration * 10.f)},
                      {"Handling", "HANDLING", r.handling, OneDecimal(r.handling * 10.f)}};
  // The rows land at -128, -170 and -212. A fourth would fall at -254, across the divider at -250,
  // so adding a bar means moving what lies below.
  float y = -128.f;
  for (const Bar& bar : bars) {
    GameObject& line = kit::AddNode(p, bar.name, row(y, 30.f));
    Transform* l = &line.transform();
    Text& caption = kit::AddLabel(l, "Caption", kit::At(kit::Left, {70.f, 0.f}, {140.f, 26.f}), bar.caption,
                                  kit::LeftAligned(theme::kSmallSize, true));
    caption.color = theme::kTextDim;
    kit::AddMeter(l, "Meter", kit::At(kit::Left, {210.f, 0.f}, {124.f, 12.f}), bar.value);
    Text& reading = kit::AddLabel(l, "Reading", kit::At(kit::Right, {-45.f, 0.f}, {90.f, 26.f}), bar.reading,
                                  kit::LeftAligned(theme::kSmallSize, true));
    // Overrides the left alignment of the style. The meter ends at 272, exactly where the
    // reading's box begins, so left-aligned figures would touch it.
    reading.alignment = TextAnchor::MiddleRight;
    y -= 42.f;
  }
  kit::AddImage(p, "Divider", row(-250.f, 2.f), theme::kDivider);

  // Owned: the mark under the buy controls shows once they are hidden.
  Text& owned = kit::AddLabel(p, "Owned", kit::At(kit::Bottom, {0.f, 54.f}, {width, 50.f}), "OWNED",
                              kit::Bold(theme::kHeadingSize, theme::kGo));
  (void)owned;
  // Made after the OWNED label so that it draws over it. It spans 8 to 104 from the bottom and the
  // label 29 to 79, so the mark is covered completely while this panel is active.
  GameObject& buy =
      kit::AddPanel(p, "BuyVehicle", kit::At(kit::Bottom, {0.f, 56.f}, {width + 8.f, 96.f}), theme::kPanelSolid);
  Transform* b = &buy.transform();
  Text& buyCaption = kit::AddLabel(b, "Caption", kit::At(kit::Top, {0.f, -14.f}, {width, 22.f}), "BUY THIS CAR",
                                   kit::Bold(theme::kSmallSize, theme::kTextDim));
  (void)buyCaption;
  // Half of what remains after a gap of 16: (362 - 16) / 2 = 173. In the 370 wide panel the
  // buttons cover 4 to 177 and 193 to 366.
  const float bw = (width - 16.f) * 0.5f;
  // Both prices must be zero for the free button, and buyWithDiamonds then stays empty, so callers
  // have to check it. The free car still goes through AskCash and so through the same question as
  // a paid one.
  if (v.price == 0 && v.diamondPrice == 0) {
    // The gift car, when the garage has not given it yet (a run started in the world).
    out.buyWithCash = Ref<Button>(
        kit::AddButton(b, "BuyWithCash", kit::At(kit::Bottom, {0.f, 32.f}, {width - 8.f, 52.f}), "GET IT FREE",
                       kit::Styled(theme::kGo), kit::Call(confirm, &PurchaseConfirmation::AskCash, index)));
  } else {
    out.buyWithCash = Ref<Button>(PriceButton(
        b, "BuyWithCash", kit::At(kit::BottomLeft, {bw * 0.5f + 4.f, 32.f}, {bw, 52.f}), {0.93f, 0.55f, 0.08f, 1.f},
        theme::kCash, true, v.price, kit::Call(confirm, &PurchaseConfirmation::AskCash, index)));
    out.buyWithDiamonds =
        Ref<Button>(PriceButton(b, "BuyWithDiamonds", kit::At(kit::BottomRight, {-bw * 0.5f - 4.f, 32.f}, {bw, 52.f}),
                                {0.1f, 0.42f, 0.72f, 1.f}, theme::kDiamond, false, v.diamondPrice,
                                kit::Call(confirm, &PurchaseConfirmation::AskDiamonds, index)));
  }

  // Both holders refer to the same buy panel, so hiding it through either one uncovers the OWNED
  // mark.
  panel.AddComponent<BuyBtnHolder>().BuyVehicleBtn = Ref<GameObject>(buy);
  panel.AddComponent<CarAttributeHolder>().CarBuyBtn = Ref<GameObject>(buy);
  out.panel = Ref<GameObject>(panel);
  return out;
}

kit::Dialog BuildPurchaseQuestion(Transform* canvas, PurchaseConfirmation& confirm) {
  Ref<PurchaseConfirmation> c(confirm);
  // Title and message start empty because their text depends on the car and currency asked about;
  // the references stored in confirm below are the way to set them. BuildConfirmation reads the
  // buttons by position, so NO must stay first.
  kit::Dialog d = kit::AddDialog(canvas, "Confirm Purchase", "", "",
                                 {{"No", "NO", theme::kButton, kit::Call(c, &PurchaseConfirmation::No), false},
                                  {"Yes", "YES", theme::kGo, kit::Call(c, &PurchaseConfirmation::Yes), false}},
                                 {600.f, 330.f});
  Transform* p = &d.panel.Get()->transform();
  const WalletRow wallet = AddWalletRow(p, kit::At(kit::Center, {0.f, -30.f}, {340.f, 40.f}));
  auto& update = d.root.Get()->AddComponent<PurchaseCashUpdate>();
  update.BankCash = wallet.cash;
  update.BankDiamonds = wallet.diamonds;
  confirm.ConfirmPanel = d.root;
  confirm.ConfirmTitle = d.title;
  confirm.ConfirmMessage = d.message;
  return d;
}

kit::Dialog BuildShortWalletMessage(Transform* canvas, std::function<void()> onFreeCash) {
  // OK stays at index 0 whether or not the second button exists; callers look at the button count
  // before using index 1.
  std::vector<kit::DialogButton> buttons{{"Ok", "OK", theme::kButton, {}}};
  if (onFreeCash) buttons.push_back({"GetCash", "FREE CASH", theme::kGo, std::move(onFreeCash)});
  return kit::AddMessagePanel(canvas, "NotEnoughCash", "", std::move(buttons), {560.f, 190.f});
}

// The root has no parent and takes the world position and yaw. The bursts are placed in its local
// space, so the left and right fountains keep to the sides of the car whichever way it faces.
GameObject& BuildPurchaseEffect(const Vec3& spot, float yaw) {
  GameObject& root = GameObject::Create("Purchase Effect");
  root.transform().SetPositionAndRotation(spot, QuatFromEuler({0.f, yaw, 0.f}));
  auto& effect = root.AddComponent<PurchaseEffect>();
  // The table below fills this by position, so the order of the fields must match the order of the
  // values in every entry.
  struct Burst {
    const char* name;
    Vec3 at, euler;
    int count;
    float speed, spread, gravity, drag, lifetime, size, endSize;
    Color start, end;
  };
  // Pitches an emitter to throw upwards. The sparkles need no such turn, as a spread of 180
  // degrees covers every direction.
  const Vec3 up{-90.f, 0.f, 0.f};
  const Burst bursts[] = {
      // Gold confetti thrown up over the car, falling back on it: small and
      // few enough that the car and the sign behind stay in plain view.
      {"Confetti",
       {0.f, 0.6f, 0.f},
       up,
       70,
       6.f,
       30.f,
       1.f,
       0.9f,
       2.f,
       0.1f,
       0.05f,
       {1.f, 0.82f, 0.25f, 1.f},
       {1.f, 0.45f, 0.1f, 0.f}},
      // White sparkles all round it.
      {"Sparkles",
       {0.f, 1.f, 0.f},
       Vec3{0.f},
       60,
       4.f,
       180.f,
       0.05f,
       1.5f,
       1.2f,
       0.1f,
       0.f,
       {0.85f, 0.95f, 1.f, 1.f},
       {0.4f, 0.8f, 1.f, 0.f}},
      // Two fountains on the turntable's rim, about as high as the car's roof.
      {"Fountain Left",
       {-3.6f, 0.05f, 1.2f},
       up,
       50,
       6.f,
       9.f,
       1.f,
       0.f,
       1.1f,
       0.1f,
       0.f,
       {1.f, 0.62f, 0.12f, 1.f},
       {1.f, 0.25f, 0.05f, 0.f}},
      {"Fountain Right",
       {3.6f, 0.05f, 1.2f},
       up,
       50,
       6.f,
       9.f,
       1.f,
       0.f,
       1.1f,
       0.1f,
       0.f,
       {1.f, 0.62f, 0.12f, 1.f},
       {1.f, 0.25f, 0.05f, 0.f}},
  };
  for (const Burst& b : bursts) {
    GameObject& go = GameObject::Create(b.name, &root.transform());
    go.transform().SetLocalPosition(b.at);
    go.transform().SetLocalEulerAngles(b.euler);
    auto& p = go.AddComponent<ParticleSystem>();
    // Without looping or a steady rate, the burst is the only source of particles: 70 + 60 + 50 +
    // 50 = 230 for one run of all four systems.
    p.looping = false;
    p.rateOverTime = 0.f;
    p.duration = 1.f;
    p.burstCount = b.count;
    p.startSpeed = b.speed;
    p.spreadAngle = b.spread;
    p.gravityModifier = b.gravity;
    p.drag = b.drag;
    p.startLifetime = b.lifetime;
    p.startSize = b.size;
    p.endSize = b.endSize;
    p.startColor = b.start;
    // Each end colour has zero alpha, so particles fade out over their lifetime instead of
    // vanishing abruptly.
    p.endColor = b.end;
    // Gives the effect a reference to each system, in table order; a system left out of this list
    // would be unknown to it.
    effect.Particles.emplace_back(p);
  }
  return root;
}

}  // namespace fr::garage
