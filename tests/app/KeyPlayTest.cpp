// The whole game by keyboard and gamepad, headless through the input path: a level won with
// key events only (the board cursor, its taps, a booster from the bar), the same with a
// gamepad (SDL's virtual joystick), and every page of the flow walked by keys: each of its
// buttons is reached by Tab in reading order, and Enter presses the one the flow goes on with.
#include <algorithm>
#include <functional>
#include <set>

#include "app/Demo.h"
#include "board/BoardCursor.h"
#include "core/PageNames.h"
#include "engine/platform/Focus.h"
#include "engine/platform/Gamepad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Motion.h"
#include "profile/GameDataMgr.h"
#include "screens/HomeScreens.h"
#include "screens/LevelScreens.h"
#include "tests/app/GameFixture.h"
#include "tests/support/PageShots.h"
#include "ui/DialogMessage.h"
#include "ui/effects/Switch.h"

namespace {

using engine::Key;
constexpr int WIN_SEQUENCE_FRAMES = 126;

class KeyPlay : public gametest::GameRun {
 protected:
  void Press(Key k) {
    engine::Input::QueueKeyDown(k);
    app->Step(gametest::DT);
    engine::Input::QueueKeyUp(k);
    app->Step(gametest::DT);
  }
  engine::Node* Node(const std::string& path) const {
    return UIManager::Instance()->GetNode()->Find(path);
  }
  static engine::Component* ControlOf(engine::Node* n) {
    if (!n) return nullptr;
    for (const auto& c : n->Components()) {
      if (dynamic_cast<engine::Selectable*>(c.get())) return c.get();
    }
    return nullptr;
  }
  std::string FocusName() const {
    engine::Component* c = engine::Focus::Current();
    return c ? c->GetNode()->name : "<none>";
  }
  // Tab until the control on that node has the focus (the ring shown first), then Enter.
  void KeyTo(engine::Node* target) {
    ASSERT_NE(target, nullptr);
    engine::Component* control = ControlOf(target);
    ASSERT_NE(control, nullptr) << target->name;
    if (!engine::Focus::RingVisible()) Press(Key::Tab);
    for (int i = 0; i < 40 && engine::Focus::Current() != control; ++i) Press(Key::Tab);
    ASSERT_EQ(engine::Focus::Current(), control) << "Tab never reached " << target->name;
    Press(Key::Return);
  }
  // Every live, pressable control of the panel is reached by Tab going once round the page.
  void AllReachable(const std::string& panel) {
    engine::Node* root = Node(panel);
    ASSERT_NE(root, nullptr) << panel;
    std::vector<engine::Component*> controls;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      if (!n->ActiveSelf()) return;
      if (n->GetComponent<BoardCursor>()) return;  // the tiles: the board cursor's
      for (const auto& c : n->Components()) {
        auto* s = dynamic_cast<engine::Selectable*>(c.get());
        if (s && s->Enabled() && s->AcceptsPointer() && s->interactable) controls.push_back(s);
      }
      for (size_t i = 0; i < n->ChildCount(); ++i) walk(n->Child(i));
    };
    walk(root);
    ASSERT_FALSE(controls.empty()) << panel;
    if (!engine::Focus::RingVisible()) Press(Key::Tab);
    std::set<engine::Component*> visited;
    const size_t round = engine::Focus::Stops(*app).size();
    for (size_t i = 0; i <= round; ++i) {
      visited.insert(engine::Focus::Current());
      Press(Key::Tab);
    }
    for (engine::Component* c : controls) {
      EXPECT_TRUE(visited.count(c)) << panel << ": " << c->GetNode()->name << " not reached by Tab";
    }
  }
  BoardCursor* Cursor() const { return Board()->GetNode()->GetComponent<BoardCursor>(); }
  // Arrow keys until the cursor is on the cell (each arrow goes to the next tile that way, so
  // across a gap in the row it may jump past the cell's column: then the column is taken first).
  // arrow presses one arrow (a key by default; the gamepad test uses its pad).
  void CursorTo(CellPos cell, const std::function<void(Key)>& arrow = {}) {
    bool columnFirst = false;
    for (int i = 0; i < 20 && !(Cursor()->cell == cell); ++i) {
      const CellPos at = Cursor()->cell;
      const bool alongColumn = cell.posX == at.posX || (cell.posY != at.posY && columnFirst);
      const Key key = !alongColumn ? (cell.posX > at.posX ? Key::Right : Key::Left)
                                   : (cell.posY > at.posY ? Key::Up : Key::Down);
      if (arrow) {
        arrow(key);
      } else {
        Press(key);
      }
      const CellPos now = Cursor()->cell;
      if (!alongColumn && std::abs(cell.posX - now.posX) >= std::abs(cell.posX - at.posX))
        columnFirst = true;
    }
    ASSERT_EQ(Cursor()->cell, cell);
  }
};

