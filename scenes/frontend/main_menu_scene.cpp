/*
 * Builds the main menu's object tree in one pass and hands its parts to the scripts that run it.
 * The canvas carries the MainMenuScript, the back handler and the rating logic, and most buttons
 * call a script method through a bound reference. The script therefore comes first, and the panels
 * it shows or hides are stored into its fields as they are made. Order among the canvas's children
 * is also stacking order, so backdrop, menu, dialogs, language panel and loader are added from
 * back to front. The finished set of handles is left on the canvas for other code to find.
 */
#include "scenes/frontend/main_menu_scene.h"

#include "frontend/main_menu_script.h"
#include "frontend/rate_us.h"
#include "platform/localization.h"
#include "scenes/frontend/language_panel.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/frontend/menu_backdrop.h"
#include "scenes/kit.h"
#include "scenes/promotion/promotion_windows.h"
#include "scenes/settings/settings_screen.h"
#include "settings/set_language.h"

namespace fr {

namespace {

// One size for the column's five buttons, which also sets the widths of the plate and the list.
// Five heights of 68 and four gaps of 14 make 396, which fits the list's 420; a sixth button would
// not.
constexpr Vec2 kMenuButton{440.f, 68.f};

// The rating dialog: five stars, LATER, and SUBMIT or THANKS in one place.
void AddRatingDialog(Transform* canvas, GameObject& host, MainMenuObjects& out) {
  // The dialog's own button list stays empty, because two of the three buttons below must share
  // one spot.
  kit::Dialog d = kit::AddDialog(canvas, "RateUs", "ENJOYING FREE ROAM?",
                                 kit::ForDevice("Tap a star to rate the game.", "Click a star to rate the game."), {},
                                 {680.f, 380.f});
  // Lifts the message to leave the middle of the panel for the star row, which is centred at -10.
  d.message.Get()->GetComponent<RectTransform>()->anchoredPosition = {0.f, 70.f};
  // The component lives on the host canvas rather than on the dialog, so it does not depend on
  // whether the dialog is shown.
  RateUs& rate = host.AddComponent<RateUs>();
  Ref<RateUs> ref(rate);
  rate.star = kit::StarTexture(false, kit::theme::kAccent);
  rate.FilledStar = kit::StarTexture(true, kit::theme::kAccent);
  Transform* panel = &d.panel.Get()->transform();
  // Five slots of 84 and four gaps of 16 take 484 of the 600 available.
  kit::List stars = kit::AddList(panel, "Stars", kit::At(kit::Center, {0.f, -10.f}, {600.f, 84.f}),
                                 kit::ListLayout{kit::Axis::Horizontal, 16.f, kit::ListAlign::Center});
  // Ratings count from one and the arrays from zero: the first pass makes "Star1", binds Rate(1)
  // and stores the button at index 0.
  for (int i = 0; i < RateUs::kStarCount; ++i) {
    GameObject* slot = stars.Add("Slot" + std::to_string(i + 1), {84.f, 84.f});
    Button& b = kit::AddImageButton(&slot->transform(), "Star" + std::to_string(i + 1), kit::Fill(), Color::White(), {},
                                    kit::Call(ref, &RateUs::Rate, i + 1));
    // The stars all start filled; the script holds both textures, so it can swap them.
    b.GetComponent<Image>()->texture = rate.FilledStar;
    b.GetComponent<Image>()->cornerRadius = 0.f;
    rate.Stars[static_cast<size_t>(i)] = Ref<Button>(b);
    out.stars[static_cast<size_t>(i)] = Ref<Button>(b);
  }
  out.rateLater = Ref<Button>(kit::AddButton(panel, "Later", kit::At(kit::Bottom, {-130.f, 56.f}, {220.f, 64.f}),
                                             "LATER", {}, kit::Call(ref, &RateUs::Close)));
  Button& submit = kit::AddButton(panel, "Submit", kit::At(kit::Bottom, {130.f, 56.f}, {220.f, 64.f}), "RATE",
                                  kit::Styled(kit::theme::kGo), kit::Call(ref, &RateUs::Submit));
  Button& thanks = kit::AddButton(panel, "Thanks", kit::At(kit::Bottom, {130.f, 56.f}, {220.f, 64.f}), "THANKS",
                                  kit::Styled(kit::theme::kInfo), kit::Call(ref, &RateUs::Thanks));
  // RATE and THANKS fill the same rectangle, so one of them must be inactive at any time. RATE is
  // the one that starts active.
  thanks.gameObject().SetActive(false);
  rate.SubmitButton = Ref<GameObject>(submit.gameObject());
  rate.ThanksButton = Ref<GameObject>(thanks.gameObject());
  rate.MainPanel = d.root;
  out.rateUs = ref;
  out.rateUsPanel = d.root;
  out.rateSubmit = Ref<Button>(submit);
  out.rateThanks = Ref<Button>(thanks);
}

}  // namespace

// Callbacks may name panels that are not open yet, but not ones that are not built yet. Where an
// action needs a later object, the button gets it further down through a listener.
MainMenuObjects BuildMainMenu() {
  MainMenuObjects out;
  GameObject& canvasObj = kit::AddCanvas("MainMenuCanvas", 0);
  Transform* canvas = &canvasObj.transform();
  auto& menu = canvasObj.AddComponent<MainMenuScript>();
  // Called before other children join the canvas, so the backdrop lies behind them. The script is
  // passed as host because in a window the city is built by a coroutine running on it.
  frontend::AddMenuStage(canvas, menu);
  Ref<MainMenuScript> m(menu);
  out.menu = m;
  // The back key with none of the menu's panels open.
  BackHandler& back = canvasObj.AddComponent<BackHandler>();
  back.kind = BackHandler::Kind::Screen;
  back.onBack.AddListener(kit::Call(m, &MainMenuScript::OnBackKey));

  // The title and the main column sit in this fitted block and shrink together. The corner buttons
  // hang from the safe area instead and keep to the window's edges.
  GameObject& block = kit::AddNode(canvas, "Menu", kit::Fitted({1280.f, 720.f}));
  out.menuBlock = Ref<GameObject>(block);
  Transform* b = &block.transform();
  kit::AddLabel(b, "Title", kit::At(kit::Top, {0.f, -110.f}, {1000.f, 120.f}), "FREE ROAM",
                kit::Bold(kit::theme::kTitleSize * 1.6f));
  // Added before the list so that it lies behind the buttons. It shares the list's centre and is
  // 48 wider and 24 taller, a margin of 24 at each side and 12 above and below.
  kit::AddPanel(b, "Plate", kit::At(kit::Center, {0.f, -60.f}, {kMenuButton.x + 48.f, 444.f}), kit::theme::kPanelSolid,
                18.f);
  kit::List column = kit::AddList(b, "Buttons", kit::At(kit::Center, {0.f, -60.f}, {kMenuButton.x, 420.f}),
                                  kit::ListLayout{kit::Axis::Vertical, 14.f});
  // Each button fills a slot of its own, so the list arranges slots and the button just follows.
  // The lambda holds the list by reference and must not outlive this function.
  auto add = [&](const char* name, const char* caption, Color color, std::function<void()> action) {
    GameObject* slot = column.Add(std::string(name) + " Slot", kMenuButton);
    return &kit::AddButton(&slot->transform(), name, kit::Fill(), caption, kit::Styled(color, 28.f), std::move(action));
  };
  out.play = Ref<Button>(add("Play", "PLAY", kit::theme::kGo, kit::Call(m, &MainMenuScript::btn_Play)));
  out.playLabel = Ref<Text>(kit::CaptionOf(*out.play.Get()));
  out.newGame =
      Ref<Button>(add("NewGame", "NEW GAME", kit::theme::kButton, kit::Call(m, &MainMenuScript::OnNewGamePressed)));
  out.language =
      Ref<Button>(add("LanguageButton", "LANGUAGE", kit::theme::kButton, kit::Call(m, &MainMenuScript::Language)));
  // These two get no action here, since the rating dialog and the games window do not exist yet.
  // Their listeners are added once those are built.
  Button* rateButton = add("RateButton", "RATE US", kit::theme::kButton, {});
  Button* moreButton = add("MoreGames", "MORE GAMES", kit::theme::kInfo, {});
  out.rate = Ref<Button>(rateButton);
  out.moreGames = Ref<Button>(moreButton);

  GameObject& safe = kit::AddSafeArea(canvas);
  Transform* s = &safe.transform();
  // The caption names the present state and the press moves to the other one, so the ON button
  // calls SoundOFF and the OFF button SoundON. Both share one rectangle; the script receives both
  // objects, and ON starts as the visible one.
  Button& on = kit::AddButton(s, "SoundOn", kit::At(kit::BottomLeft, {110.f, 40.f}, {220.f, 64.f}), "MENU SOUND: ON",
                              kit::Styled(kit::theme::kButton, kit::theme::kBodySize - 2.f),
                              kit::Call(m, &MainMenuScript::SoundOFF));
  Button& off = kit::AddButton(s, "SoundOff", kit::At(kit::BottomLeft, {110.f, 40.f}, {220.f, 64.f}), "MENU SOUND: OFF",
                               kit::Styled(kit::theme::kStop, kit::theme::kBodySize - 2.f),
                               kit::Call(m, &MainMenuScript::SoundON));
  off.gameObject().SetActive(false);
  out.soundOn = Ref<Button>(on);
  out.soundOff = Ref<Button>(off);
  menu.SoundONobj = Ref<GameObject>(on.gameObject());
  menu.SoundOffobj = Ref<GameObject>(off.gameObject());
  // The game services' screens, above the sound switch.
  out.leaderboards = Ref<Button>(kit::AddButton(
      s, "Leaderboards", kit::At(kit::BottomLeft, {110.f, 200.f}, {220.f, 64.f}), "LEADERBOARDS",
      kit::Styled(kit::theme::kButton, kit::theme::kBodySize - 2.f), kit::Call(m, &MainMenuScript::ShowLeaderBoard)));
  // The buttons in this corner stand 80 apart, at 40, 120 and 200: 64 of height and 16 of gap.
  out.achievements = Ref<Button>(kit::AddButton(
      s, "Achievements", kit::At(kit::BottomLeft, {110.f, 120.f}, {220.f, 64.f}), "ACHIEVEMENTS",
      kit::Styled(kit::theme::kButton, kit::theme::kBodySize - 2.f), kit::Call(m, &MainMenuScript::ShowAchievement)));
  // A background with zero alpha leaves just the caption, so the button reads as a link.
  out.privacy = Ref<Button>(kit::AddButton(s, "Privacy", kit::At(kit::BottomRight, {-120.f, 30.f}, {240.f, 48.f}),
                                           "PRIVACY POLICY", kit::Styled({0.f, 0.f, 0.f, 0.f}, kit::theme::kSmallSize),
                                           kit::Call(m, &MainMenuScript::privacyPolicy)));

  kit::Dialog newGame =
      kit::AddDialog(canvas, "NewGame", "START A NEW GAME?",
                     "Your cash, diamonds, cars and settings will be erased. This cannot be undone.",
                     {{"Yes", "ERASE", kit::theme::kStop, kit::Call(m, &MainMenuScript::NewGameYes)},
                      {"No", "CANCEL", kit::theme::kButton, kit::Call(m, &MainMenuScript::NewGameNo)}});
  menu.newGamePanel = newGame.root;
  out.newGamePanel = newGame.root;
  // The indices follow the order of the entries above. Swapping ERASE and CANCEL there means
  // swapping them here.
  out.newGameErase = newGame.buttons[0];
  out.newGameCancel = newGame.buttons[1];

  // Settings, top right; its language row opens the language panel, which
  // is built after it so that it shows over it.
  const settings::SettingsScreen settingsScreen =
      settings::AddSettingsScreen(canvas, kit::Call(m, &MainMenuScript::Language));
  // Made after the settings screen because its action needs the screen's root. It still lies
  // beneath the open screen, as its parent, the safe area, joined the canvas earlier.
  out.settingsButton =
      Ref<Button>(kit::AddButton(s, "SettingsButton", kit::At(kit::TopRight, {-110.f, -40.f}, {220.f, 64.f}),
                                 "SETTINGS", {}, kit::SetActive(settingsScreen.root, true)));
  // A computer's game says how to leave it; a phone's app has no such control.
  if (!Application::isMobilePlatform())
    out.quit = Ref<Button>(kit::AddButton(s, "Quit", kit::At(kit::TopLeft, {110.f, -40.f}, {220.f, 64.f}), "QUIT",
                                          kit::Styled(kit::theme::kStop), kit::Call(m, &MainMenuScript::Quit)));
  out.settings = settingsScreen.manager;
  out.settingsScreen = settingsScreen;

  // This fills out.rateUs and out.rateUsPanel, which the next two statements read, so it has to
  // run before them.
  AddRatingDialog(canvas, canvasObj, out);
  menu.RateusPanel = out.rateUsPanel;
  rateButton->onClick.AddListener(kit::Call(out.rateUs, &RateUs::OpenRateUs));
  // "More games": the promoted app of the day, with a way to the maker's
  // whole list on the store.
  promotion::MoreGamesWindow more = promotion::AddMoreGamesWindow(canvas);
  moreButton->onClick.AddListener(kit::SetActive(more.window, true));
  out.moreGamesWindow = more;
  // The panel is looked up by name. If the window has no child called "Panel", the link is not
  // made and out.allGames stays empty.
  if (Transform* panel = more.window.Get()->transform().Find("Panel"))
    out.allGames = Ref<Button>(kit::AddButton(
        panel, "AllGames", kit::At(kit::Bottom, {0.f, 110.f}, {300.f, 36.f}), "ALL OUR GAMES",
        kit::Styled({0.f, 0.f, 0.f, 0.f}, kit::theme::kSmallSize), kit::Call(m, &MainMenuScript::btn_More_Fun)));
  out.languages = frontend::AddLanguagePanel(canvas);
  out.languagePanel = out.languages.panel;
  menu.language = out.languages.root;
  // Added after the other panels so that it covers them when PLAY shows it.
  menu.LoadingScreen = frontend::AddGarageLoaderScreen(canvas);
  out.loadingScreen = menu.LoadingScreen;
  // The component takes a copy, so each handle must be set before this point. One set later would
  // reach the caller's result but not the scene's handles.
  canvasObj.AddComponent<SceneHandles<MainMenuObjects>>().objects = out;
  return out;
}

// Stores the builder under the scene's name; nothing is built until the scene is. The returned
// handles can be dropped because a copy stays on the canvas.
void RegisterMainMenuScene() {
  SceneManager::RegisterScene(kMainMenuScene, [](Scene&) { BuildMainMenu(); });
}

}  // namespace fr
