// Pages: which panels a page change shows, hides and leaves alone; clips; the store link and
// the version prompt.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "ui/DialogMessage.h"
#include "ui/UIManager.h"
#include "ui/UpdateVersionNotice.h"

namespace {

// Builds a UIManager with four panels under its own node and a fifth in a separate module,
// describes four pages over them, and then compares which panels are active after each page
// change. The manager gathers its panels during the first frame, so nodes, modules and pages are
// all set up before it. Later tests send the store link and the version prompt through the same
// manager. The clip tests at the end need no manager and drive single panels by frame count.
class PagesTest : public UiFixture {
 protected:
  PagesTest() {
    engine::Node* root = canvas->CreateChild("UIManager");
    manager = root->AddComponent<UIManager>();
    home = MakePanel(root, "Home");
    game = MakePanel(root, "Game");
    hud = MakePanel(root, "Hud");
    pause = MakePanel(root, "Pause");
    engine::Node* moduleRoot = canvas->CreateChild("Module");
    extra = MakePanel(moduleRoot, "Extra");
    // The module root lies outside the manager's tree, so Extra is found only because it is listed
    // here before the first frame.
    manager->UImodules = {moduleRoot};
    // The fields are positional: the name, the panels to show and the panels to leave alone come
    // first, and the time scale the page sets comes last.
    UIManager::Page start{"StartPage", {home}, {}, "", false, true, false, 1.0f};
    UIManager::Page play{"GamePage", {game, hud}, {}, "", false, false, true, 1.0f};
    // Hud stands in both lists on purpose, to settle which one wins. The final 0 stops scaled time
    // while this page is up.
    UIManager::Page paused{"PausePage", {pause, hud}, {hud, game}, "", false, false, true, 0.0f};
    manager->pages = {start, play, paused,
                      UIManager::Page{"ExtraPage", {extra}, {}, "", false, false, false, 1.0f}};
    Frames(1);  // the manager starts and gathers its panels
  }

  std::vector<bool> States() const {
    // Expected vectors in the tests use this order: home, game, hud, pause, extra.
    return {Active(home), Active(game), Active(hud), Active(pause), Active(extra)};
  }

  UIManager* manager;
  UIPanel *home, *game, *hud, *pause, *extra;
};

TEST_F(PagesTest, StartGathersPanelsOfItsTreeThenOfItsModules) {
  ASSERT_EQ(manager->panels.size(), 5u);
  EXPECT_EQ(manager->panels[0].Get(), home);
  // The manager's own tree fills slots 0 to 3, so the module's panel comes last at 4.
  EXPECT_EQ(manager->panels[4].Get(), extra);
  EXPECT_EQ(manager->url, "market://details?id=com.twinpath.puzzle");
}

TEST_F(PagesTest, ShowingAPageShowsItsPanelsAndHidesTheRest) {
  manager->ShowPage("GamePage");
  EXPECT_EQ(States(), (std::vector<bool>{false, true, true, false, false}));
  EXPECT_EQ(manager->GetCurrentPage(), "GamePage");
  // No page was shown before, so there is no previous name yet.
  EXPECT_EQ(manager->previousPage, "");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  manager->ShowPage("ExtraPage");
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false, false, true}));
  // The argument is the very field this call replaces. It names GamePage going in and ExtraPage
  // afterwards, so a second step back would return to ExtraPage.
  manager->ShowPage(manager->previousPage);  // back
  EXPECT_EQ(manager->GetCurrentPage(), "GamePage");
  EXPECT_EQ(manager->previousPage, "ExtraPage");
}

TEST_F(PagesTest, ShowingTheCurrentPageAgainChangesNothing) {
  manager->ShowPage("GamePage");
  game->SetVisible(false, true);  // hidden by other means
  manager->ShowPage("GamePage");
  // Asking for the current page is a no-op: game is not shown again, and previousPage does not
  // become GamePage.
  EXPECT_FALSE(Active(game));
  EXPECT_EQ(manager->previousPage, "");
}

TEST_F(PagesTest, IgnoredPanelsKeepTheirStateAndAPanelInBothListsIsShown) {
  manager->ShowPage("StartPage");
  // Both ignored panels start opposite to what a wrong rule would give: game would go off if it
  // were treated like the rest, and hud would stay off if being ignored beat being shown.
  game->SetVisible(true, true);
  hud->SetVisible(false, true);
  manager->ShowPage("PausePage");  // pause + hud shown; hud and game ignored
  EXPECT_TRUE(Active(pause));
  EXPECT_TRUE(Active(hud)) << "in both lists: shown";
  EXPECT_TRUE(Active(game)) << "ignored: kept as it was";
  EXPECT_FALSE(Active(home));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PagesTest, FrozenPanelsSurvivePageChangesUntilReactivated) {
  manager->ShowPage("StartPage");
  manager->FreezePanel("Home", true);
  manager->ShowPage("GamePage");
  // Home is not among GamePage's panels and stays on only because it is frozen.
  EXPECT_TRUE(Active(home));
  // The freeze is cleared when the panel becomes active, so it has to be hidden first; showing an
  // already active panel would not be such a change.
  home->SetVisible(false, true);
  home->SetVisible(true, true);  // becoming active clears the freeze
  EXPECT_FALSE(home->freeze);
  manager->ShowPage("ExtraPage");
  EXPECT_FALSE(Active(home));
}

