// The pieces pages are built from, as a player or a page's code sees them: a scroll view that
// coasts and stops, clips, takes the wheel and snaps; anchors on a tall screen; measured,
// shrunk and fallback text; pictures decoded off the main thread; and the page description.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/Input.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Page.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "tests/support/PngSize.h"

using namespace engine;

namespace {

// Plays the part of a user with no window: pointer and wheel events are queued, frames of a fixed
// 1/60 s are stepped, and scroll positions, node positions or rendered pixels are compared with
// values worked out by hand. Queued input takes effect when a frame is stepped, so an event is
// followed by StepFrames before its result is read. Input and Screen keep their state outside the
// app, so the fixture resets them around the tests. Positions are in canvas units with the origin
// at the centre and y up.
constexpr float DT = 1 / 60.f;

// Holds one app and one scratch directory for each test, with helpers that build a list, drag
// across it and read a pixel.
class ScreenParts : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetDataDir(TWINPATH_DATA_DIR);
    Screen::Reset();
    Input::Reset();
    // Queued events reach this app's nodes through this hook, so it comes after the reset and
    // before any test queues input.
    Input::Attach(app);
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-screenparts-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // Rendering at another size or setting insets changes the shared Screen, and the next test
    // expects the plain canvas.
    Screen::Reset();
    std::filesystem::remove_all(dir);
  }

  // A 400 x 600 view at the canvas centre over a column of `count` items 100 high.
  ScrollView* List(int count, bool snap = false) {
    // Item i is centred at y = 250 - 100 * i while the list is at its top: item 0 at 250, item 1
    // at 150, item 6 at -350. The view covers -300 to 300, and the scroll range is count * 100 -
    // 600.
    Node* bg = app.CreateNode("Background");
    bg->size = {1080, 1920};
    bg->AddComponent<Image>()->color = {0, 0, 1, 1};
    Node* view = app.CreateNode("View");
    view->size = {400, 600};
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->snap = snap;
    Node* content = view->CreateChild("Content");
    // The height starts at 0 because the column sets it from its children in Rebuild.
    content->size = {400, 0};
    auto* column = content->AddComponent<VerticalLayout>();
    column->fitHeight = true;
    for (int i = 0; i < count; ++i) {
      Node* item = content->CreateChild("Item" + std::to_string(i));
      item->size = {400, 100};
      item->AddComponent<Image>()->color = {1, 0, 0, 1};
    }
    column->Rebuild();
    app.StepFrames(1, DT);
    return scroll;
  }

  // Presses at `from`, moves by `step` for `frames` frames, and lets go.
  void Drag(Vec2 from, Vec2 step, int frames, int holdFrames = 0) {
    // Press, each move and release get a frame of their own, so the view sees a steady speed of
    // `step` per frame. `holdFrames` keeps the pointer down and still before the release, which
    // lets that speed die away; with 0 the release is a flick.
    Input::QueuePointerDown(from);
    app.StepFrames(1, DT);
    Vec2 p = from;
    for (int i = 0; i < frames; ++i) {
      p = p + step;
      Input::QueuePointerMove(p);
      app.StepFrames(1, DT);
    }
    app.StepFrames(holdFrames, DT);
    Input::QueuePointerUp(p);
    app.StepFrames(1, DT);
  }

  static Rgba8 At(SoftwareRenderer& r, Vec2 canvas) {
    int x, y;
    r.CanvasToPixel(canvas, x, y);
    return r.PixelAt(x, y);
  }

  App app;
  std::filesystem::path dir;
};

// [Scroll view]

TEST_F(ScreenParts, AFlickCoastsOnThenComesToRestInsideTheList) {
  ScrollView* scroll = List(20);
  EXPECT_EQ(scroll->ScrollPosition().y, 0);
  // 20 items of 100 make 2000 of content, less the 600 of the view.
  EXPECT_EQ(scroll->ScrollRange().y, 1400);
  Drag({0, 0}, {0, 20}, 6);  // upwards: on through the list
  float released = scroll->ScrollPosition().y;
  // The pointer travels 120, but the first part is used up by the drag threshold, so the list has
  // moved a little less.
  EXPECT_GT(released, 90);
  app.StepFrames(10, DT);
  EXPECT_GT(scroll->ScrollPosition().y, released + 50) << "momentum carries it on";
  EXPECT_TRUE(scroll->IsMoving());
  // Ten seconds of frames are ample for the coasting to end. The 30 further frames below show that
  // the resting position no longer drifts.
  app.StepFrames(600, DT);
  EXPECT_FALSE(scroll->IsMoving());
  EXPECT_EQ(scroll->Velocity().y, 0);
  float rest = scroll->ScrollPosition().y;
  EXPECT_GE(rest, 0);
  EXPECT_LE(rest, 1400);
  app.StepFrames(30, DT);
  EXPECT_EQ(scroll->ScrollPosition().y, rest);
}

