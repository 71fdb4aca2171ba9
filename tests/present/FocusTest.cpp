// Keyboard and gamepad focus through the input path: key events queued as a window queues them,
// one frame each. Reading order, arrows, pressing, what a dialog's backdrop hides, the ring's
// visibility against the pointer, a focus region, the ring in the draw list, and a gamepad
// through SDL's virtual joystick (hot-plug included).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/App.h"
#include "engine/platform/Focus.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::Attach(app);
    root = app.CreateNode("Root");
    root->size = {1080, 1920};
    root->AddComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 1};  // the page's backdrop
  }
  void TearDown() override { Input::Reset(); }

  Button* AddButton(Node* parent, const std::string& name, Vec2 pos, Vec2 size = {200, 100}) {
    Node* n = parent->CreateChild(name);
    n->localPosition = pos;
    n->size = size;
    n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    b->AddOnClick([this, name] { clicks.push_back(name); });
    return b;
  }
  void Key(engine::Key k) {
    Input::QueueKeyDown(k);
    app.StepFrames(1, 1 / 60.f);
    Input::QueueKeyUp(k);
    app.StepFrames(1, 1 / 60.f);
  }
  std::string FocusName() {
    Component* c = Focus::Current();
    return c ? c->GetNode()->name : "";
  }
  // A list window 500 x 400 on the root ("List"), its content a column that grows with what is
  // put in it; call column->Rebuild() once it is filled.
  struct List {
    Node* view;
    ScrollView* scroll;
    Node* content;
    VerticalLayout* column;
  };
  List AddList() {
    List list{};
    list.view = root->CreateChild("List");
    list.view->size = {500, 400};
    list.scroll = list.view->AddComponent<ScrollView>();
    list.view->AddComponent<Image>()->color = {0, 0, 0, 0.2f};
    list.content = list.view->CreateChild("Content");
    list.content->size = {500, 0};
    list.column = list.content->AddComponent<VerticalLayout>();
    list.column->fitHeight = true;
    return list;
  }

  App app;
  Node* root = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(FocusTest, TabWalksTheControlsInReadingOrderAndShiftTabWalksBack) {
  // Placed out of order on purpose; the middle row's centres differ a little, still one row.
  AddButton(root, "BottomWide", {0, -600}, {800, 120});
  AddButton(root, "TopRight", {250, 600});
  AddButton(root, "MiddleRight", {250, 10});
  AddButton(root, "TopLeft", {-250, 600});
  AddButton(root, "MiddleLeft", {-250, -10});
  Button* disabled = AddButton(root, "Disabled", {0, 300});
  disabled->interactable = false;

  EXPECT_FALSE(Focus::RingVisible());
  Key(Key::Tab);  // the first key shows the ring on the first control
  EXPECT_TRUE(Focus::RingVisible());
  std::vector<std::string> seen{FocusName()};
  for (int i = 0; i < 5; ++i) {
    Key(Key::Tab);
    seen.push_back(FocusName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"TopLeft", "TopRight", "MiddleLeft", "MiddleRight",
                                            "BottomWide", "TopLeft"}));
  Input::QueueKeyDown(Key::LeftShift);
  Key(Key::Tab);
  EXPECT_EQ(FocusName(), "BottomWide");
  Key(Key::Tab);
  EXPECT_EQ(FocusName(), "MiddleRight");
  Input::QueueKeyUp(Key::LeftShift);
  Key(Key::Tab);
  EXPECT_EQ(FocusName(), "BottomWide");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, ArrowsGoToTheNearestControlThatWayAndEnterSpaceAndAPress) {
  AddButton(root, "A", {-300, 300});
  AddButton(root, "B", {300, 300});
  AddButton(root, "C", {-300, -300});
  AddButton(root, "D", {250, -350});
  Key(Key::Down);  // shows the ring on the first control
  EXPECT_EQ(FocusName(), "A");
  Key(Key::Right);
  EXPECT_EQ(FocusName(), "B");
  Key(Key::Right);  // nothing further right: stays
  EXPECT_EQ(FocusName(), "B");
  Key(Key::Down);
  EXPECT_EQ(FocusName(), "D");
  Key(Key::Left);
  EXPECT_EQ(FocusName(), "C");
  Key(Key::Return);
  Key(Key::Up);
  Key(Key::Space);
  Key(Key::GamepadA);
  EXPECT_EQ(clicks, (std::vector<std::string>{"C", "A", "A"}));
}