TEST_F(PagesTest, UnknownNamesDoNothingAndAnUnknownPageIsAnError) {
  manager->ShowPage("StartPage");
  auto before = States();
  engine::LogCapture log;
  manager->ShowPage("NoSuchPage");
  manager->SetPanelVisible("NoSuchPanel", false, true);
  manager->FreezePanel("NoSuchPanel", true);
  EXPECT_EQ(States(), before);
  EXPECT_EQ(manager->GetCurrentPage(), "StartPage");
  EXPECT_TRUE(log.Contains("[UIManager] no page named \"NoSuchPage\""));
  // Only the unknown page counts as an error. The two calls with an unknown panel name pass
  // without one.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(UIManager::unknownPages, std::vector<std::string>{"NoSuchPage"});
  // The list is static and outlives this manager, so it is emptied for the tests that follow.
  UIManager::unknownPages.clear();
}

TEST_F(PagesTest, DefaultPageShowsAtOnceAndPanelsAreReachedByName) {
  ASSERT_NE(manager->GetDefaultPage(), nullptr);
  EXPECT_EQ(manager->GetDefaultPage()->name, "StartPage");
  manager->ShowPage(manager->GetDefaultPage()->name, true);
  EXPECT_EQ(manager->GetCurrentPage(), "StartPage");
  // Pause belongs to no list of StartPage, which shows that a panel can be switched by name
  // without changing the page.
  manager->SetPanelVisible("Pause", true, true);
  EXPECT_TRUE(Active(pause));
  manager->HideAll();
  EXPECT_EQ(States(), (std::vector<bool>(5, false)));
}

// Adds nothing to UIPanel; it only gives the lookup a type of its own to ask for.
struct CollectionScreen : UIPanel {};

TEST_F(PagesTest, CollectionScreenIsFoundAmongTheManagedPanels) {
  EXPECT_EQ(manager->GetUICollection<CollectionScreen>(), nullptr);
  auto* c = manager->GetNode()->CreateChild("UICollection")->AddComponent<CollectionScreen>();
  // Panels were gathered in the first frame, so one added later is unknown until the list is
  // rebuilt.
  manager->RebuildPanels();
  EXPECT_EQ(manager->GetUICollection<CollectionScreen>(), c);
}

TEST_F(PagesTest, OpenStoreOpensTheStorePageOrWarnsWithoutOne) {
  std::vector<std::string> opened;
  engine::Application::SetOpenUrlHandler([&](const std::string& u) { opened.push_back(u); });
  manager->OpenStore();
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.twinpath.puzzle"});

  manager->url.clear();
  engine::LogCapture log;
  manager->OpenStore();
  EXPECT_TRUE(log.Contains("Unable to open URL, invalid OS"));
  // Still the one address from the first call, so an empty url opens nothing and only logs.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PagesTest, VersionPromptOpensOnlyOnTheHomePageWithANetwork) {
  auto* dialog = DialogMessage::CreateDefault(canvas);
  std::vector<std::string> opened;
  engine::Application::SetOpenUrlHandler([&](const std::string& u) { opened.push_back(u); });
  using engine::NetworkReachability;
  struct Case {
    const char* page;
    NetworkReachability net;
    bool prompt;
  } cases[] = {
      {"GamePage", NetworkReachability::ViaLocalAreaNetwork, false},
      {"StartPage", NetworkReachability::NotReachable, false},
      {"StartPage", NetworkReachability::ViaCarrierDataNetwork, true},
      {"StartPage", NetworkReachability::ViaLocalAreaNetwork, true},
  };
  for (const Case& c : cases) {
    // Closes a prompt left by the case before, so IsOpen below speaks for this case alone.
    dialog->OnPressCloseButton();
    manager->ShowPage(c.page);
    engine::Application::OverrideReachability(c.net);
    // Nobody calls the manager here: it listens for the raised notice and decides from the current
    // page and the network whether to open the dialog.
    UpdateVersionNotice::Raise("1.2.0", "notes");
    EXPECT_EQ(dialog->IsOpen(), c.prompt) << c.page << " " << static_cast<int>(c.net);
  }
  EXPECT_EQ(dialog->tileText->text, "Version Update");
  EXPECT_EQ(dialog->messageText->text,
            "Version 1.2.0 is available.Would you like to update your game?");
  EXPECT_TRUE(dialog->noObj->ActiveSelf());
  // The No button is shown but has no callback, so declining just closes the prompt.
  EXPECT_FALSE(static_cast<bool>(dialog->cancelAction));
  dialog->OnPressOkButton();
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.twinpath.puzzle"});

  manager->GetNode()->SetActive(false);  // a disabled manager stops listening
  dialog->OnPressCloseButton();
  // StartPage and the LAN override still hold from the last case, which did prompt, so only the
  // disabled manager can explain that nothing opens.
  UpdateVersionNotice::Raise("1.3.0", "");
  EXPECT_FALSE(dialog->IsOpen());
}