TEST_F(ScreenParts, ADragPastTheEndSpringsBackToTheEnd) {
  ScrollView* scroll = List(8);   // 800 of content in a 600 view: range 200
  Drag({0, 0}, {0, 60}, 10, 20);  // 600 up, held still
  EXPECT_GT(scroll->ScrollPosition().y, 200) << "follows past the end, damped";
  // Without damping the list would have followed the finger for nearly the whole 600.
  EXPECT_LT(scroll->ScrollPosition().y, 600);
  app.StepFrames(120, DT);
  // Once let go, the view must settle on the end itself, not merely near it.
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, 200);
  EXPECT_FALSE(scroll->IsMoving());
}

TEST_F(ScreenParts, TheViewClipsItemsOutsideItForDrawingAndTaps) {
  List(20);
  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(app);
  EXPECT_EQ(At(renderer, {0, 250}), (Rgba8{255, 0, 0, 255}));   // item 0, inside
  EXPECT_EQ(At(renderer, {0, -350}), (Rgba8{0, 0, 255, 255}));  // item 6, below the view
  // Item 6 lies under this point but is clipped away, so the hit must fall through to the
  // background. Drawing and hit testing have to agree on the clip.
  Node* hit = Input::HitTest(app, {0, -350});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, "Background");
  EXPECT_EQ(Input::HitTest(app, {0, 250})->name, "Item0");
}

TEST_F(ScreenParts, TheWheelScrollsAStepANotchAndStopsAtTheEnds) {
  ScrollView* scroll = List(20);
  Input::QueueWheel({0, 0}, {0, -1});  // towards the player: on through the list
  // The frames leave time for the movement to finish before the position is compared with a whole
  // step.
  app.StepFrames(20, DT);
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, scroll->wheelStep);
  // Five notches back from a position one step down would overshoot the top, so this checks that
  // the position is held at 0.
  Input::QueueWheel({0, 0}, {0, 5});
  app.StepFrames(20, DT);
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, 0);
  Input::QueueWheel({0, 700}, {0, -1});  // not over the view
  app.StepFrames(20, DT);
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, 0);
}

TEST_F(ScreenParts, ASnappingViewComesToRestOnTheNearestItem) {
  ScrollView* scroll = List(20, true);
  int snapped = -1;
  // The -1 above is no valid index, so it would show that the callback never ran.
  scroll->onSnapped = [&](int index) { snapped = index; };
  Drag({0, 0}, {0, 10}, 14, 30);  // 140 up (130 past the drag threshold), then still
  app.StepFrames(60, DT);
  // The drag leaves the list at about 130, which is 30 from item 1 and 70 from item 2, so it
  // settles at 100. Holding still first keeps momentum from choosing another item.
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, 100);
  EXPECT_EQ(snapped, 1);
  EXPECT_EQ(scroll->NearestItem(), 1);
  Input::QueueWheel({0, 0}, {0, -2});
  app.StepFrames(60, DT);
  // Two notches on from item 1 end at item 3, 3 * 100 down the list, and the callback reports the
  // new index.
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, 300);
  EXPECT_EQ(snapped, 3);
}

TEST_F(ScreenParts, AButtonInTheListClicksOnATapButNotWhenTheListIsDragged) {
  ScrollView* scroll = List(20);
  Node* item = scroll->GetNode()->Child(0)->Child(1);  // centre at y = 150
  int clicks = 0;
  item->AddComponent<Button>()->AddOnClick([&] { ++clicks; });
  Input::QueueClick({0, 150});
  app.StepFrames(1, DT);
  EXPECT_EQ(clicks, 1);
  // The list moves with the finger: the pointer ends at 210 while item 1 has moved to about 200,
  // so press and release are both over the same button. The click must be withheld because a drag
  // began, not because the pointer left.
  Drag({0, 150}, {0, 10}, 6);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(scroll->ScrollPosition().y, 0);
}