TEST_F(FocusTest, TogglesSwitchAndSlidersStepUnderTheKeys) {
  Node* t = root->CreateChild("Switch");
  t->size = {200, 100};
  t->localPosition = {0, 300};
  t->AddComponent<Image>();
  auto* toggle = t->AddComponent<Toggle>();
  Node* s = root->CreateChild("Volume");
  s->size = {600, 80};
  s->localPosition = {0, -300};
  s->AddComponent<Image>();
  auto* slider = s->AddComponent<Slider>();
  slider->SetValue(0.5f);

  Key(Key::Tab);
  Key(Key::Return);
  EXPECT_TRUE(toggle->isOn);
  Key(Key::Return);
  EXPECT_FALSE(toggle->isOn);
  Key(Key::Down);
  EXPECT_EQ(FocusName(), "Volume");
  Key(Key::Right);
  Key(Key::Right);
  EXPECT_NEAR(slider->value, 0.7f, 1e-4f);
  Key(Key::Left);
  EXPECT_NEAR(slider->value, 0.6f, 1e-4f);
  EXPECT_EQ(FocusName(), "Volume");  // left and right stay on a slider
}

TEST_F(FocusTest, ADialogOverThePageTakesTheFocusAndOnlyItsButtonsAreReachable) {
  AddButton(root, "Play", {0, 300});
  AddButton(root, "Settings", {0, -300});
  Key(Key::Tab);
  Key(Key::Tab);
  ASSERT_EQ(FocusName(), "Settings");

  // A dialog: a full-screen backdrop picture with one button, drawn over the page.
  Node* dialog = app.CreateNode("Dialog");
  dialog->size = {1080, 1920};
  dialog->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
  AddButton(dialog, "Ok", {0, -100});
  app.StepFrames(1, 1 / 60.f);
  EXPECT_EQ(FocusName(), "Ok");  // the covered focus moved to what is on top
  std::vector<Component*> stops = Focus::Stops(app);
  ASSERT_EQ(stops.size(), 1u);
  Key(Key::Tab);
  Key(Key::Up);
  EXPECT_EQ(FocusName(), "Ok");
  Key(Key::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));

  dialog->SetActive(false);
  app.StepFrames(1, 1 / 60.f);
  EXPECT_EQ(FocusName(), "Play");
}

