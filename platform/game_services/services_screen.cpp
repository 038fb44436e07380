// The service's two screens, as a phone's game-services overlay shows them
// over the game: the leaderboards (a board picked on the left, its entries
// ranked on the right, the player's own row marked) and the achievements
// (cards: locked, in progress with their steps, unlocked with the date).
// Laid out with anchors, so they fit every window from 4:3 to 21:9.
#include <algorithm>
#include <cmath>

#include "platform/game_services/services_system.h"
#include "platform/input.h"
#include "platform/prefs/local_database.h"
#include "platform/ui.h"

namespace fr::game_services {
namespace {

// The game's look (ServicesLook), and the few shades derived from it.
const ServicesLook& Look() {
  // Static because a reference to it is returned; it serves while Find gives no system.
  static const ServicesLook kDefault;
  const ServicesSystem* s = ServicesSystem::Find();
  return s ? s->look : kDefault;
}
constexpr Color kLine{1.f, 1.f, 1.f, 0.08f};
constexpr Color kRow{1.f, 1.f, 1.f, 0.035f};
constexpr Color kTrack{0.07f, 0.08f, 0.1f, 1.f};
Color Faded(Color c, float a) { return {c.r, c.g, c.b, a}; }
// A card's plate, warmed by the accent once unlocked.
Color UnlockedCard() {
  const Color a = Look().accent, p = Look().panel;
  // The panel keeps 70% and the accent adds 15% (0.3 * 0.5), so the plate stays darker than an
  // even blend. With the default look red comes to 0.14 * 0.7 + 0.98 * 0.15 = 0.245.
  return {p.r * 0.7f + a.r * 0.3f * 0.5f, p.g * 0.7f + a.g * 0.3f * 0.5f, p.b * 0.7f + a.b * 0.3f * 0.5f, 1.f};
}

// A rectangle stretched between two anchors of its parent, moved in by offsets
// (reference units), as the layouts below are written.
GameObject& Rect(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
  GameObject& o = parent.scene().CreateObject(name, &parent.transform());
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  // sizeDelta is what the rectangle gains over the span of its anchors; the midpoint of the
  // offsets as position fits a pivot at the centre. Offsets {40, 32} and {-40, -32} on full
  // anchors give a sizeDelta of {-80, -64} and a position of {0, 0}, a margin on each side.
  rt.sizeDelta = offsetMax - offsetMin;
  rt.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
  return o;
}

GameObject& Fill(GameObject& parent, const char* name, Vec2 offsetMin = {0.f, 0.f}, Vec2 offsetMax = {0.f, 0.f}) {
  return Rect(parent, name, {0.f, 0.f}, {1.f, 1.f}, offsetMin, offsetMax);
}

Panel& AddPanel(GameObject& o, Color color, float radius) {
  Panel& p = o.AddComponent<Panel>();
  p.color = color;
  p.cornerRadius = radius;
  return p;
}

Text& AddText(GameObject& o, std::string text, float size, Color color, TextAnchor align, bool bold = false) {
  Text& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.bold = bold;
  t.outline = Look().outline;
  return t;
}

// The Image is the button's plate; the label is a child that the caller adds.
Button& AddButton(GameObject& o, Color color, std::function<void()> onClick) {
  Image& image = o.AddComponent<Image>();
  image.color = color;
  image.cornerRadius = Look().cornerRadius;
  Button& b = o.AddComponent<Button>();
  b.onClick.AddListener(std::move(onClick));
  return b;
}

const char* ScoreHeading(ScoreFormat format) {
  switch (format) {
    case ScoreFormat::Time: return "TIME";
    case ScoreFormat::Cash: return "CASH";
    case ScoreFormat::Number: break;
  }
  return "SCORE";
}

// "2025-05-05", in local time: digits only, so it reads the same in every language.
std::string UnlockDate(std::chrono::system_clock::time_point t) { return prefs::FormatLocalTime(t, "%Y-%m-%d"); }

// Bound to the screen's canvas: picks the board, rebuilds when what it shows
// changes. The back key closes the screen (its BackHandler: opened last, it
// is the topmost).
class ServicesScreenView : public Component {
 public:
  GameServicesScreen screen = GameServicesScreen::None;
  // An identifier rather than an index, so the choice survives a rebuild even if the boards change
  // order.
  std::string selectedBoard;