TEST_F(ScreenParts, AHorizontalListInAVerticalOneLeavesVerticalDragsToTheOuter) {
  // Both views lie under the pointer in the two drags, so the direction of the movement decides
  // which one scrolls.
  ScrollView* outer = List(20);
  Node* row = outer->GetNode()->Child(0)->Child(0);  // item 0 becomes a horizontal list
  auto* inner = row->AddComponent<ScrollView>();
  inner->horizontal = true;
  inner->vertical = false;
  Node* strip = row->CreateChild("Strip");
  // The strip is 1200 wide in a row of 400, which gives the inner view 800 to scroll.
  strip->size = {1200, 100};
  app.StepFrames(1, DT);
  Drag({0, 250}, {-10, 0}, 8, 30);
  EXPECT_GT(inner->ScrollPosition().x, 40);
  EXPECT_EQ(outer->ScrollPosition().y, 0);
  // Let the inner list come fully to rest first, or leftover movement would spoil the exact
  // comparison of x at the end.
  app.StepFrames(300, DT);
  float x = inner->ScrollPosition().x;
  Drag({0, 250}, {0, 10}, 8, 30);
  EXPECT_GT(outer->ScrollPosition().y, 40);
  EXPECT_EQ(inner->ScrollPosition().x, x);
}

TEST_F(ScreenParts, ARowPlacesChildrenLeftToRightAndFitsItsWidth) {
  Node* n = app.CreateNode("Row");
  n->size = {0, 100};
  auto* row = n->AddComponent<HorizontalLayout>();
  row->spacing = 10;
  // The first two paddings are left and right, as the width sum below shows.
  row->padding = {5, 5, 0, 0};
  row->fitWidth = true;
  row->alignment = VerticalAlign::Bottom;
  for (float w : {100.f, 50.f, 30.f}) n->CreateChild("C")->size = {w, 40};
  row->Rebuild();
  EXPECT_FLOAT_EQ(n->size.x, 5 + 100 + 10 + 50 + 10 + 30 + 5);
  // The fitted width is 210, so the left edge is at -105. Adding the padding and half of the first
  // child gives -50, and the second child's centre comes to 35.
  EXPECT_FLOAT_EQ(n->Child(0)->localPosition.x, -105 + 5 + 50);
  EXPECT_FLOAT_EQ(n->Child(1)->localPosition.x, -105 + 5 + 100 + 10 + 25);
  // The row is 100 high and the child 40, so bottom alignment puts its centre 20 above the bottom
  // edge at -50.
  EXPECT_FLOAT_EQ(n->Child(2)->localPosition.y, -50 + 20);
}

// [Anchors]

TEST_F(ScreenParts, ABannerPinnedToTheScreenBottomStaysThereInATallWindow) {
  Node* back = app.CreateNode("Back");
  auto* fill = back->AddComponent<Anchor>();
  fill->target = AnchorTarget::Screen;
  // Different min and max stretch the node between the two anchor points, here over the whole
  // screen. The equal pair on the banner pins it to the bottom centre and leaves its size alone.
  fill->min = {0, 0};
  fill->max = {1, 1};
  back->AddComponent<Image>()->color = {0, 0, 1, 1};
  Node* banner = app.CreateNode("Banner");
  banner->size = {1080, 100};
  auto* pin = banner->AddComponent<Anchor>();
  pin->target = AnchorTarget::Screen;
  pin->min = pin->max = {0.5f, 0};
  banner->AddComponent<Image>()->color = {1, 0, 0, 1};

  SoftwareRenderer tall(540, 1200);  // a 9:20 phone
  ASSERT_TRUE(tall.Ok()) << tall.Error();
  tall.RenderScene(app);
  // 540 pixels for 1080 units is a scale of 0.5, so 1200 pixels show 2400 units, from -1200 to
  // 1200. The banner's centre is half its height above that edge, at -1150.
  EXPECT_FLOAT_EQ(Screen::Visible().minY, -1200);
  EXPECT_FLOAT_EQ(banner->localPosition.y, -1150);
  EXPECT_EQ(tall.PixelAt(270, 1197), (Rgba8{255, 0, 0, 255})) << "banner at the very bottom";
  EXPECT_EQ(tall.PixelAt(270, 3), (Rgba8{0, 0, 255, 255})) << "no letterbox bar at the top";
  EXPECT_EQ(tall.PixelAt(270, 1095), (Rgba8{0, 0, 255, 255}));  // just above the banner
  auto file = dir / "tall.png";
  ASSERT_TRUE(tall.SaveScreenshot(file));
  EXPECT_EQ(testsupport::PngSize(*ReadFile(file)), std::make_pair(540u, 1200u));

  SoftwareRenderer plain;
  plain.RenderScene(app);
  // At 1080 x 1920 the bottom edge is -960, so the same anchor now gives -960 + 50. Rendering at
  // the new size is enough to move it.
  EXPECT_FLOAT_EQ(banner->localPosition.y, -910);

  Screen::SetSafeInsets({0, 0, 0, 60});  // a home bar
  pin->target = AnchorTarget::SafeArea;
  Screen::SetBannerHeight(0);
  app.StepFrames(1, DT);
  // The inset lifts the bottom edge to -900, and half the banner's height gives -850. No render is
  // needed, as stepping a frame applies anchors too.
  EXPECT_FLOAT_EQ(banner->localPosition.y, -850);
}

