// Page descriptions whose actions are named after building (the handlers call parts of the page
// that exist only then), the errors that keep a page honest (a button left without an action, a
// handler no button asks for, a key asked for and not bound), Ref fields and filled pictures.
#include "engine/ui/Page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// A row item: its own component and a button that calls it.
class Counter : public Component {
 public:
  int presses = 0;
  Text* label = nullptr;
  void Press() {
    ++presses;
    if (label) label->text = std::to_string(presses);
  }
};

std::vector<PageNode> CounterRow() {
  return {PageNode("Row").Size(400, 100).Add<Counter>().Bind("row").Children({
      PageNode("Plus").At(-100, 0).Size(100, 100).Picture("Images/UI/button").OnClick("plus"),
      PageNode("Minus").At(100, 0).Size(100, 100).Picture("Images/UI/button").OnClick("minus"),
      PageNode("Count").Size(100, 100).Label("0", 40).Bind("count"),
  })};
}

class PageActionsTest : public ::testing::Test {
 protected:
  App app;
  Node* parent = app.CreateNode("Parent");
};

TEST_F(PageActionsTest, ActionsNamedAfterBuildingReachThePartsBuilt) {
  BuiltPage built = BuildPage(*parent, CounterRow());
  Counter* row = built.Get<Counter>("row");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(built.Bind("count", row->label));
  Button* plus = built.Find("row")->Find("Plus")->GetComponent<Button>();
  EXPECT_FALSE(plus->interactable) << "a button waits for its action";
  EXPECT_FALSE(plus->Click());
  EXPECT_EQ(built.Actions(), (std::vector<std::string>{"plus", "minus"}));

  built.Connect({{"plus", [row] { row->Press(); }}, {"minus", [] {}}});
  EXPECT_TRUE(built.Errors().empty());
  EXPECT_TRUE(plus->Click());
  EXPECT_TRUE(plus->Click());
  EXPECT_EQ(row->presses, 2);
  EXPECT_EQ(row->label->text, "2");
  EXPECT_EQ(plus->OnClickCount(), 1u);
}

TEST_F(PageActionsTest, AMisspeltActionOrKeyIsAnErrorAndLeavesNothingHalfAlive) {
  LogCapture log;
  BuiltPage built = BuildPage(*parent, CounterRow());
  built.Connect({{"plus", [] {}}, {"minsu", [] {}}});
  Button* minus = built.Find("row")->Find("Minus")->GetComponent<Button>();
  EXPECT_FALSE(minus->interactable);
  EXPECT_EQ(minus->OnClickCount(), 0u);
  Text* label = nullptr;
  EXPECT_FALSE(built.Bind("cuont", label));
  Ref<Text> ref;
  EXPECT_FALSE(built.Bind("row", ref)) << "the key is bound, but not to a text";
  EXPECT_EQ(built.Errors(), (std::vector<std::string>{
                                "button Minus: no action \"minus\"",
                                "no button runs the action \"minsu\"",
                                "nothing bound as \"cuont\" with that widget",
                                "nothing bound as \"row\" with that widget",
                            }));
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.tag, "Page");
}

TEST_F(PageActionsTest, ActionsGivenAtBuildTimeMustAllBeAskedFor) {
  BuiltPage built =
      BuildPage(*parent, CounterRow(), {{"plus", [] {}}, {"minus", [] {}}, {"times", [] {}}});
  EXPECT_TRUE(built.Find("row")->Find("Plus")->GetComponent<Button>()->interactable);
  EXPECT_EQ(built.Errors(), (std::vector<std::string>{"no button runs the action \"times\""}));
}

TEST_F(PageActionsTest, RefFieldsAndFilledPictures) {
  BuiltPage built = BuildPage(
      *parent, {PageNode("Bar").Size(300, 40).Solid({0, 1, 0, 1}).Filled(0.25f).Bind("bar")});
  Ref<Image> bar;
  ASSERT_TRUE(built.Bind("bar", bar));
  EXPECT_EQ(bar.Get(), built.Get<Image>("bar"));
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  built.Roots()[0]->Destroy();
  app.StepFrames(1, 1 / 60.f);
  EXPECT_EQ(bar.Get(), nullptr) << "a Ref field lets go of a destroyed widget";
}

}  // namespace
