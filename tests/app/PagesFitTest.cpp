// Every text of every page of the page table fits: at a small window (540 x 960), the design
// size (1080 x 1920) and a tall phone (1170 x 2532), with larger text off and on, no text is cut
// (its measured block is inside its box), wrapped mid-word, spilling out of the picture it sits
// on, or overlapping a neighbour. Each page is photographed at each size for a look
// (build/default/page-shots/fit-<w>x<h>-<page>.png with larger text, fit-<w>x<h>-normal-<page>.png
// without).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widgets.h"
#include "tests/app/GameFixture.h"

namespace {

using engine::Node;
using engine::Rect;

struct Window {
  int width, height;
  bool larger;
};

void PrintTo(const Window& w, std::ostream* os) {
  *os << w.width << "x" << w.height << (w.larger ? " larger" : " normal");
}

std::string WindowName(const ::testing::TestParamInfo<Window>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         (info.param.larger ? "Larger" : "Normal");
}

bool Visible(const Node* n) {
  return n && n->ActiveInHierarchy() && engine::EffectiveAlpha(n) > 0.01f;
}

bool Overlap(const Rect& a, const Rect& b, float slack) {
  return a.minX + slack < b.maxX && b.minX + slack < a.maxX && a.minY + slack < b.maxY &&
         b.minY + slack < a.maxY;
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.minX >= outer.minX - slack && inner.maxX <= outer.maxX + slack &&
         inner.minY >= outer.minY - slack && inner.maxY <= outer.maxY + slack;
}

// a is b or inside it.
bool Within(const Node* a, const Node* b) {
  for (; a; a = a->Parent())
    if (a == b) return true;
  return false;
}

// What a sibling shows: a text or a picture with something in it.
bool Shows(const Node* n) {
  if (!Visible(n)) return false;
  const auto* t = n->GetComponent<engine::Text>();
  if (t && t->Enabled() && !t->text.empty()) return true;
  const auto* img = n->GetComponent<engine::Image>();
  return img && img->Enabled() && img->color.a > 0.05f;
}

class PagesFit : public gametest::GameRun, public ::testing::WithParamInterface<Window> {
 protected:
  void TearDown() override {
    engine::Text::sizeScale = 1;
    engine::Screen::Reset();
    GameRun::TearDown();
  }

  // The block a text draws, in canvas units: its measured lines, placed in its box by its
  // alignment (centred up and down).
  static Rect Ink(const engine::Text& t, engine::TextMeasure& m) {
    const Node* n = t.GetNode();
    const Rect box = engine::WorldBounds(n);
    m = engine::MeasureText(t.text, t.DrawnFontSize(), n->size.x);
    const float w = m.size.x, h = m.size.y;
    const float cy = (box.minY + box.maxY) / 2;
    float minX = (box.minX + box.maxX - w) / 2;
    if (t.align == engine::TextAlign::Left) minX = box.minX;
    if (t.align == engine::TextAlign::Right) minX = box.maxX - w;
    return {minX, cy - h / 2, minX + w, cy + h / 2};
  }

