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
#include "engine/ui/PageField.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// A row item: its own component and a button that calls it.
class Counter : public Component, public engine::PageFieldOwner {
 public:
  int presses = 0;
  // The tests by key give it after building.
  engine::PageField<Text> label{this, "label", engine::FieldUse::Optional};
  // The label is optional, so the count rises whether or not there is a text to write it to. Tests
  // fill the label either through Bind after building or through Field in the description, and a
  // press made before that would still count.
  void Press() {
    ++presses;
    if (label) label->text = std::to_string(presses);
  }
};

// The buttons carry action names and no handlers, so the caller has to supply handlers for "plus"
// and "minus", in BuildPage or later through Connect. The Count text has a key but no Field, which
// leaves Counter::label empty until a test binds it; being optional, it raises no error meanwhile.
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
  // Must stay declared after app, since members are initialised in declaration order and this
  // initialiser calls app. Each test gets a fresh fixture, so pages built under this parent don't
  // leak into other tests.
  Node* parent = app.CreateNode("Parent");
};

TEST_F(PageActionsTest, ActionsNamedAfterBuildingReachThePartsBuilt) {
  BuiltPage built = BuildPage(*parent, CounterRow());
  Counter* row = built.Get<Counter>("row");
  ASSERT_NE(row, nullptr);
  // Fills the component's own field from the key, so that Press has a text to write to once the
  // action is connected.
  ASSERT_TRUE(built.Bind("count", row->label));
  Button* plus = built.Find("row")->Find("Plus")->GetComponent<Button>();
  EXPECT_FALSE(plus->interactable) << "a button waits for its action";
  EXPECT_FALSE(plus->Click());
  // The names come back in page order, which this comparison depends on.
  EXPECT_EQ(built.Actions(), (std::vector<std::string>{"plus", "minus"}));

  // The handler captures row, a pointer that exists only once the page is built; this is what
  // naming actions first and connecting them later allows. The empty handler for "minus" still
  // counts as an action, so no error is recorded for that button.
  built.Connect({{"plus", [row] { row->Press(); }}, {"minus", [] {}}});
  EXPECT_TRUE(built.Errors().empty());
  EXPECT_TRUE(plus->Click());
  EXPECT_TRUE(plus->Click());
  // Two, not three: the click refused before Connect ran no handler.
  EXPECT_EQ(row->presses, 2);
  EXPECT_EQ(row->label->text, "2");
  // This counts attached handlers rather than clicks, so it stays at 1 after two clicks.
  EXPECT_EQ(plus->OnClickCount(), 1u);
}

TEST_F(PageActionsTest, AMisspeltActionOrKeyIsAnErrorAndLeavesNothingHalfAlive) {
  LogCapture log;
  BuiltPage built = BuildPage(*parent, CounterRow());
  // One misspelling fails from both sides: the Minus button finds no "minus", and the handler
  // "minsu" finds no button. That gives two errors from a single call.
  built.Connect({{"plus", [] {}}, {"minsu", [] {}}});
  Button* minus = built.Find("row")->Find("Minus")->GetComponent<Button>();
  EXPECT_FALSE(minus->interactable);
  EXPECT_EQ(minus->OnClickCount(), 0u);
  // Bind is tried with a raw pointer and with a Ref, as both kinds of target must report failure
  // the same way.
  Text* label = nullptr;
  EXPECT_FALSE(built.Bind("cuont", label));
  Ref<Text> ref;
  EXPECT_FALSE(built.Bind("row", ref)) << "the key is bound, but not to a text";
  // Errors accumulate over calls in the order they occur: two from Connect, then one from each
  // failed Bind. Moving a call above changes the expected list.
  EXPECT_EQ(built.Errors(), (std::vector<std::string>{
                                "button Minus: no action \"minus\"",
                                "no button runs the action \"minsu\"",
                                "nothing bound as \"cuont\" with that widget",
                                "nothing bound as \"row\" with that widget",
                            }));
  // Each recorded error is also logged once, hence the same four.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.tag, "Page");
}

TEST_F(PageActionsTest, ActionsGivenAtBuildTimeMustAllBeAskedFor) {
  // Handlers passed here are attached during the build, so the buttons are live without a Connect
  // call, and a surplus handler is reported at once.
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
  // Destroy takes effect at the end of the frame, so a frame has to be stepped before the Ref
  // reads as null.
  built.Roots()[0]->Destroy();
  app.StepFrames(1, 1 / 60.f);
  EXPECT_EQ(bar.Get(), nullptr) << "a Ref field lets go of a destroyed widget";
}

}  // namespace