TEST_F(ScreenParts, StretchedAnchorsKeepTheirMarginsInTheParent) {
  Node* parent = app.CreateNode("Panel");
  parent->size = {600, 400};
  // The parent's own position must not leak into the child's local position, so it is not zero
  // here.
  parent->localPosition = {100, 100};
  Node* bar = parent->CreateChild("Bar");
  bar->size = {10, 50};
  auto* a = bar->AddComponent<Anchor>();
  a->min = {0, 1};
  a->max = {1, 1};
  a->margins = {20, 30, 0, 0};
  a->offset = {0, -10};
  a->Apply();
  // The x anchors are apart, so the width is 600 - 20 - 30. The uneven margins move the centre to
  // the middle of -280 and 270, which is -5.
  EXPECT_FLOAT_EQ(bar->size.x, 550);
  EXPECT_FLOAT_EQ(bar->localPosition.x, -5);
  // Both y anchors are at the top edge, 200, so the height of 50 is kept and the offset lowers the
  // bar by 10 more.
  EXPECT_FLOAT_EQ(bar->localPosition.y, 200 - 25 - 10);
}

// [Text]

TEST_F(ScreenParts, ShrinkToFitPicksTheLargestSizeThatFitsTheBox) {
  Node* n = app.CreateNode("Title");
  n->size = {300, 80};
  auto* t = n->AddComponent<Text>();
  t->text = "Congratulations";
  t->fontSize = 80;
  EXPECT_EQ(t->DrawnFontSize(), 80);
  t->shrinkToFit = true;
  float size = t->DrawnFontSize();
  EXPECT_LT(size, 80);
  EXPECT_GE(size, t->minFontSize);
  TextMeasure m = MeasureText(t->text, size, 300);
  EXPECT_LE(m.size.x, 300.5f);
  EXPECT_LE(m.size.y, 80.5f);
  // A single long word could meet the width by being split, so a broken word counts as not
  // fitting.
  EXPECT_FALSE(m.brokeWord);
  // One size larger must fail on width, height or a split word, which shows that the chosen size
  // is the largest and not just one that fits.
  TextMeasure bigger = MeasureText(t->text, size + 1, 300);
  EXPECT_TRUE(bigger.brokeWord || bigger.size.x > 300.5f || bigger.size.y > 80.5f);
}

TEST_F(ScreenParts, MeasuredTextWrapsAtTheWidthAndGrowsWithTheSize) {
  TextMeasure one = MeasureText("January February", 40);
  EXPECT_EQ(one.lines, 1);
  // 0.7 of the full width has room for either word but not for both, so the break falls at the
  // space.
  TextMeasure wrapped = MeasureText("January February", 40, one.size.x * 0.7f);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.size.x, one.size.x * 0.7f);
  EXPECT_NEAR(wrapped.size.y, 2 * one.size.y, 2);
  EXPECT_EQ(MeasureText("a\nb\nc", 40).lines, 3);
  EXPECT_NEAR(MeasureText("January", 80).size.x, 2 * MeasureText("January", 40).size.x, 4);
  EXPECT_EQ(MeasureText("", 40).lines, 0);
  EXPECT_EQ(MeasureText("\xff\xfe broken", 40).lines, 1);  // bad bytes still measure
}