TEST_F(KeyPlay, ALevelIsWonWithKeyEventsOnlyAndABoosterIsUsedFromTheBar) {
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  Press(Key::Down);  // the first key brings the ring up: on the board
  ASSERT_EQ(engine::Focus::Current(), Cursor());

  // A booster by key: Tab goes on from the board to the bar.
  const int64_t hints = GameDataMgr::BoosterSearch();
  ASSERT_GT(hints, 0);
  for (int i = 0; i < 10 && FocusName() != "Hint"; ++i) Press(Key::Tab);
  ASSERT_EQ(FocusName(), "Hint");
  Press(Key::Return);
  EXPECT_EQ(GameDataMgr::BoosterSearch(), hints - 1);
  Press(Key::Up);  // back up onto the board
  ASSERT_EQ(engine::Focus::Current(), Cursor());

  for (int guard = 0; guard < 20 && !Board()->cellItems.empty(); ++guard) {
    StepUntil([this] { return !Board()->IsBusy(); }, 120);
    auto pair = Board()->FindFirstPair();
    ASSERT_TRUE(pair.has_value());
    CellItem* a = Board()->cellItems[static_cast<size_t>(pair->first)];
    CellItem* b = Board()->cellItems[static_cast<size_t>(pair->second)];
    const CellPos second{b->posX, b->posY};
    CursorTo({a->posX, a->posY});
    Press(Key::Space);
    ASSERT_EQ(Board()->firstSelected, a);
    CursorTo(second);
    Press(Key::Return);
  }
  EXPECT_TRUE(Board()->cellItems.empty());
  StepUntil([this] { return Page() == "LevelCompleted"; }, WIN_SEQUENCE_FRAMES + 30);
  EXPECT_EQ(Page(), "LevelCompleted");
  // The complete page's buttons come next: the focus moved onto them.
  Frames(2);
  ASSERT_NE(engine::Focus::Current(), nullptr);
  EXPECT_TRUE(engine::Focus::Current()->GetNode()->IsDescendantOf(Node("LevelCompletedPanel")));
}

TEST_F(KeyPlay, AGamepadPlaysTheLevelToo) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build does not feed SDL's virtual joystick";
#endif
  std::string why;
  if (!engine::Gamepads::Open(&why)) GTEST_SKIP() << why;
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  engine::VirtualPad pad;
  ASSERT_TRUE(pad.Ok()) << pad.Error();
  engine::Gamepads::Poll();  // plugged in
  app->Step(gametest::DT);
  ASSERT_EQ(engine::Gamepads::Count(), 1);
  using B = engine::Gamepads::Button;
  auto push = [&](B b) {
    pad.SetButton(b, true);
    engine::Gamepads::Poll();
    app->Step(gametest::DT);
    pad.SetButton(b, false);
    engine::Gamepads::Poll();
    app->Step(gametest::DT);
  };
  push(B::DpadDown);  // the ring comes up on the board
  ASSERT_EQ(engine::Focus::Current(), Cursor());
  for (int guard = 0; guard < 20 && !Board()->cellItems.empty(); ++guard) {
    StepUntil([this] { return !Board()->IsBusy(); }, 120);
    auto pair = Board()->FindFirstPair();
    ASSERT_TRUE(pair.has_value());
    for (int index : {pair->first, pair->second}) {
      CellItem* t = Board()->cellItems[static_cast<size_t>(index)];
      const CellPos cell{t->posX, t->posY};
      CursorTo(cell, [&push](Key key) {
        push(key == Key::Right  ? B::DpadRight
             : key == Key::Left ? B::DpadLeft
             : key == Key::Up   ? B::DpadUp
                                : B::DpadDown);
      });
      ASSERT_EQ(Cursor()->cell, cell);
      push(B::A);
    }
  }
  EXPECT_TRUE(Board()->cellItems.empty());
  StepUntil([this] { return Page() == "LevelCompleted"; }, WIN_SEQUENCE_FRAMES + 30);
  EXPECT_EQ(Page(), "LevelCompleted");
  pad.Unplug();
  engine::Gamepads::Close();
}