  // The faults of the page now on screen, one line each.
  std::vector<std::string> Faults(int& measured) const {
    std::vector<std::string> faults;
    for (engine::Text* t : app->FindAllComponents<engine::Text>()) {
      Node* n = t->GetNode();
      if (!Visible(n) || !t->Enabled() || t->text.empty()) continue;
      if (n->GetComponentInParent<GameController>()) continue;  // the board's own
      ++measured;
      const Rect box = engine::WorldBounds(n);
      engine::TextMeasure m;
      const Rect ink = Ink(*t, m);
      const std::string what = n->Parent()->name + "/" + n->name + " \"" + t->text + "\" at " +
                               std::to_string(static_cast<int>(t->DrawnFontSize()));
      if (m.brokeWord) faults.push_back(what + ": a word is split");
      if (!Inside(ink, box, 1)) faults.push_back(what + ": cut by its box");
      // A text on a picture (a button, a plate, a chip) stays on it; a badge (a text with a
      // picture of its own) sits where it likes.
      const Node* parent = n->Parent();
      const auto* back = parent->GetComponent<engine::Image>();
      if (!n->GetComponent<engine::Image>() && back && back->Enabled() && back->color.a > 0.05f &&
          !Inside(ink, engine::WorldBounds(parent), 1))
        faults.push_back(what + ": spills out of " + parent->name);
      // Its neighbours: no other text, and no picture drawn over it. A picture drawn before it
      // is what it is written on, unless it is an icon beside it (smaller than the text's box,
      // off its middle): a caption must not run into the icon it names.
      bool before = true;
      for (size_t i = 0; i < parent->ChildCount(); ++i) {
        const Node* other = parent->Child(i);
        if (other == n) {
          before = false;
          continue;
        }
        if (!Shows(other)) continue;
        const auto* ot = other->GetComponent<engine::Text>();
        const bool text = ot && ot->Enabled() && !ot->text.empty();
        if (!text && before) {
          const Rect pic = engine::WorldBounds(other);
          const float cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
          const bool under = pic.minX <= cx && cx <= pic.maxX && pic.minY <= cy && cy <= pic.maxY;
          const bool icon = (pic.maxX - pic.minX) * (pic.maxY - pic.minY) <
                            (box.maxX - box.minX) * (box.maxY - box.minY);
          if (under || !icon) continue;
        }
        if (text && ot->text == t->text) continue;  // its shadow copy
        Rect against = engine::WorldBounds(other);
        if (text) {
          engine::TextMeasure om;
          against = Ink(*ot, om);
        }
        if (Overlap(ink, against, 2)) faults.push_back(what + ": overlaps " + other->name);
      }
      // Inside a button (a caption on its face, a count badge over its corner), no part drawn
      // after the text covers it.
      const Node* button = parent;
      while (button && !button->GetComponent<engine::Button>()) button = button->Parent();
      if (button) {
        bool after = false;
        const_cast<Node*>(button)->Walk(false, [&](Node& other) {
          if (&other == n) {
            after = true;
            return true;
          }
          if (!after || !Shows(&other) || Within(n, &other) || Within(&other, n)) return true;
          const auto* ot = other.GetComponent<engine::Text>();
          if (ot && ot->text == t->text) return true;  // its shadow copy
          if (Overlap(ink, engine::WorldBounds(&other), 2))
            faults.push_back(what + ": covered by " + other.Parent()->name + "/" + other.name);
          return true;
        });
      }
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
  }
};

TEST_P(PagesFit, EveryTextOfEveryPageFitsItsBoxItsPictureAndItsNeighbours) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own pictures and font
  const Window window = GetParam();
  for (const char* page : pagename::ALL) {
    SCOPED_TRACE(page);
    Start();
    engine::Text::sizeScale = window.larger ? engine::Text::LARGER_TEXT_SCALE : 1;
    engine::Screen::SetVisible(engine::Screen::VisibleFor(window.width, window.height));
    Node* driver = app->CreateNode("Driver");
    app->Scenes().DontDestroyOnLoad(driver);
    auto* go = driver->AddComponent<GotoPage>();
    go->page = page;
    StepUntil([go] { return go->Done(); }, 300);
    ASSERT_TRUE(go->Done());
    // The reward pop-ups open only for a row of their tables, and these runs have empty tables:
    // their layout is measured as the page table shows it.
    const std::string name = page;
    if (Page() != page && (name == pagename::CHAPTER_REWARD || name == pagename::BACKGROUND_BONUS))
      UIManager::Instance()->ShowPage(page, true);
    Frames(60);
    ASSERT_EQ(Page(), page) << "the page measured is the page asked for";
    // Drawn at the window's size, and measured while that renderer draws (texts are set at
    // the window's pixels).
    engine::SoftwareRenderer renderer(window.width, window.height);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    renderer.RenderScene(*app);
    int measured = 0;
    EXPECT_EQ(Faults(measured), std::vector<std::string>{});
    EXPECT_GE(measured, 3) << "texts on the page";
    const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(renderer.SaveScreenshot(
        out / ("fit-" + std::to_string(window.width) + "x" + std::to_string(window.height) +
               (window.larger ? "" : "-normal") + "-" + page + ".png")));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PagesFit,
                         ::testing::Values(Window{540, 960, false}, Window{540, 960, true},
                                           Window{1080, 1920, false}, Window{1080, 1920, true},
                                           Window{1170, 2532, false}, Window{1170, 2532, true}),
                         WindowName);

}  // namespace