TEST_F(ScreenParts, AFallbackFontDrawsCjkMonthNames) {
  auto fallbacks = FallbackFontPaths();
  bool hasCjk = std::any_of(fallbacks.begin(), fallbacks.end(), [](const auto& p) {
    return p.filename().string().find("CJK") != std::string::npos;
  });
  if (!hasCjk) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  const char* months = "一月 二月 十二月 1월 12월";
  EXPECT_TRUE(FontsCover(months));
  EXPECT_TRUE(FontsCover("Январь Φεβρουάριος"));  // the text font's own
  // Each CJK character is about a font size wide.
  EXPECT_GT(MeasureText("一月", 100).size.x, 180);
  // The fallback list is shared by later tests, so it is put back straight after this check. An
  // EXPECT in between, unlike an ASSERT, can't return early and skip that.
  SetFallbackFonts({});
  EXPECT_FALSE(FontsCover(months));
  SetFallbackFonts(fallbacks);

  Node* bg = app.CreateNode("Background");
  bg->size = {1080, 1920};
  bg->AddComponent<Image>()->color = Color::White();
  Node* label = app.CreateNode("Month");
  label->size = {600, 200};
  auto* t = label->AddComponent<Text>();
  t->text = "十二月";
  t->fontSize = 120;
  t->color = Color::Black();
  SoftwareRenderer renderer;
  renderer.RenderScene(app);
  int dark = 0;
  // The loops cover exactly the label's box: 600 x 200 around the centre of the canvas, so columns
  // 240 to 839 and rows 860 to 1059.
  for (int y = 860; y < 1060; ++y) {
    for (int x = 240; x < 840; ++x) dark += renderer.PixelAt(x, y).r < 100;
  }
  EXPECT_GT(dark, 1500) << "the glyphs are drawn";
  ASSERT_TRUE(renderer.SaveScreenshot(dir / "cjk.png"));
}

TEST_F(ScreenParts, OutlineAndShadowDrawAroundTheLetters) {
  Node* bg = app.CreateNode("Background");
  bg->size = {1080, 1920};
  bg->AddComponent<Image>()->color = {0, 0, 1, 1};
  Node* label = app.CreateNode("Title");
  label->size = {800, 200};
  auto* t = label->AddComponent<Text>();
  t->text = "I";
  t->fontSize = 200;
  t->color = Color::White();
  t->outlineWidth = 8;
  t->outlineColor = {1, 0, 0, 1};
  SoftwareRenderer renderer;
  renderer.RenderScene(app);
  // Across the stem of the I: outline, white, outline.
  int red = 0, white = 0;
  int x0, y;
  renderer.CanvasToPixel({-100, 0}, x0, y);
  // Counts clear red and clear white along 200 pixels. Blended edge pixels match neither, so the
  // limits below stay under the full widths.
  for (int x = x0; x < x0 + 200; ++x) {
    Rgba8 p = renderer.PixelAt(x, y);
    red += p.r > 200 && p.g < 60 && p.b < 60;
    white += p.r > 200 && p.g > 200 && p.b > 200;
  }
  EXPECT_GE(red, 8);
  EXPECT_GE(white, 10);
}

// [Pictures]

TEST_F(ScreenParts, AnAsyncPictureShowsItsPlaceholderUntilDecoded) {
  // A red picture on disk, made by the renderer itself.
  Node* red = app.CreateNode("Red");
  red->size = {1080, 1920};
  red->AddComponent<Image>()->color = {1, 0, 0, 1};
  SoftwareRenderer small(108, 192);
  small.RenderScene(app);
  ASSERT_TRUE(small.SaveScreenshot(dir / "red.png"));
  // The red node covers the whole canvas and would hide what the second half of the test looks at.
  red->SetActive(false);

  Node* n = app.CreateNode("Photo");
  n->size = {400, 400};
  auto* img = n->AddComponent<Image>();
  img->sprite = "file:" + (dir / "red.png").string();
  img->async = true;
  img->placeholderColor = {0, 1, 0, 1};
  SoftwareRenderer renderer;
  // With waiting on, the first render could already show the decoded picture and the placeholder
  // would not be seen.
  renderer.waitForPictures = false;
  renderer.RenderScene(app);
  EXPECT_EQ(At(renderer, {0, 0}), (Rgba8{0, 255, 0, 255}));
  EXPECT_FALSE(img->PictureReady());
  // This finishes the work off the main thread only. PictureReady turns true after the frame
  // below.
  BackgroundTasks::WaitIdle();
  app.StepFrames(1, DT);  // the decode's continuation runs in a frame
  EXPECT_TRUE(img->PictureReady());
  renderer.RenderScene(app);
  EXPECT_EQ(At(renderer, {0, 0}), (Rgba8{255, 0, 0, 255}));

  img->sprite = "file:" + (dir / "missing.png").string();
  renderer.RenderScene(app);
  EXPECT_EQ(At(renderer, {0, 0}), (Rgba8{0, 255, 0, 255}))
      << "an unreadable picture stays a placeholder";
}