TEST_F(KeyPlay, EveryPageOfTheFlowIsWalkedByKeys) {
  StartPastTheGuide();
  ASSERT_EQ(Page(), "GamePage");
  Frames(2);
  AllReachable("PlayPanel");
  KeyTo(Node("PlayPanel/Header/Pause"));
  ASSERT_EQ(Page(), "PausePage");
  Frames(30);
  AllReachable("PausePanel");
  KeyTo(Node("PausePanel/Frame/Buttons/Home"));
  ASSERT_EQ(Page(), "UIQuit");
  Frames(30);
  AllReachable("QuitPanel");
  KeyTo(Node("QuitPanel/Frame/Buttons/Continue"));
  GM()->timeCurrent = 0.005f;
  StepUntil([this] { return Page() == "UIContinue"; }, 200);
  ASSERT_EQ(Page(), "UIContinue");
  Frames(130);  // no-thanks shows after 2 s
  AllReachable("ContinuePanel");
  KeyTo(Node("ContinuePanel/Frame/NoThanks"));
  Frames(30);
  AllReachable("AreYouSurePanel");
  KeyTo(Node("AreYouSurePanel/Frame/Buttons/Quit"));
  Frames(30);
  ASSERT_EQ(Page(), "LevelFailed");
  AllReachable("LevelFailedPanel");
  KeyTo(Node("LevelFailedPanel/Frame/Buttons/Home"));
  Frames(30);
  ASSERT_EQ(Page(), "StartPage");
  AllReachable("StartPanel");
  KeyTo(Node("StartPanel/Frame/Settings"));
  Frames(30);
  ASSERT_EQ(Page(), "UISetting");
  AllReachable("SettingPanel");
  // The switches by key: reduced motion on and off again, stored in the profile.
  auto* settings = app->FindAnyComponent<HomeSettingPanel>();
  KeyTo(settings->reducedMotion->GetNode());
  EXPECT_TRUE(Data().SettingData.reducedMotion);
  EXPECT_TRUE(engine::Motion::reduced);
  Press(Key::Space);
  EXPECT_FALSE(Data().SettingData.reducedMotion);
  EXPECT_FALSE(engine::Motion::reduced);
  KeyTo(Node("SettingPanel/Frame/Buttons/Close"));
  Frames(30);
  ASSERT_EQ(Page(), "StartPage");
  KeyTo(Node("StartPanel/Frame/Play"));
  Frames(30);
  ASSERT_EQ(Page(), "GamePage");
  // Escape is the back key: the game page pauses, and the pause page resumes.
  ASSERT_TRUE(GM()->isPlay());
  engine::Input::QueueKeyDown(Key::Escape);
  app->Step(gametest::DT);
  EXPECT_EQ(Page(), "PausePage");
  engine::Input::QueueKeyUp(Key::Escape);
  Frames(30);
  EXPECT_EQ(Page(), "PausePage");
  Press(Key::Escape);
  Frames(30);
  EXPECT_EQ(Page(), "GamePage");
}

// Where the ring lands and what the back key closes: a page shown after a key starts on its
// main control, the close button stays one Tab away; a lone OK sits in the middle of its dialog;
// Escape closes a dialog as its cancel or close does, and only the dialog.
TEST_F(KeyPlay, PagesStartOnTheirMainControlAndTheBackKeyClosesOnlyTheTopDialog) {
  StartPastTheGuide();
  ASSERT_EQ(Page(), "GamePage");
  // Out of time, no revive, give up: the level-failed page.
  GM()->timeCurrent = 0.005f;
  StepUntil([this] { return Page() == "UIContinue"; }, 200);
  Frames(130);
  KeyTo(Node("ContinuePanel/Frame/NoThanks"));
  Frames(30);
  KeyTo(Node("AreYouSurePanel/Frame/Buttons/Quit"));
  Frames(30);
  ASSERT_EQ(Page(), "LevelFailed");
  const int lives = Data().MetaData.life();
  ASSERT_GT(lives, 0);

  // Retry asks first, in a one-button dialog: the ring on its OK, the OK in the middle.
  KeyTo(Node("LevelFailedPanel/Frame/Buttons/Retry"));
  Frames(2);
  auto* dialog = DialogMessage::Instance();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(engine::Focus::Current(), ControlOf(dialog->yesObj.Get()));
  const engine::Rect frame = engine::WorldBounds(dialog->yesObj.Get()->Parent());
  const engine::Rect ok = engine::WorldBounds(dialog->yesObj.Get());
  EXPECT_NEAR(engine::Centre(ok).x, engine::Centre(frame).x, 1);
  engine::Node* close = dialog->yesObj.Get()->Parent()->Find("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->ActiveInHierarchy());
  // Escape closes the dialog only: the page under it stays, nothing is played or charged.
  Press(Key::Escape);
  Frames(2);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(Page(), "LevelFailed");
  EXPECT_EQ(Data().MetaData.life(), lives);
  ASSERT_NE(engine::Focus::Current(), nullptr);
  EXPECT_TRUE(engine::Focus::Current()->GetNode()->IsDescendantOf(Node("LevelFailedPanel")));

  // Two buttons: no close button beside cancel; Escape is the cancel.
  int cancels = 0, oks = 0;
  dialog->OpenDialog(
      "Title", "Message", "", "", [&oks] { ++oks; }, [&cancels] { ++cancels; });
  Frames(2);
  EXPECT_FALSE(close->ActiveInHierarchy());
  EXPECT_NEAR(engine::Centre(engine::WorldBounds(dialog->yesObj.Get())).x +
                  engine::Centre(engine::WorldBounds(dialog->noObj.Get())).x,
              2 * engine::Centre(frame).x, 1);
  Press(Key::Escape);
  Frames(2);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(Page(), "LevelFailed");

  // Home by keys: the ring on Play. The lives page opened by a tap (the ring hidden), closed by
  // Escape: home again with the ring on Play.
  KeyTo(Node("LevelFailedPanel/Frame/Buttons/Home"));
  Frames(30);
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_TRUE(engine::Focus::RingVisible());
  EXPECT_EQ(FocusName(), "Play");
  engine::Node* plus = nullptr;
  Node("StartPanel")->Walk(false, [&plus](engine::Node& n) {
    if (n.name == "Plus") plus = &n;
    return plus == nullptr;
  });
  ASSERT_NE(plus, nullptr) << "lives are not full: the + shows";
  Click(plus);
  Frames(30);
  ASSERT_EQ(Page(), "UIMoreLives");
  EXPECT_FALSE(engine::Focus::RingVisible());
  Press(Key::Escape);
  Frames(30);
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_TRUE(engine::Focus::RingVisible());
  EXPECT_EQ(FocusName(), "Play");

  // The daily puzzle starts on its Play, the level list on the level to play next; the close
  // button is still reached by Tab.
  KeyTo(Node("StartPanel/Frame/Modes/DailyPuzzle"));
  Frames(30);
  ASSERT_EQ(Page(), "UIDailyPuzzle");
  EXPECT_EQ(FocusName(), "Play");
  for (int i = 0; i < 30 && FocusName() != "Close"; ++i) Press(Key::Tab);
  ASSERT_EQ(FocusName(), "Close");
  Press(Key::Return);
  Frames(30);
  ASSERT_EQ(Page(), "StartPage");
  KeyTo(Node("StartPanel/Frame/Modes/Levels"));
  Frames(30);
  ASSERT_EQ(Page(), "LevelPage");
  auto* level = engine::Focus::Current()
                    ? engine::Focus::Current()->GetNode()->GetComponent<LevelItem>()
                    : nullptr;
  ASSERT_NE(level, nullptr) << FocusName();
  EXPECT_EQ(level->level.ID, Data().UserProgress.currentLevel);
  EXPECT_EQ(level->levelState, LevelState::IsOpen);
}

}  // namespace