namespace {

// [Fields and actions by member] ------------------------------------------------------------

// A panel with a row item inside: each field goes to the nearest owner of its type.
class Sheet : public Component, public engine::PageFieldOwner {
 public:
  engine::PageField<Text> title{this, "title"};
  engine::PageField<Node> body{this, "body"};
  engine::PageField<Image> back{this, "back"};
  engine::PageFieldList<Image> stars{this, "stars"};
  // picked starts at -1 so that a call with index 0 could be told apart from no call.
  int closed = 0, picked = -1;
  void Close() { ++closed; }
  void Pick(int n) { picked = n; }
};

// The stars are made first because each one carries its own loop index as the argument for Pick;
// the list is then moved into Body. All three share the name "Star", so tests reach them by child
// index instead of by name.
std::vector<PageNode> SheetPage() {
  std::vector<PageNode> stars;
  for (int i = 0; i < 3; ++i)
    stars.push_back(
        PageNode("Star").Size(40, 40).Picture("").Field(&Sheet::stars).OnClick(&Sheet::Pick, i));
  return {PageNode("Sheet")
              .Size(800, 600)
              .Picture("")
              .Add<Sheet>()
              .Field(&Sheet::back)
              .Children({
                  PageNode("Title").Size(400, 80).Label("T", 40).Field(&Sheet::title),
                  PageNode("Body").Size(400, 300).Field(&Sheet::body).Children(std::move(stars)),
                  PageNode("Row").Size(400, 100).Add<Counter>().Children({
                      // Nearest owner: the row's Counter, not the sheet.
                      PageNode("Count").Size(100, 100).Label("0", 40).Field(&Counter::label),
                      PageNode("Plus").Size(100, 100).OnClick(&Counter::Press),
                  }),
                  PageNode("Close").Size(100, 100).OnClick(&Sheet::Close),
              })};
}

TEST_F(PageActionsTest, FieldsAndActionsByMemberFindTheirNearestOwnerOnceBuilt) {
  BuiltPage built = BuildPage(*parent, SheetPage());
  // An empty list means that the four Sheet fields were filled and each button found an owner for
  // its method.
  EXPECT_EQ(built.Errors(), std::vector<std::string>{});
  Node* sheetNode = built.Roots()[0];
  auto* sheet = sheetNode->GetComponent<Sheet>();
  auto* row = sheetNode->Find("Row")->GetComponent<Counter>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->title, sheetNode->Find("Title")->GetComponent<Text>());
  EXPECT_EQ(sheet->body, sheetNode->Find("Body"));
  // The search for an owner starts at the described node itself, not at its parent, so a node can
  // fill a field of a component it carries.
  EXPECT_EQ(sheet->back.Get(), sheetNode->GetComponent<Image>()) << "a field on the owner's node";
  ASSERT_EQ(sheet->stars.size(), 3u) << "vector fields are appended in page order";
  EXPECT_EQ(sheet->stars[2], sheetNode->Find("Body")->Child(2)->GetComponent<Image>());
  EXPECT_EQ(row->label, sheetNode->Find("Row/Count")->GetComponent<Text>());

  EXPECT_TRUE(sheetNode->Find("Close")->GetComponent<Button>()->Click());
  // Child(1) was described with i = 1, so its click calls Pick(1).
  EXPECT_TRUE(sheetNode->Find("Body")->Child(1)->GetComponent<Button>()->Click());
  EXPECT_TRUE(sheetNode->Find("Row/Plus")->GetComponent<Button>()->Click());
  EXPECT_EQ(sheet->closed, 1);
  EXPECT_EQ(sheet->picked, 1) << "the method's arguments are the description's";
  EXPECT_EQ(row->presses, 1);
  EXPECT_EQ(row->label->text, "1");
}

