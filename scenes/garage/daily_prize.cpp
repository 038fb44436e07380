// The garage's daily-prize screen: a modal window with the status line, the
// chapters of four day cards (only the current one shows; it slides in),
// CLOSE, and CLAIM or, after a claim, DOUBLE IT by video in its place.
#include <string>

#include "ads/daily_prize_screen.h"
#include "garage/car_selection.h"
#include "scenes/garage/builders.h"
#include "scenes/kit.h"

namespace fr::garage {

namespace {

namespace theme = kit::theme;

constexpr Vec2 kWindow{1040.f, 600.f};
constexpr Vec2 kCard{220.f, 260.f};
constexpr Vec2 kChapter{4.f * kCard.x + 3.f * 20.f, kCard.y};

// One day's card in a chapter's slot: its ring while it is today's, the
// plate, "DAY n", the prize's picture (a chest every seventh day), the
// amount and the day's state.
void AddDayCard(Transform* slot, int day, bool chest, DailyPrizeScreen& screen) {
  GameObject& ring = kit::AddPanel(slot, "Today Ring", kit::Fill(-5.f), theme::kAccent, theme::kCornerRadius + 5.f);
  ring.SetActive(false);
  GameObject& card = kit::AddPanel(slot, "Card", kit::Fill(), {0.16f, 0.18f, 0.24f, 1.f}, theme::kCornerRadius);
  Transform* c = &card.transform();
  kit::AddLabel(c, "Day", kit::At(kit::Top, {0.f, -32.f}, {200.f, 40.f}), "DAY " + std::to_string(day),
                kit::Bold(theme::kBodySize, theme::kTextDim));
  if (chest) {
    kit::AddIcon(c, "Chest", kit::At(kit::Center, {0.f, 22.f}, {96.f, 70.f}), theme::kAccent, false);
    kit::AddIcon(c, "Chest Lock", kit::At(kit::Center, {0.f, 22.f}, {18.f, 18.f}), theme::kCash);
  } else {
    kit::AddIcon(c, "Coin", kit::At(kit::Center, {0.f, 22.f}, {64.f, 64.f}), theme::kCash);
  }
  Text& amount = kit::AddLabel(c, "Amount", kit::At(kit::Bottom, {0.f, 72.f}, {200.f, 36.f}), "",
                               kit::Bold(theme::kBodySize, theme::kCash));
  Text& state = kit::AddLabel(c, "State", kit::At(kit::Bottom, {0.f, 30.f}, {200.f, 30.f}), "",
                              kit::Bold(theme::kSmallSize, theme::kGo));
  screen.DayLabels.emplace_back(amount);
  screen.DayStates.emplace_back(state);
  screen.DayHighlights.emplace_back(ring);
}

}  // namespace

Ref<DailyPrizeScreen> BuildDailyPrizeScreen(Transform* canvas, GarageObjects& out) {
  // The component on an object that stays on: it keeps the garage button's mark up to date.
  GameObject& holder = kit::AddNode(canvas, "Daily Prize Calendar", kit::Centered({0.f, 0.f}));
  DailyPrizeScreen& screen = holder.AddComponent<DailyPrizeScreen>();
  const Ref<DailyPrizeScreen> s(screen);

  kit::Dialog d = kit::AddDialog(canvas, "Daily Prize", "DAILY PRIZE", "", {}, kWindow);
  screen.Screen = d.root;
  // While it is open its messages show between the cards and the buttons,
  // clear of the status line ("Next prize in ...").
  kit::AddToastAnchor(&d.root.Get()->transform(), kit::At(kit::Center, {0.f, -172.f}, {10.f, 10.f}));
  Transform* p = &d.panel.Get()->transform();
  screen.StatusText =
      Ref<Text>(kit::AddLabel(p, "Status", kit::At(kit::Top, {0.f, -96.f}, {kWindow.x - 48.f, 36.f}), "",
                              kit::TextStyle{theme::kBodySize, TextAnchor::MiddleCenter, false, theme::kTextDim}));

  // The chapters, one over the other in the same place; the screen shows one.
  GameObject& days = kit::AddNode(p, "Days", kit::At(kit::Center, {0.f, 10.f}, kChapter));
  const size_t prizes = DailyPrize::Prizes().size();
  for (int chapter = 0; chapter < DailyPrize::kChapterCount; ++chapter) {
    GameObject& node = kit::AddNode(&days.transform(), "Chapter " + std::to_string(chapter),
                                    kit::At(kit::Center, {0.f, 0.f}, kChapter));
    kit::List row = kit::AddList(&node.transform(), "Row", kit::At(kit::Center, {0.f, 0.f}, kChapter),
                                 kit::ListLayout{kit::Axis::Horizontal, 20.f, kit::ListAlign::Center});
    for (int k = 0; k < DailyPrize::kDaysPerChapter; ++k) {
      const int day = chapter * DailyPrize::kDaysPerChapter + k + 1;
      if (static_cast<size_t>(day) > prizes) break;
      GameObject* slot = row.Add("Day " + std::to_string(day), kCard);
      if (slot) AddDayCard(&slot->transform(), day, day % 7 == 0, screen);
    }
    node.SetActive(false);
    screen.Chapters[static_cast<size_t>(chapter)] = Ref<RectTransform>(node.GetComponent<RectTransform>());
  }

  out.closePrize = Ref<Button>(kit::AddButton(p, "Close", kit::At(kit::Bottom, {-140.f, 56.f}, {240.f, 64.f}), "CLOSE",
                                              {}, kit::Call(s, &DailyPrizeScreen::Close)));
  screen.ClaimButton =
      Ref<Button>(kit::AddButton(p, "Claim", kit::At(kit::Bottom, {140.f, 56.f}, {240.f, 64.f}), "CLAIM",
                                 kit::Styled(theme::kGo), kit::Call(s, &DailyPrizeScreen::Claim)));
  out.dailyPrizeScreen = s;
  out.dailyPrizeWindow = screen.Screen;
  out.claimPrize = screen.ClaimButton;
  return s;
}

void AddDailyPrizeButtons(Transform* safe, const Ref<DailyPrizeScreen>& screen, CarSelection& selection,
                          GarageObjects& out) {
  DailyPrizeScreen* sc = screen.Get();
  if (!sc) return;
  // The doubling, in CLAIM's place, through the garage's own reward button.
  if (GameObject* root = sc->Screen.Get())
    if (Transform* panel = root->transform().Find("Panel")) {
      Button& twice = kit::AddButton(panel, "Double", kit::At(kit::Bottom, {140.f, 56.f}, {240.f, 64.f}), "DOUBLE IT",
                                     kit::Styled(theme::kAccent),
                                     kit::Call(Ref<CarSelection>(selection), &CarSelection::DoubleReward));
      twice.gameObject().SetActive(false);
      sc->DoubleButton = Ref<GameObject>(twice.gameObject());
      out.doublePrize = Ref<Button>(twice);
    }
  // The garage's way in, beside FREE CASH, with a mark while a prize waits.
  Button& open =
      kit::AddButton(safe, "DailyPrize", kit::At(kit::TopRight, {-325.f, -102.f}, {210.f, 52.f}), "DAILY PRIZE",
                     kit::Styled(theme::kAccent, 24.f), kit::Call(screen, &DailyPrizeScreen::Open));
  Image& mark =
      kit::AddIcon(&open.transform(), "Ready", kit::At(kit::TopRight, {-6.f, -6.f}, {18.f, 18.f}), theme::kStop);
  mark.raycastTarget = false;
  out.dailyPrize = Ref<Button>(open);
  sc->PrizeReadyMark = Ref<GameObject>(mark.gameObject());
}

}  // namespace fr::garage