// [Clips]

class ClipsTest : public UiFixture {};

TEST_F(ClipsTest, AnimatedHideStaysActiveUntilItsClipEndsEvenAtTimeScaleZero) {
  UIPanel* p = MakePanel(canvas, "Faded", 0.5f);
  Frames(1);
  engine::Time::SetTimeScale(0);
  p->SetVisible(false, false);
  EXPECT_TRUE(p->isPlaying());
  Frames(15);  // a quarter second
  EXPECT_TRUE(Active(p));
  // 15 frames are 0.25 s of a 0.5 s fade, so alpha is 1 - 0.25 / 0.5 = 0.5. It moves although the
  // time scale is 0, so clips run on unscaled time. One frame is worth about 0.033 of alpha, which
  // the tolerance covers.
  EXPECT_NEAR(Alpha(p), 0.5f, 0.05f);
  // 31 frames in all, about 0.517 s, just past the end of the clip.
  Frames(16);
  EXPECT_FALSE(Active(p));
  EXPECT_FALSE(p->isPlaying());
  EXPECT_NEAR(Alpha(p), 0.0f, 1e-4);
}

TEST_F(ClipsTest, HideWithoutClipOrImmediateEndsAtOnce) {
  UIPanel* plain = MakePanel(canvas, "Plain");
  UIPanel* faded = MakePanel(canvas, "Faded", 0.5f);
  Frames(1);
  plain->SetVisible(false, false);
  EXPECT_FALSE(Active(plain));
  // With no hide clip to play, no clip name is recorded.
  EXPECT_EQ(plain->currentClip, "");

  faded->SetVisible(false, true);
  EXPECT_FALSE(Active(faded)) << "an immediate hide is not left hanging";
  EXPECT_EQ(faded->currentClip, "hide");
  EXPECT_NEAR(Alpha(faded), 0.0f, 1e-4) << "its clip was set to the end";

  // The image is at alpha 0 after the hide, so an immediate show must also jump to the last key of
  // its clip or the panel would be active yet invisible.
  faded->SetVisible(true, true);  // immediate show: end pose of the show clip
  EXPECT_TRUE(Active(faded));
  EXPECT_NEAR(Alpha(faded), 1.0f, 1e-4);
  EXPECT_FALSE(faded->isPlaying());
}

TEST_F(ClipsTest, ShowingAPanelWhileItsHideClipRunsKeepsItShown) {
  UIPanel* p = MakePanel(canvas, "Faded", 0.5f);
  Frames(1);
  p->SetVisible(false, false);
  Frames(10);
  p->SetVisible(true, false);
  EXPECT_EQ(p->currentClip, "show");
  // One second is past the end of both clips. If the interrupted hide still had its switch-off
  // pending, the panel would be inactive by now.
  Frames(60);
  EXPECT_TRUE(Active(p));
  EXPECT_NEAR(Alpha(p), 1.0f, 1e-4);
}

TEST_F(ClipsTest, AHideClipThatCannotRunStillHides) {
  UIPanel* p = MakePanel(canvas, "Faded", 0.5f);
  // A disabled panel cannot follow its clip to the end, so waiting for it would leave the panel on
  // for good. The hide has to take effect within the call.
  p->SetEnabled(false);
  p->SetVisible(false, false);
  EXPECT_FALSE(Active(p));
}

TEST_F(ClipsTest, PlayClipWaitsForTheRunningClip) {
  UIPanel* p = MakePanel(canvas, "Faded", 0.5f);
  Frames(1);
  p->Play("show");
  Frames(3);
  p->PlayClip("hide");  // ignored while "show" plays
  // The request is dropped, not kept for later. "show" ends at frame 30 of these 43, so a hide
  // started then would be 13 frames in, with alpha near 0.57 instead of 1.
  Frames(40);
  EXPECT_TRUE(Active(p));
  EXPECT_NEAR(Alpha(p), 1.0f, 1e-4);
}

}  // namespace