// Larger text on every page --goto opens: each text's measured size at the size it is drawn
// fits its box wherever it fitted at the normal size, and each page is photographed in both
// sizes (build/default/page-shots/larger-*.png) for a look.
namespace {

class LargerTextPages : public KeyPlay {
 protected:
  void TearDown() override {
    engine::Text::sizeScale = 1;
    KeyPlay::TearDown();
  }
  static bool Fits(const engine::Text& t) {
    const engine::Vec2 box = t.GetNode()->size;
    engine::TextMeasure m = engine::MeasureText(t.text, t.DrawnFontSize(), box.x);
    return !m.brokeWord && m.size.x <= box.x + 0.5f && m.size.y <= box.y + 0.5f;
  }
  void Shot(const std::string& name) { testsupport::SavePageShot(*app, name + ".png"); }
};

TEST_F(LargerTextPages, NoTextIsCutOffOnAnyPage) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own pictures and font
  int measured = 0;
  for (const char* page : pagename::ALL) {
    SCOPED_TRACE(page);
    for (bool larger : {false, true}) {
      Start();
      engine::Text::sizeScale = larger ? engine::Text::LARGER_TEXT_SCALE : 1;
      engine::Node* driver = app->CreateNode("Driver");
      app->Scenes().DontDestroyOnLoad(driver);
      auto* go = driver->AddComponent<GotoPage>();
      go->page = page;
      StepUntil([go] { return go->Done(); }, 300);
      ASSERT_TRUE(go->Done());
      Frames(60);
      Shot(std::string(larger ? "larger-" : "normal-") + page);
      if (!larger) continue;
      for (engine::Text* t : app->FindAllComponents<engine::Text>()) {
        engine::Node* n = t->GetNode();
        if (!n || !n->ActiveInHierarchy() || !t->Enabled() || t->text.empty()) continue;
        if (engine::EffectiveAlpha(n) <= 0.01f) continue;
        ++measured;
        engine::Text::sizeScale = 1;
        const bool fitsNormally = Fits(*t);
        engine::Text::sizeScale = engine::Text::LARGER_TEXT_SCALE;
        if (fitsNormally) {
          EXPECT_TRUE(Fits(*t)) << n->name << " \"" << t->text << "\" at " << t->DrawnFontSize();
        }
        EXPECT_GE(t->DrawnFontSize(), std::min(t->fontSize, t->minFontSize)) << n->name;
      }
    }
  }
  EXPECT_GT(measured, 50);
}

}  // namespace
