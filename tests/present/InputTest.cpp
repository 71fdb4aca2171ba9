// Pointer dispatch and hit testing through the frame loop: the topmost control takes the
// press, hidden and pass-through subtrees are skipped, drags on a paged list cancel the press.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::Attach(app);
    root = app.CreateNode("Root");
    root->size = {1080, 1920};
  }
  void TearDown() override { Input::Reset(); }

  // A button with a picture at pos, counting its clicks.
  Button* AddButton(Node* parent, const char* name, Vec2 pos, int* clicks) {
    Node* n = parent->CreateChild(name);
    n->localPosition = pos;
    n->size = {200, 100};
    n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    b->AddOnClick([clicks] { ++*clicks; });
    return b;
  }

  void Click(Vec2 p) {
    Input::QueueClick(p);
    app.StepFrames(1, 1 / 60.f);
  }

  App app;
  Node* root = nullptr;
};

TEST_F(InputTest, TopmostInteractableWidgetTakesTheClick) {
  int under = 0, over = 0;
  Button* lower = AddButton(root, "Lower", {0, 0}, &under);
  Button* upper = AddButton(root, "Upper", {50, 0}, &over);

  Click({20, 0});  // where both overlap: the later sibling is drawn on top
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(Input::HitTest(app, {20, 0}), upper->GetNode());

  Click({-90, 0});  // only the lower one is there
  EXPECT_EQ(under, 1);

  // Hidden: passed over, the press reaches the one below.
  upper->GetNode()->SetActive(false);
  Click({20, 0});
  EXPECT_EQ(under, 2);
  EXPECT_EQ(over, 1);

  // Not interactable: passed over like a hidden one.
  upper->GetNode()->SetActive(true);
  upper->interactable = false;
  Click({20, 0});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 3);
  EXPECT_EQ(lower->GetNode(), Input::HitTest(app, {20, 0}));

  Click({700, 0});  // nothing there
  EXPECT_EQ(over + under, 4);
}

TEST_F(InputTest, GroupsDecideWhetherAPageTakesThePointer) {
  int below = 0, onPage = 0;
  AddButton(root, "Below", {0, 0}, &below);
  Node* page = root->CreateChild("Page");
  page->size = {1080, 1920};
  page->AddComponent<Image>()->color = {0, 0, 0, 0.5f};  // a dimmer over the whole screen
  auto* group = page->AddComponent<CanvasGroup>();
  AddButton(page, "OnPage", {0, 300}, &onPage);

  Click({0, 0});  // the dimmer blocks
  EXPECT_EQ(below, 0);
  Click({0, 300});
  EXPECT_EQ(onPage, 1);

  group->interactable = false;  // its controls ignore presses, its backdrop still blocks
  Click({0, 0});
  Click({0, 300});
  EXPECT_EQ(below, 0);
  EXPECT_EQ(onPage, 1);
  EXPECT_EQ(Input::HitTest(app, {0, 300}), page);

  group->alpha = 0;  // faded out and set to let the pointer through
  group->blocksRaycasts = false;
  Click({0, 0});
  EXPECT_EQ(below, 1);
}