// [Page description]

TEST_F(ScreenParts, APageDescriptionBuildsTheTreeItSays) {
  int clicks = 0;
  std::vector<std::string> errors;
  // clang-format off
  std::vector<PageNode> page = {
    PageNode("Page").Size(1080, 1920).Solid({0, 0, 1, 1}).NoHits().Children({
      PageNode("Title").Pin(Pin::Top, AnchorTarget::Screen).At(0, -20).Size(800, 100)
          .Label("Collections", 64, TextAlign::Center, Color::White()).Shadow().Outline(3)
          .ShrinkToFit(24).Bind("title"),
      PageNode("List").Size(600, 1000).Scroll().Bind("list").Child(
          PageNode("Rows").Size(600, 0).Column(10).Children({
            PageNode("A").Size(600, 100).Picture("Images/UI/panel"),
            PageNode("B").Size(600, 150).Picture("Images/UI/panel").Hidden(),
            PageNode("C").Size(600, 200).Picture("Images/UI/panel"),
          })),
      PageNode("Play").At(0, -800).Size(300, 120).Picture("Images/UI/button").OnClick("play")
          .Bind("play"),
      PageNode("Dead").At(300, -800).Size(300, 120).Picture("Images/UI/button")
          .OnClick("nothing").Bind("title"),
    }),
  };
  // clang-format on
  BuiltPage built = BuildPage(*app.CreateNode("Root"), page, {{"play", [&] { ++clicks; }}});

  // One root comes back for the one top-level entry, and its children keep the order of the
  // description.
  ASSERT_EQ(built.Roots().size(), 1u);
  Node* root = built.Roots()[0];
  // "title" is bound twice in the description, and the first node keeps the key. The second is
  // reported in Errors.
  EXPECT_EQ(root->Find("Title"), built.Find("title"));
  EXPECT_EQ(root->Child(0)->name, "Title");
  EXPECT_EQ(root->Child(3)->name, "Dead");
  EXPECT_FALSE(root->GetComponent<Image>()->raycastTarget);
  Text* title = built.Get<Text>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Collections");
  EXPECT_TRUE(title->shadow);
  EXPECT_FLOAT_EQ(title->outlineWidth, 3);
  EXPECT_TRUE(title->shrinkToFit);
  EXPECT_FLOAT_EQ(built.Find("title")->localPosition.y, 960 - 50 - 20);
  ASSERT_NE(built.Get<ScrollView>("list"), nullptr);
  Node* rows = built.Find("list")->Child(0);
  // The rows are 310 high, so half of that below the list's top edge at 500 puts their centre at
  // 345.
  EXPECT_FLOAT_EQ(rows->localPosition.y, 500 - 155) << "the list starts at its top";
  EXPECT_FLOAT_EQ(rows->size.y, 100 + 10 + 200) << "the hidden row takes no room";
  EXPECT_FALSE(rows->Child(1)->ActiveSelf());
  // From the top of the rows at 155, C starts after A and one gap (110) and its centre is 100
  // lower, at -55.
  EXPECT_FLOAT_EQ(rows->Child(2)->localPosition.y, 155 - 110 - 100);

  Button* play = built.Get<Button>("play");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->Click());
  EXPECT_EQ(clicks, 1);
  Button* dead = root->Find("Dead")->GetComponent<Button>();
  ASSERT_NE(dead, nullptr);
  EXPECT_FALSE(dead->interactable) << "a button without its action is not left dead silently";
  ASSERT_EQ(built.Errors().size(), 2u);
  EXPECT_EQ(built.Errors()[0], "button Dead: no action \"nothing\"");
  EXPECT_EQ(built.Errors()[1], "the key \"title\" is bound twice (Dead)");

  Text* field = nullptr;
  // Bind picks the component by the pointer's type. The title node has no ScrollView, so the
  // second call fails and leaves null.
  EXPECT_TRUE(built.Bind("title", field));
  EXPECT_EQ(field, title);
  ScrollView* wrong = nullptr;
  EXPECT_FALSE(built.Bind("title", wrong));
  EXPECT_EQ(wrong, nullptr);

  SoftwareRenderer renderer;
  renderer.RenderScene(app);
  ASSERT_TRUE(renderer.SaveScreenshot(dir / "page.png"));
}

}  // namespace