TEST_F(PageActionsTest, AFieldOrActionWithNoOwnerOrNoPartIsAnErrorAndTheButtonStaysDead) {
  LogCapture log;
  // The second root does carry a Sheet, but owners are looked for upwards, so it can't serve the
  // nodes under Loose.
  BuiltPage built = BuildPage(
      *parent, {PageNode("Loose").Size(100, 100).Children({
                    PageNode("Close").Size(50, 50).OnClick(&Sheet::Close),
                    PageNode("Title").Size(50, 50).Field(&Sheet::title),  // no Sheet above
                }),
                PageNode("Sheet").Size(100, 100).Add<Sheet>().Child(
                    PageNode("Title").Size(50, 50).Field(&Sheet::title))});  // no Text
  // Nodes that fail to resolve are reported first, in page order, followed by the owner's unfilled
  // fields in declaration order. The texts contain the class name with its unnamed namespace, so
  // renaming or moving Sheet changes them.
  EXPECT_EQ(built.Errors(), (std::vector<std::string>{
                                "Loose/Close: no (anonymous namespace)::Sheet above for its click",
                                "Loose/Title: no (anonymous namespace)::Sheet above for its field",
                                "Sheet/Title: no engine::Text for its field",
                                // and so the sheet's fields are left empty
                                "Sheet: (anonymous namespace)::Sheet::title is filled by nothing",
                                "Sheet: (anonymous namespace)::Sheet::body is filled by nothing",
                                "Sheet: (anonymous namespace)::Sheet::back is filled by nothing",
                                "Sheet: (anonymous namespace)::Sheet::stars is filled by nothing",
                            }));
  Button* close = built.Roots()[0]->Find("Close")->GetComponent<Button>();
  EXPECT_FALSE(close->interactable);
  EXPECT_FALSE(close->Click());
  // Three unresolved nodes plus four empty fields, each logged once.
  EXPECT_EQ(log.Lines().size(), 7u);
}

// A dialog whose description leaves one of its fields empty.
class Dialog : public Component, public engine::PageFieldOwner {
 public:
  engine::PageField<Text> title{this, "title"};
  engine::PageField<Node> body{this, "body"};
  engine::PageFieldList<Image> icons{this, "icons"};
  // None of the pages below fills this field, so its absence from their error lists is what tests
  // Optional.
  engine::PageField<Text> note{this, "note", engine::FieldUse::Optional};
};

// A field of the page's owners that nothing fills is reported as a dead button is: an owner on
// the page, or the one whose node the page is built under (a panel's content); a field marked
// optional may stay empty.
TEST_F(PageActionsTest, AFieldThatNothingFillsIsAnError) {
  BuiltPage onPage =
      BuildPage(*parent, {PageNode("Dialog").Size(400, 400).Add<Dialog>().Children({
                             PageNode("Title").Size(300, 60).Label("T", 40).Field(&Dialog::title),
                             PageNode("Icon").Size(60, 60).Picture("").Field(&Dialog::icons),
                         })});
  EXPECT_EQ(
      onPage.Errors(),
      std::vector<std::string>{"Dialog: (anonymous namespace)::Dialog::body is filled by nothing"});

  // Here the owner exists before the page and lies outside it. Its error therefore gives the path
  // from the scene root, "Parent/Shell", where an owner on the page is named from the page's own
  // root.
  Node* shell = parent->CreateChild("Shell");
  shell->AddComponent<Dialog>();
  BuiltPage content =
      BuildPage(*shell, {PageNode("Title").Size(300, 60).Label("T", 40).Field(&Dialog::title),
                         PageNode("Body").Size(300, 200).Field(&Dialog::body)});
  EXPECT_EQ(content.Errors(), std::vector<std::string>{"Parent/Shell: (anonymous "
                                                       "namespace)::Dialog::icons is filled by "
                                                       "nothing"});

  BuiltPage whole =
      BuildPage(*parent, {PageNode("Dialog").Size(400, 400).Add<Dialog>().Children({
                             PageNode("Title").Size(300, 60).Label("T", 40).Field(&Dialog::title),
                             PageNode("Body").Size(300, 200).Field(&Dialog::body),
                             PageNode("Icon").Size(60, 60).Picture("").Field(&Dialog::icons),
                         })});
  EXPECT_EQ(whole.Errors(), std::vector<std::string>{});
}

TEST_F(PageActionsTest, EveryBuiltButtonGetsTheButtonPartsUnlessPlain) {
  std::vector<std::string> decorated;
  // The hook is set through a free function and outlasts this page, while it holds a reference to
  // the local vector.
  SetPageButtonParts([&](Node& button) { decorated.push_back(button.name); });
  // The result is dropped: Sheet's fields stay unfilled here, and the errors don't matter to this
  // test. ByName still gets the parts although "x" has no handler, and Picture gets none because
  // it has no click.
  BuildPage(*parent, {PageNode("Page").Size(100, 100).Add<Sheet>().Children({
                         PageNode("ByName").Size(10, 10).OnClick("x"),
                         PageNode("ByMember").Size(10, 10).OnClick(&Sheet::Close),
                         PageNode("Plain").Size(10, 10).OnClick(&Sheet::Close).PlainButton(),
                         PageNode("Picture").Size(10, 10).Picture(""),
                     })});
  // Clears the hook before decorated goes out of scope; otherwise buttons built by later tests
  // would write to a dead vector.
  SetPageButtonParts({});
  EXPECT_EQ(decorated, (std::vector<std::string>{"ByName", "ByMember"}));
}

}  // namespace
