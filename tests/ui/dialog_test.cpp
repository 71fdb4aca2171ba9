// The message dialog, the overlays, the back key and the survive-load marker.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "ui/BackKeyButton.h"
#include "ui/DialogMessage.h"
#include "ui/DontDestroyGO.h"
#include "ui/TopLayerCanvas.h"
#include "ui/Utilities.h"

namespace {

// Opens the default dialog, presses its buttons through the handlers or a real click, and reads
// back its nodes, its texts and the names its callbacks append to a shared list. The order of that
// list shows which callbacks ran and how often. The same set-up also serves the tests for overlays
// chosen by id, for Escape and for nodes kept through a scene load, while the reachability test at
// the end runs without it and has to restore the override itself.
class DialogTest : public UiFixture {
 protected:
  DialogTest() {
    dialog = DialogMessage::CreateDefault(canvas);
    // Added after the dialog's own nodes, so it starts out in front of them and opening the dialog
    // has something to overtake.
    dialog->GetNode()->CreateChild("DrawnOverTheDialog");
    Frames(1);
  }
  DialogMessage* dialog;
  std::vector<std::string> calls;
};

TEST_F(DialogTest, OneButtonFormShowsOkOnlyAndComesToTheFront) {
  dialog->OpenDialog("Replay", "Replay from last level", [this] { calls.push_back("ok"); });
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Replay");
  EXPECT_EQ(dialog->messageText->text, "Replay from last level");
  EXPECT_TRUE(dialog->yesObj->ActiveSelf());
  EXPECT_FALSE(dialog->noObj->ActiveSelf());
  engine::Node* layer = dialog->dialogPanel->Parent();
  // The last child is drawn on top, so the panel must have moved behind every sibling in the child
  // order.
  EXPECT_EQ(layer->Child(layer->ChildCount() - 1), dialog->dialogPanel.Get());
  // The OK button's own click runs the callback after the dialog closed.
  dialog->yesObj->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(DialogTest, OneButtonFormAfterTwoButtonsKeepsTheOldCancelCallback) {
  dialog->OpenDialog(
      "A", "a", "No", "Yes", [this] { calls.push_back("ok1"); },
      [this] { calls.push_back("cancel1"); });
  EXPECT_TRUE(dialog->noObj->ActiveSelf());
  dialog->OnPressOkButton();
  dialog->OpenDialog("B", "b", [this] { calls.push_back("ok2"); });
  EXPECT_FALSE(dialog->noObj->ActiveSelf());
  // The one-button form hides the No button but leaves cancelAction from the earlier two-button
  // call in place.
  ASSERT_TRUE(static_cast<bool>(dialog->cancelAction));
  dialog->OnPressCancelButton();
  // Pressing cancel ran cancel1 from dialog A, and ok2 never ran because dialog B was not
  // confirmed.
  EXPECT_EQ(calls, (std::vector<std::string>{"ok1", "cancel1"}));
}

TEST_F(DialogTest, CloseRunsNothingAndMissingCallbacksAreSafe) {
  // Empty callbacks are allowed with each of the three ways to close, so the handlers have to test
  // them before calling.
  dialog->OpenDialog("A", "a", "", "", nullptr, nullptr);
  dialog->OnPressCloseButton();
  EXPECT_FALSE(dialog->IsOpen());
  dialog->OpenDialog("A", "a", "", "", nullptr, nullptr);
  dialog->OnPressOkButton();
  dialog->OpenDialog("A", "a", "", "", nullptr, nullptr);
  dialog->OnPressCancelButton();
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(DialogTest, ANoticeRunsItsCallbackOnceHoweverItIsClosed) {
  for (const char* way : {"ok", "close"}) {
    SCOPED_TRACE(way);
    // Both passes share the list, so without this the second would also see the first one's entry.
    calls.clear();
    dialog->OpenNotice("Congratulation", "+1 HINT", [this] { calls.push_back("given"); });
    EXPECT_TRUE(dialog->yesObj->ActiveSelf());
    EXPECT_TRUE(dialog->closeObj->ActiveSelf());
    if (std::string(way) == "ok")
      dialog->OnPressOkButton();
    else
      dialog->OnPressCloseButton();
    EXPECT_FALSE(dialog->IsOpen());
    // A press that arrives late finds nothing more to give.
    dialog->OnPressOkButton();
    dialog->OnPressCloseButton();
    EXPECT_EQ(calls, std::vector<std::string>{"given"});
  }
  // The plain one-button form opened after a notice closes without its OK again.
  calls.clear();
  dialog->OpenDialog("Replay", "r", [this] { calls.push_back("replay"); });
  dialog->OnPressCloseButton();
  // The notice made closing count as OK. That must end with the notice, or this close would have
  // recorded "replay".
  EXPECT_TRUE(calls.empty());
}

TEST_F(DialogTest, ACallbackMayOpenTheNextDialog) {
  // The inner call runs inside the first dialog's OK press. It works only because the dialog
  // closes before it runs the callback; closing afterwards would shut "Second" as soon as it
  // opened.
  dialog->OpenDialog("First", "1", [this] {
    dialog->OpenDialog("Second", "2", [this] { calls.push_back("second"); });
  });
  dialog->OnPressOkButton();
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Second");
  // This press must run the second callback and not the first again, which would reopen "Second"
  // and leave the list empty.
  dialog->OnPressOkButton();
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(DialogTest, ASecondDialogStandsDownAndItsButtonsDoNothing) {
  DialogMessage* second = DialogMessage::CreateDefault(canvas);
  // The nodes are held through Refs taken now, because the second component is destroyed during
  // the next frame and its pointer must not be used after that.
  engine::Ref<engine::Node> panel = second->dialogPanel;
  engine::Ref<engine::Node> ok = second->yesObj;
  Frames(1);  // the duplicate component is gone; its nodes stay
  EXPECT_EQ(DialogMessage::Instance(), dialog);
  ASSERT_TRUE(panel && ok);
  // Opened by hand so that a click that still worked would be visible: it would close the panel
  // again.
  panel->SetActive(true);
  ok->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(panel->ActiveSelf());
}

// [Overlays]

struct RecordingPanel : UIPanel {
  std::vector<int> got;
  void PreInit(const PanelArgs& args) override {
    // any_cast throws if an argument is not exactly an int, so this panel must only be given int
    // arguments.
    for (const auto& a : args) got.push_back(std::any_cast<int>(a));
  }
};

TEST_F(DialogTest, OverlaysGetTheirArgumentsThenShow) {
  auto* top = canvas->CreateChild("TopLayer")->AddComponent<TopLayerCanvas>();
  auto* loading = top->GetNode()->CreateChild("Loading")->AddComponent<RecordingPanel>();
  // Both overlays start hidden, so being active later can only come from the calls under test.
  loading->GetNode()->SetActive(false);
  engine::Node* banner = top->GetNode()->CreateChild("Banner");
  banner->SetActive(false);
  top->_listPanels = {{EnumHUD::HUD_LOADING, loading}};
  top->bannerAds = banner;

  top->ShowHUD(EnumHUD::HUD_SIMULATE_ADS, {7});  // no such overlay: nothing
  EXPECT_TRUE(loading->got.empty());
  top->ShowHUD(EnumHUD::HUD_LOADING, {1, 2});
  EXPECT_EQ(loading->got, (std::vector<int>{1, 2}));
  EXPECT_TRUE(loading->GetNode()->ActiveSelf());
  top->HideHUD(EnumHUD::HUD_LOADING);
  EXPECT_FALSE(loading->GetNode()->ActiveSelf());
  top->EnableSimulateAdsBanner(true);
  EXPECT_TRUE(banner->ActiveSelf());
}

// [Back key]

TEST_F(DialogTest, BackKeyPressesEveryActiveBackButtonOnce) {
  // Button 0 is usable, button 1 sits on an inactive node and button 2 is not interactable. Only
  // the first may count a press.
  int pressed[3] = {0, 0, 0};
  engine::Button* buttons[3];
  for (int i = 0; i < 3; ++i) {
    engine::Node* n = canvas->CreateChild("Back" + std::to_string(i));
    buttons[i] = n->AddComponent<engine::Button>();
    // The index is copied, since a reference to i would be dead once the loop ends, while the
    // counters are shared by reference.
    buttons[i]->AddOnClick([&pressed, i] { ++pressed[i]; });
    n->AddComponent<BackKeyButton>();
  }
  buttons[1]->GetNode()->SetActive(false);
  buttons[2]->interactable = false;
  Frames(1);
  engine::Input::QueueKeyDown(engine::Key::Escape);
  Frames(3);  // held: fires on the frame it went down only
  EXPECT_EQ(pressed[0], 1);
  EXPECT_EQ(pressed[1], 0);
  EXPECT_EQ(pressed[2], 0);
}

TEST_F(DialogTest, MarkedObjectsSurviveASceneLoad) {
  engine::Node* keeper = canvas->CreateChild("Keeper");
  keeper->AddComponent<DontDestroyGO>();
  // A Ref turns empty when its node is destroyed, which a plain pointer could not show.
  engine::Ref<engine::Node> ref = keeper;
  app.Scenes().Register("Other", [](engine::Scene& s) { s.CreateNode("Other"); });
  app.Scenes().LoadScene("Other");
  Frames(1);
  EXPECT_TRUE(static_cast<bool>(ref));
}

TEST(Utilities, InternetIsAvailableOverLanOrCarrier) {
  using engine::NetworkReachability;
  std::pair<NetworkReachability, bool> cases[] = {
      {NetworkReachability::NotReachable, false},
      {NetworkReachability::ViaCarrierDataNetwork, true},
      {NetworkReachability::ViaLocalAreaNetwork, true},
  };
  for (auto [net, expected] : cases) {
    // The override is static and replaces the real network state until it is cleared, so the
    // result does not depend on the machine running the test.
    engine::Application::OverrideReachability(net);
    EXPECT_EQ(Utilities::IsInternetAvailable(), expected);
  }
  // This test does not use UiFixture, so no destructor clears the override for it.
  engine::Application::OverrideReachability(std::nullopt);
}

}  // namespace