  void Build();
  void Update() override {
    ServicesSystem* s = ServicesSystem::Find();
    if (!s) return;
    // Rebuilds only when the revision differs from the one last built, so an unchanged screen
    // costs one comparison per update.
    if (s->revision() != builtRevision_) Build();
  }

 private:
  void BuildFrame(GameObject& window, const std::string& title, const std::string& note = {});
  void BuildLeaderboards(GameObject& window);
  void BuildAchievements(GameObject& window);

  Ref<GameObject> window_;
  uint64_t builtRevision_ = 0;
};

void ServicesScreenView::Build() {
  ServicesSystem* s = ServicesSystem::Find();
  if (!s) return;
  // Recorded here rather than in Update, so a Build started by a board button counts too and is
  // not repeated.
  builtRevision_ = s->revision();
  if (GameObject* old = window_.Get()) {
    // Switched off first, so the old window does not show beside the new one even if Destroy takes
    // effect later.
    old->SetActive(false);
    Destroy(*old);
  }
  GameObject& window = Fill(gameObject(), "Window", {40.f, 32.f}, {-40.f, -32.f});
  AddPanel(window, Look().window, 18.f);
  window_ = Ref<GameObject>(window);
  if (screen == GameServicesScreen::Leaderboards)
    BuildLeaderboards(window);
  else
    BuildAchievements(window);
}

// The header: the title (a NOTE under it when given), who is signed in on the
// right, then CLOSE. Each text is a label of its own, so the painter finds
// every one in the catalogues; the player's name is theirs and stays as it is.
void ServicesScreenView::BuildFrame(GameObject& window, const std::string& title, const std::string& note) {
  // The header is the top 88 units. Measured from the right edge, Close spans 24 to 172, the
  // signed-in block 196 to 456, and the title ends at 480, with 24 between neighbours. Widening
  // one block means moving those to its left.
  GameObject& header = Rect(window, "Header", {0.f, 1.f}, {1.f, 1.f}, {0.f, -88.f}, {0.f, 0.f});
  if (note.empty()) {
    AddText(Fill(header, "Title", {32.f, 0.f}, {-480.f, 0.f}), title, Look().titleSize, Look().text,
            TextAnchor::MiddleLeft, true);
  } else {
    // With a note, the title spans 30 to 82 units above the header's bottom edge and the note 6 to
    // 30, so they meet without overlapping.
    AddText(Fill(header, "Title", {32.f, 30.f}, {-480.f, -6.f}), title, Look().titleSize, Look().text,
            TextAnchor::MiddleLeft, true);
    AddText(Fill(header, "Note", {32.f, 6.f}, {-480.f, -58.f}), note, Look().smallSize + 1.f, Look().quiet,
            TextAnchor::MiddleLeft);
  }
  GameObject& signedIn = Rect(header, "Signed In", {1.f, 0.f}, {1.f, 1.f}, {-456.f, 12.f}, {-196.f, -12.f});
  AddText(Fill(signedIn, "Caption", {0.f, 32.f}, {0.f, 0.f}), "Signed in as", Look().smallSize, Look().quiet,
          TextAnchor::MiddleRight);
  AddText(Fill(signedIn, "Name", {0.f, 0.f}, {0.f, -30.f}), GameServices::playerName(), Look().bodySize - 2.f,
          Look().text, TextAnchor::MiddleRight, true);
  GameObject& close = Rect(header, "Close", {1.f, 0.5f}, {1.f, 0.5f}, {-172.f, -26.f}, {-24.f, 26.f});
  AddButton(close, Look().control, [] {
    if (ServicesSystem* s = ServicesSystem::Find()) s->CloseScreen();
  });
  AddText(Fill(close, "Label"), "CLOSE", Look().bodySize - 2.f, Look().text, TextAnchor::MiddleCenter, true);
  AddPanel(Rect(window, "Divider", {0.f, 1.f}, {1.f, 1.f}, {24.f, -90.f}, {-24.f, -88.f}), kLine, 0.f).raycastTarget =
      false;
}

void ServicesScreenView::BuildLeaderboards(GameObject& window) {
  // A local list that selected and board point into, so nothing that outlives this method, such as
  // a click handler, may keep either of them.
  const std::vector<LeaderboardDefinition> boards = GameServices::Leaderboards();
  BuildFrame(window, "LEADERBOARDS");
  if (boards.empty()) {
    AddText(Fill(window, "Empty", {24.f, 24.f}, {-24.f, -108.f}), "No leaderboards are offered.", Look().bodySize,
            Look().quiet, TextAnchor::MiddleCenter);
    return;
  }
  auto selected = std::find_if(boards.begin(), boards.end(), [&](const auto& b) { return b.id == selectedBoard; });
  // With nothing picked yet, or a pick that is no longer offered, the first board is taken. It is
  // written back so that the list below highlights the board whose entries are shown.
  if (selected == boards.end()) selected = boards.begin();
  selectedBoard = selected->id;

  // The boards, one control each.
  GameObject& list = Rect(window, "Boards", {0.f, 0.f}, {0.f, 1.f}, {24.f, 24.f}, {324.f, -108.f});
  for (size_t i = 0; i < boards.size(); ++i) {
    // Items are 62 high at a pitch of 72, leaving gaps of 10. Offsets run down from the top edge,
    // so the second item spans -72 to -134.
    const float top = -static_cast<float>(i) * 72.f;
    GameObject& item = Rect(list, "Board", {0.f, 1.f}, {1.f, 1.f}, {0.f, top - 62.f}, {0.f, top});
    item.SetName(boards[i].id);
    const bool chosen = boards[i].id == selectedBoard;
    const std::string id = boards[i].id;
    Ref<ServicesScreenView> self(this);
    // The handler holds its own copy of the identifier and a Ref to the view, so it does nothing
    // once the view is gone. Build destroys the window holding the clicked button, so it comes
    // last and nothing captured is used after it.
    AddButton(item, chosen ? Look().accent : Look().control, [self, id] {
      if (ServicesScreenView* v = self.Get()) {
        v->selectedBoard = id;
        v->Build();
      }
    });
    AddText(Fill(item, "Label", {20.f, 0.f}, {-12.f, 0.f}), boards[i].title, Look().bodySize - 2.f,
            chosen ? Look().onAccent : Look().text, TextAnchor::MiddleLeft, true);
  }

  // The chosen board's entries.
  const LeaderboardDefinition& board = *selected;
  GameObject& panel = Fill(window, "Entries", {348.f, 24.f}, {-24.f, -108.f});
  AddPanel(panel, Look().panel, 14.f);
  GameObject& heading = Rect(panel, "Heading", {0.f, 1.f}, {1.f, 1.f}, {24.f, -64.f}, {-24.f, -12.f});
  AddText(Fill(heading, "Title"), board.title, Look().headingSize, Look().text, TextAnchor::MiddleLeft, true);
  AddText(Fill(heading, "Order"), board.order == ScoreOrder::LowerIsBetter ? "Fastest first" : "Highest first",
          Look().smallSize, Look().quiet, TextAnchor::MiddleRight);
  // These headings line up with the rows below, which are inset by 12 instead of 28. The name
  // column starts at 28 + 96 = 12 + 112 = 124 in both, so change the two sets of offsets together.
  GameObject& columns = Rect(panel, "Columns", {0.f, 1.f}, {1.f, 1.f}, {28.f, -100.f}, {-28.f, -70.f});
  AddText(Fill(columns, "Rank", {0.f, 0.f}, {0.f, 0.f}), "RANK", Look().smallSize - 1.f, Look().quiet,
          TextAnchor::MiddleLeft, true);
  AddText(Fill(columns, "Name", {96.f, 0.f}, {0.f, 0.f}), "PLAYER", Look().smallSize - 1.f, Look().quiet,
          TextAnchor::MiddleLeft, true);
  AddText(Fill(columns, "Score"), ScoreHeading(board.format), Look().smallSize - 1.f, Look().quiet,
          TextAnchor::MiddleRight, true);

  const std::vector<LeaderboardEntry> entries = GameServices::BoardEntries(board.id);
  for (size_t i = 0; i < entries.size(); ++i) {
    const LeaderboardEntry& e = entries[i];
    // Rows are 48 high at a pitch of 54, and the first starts 4 below the headings. The second
    // spans -158 to -206.
    const float top = -104.f - static_cast<float>(i) * 54.f;
    GameObject& row =
        Rect(panel, e.isPlayer ? "PlayerRow" : "Row", {0.f, 1.f}, {1.f, 1.f}, {12.f, top - 48.f}, {-12.f, top});
    AddPanel(row, e.isPlayer ? Faded(Look().accent, 0.16f) : kRow, 10.f).raycastTarget = false;
    const Color color = e.isPlayer ? Look().accent : Look().text;
    AddText(Fill(row, "Rank", {16.f, 0.f}, {0.f, 0.f}), "#" + std::to_string(e.rank), Look().bodySize, color,
            TextAnchor::MiddleLeft, true);
    AddText(Fill(row, "Name", {112.f, 0.f}, {-300.f, 0.f}), e.name, Look().bodySize, color, TextAnchor::MiddleLeft,
            e.isPlayer);
    if (e.isPlayer)
      AddText(Rect(row, "You", {1.f, 0.f}, {1.f, 1.f}, {-290.f, 0.f}, {-200.f, 0.f}), "YOU", Look().smallSize, color,
              TextAnchor::MiddleRight, true);
    AddText(Fill(row, "Score", {0.f, 0.f}, {-16.f, 0.f}), FormatScore(board.format, e.score), Look().bodySize, color,
            TextAnchor::MiddleRight, true);
  }
  auto mine = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.isPlayer; });
  // Counted from the targets because entries may stop at the top ones. With 12 targets and the
  // player ranked 11, entries holds 8 rows plus the player's own, and the footer says rank 11 of
  // 13.
  const size_t total = board.targets.size() + (mine == entries.end() ? 0 : 1);
  const std::string footer = mine == entries.end()
                                 ? "No score yet. Your best shows here once you post one."
                                 : "Your best: " + FormatScore(board.format, mine->score) + ", rank " +
                                       std::to_string(mine->rank) + " of " + std::to_string(total) + ".";
  // Right under the last row, where the eye already is.
  const float below = -104.f - static_cast<float>(entries.size()) * 54.f - 8.f;
  // Three entries put the footer's top at -104 - 162 - 8 = -274, which is 14 under the last row's
  // bottom edge at -260. With no entries it starts at -112.
  AddText(Rect(panel, "Footer", {0.f, 1.f}, {1.f, 1.f}, {28.f, below - 44.f}, {-28.f, below}), footer,
          Look().smallSize + 2.f, Look().quiet, TextAnchor::MiddleLeft);
}