TEST_F(FocusTest, APointerHidesTheRingAndTheNextKeyOnlyBringsItBack) {
  AddButton(root, "First", {0, 300});
  AddButton(root, "Second", {0, -300});
  Key(Key::Tab);
  Key(Key::Tab);
  ASSERT_EQ(FocusName(), "Second");
  DrawList list;
  BuildDrawList(app, list);
  const size_t withRing = list.commands.size();

  Input::QueuePointerMove({10, 10});
  app.StepFrames(1, 1 / 60.f);
  EXPECT_FALSE(Focus::RingVisible());
  list.Clear();
  BuildDrawList(app, list);
  EXPECT_EQ(list.commands.size(), withRing - 2);  // the ring's two bands are gone

  Key(Key::Return);  // brings the ring back without pressing
  EXPECT_TRUE(Focus::RingVisible());
  EXPECT_EQ(FocusName(), "Second");
  EXPECT_TRUE(clicks.empty());
  Key(Key::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Second"}));
}

// A region that keeps Left and Right to itself, as the board does with its cells.
class CountingRegion : public FocusRegion {
 public:
  int moves = 0;
  bool navigable = true;
  bool Navigable() const override { return navigable; }
  bool OnNavigate(NavCommand c) override {
    if (c != NavCommand::Left && c != NavCommand::Right) return false;
    ++moves;
    return true;
  }
};

TEST_F(FocusTest, ARegionTakesItsKeysAndItsOwnControlsAreNotStops) {
  AddButton(root, "Pause", {0, 800});
  Node* board = root->CreateChild("Board");
  board->size = {800, 800};
  auto* region = board->AddComponent<CountingRegion>();
  AddButton(board, "Tile", {0, 0});  // the region's own business
  AddButton(root, "Hint", {0, -800});

  std::vector<std::string> names;
  for (Component* c : Focus::Stops(app)) names.push_back(c->GetNode()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Pause", "Board", "Hint"}));
  Key(Key::Tab);
  Key(Key::Down);
  ASSERT_EQ(FocusName(), "Board");
  Key(Key::Left);
  Key(Key::Right);
  EXPECT_EQ(region->moves, 2);
  EXPECT_EQ(FocusName(), "Board");
  Key(Key::Down);  // not the region's: on to the control below
  EXPECT_EQ(FocusName(), "Hint");
  region->navigable = false;  // no board in play: passed by
  Key(Key::Up);
  EXPECT_EQ(FocusName(), "Pause");
}

TEST_F(FocusTest, AListScrollsToTheControlTheKeysReachAndACoveredOneIsNoStop) {
  // A 400 high window over a column of eight buttons 150 high: five of them start out of view.
  const List list = AddList();
  Node* view = list.view;
  ScrollView* scroll = list.scroll;
  Node* content = list.content;
  VerticalLayout* column = list.column;
  for (int i = 0; i < 8; ++i) AddButton(content, "Item" + std::to_string(i), {0, 0}, {500, 150});
  column->Rebuild();
  app.StepFrames(1, 1 / 60.f);
  auto shows = [&](const std::string& name) {
    const Rect box = WorldBounds(content->Find(name));
    const Rect window = WorldBounds(view);
    return box.minY >= window.minY - 0.5f && box.maxY <= window.maxY + 0.5f;
  };
  auto settle = [&] { app.StepFrames(30, 1 / 60.f); };

  Key(Key::Down);
  EXPECT_EQ(FocusName(), "Item0");
  for (int i = 1; i <= 7; ++i) {
    Key(Key::Down);
    settle();
    EXPECT_EQ(FocusName(), "Item" + std::to_string(i));
    EXPECT_TRUE(shows("Item" + std::to_string(i))) << i;
  }
  EXPECT_NEAR(scroll->ScrollPosition().y, scroll->ScrollRange().y, 0.5f);  // at the end
  Key(Key::Tab);  // round to the first, which scrolls back in
  settle();
  EXPECT_EQ(FocusName(), "Item0");
  EXPECT_TRUE(shows("Item0"));
  EXPECT_NEAR(scroll->ScrollPosition().y, 0, 0.5f);
  EXPECT_TRUE(clicks.empty());
  Key(Key::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Item0"}));

  // A dialog's backdrop over the list: its controls, in view or not, are no stops.
  Node* backdrop = root->CreateChild("Backdrop");
  backdrop->size = {1080, 1920};
  backdrop->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
  Button* ok = AddButton(backdrop, "Ok", {0, -700});
  (void)ok;
  Key(Key::Tab);
  EXPECT_EQ(FocusName(), "Ok");
  Key(Key::Tab);
  EXPECT_EQ(FocusName(), "Ok");
}

TEST_F(FocusTest, AListItsControlsCannotScrollThroughIsAStopWhoseArrowsScrollIt) {
  // A 400 high window over eight cards 150 high; only the first holds a button (a lit trade-in),
  // the others none (locked cards): the keys scroll the list itself, then leave it below.
  AddButton(root, "Tab", {0, 500});
  const List list = AddList();
  Node* view = list.view;
  ScrollView* scroll = list.scroll;
  Node* content = list.content;
  VerticalLayout* column = list.column;
  for (int i = 0; i < 8; ++i) {
    Node* card = content->CreateChild("Card" + std::to_string(i));
    card->size = {500, 150};
    card->AddComponent<Image>();
    if (i == 0) AddButton(card, "Trade", {0, 0}, {200, 100});
  }
  column->Rebuild();
  AddButton(root, "Close", {0, -500});
  app.StepFrames(1, 1 / 60.f);

  std::vector<std::string> names;
  for (Component* c : Focus::Stops(app)) names.push_back(c->GetNode()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Tab", "List", "Trade", "Close"}));
  Key(Key::Tab);
  ASSERT_EQ(FocusName(), "Tab");
  Key(Key::Down);
  ASSERT_EQ(FocusName(), "List");
  // The ring goes round the whole window.
  const std::optional<Rect> ring = SharedFocus().RingRect();
  ASSERT_TRUE(ring.has_value());
  EXPECT_LE(ring->minY, WorldBounds(view).minY);
  EXPECT_GE(ring->maxY, WorldBounds(view).maxY);
  float last = scroll->ScrollPosition().y;
  int steps = 0;
  while (FocusName() == "List" && steps < 20) {
    Key(Key::Down);
    ++steps;
    if (FocusName() == "List") {
      EXPECT_GT(scroll->ScrollPosition().y, last);
      last = scroll->ScrollPosition().y;
    }
  }
  EXPECT_NEAR(last, scroll->ScrollRange().y, 0.5f);  // the last card was brought into view
  EXPECT_GT(steps, 2);
  EXPECT_EQ(FocusName(), "Close");  // at the end, Down leaves the list
  Key(Key::Up);
  ASSERT_EQ(FocusName(), "List");
  Key(Key::Up);
  EXPECT_LT(scroll->ScrollPosition().y, last);
  Key(Key::Return);  // nothing to press on a list
  EXPECT_TRUE(clicks.empty());

  // Every card with a button: the buttons scroll the list, no stop of its own.
  for (int i = 1; i < 8; ++i) AddButton(content->Child(i), "Trade" + std::to_string(i), {0, 0});
  app.StepFrames(1, 1 / 60.f);
  for (Component* c : Focus::Stops(app)) EXPECT_NE(c->GetNode()->name, "List");
}

TEST_F(FocusTest, TheRingIsDrawnOverEverythingAroundTheFocus) {
  AddButton(root, "Play", {0, 0}, {400, 160});
  Node* over = app.CreateNode("Later");  // a root drawn after the button, taking no hits
  over->size = {100, 100};
  over->AddComponent<Image>()->raycastTarget = false;
  Key(Key::Tab);
  ASSERT_EQ(FocusName(), "Play");
  DrawList list;
  BuildDrawList(app, list);
  ASSERT_GE(list.commands.size(), 2u);
  const DrawCommand& band = list.commands.back();
  EXPECT_EQ(band.kind, DrawKind::Geometry);
  EXPECT_EQ(band.color, FocusState::RING_COLOR);
  float minX = 1e9f, maxX = -1e9f;
  for (const DrawVertex& v : band.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // Around the button's 400 units with the margin and half the band on each side.
  const float outer = 200 + FocusState::RING_MARGIN + FocusState::RING_WIDTH / 2;
  EXPECT_NEAR(maxX, outer, 1.0f);
  EXPECT_NEAR(minX, -outer, 1.0f);

  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(app);
  int x = 0, y = 0;
  renderer.CanvasToPixel({0, 80 + FocusState::RING_MARGIN}, x, y);
  Rgba8 px = renderer.PixelAt(x, y);
  EXPECT_GT(px.r, 200);  // the ring's amber on the top edge
  EXPECT_LT(px.b, 60);
  if (const char* out = std::getenv("TWINPATH_SHOT_DIR")) {
    renderer.SaveScreenshot(std::filesystem::path(out) / "focus_ring.png");
  }
}

// SDL's virtual joystick stands in for a pad: plugged in after the game started, its buttons
// walk and press, and pulling it out lets go of what it held.
class GamepadTest : public FocusTest {
 protected:
  using B = Gamepads::Button;
  void SetUp() override {
    FocusTest::SetUp();
#ifdef __EMSCRIPTEN__
    // The browser build's joystick driver reports the virtual pad but not its later button
    // changes; pads in the browser come through the page's Gamepad API and are not tried here.
    GTEST_SKIP() << "the browser build does not feed SDL's virtual joystick";
#endif
    std::string why;
    if (!Gamepads::Open(&why)) GTEST_SKIP() << "no game-controller subsystem: " << why;
  }
  void TearDown() override {
    pad.reset();
    Gamepads::Close();
    FocusTest::TearDown();
  }
  void Pump() {
    Gamepads::Poll();
    app.StepFrames(1, 1 / 60.f);
  }
  void Press(B b) {
    pad->SetButton(b, true);
    Pump();
    pad->SetButton(b, false);
    Pump();
  }
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(GamepadTest, APadPluggedInWalksWithTheDpadShouldersAndStickAndPressesWithA) {
  AddButton(root, "Left", {-300, 0});
  AddButton(root, "Right", {300, 0});
  AddButton(root, "Below", {300, -500});
  EXPECT_EQ(Gamepads::Count(), 0);
  pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->Ok()) << pad->Error();
  Pump();
  EXPECT_EQ(Gamepads::Count(), 1);

  Press(B::DpadRight);  // shows the ring on the first control
  EXPECT_EQ(FocusName(), "Left");
  Press(B::DpadRight);
  EXPECT_EQ(FocusName(), "Right");
  Press(B::RightShoulder);
  EXPECT_EQ(FocusName(), "Below");
  Press(B::LeftShoulder);
  EXPECT_EQ(FocusName(), "Right");
  pad->SetAxis(Gamepads::Axis::LeftY, 0.9f);  // down
  Pump();
  EXPECT_EQ(FocusName(), "Below");
  pad->SetAxis(Gamepads::Axis::LeftY, 0);
  Pump();
  EXPECT_FALSE(Input::GetKey(Key::Down));
  Press(B::A);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));

  // B is the back key.
  struct BackProbe : Component {
    bool* seen = nullptr;
    void Update() override {
      if (Input::BackKeyDown()) *seen = true;
    }
  };
  bool back = false;
  app.CreateNode("Probe")->AddComponent<BackProbe>()->seen = &back;
  pad->SetButton(B::B, true);
  Pump();
  EXPECT_TRUE(back);
  EXPECT_TRUE(Input::GetKey(Key::GamepadB));

  // Pulled out while B is held: closed, and B is let go.
  pad->Unplug();
  Pump();
  Pump();
  EXPECT_EQ(Gamepads::Count(), 0);
  EXPECT_FALSE(Input::GetKey(Key::GamepadB));
}

}  // namespace