TEST_F(InputTest, PressReleasedElsewhereIsNoClickAndPressedLookFollowsThePointer) {
  int clicks = 0;
  Button* b = AddButton(root, "B", {0, 0}, &clicks);
  Input::QueuePointerDown({0, 0});
  app.StepFrames(1, 1 / 60.f);
  EXPECT_TRUE(b->pressed);
  EXPECT_TRUE(Input::PointerWentDown());
  Input::QueuePointerUp({400, 400});
  app.StepFrames(1, 1 / 60.f);
  EXPECT_FALSE(b->pressed);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, MaskedOutChildrenTakeNoHits) {
  int clicks = 0;
  Node* viewport = root->CreateChild("Viewport");
  viewport->size = {200, 200};
  viewport->AddComponent<RectMask>();
  AddButton(viewport, "Outside", {400, 0}, &clicks);
  Click({400, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, DraggingAPagedListTurnsThePageAndCancelsTheButtonPress) {
  Node* list = root->CreateChild("List");
  list->size = {600, 400};
  list->AddComponent<RectMask>();
  Node* content = list->CreateChild("Content");
  int clicks = 0;
  for (int i = 0; i < 3; ++i) {
    Node* page = content->CreateChild("Page");
    page->size = {600, 400};
    AddButton(page, "Level", {0, 0}, &clicks);
  }
  auto* paged = list->AddComponent<PagedList>();
  paged->content = content;
  paged->snapSeconds = 0.2f;
  int changed = -1;
  paged->onPageChanged = [&](int p) { changed = p; };
  app.StepFrames(1, 1 / 60.f);

  Input::QueuePointerDown({0, 0});
  Input::QueuePointerMove({-100, 0});
  Input::QueuePointerMove({-200, 0});
  Input::QueuePointerUp({-200, 0});
  app.StepFrames(30, 1 / 60.f);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(paged->CurrentPage(), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_NEAR(content->localPosition.x, -600, 0.01);

  // A small drag snaps back; a plain tap on the page's button clicks it.
  Input::QueuePointerDown({0, 0});
  Input::QueuePointerMove({40, 0});
  Input::QueuePointerUp({40, 0});
  app.StepFrames(30, 1 / 60.f);
  EXPECT_EQ(paged->CurrentPage(), 1);
  EXPECT_NEAR(content->localPosition.x, -600, 0.01);
  Click({0, 0});
  EXPECT_EQ(clicks, 1);

  // Past the last page the list stays on it.
  paged->GoToPage(7, true);
  EXPECT_EQ(paged->CurrentPage(), 2);
}

TEST_F(InputTest, TogglesAndSlidersFollowThePointer) {
  Node* tn = root->CreateChild("Toggle");
  tn->size = {100, 100};
  tn->localPosition = {0, 500};
  auto* toggle = tn->AddComponent<Toggle>();
  Node* check = tn->CreateChild("Check");
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->AddOnValueChanged([&](bool v) { seen.push_back(v); });
  Click({0, 500});
  Click({0, 500});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check->ActiveSelf());

  Node* sn = root->CreateChild("Slider");
  sn->size = {400, 40};
  auto* slider = sn->AddComponent<Slider>();
  Node* fill = sn->CreateChild("Fill");
  fill->AddComponent<Image>();
  slider->fill = fill;
  Input::QueuePointerDown({-100, 0});  // a quarter of the way
  app.StepFrames(1, 1 / 60.f);
  EXPECT_NEAR(slider->value, 0.25f, 1e-4);
  Input::QueuePointerMove({500, 0});  // dragged past the end
  Input::QueuePointerUp({500, 0});
  app.StepFrames(1, 1 / 60.f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  EXPECT_FLOAT_EQ(fill->GetComponent<Image>()->fillAmount, 1.0f);
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
  Input::QueueKeyDown(Key::Escape);
  app.StepFrames(1, 1 / 60.f);
  EXPECT_TRUE(Input::BackKeyDown());
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  app.StepFrames(1, 1 / 60.f);
  EXPECT_FALSE(Input::BackKeyDown());
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  Input::QueueKeyUp(Key::Escape);
  app.StepFrames(1, 1 / 60.f);
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(InputTest, AHandlerDestroyedMidPressIsForgotten) {
  int clicks = 0;
  Button* b = AddButton(root, "B", {0, 0}, &clicks);
  Input::QueuePointerDown({0, 0});
  app.StepFrames(1, 1 / 60.f);
  b->GetNode()->Destroy();
  app.StepFrames(1, 1 / 60.f);
  Input::QueuePointerUp({0, 0});
  app.StepFrames(1, 1 / 60.f);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