void ServicesScreenView::BuildAchievements(GameObject& window) {
  const std::vector<AchievementState> all = GameServices::Achievements();
  const auto unlocked = std::count_if(all.begin(), all.end(), [](const auto& a) { return a.unlocked(); });
  BuildFrame(window, "ACHIEVEMENTS", std::to_string(unlocked) + " of " + std::to_string(all.size()) + " unlocked");
  // Each card's own inset of 6 adds to these offsets, giving the same margins of 24 and 108 as the
  // leaderboards page.
  GameObject& grid = Fill(window, "Cards", {18.f, 18.f}, {-18.f, -102.f});
  const int columns = 2;
  // Rounds up: 7 achievements make (7 + 1) / 2 = 4 rows. The rows share the grid's height, so more
  // achievements make lower cards while the texts inside keep their fixed sizes. The max keeps the
  // divisor at 1 or more.
  const int rows = std::max(1, (static_cast<int>(all.size()) + columns - 1) / columns);
  for (size_t i = 0; i < all.size(); ++i) {
    const AchievementState& a = all[i];
    const float col = static_cast<float>(static_cast<int>(i) % columns);
    const float row = static_cast<float>(static_cast<int>(i) / columns);
    // Anchors count up from the bottom, so the row is subtracted from 1 to put row 0 at the top.
    // With 4 rows, the card at index 3 is in column 1, row 1, and spans 0.5 to 1 across and 0.5 to
    // 0.75 up.
    GameObject& card = Rect(grid, "Card", {col / columns, 1.f - (row + 1.f) / static_cast<float>(rows)},
                            {(col + 1.f) / columns, 1.f - row / static_cast<float>(rows)}, {6.f, 6.f}, {-6.f, -6.f});
    card.SetName(a.definition.id);
    AddPanel(card, a.unlocked() ? UnlockedCard() : Look().panel, 14.f);

    GameObject& badge = Rect(card, "Badge", {0.f, 0.5f}, {0.f, 0.5f}, {18.f, -34.f}, {86.f, 34.f});
    Image& disc = badge.AddComponent<Image>();
    disc.cornerRadius = 34.f;
    disc.raycastTarget = false;
    const bool started = a.currentSteps > 0;
    disc.color = a.unlocked() ? Look().accent : started ? Look().control : kTrack;
    // Whole-number division rounds down, so 2 of 3 steps reads 66% and 100% does not appear before
    // the last step. incremental() means more than one step, which rules out a division by zero.
    const std::string mark = a.unlocked() ? "\u2605"
                             : a.definition.incremental()
                                 ? std::to_string(a.currentSteps * 100 / a.definition.steps) + "%"
                                 : "?";
    AddText(Fill(badge, "Mark"), mark, a.unlocked() ? 38.f : 20.f, a.unlocked() ? Look().onAccent : Look().quiet,
            TextAnchor::MiddleCenter, true);

    AddText(Rect(card, "Title", {0.f, 1.f}, {1.f, 1.f}, {104.f, -44.f}, {-16.f, -10.f}), a.definition.title,
            Look().bodySize - 2.f, Look().text, TextAnchor::MiddleLeft, true);
    AddText(Rect(card, "Description", {0.f, 1.f}, {1.f, 1.f}, {104.f, -70.f}, {-16.f, -44.f}), a.definition.description,
            Look().smallSize, Look().quiet, TextAnchor::MiddleLeft);
    if (a.unlocked()) {
      AddText(Rect(card, "Status", {0.f, 0.f}, {1.f, 0.f}, {104.f, 8.f}, {-16.f, 36.f}),
              "Unlocked " + UnlockDate(*a.unlockedAt), Look().smallSize, Look().accent, TextAnchor::MiddleLeft, true);
    } else if (a.definition.incremental()) {
      // The track stops 104 from the card's right edge and the step count starts at 96. Both are
      // centred 22 above the bottom, so they read as one line.
      GameObject& track = Rect(card, "Progress", {0.f, 0.f}, {1.f, 0.f}, {104.f, 16.f}, {-104.f, 28.f});
      Image& back = track.AddComponent<Image>();
      back.color = kTrack;
      back.cornerRadius = 6.f;
      back.raycastTarget = false;
      Image& bar = Fill(track, "Bar").AddComponent<Image>();
      bar.color = Look().accent;
      // The casts matter: 3 of 10 steps fills 0.3, while whole-number division would leave the bar
      // empty until the last step.
      bar.fillAmount = static_cast<float>(a.currentSteps) / static_cast<float>(a.definition.steps);
      bar.raycastTarget = false;
      AddText(Rect(card, "Steps", {1.f, 0.f}, {1.f, 0.f}, {-96.f, 8.f}, {-16.f, 36.f}),
              std::to_string(a.currentSteps) + " / " + std::to_string(a.definition.steps), Look().smallSize,
              Look().text, TextAnchor::MiddleRight, true);
    } else {
      AddText(Rect(card, "Status", {0.f, 0.f}, {1.f, 0.f}, {104.f, 8.f}, {-16.f, 36.f}), "Locked", Look().smallSize,
              Look().quiet, TextAnchor::MiddleLeft);
    }
  }
}

}  // namespace

void BuildServicesScreen(GameObject& root, GameServicesScreen screen) {
  AddPanel(Fill(root, "Backdrop"), Look().backdrop, 0.f);  // takes the pointer: the game underneath waits
  ServicesScreenView& view = root.AddComponent<ServicesScreenView>();
  root.AddComponent<BackHandler>().onBack.AddListener([] {
    if (ServicesSystem* s = ServicesSystem::Find()) s->CloseScreen();
  });
  // Set before Build, which picks the page by it. Building here puts the page up at once instead
  // of waiting for an Update to notice the revision.
  view.screen = screen;
  view.Build();
}

}  // namespace fr::game_services
