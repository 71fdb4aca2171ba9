// Every page of the page table drawn headless and probed where its main parts must be, and a tall
// phone's screen filled edge to edge.
#include <cstdlib>

#include "app/PlayScene.h"
#include "core/PageNames.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "tests/app/GameFixture.h"
#include "ui/DialogMessage.h"

namespace {

class PageShots : public gametest::GameRun {};

// What a probed point must look like.
enum class Look { Frame, Green, Blue, Gold, Orange, Red, GoldText, WhiteText };

bool Matches(Look look, engine::Rgba8 p) {
  const int r = p.r, g = p.g, b = p.b;
  switch (look) {
    case Look::Frame:  // the dialog frame's dark blue
      return std::abs(r - 34) < 20 && std::abs(g - 54) < 20 && std::abs(b - 110) < 25;
    case Look::Green:  // lit, or dimmed while it cannot be pressed
      return g > 80 && g > r + 40 && g > b + 10;
    case Look::Blue:
      return b > 150 && b > r + 60 && b > g + 30;
    case Look::Gold:
    case Look::GoldText:
      return r > 200 && g > 150 && b < 110;
    case Look::Orange:
      return r > 200 && g > 100 && g < 190 && b < 90;
    case Look::Red:
      return r > 160 && g < 110 && b < 110;
    case Look::WhiteText:
      return r > 240 && g > 240 && b > 240;
  }
  return false;
}

// A point of the 1080 x 1920 canvas (y up, centre origin) where a main part of the page must be:
// its frame, its title, its primary button. A text is looked for in a box around the point.
struct Probe {
  const char* part;
  float x, y;
  Look look;
};

struct PageProbes {
  const char* page;
  std::vector<Probe> probes;
};

const std::vector<PageProbes>& AllProbes() {
  using L = Look;
  static const std::vector<PageProbes> table = {
      {pagename::START,
       {{"title", 0, 560, L::WhiteText},
        {"level", 0, -170, L::GoldText},
        {"Play", -250, -350, L::Green}}},
      {pagename::GAME, {{"Pause", -480, 880, L::Orange}, {"Hint", -250, -752, L::Green}}},
      {pagename::PAUSE,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 570, L::GoldText},
        {"Resume", -200, 370, L::Green}}},
      {pagename::HOW_TO_PLAY,
       {{"frame", -440, 40, L::Frame},
        {"title", 0, 590, L::GoldText},
        {"Back", -200, -490, L::Green}}},
      {pagename::QUIT,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 380, L::GoldText},
        {"Keep playing", -200, -80, L::Green}}},
      {pagename::REVIVE,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 440, L::GoldText},
        {"Revive", 250, -150, L::Orange}}},
      {pagename::ARE_YOU_SURE,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 380, L::GoldText},
        {"Try again", -200, -80, L::Green}}},
      {pagename::LEVEL_COMPLETED,
       {{"frame", -430, 0, L::Frame},
        {"title", 0, 467, L::GoldText},
        {"Next", -250, -325, L::Green}}},
      {pagename::WIN, {{"frame", -430, 0, L::Frame}, {"banner", -380, 690, L::Gold}}},
      {pagename::RATING,
       {{"frame", -410, 40, L::Frame},
        {"title", 0, 360, L::GoldText},
        {"Rate", -230, -102, L::Green}}},
      {pagename::LEVEL_FAILED,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 460, L::GoldText},
        {"Retry", -230, -180, L::Green}}},
      {pagename::MORE_LIVES,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 490, L::GoldText},
        {"Refill", -250, -100, L::Green}}},
      {pagename::OUT_OF_LIVES,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 490, L::GoldText},
        {"Refill", -250, -100, L::Green}}},
      {pagename::SETTING,
       {{"frame", -400, 40, L::Frame},
        {"title", 0, 650, L::GoldText},
        {"Close", -150, -510, L::Green}}},
      {pagename::COLLECTION,
       {{"title", 0, 860, L::GoldText},
        {"Close", 480, 830, L::Red},
        {"lit tab", -340, 645, L::Gold}}},
      {pagename::DAILY_PUZZLE,
       {{"title", 0, 860, L::GoldText},
        {"Close", 480, 830, L::Red},
        {"Play", -250, -655, L::Green}}},
      {pagename::LEVELS,
       {{"title", 0, 860, L::GoldText},
        {"Close", 480, 830, L::Red},
        {"Classic", -447, 680, L::Blue}}},
      {pagename::CHAPTER_REWARD,
       {{"frame", -420, 0, L::Frame},
        {"title", 0, 460, L::GoldText},
        {"Claim", -180, -400, L::Green}}},
      {pagename::BACKGROUND_BONUS,
       {{"frame", -400, 0, L::Frame},
        {"title", 0, 530, L::GoldText},
        {"Use it", -180, -520, L::Green}}},
  };
  return table;
}

// Every page of the page table, on the packaged data, drawn headless by the software renderer
// (a 1080 x 1920 PNG each, kept under build/ as "page-shots/pages-<name>.png" for a look): its
// frame, title and primary button are where the page puts them, in their colours.
TEST_F(PageShots, EveryPageDrawsItsFrameTitleAndPrimaryButtonInPlace) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own pictures
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  std::vector<std::string> probed;
  for (const PageProbes& page : AllProbes()) {
    SCOPED_TRACE(page.page);
    probed.push_back(page.page);
    // The lives pages offer their refill below full lives.
    const std::string name = page.page;
    if (name == pagename::MORE_LIVES || name == pagename::OUT_OF_LIVES) Data().MetaData.life(4);
    UIManager::Instance()->ShowPage(page.page, true);
    GM()->StopPlay();
    Frames(2);
    ASSERT_EQ(Page(), page.page);
    engine::SoftwareRenderer renderer;
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    renderer.RenderScene(*app);
    const auto file = out / (std::string("pages-") + page.page + ".png");
    std::string why;
    ASSERT_TRUE(renderer.SaveScreenshot(file, &why)) << why;
    for (const Probe& probe : page.probes) {
      const int px = static_cast<int>(540 + probe.x);
      const int py = static_cast<int>(960 - probe.y);
      const bool text = probe.look == Look::GoldText || probe.look == Look::WhiteText;
      const int reach = text ? 40 : 0;  // a text's strokes are looked for around the point
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; dy += 2)
        for (int dx = -reach * 3; dx <= reach * 3 && !found; dx += 2)
          found = Matches(probe.look, renderer.PixelAt(px + dx, py + dy));
      const engine::Rgba8 at = renderer.PixelAt(px, py);
      EXPECT_TRUE(found) << probe.part << " at (" << probe.x << ", " << probe.y << "): pixel "
                         << int(at.r) << "," << int(at.g) << "," << int(at.b);
    }
  }
  EXPECT_EQ(probed, std::vector<std::string>(pagename::ALL.begin(), pagename::ALL.end()))
      << "every page of the table is probed";
}

// The reward message ("You got more coins") over the home page, in the pages' style: the deep
// blue frame, a gold title, the green OK button.
TEST_F(PageShots, TheMessageDialogIsDrawnInThePagesStyle) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  StartAndSettle();
  UIManager::Instance()->ShowPage(pagename::START, true);
  GM()->StopPlay();
  DialogMessage::Instance()->OpenDialog("Congratulation", "You got more coins", [] {});
  Frames(2);
  engine::SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(*app);
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(renderer.SaveScreenshot(out / "pages-dialog.png"));
  auto at = [&](float x, float y) {
    return renderer.PixelAt(static_cast<int>(540 + x), static_cast<int>(960 - y));
  };
  EXPECT_TRUE(Matches(Look::Frame, at(-400, 0))) << "frame";
  EXPECT_TRUE(Matches(Look::Green, at(70, -200))) << "OK";
  bool gold = false;
  for (int dx = -300; dx <= 300 && !gold; dx += 2)
    for (int dy = -30; dy <= 30 && !gold; dy += 2)
      gold = Matches(Look::GoldText, at(static_cast<float>(dx), 220.f + static_cast<float>(dy)));
  EXPECT_TRUE(gold) << "title";
}

// The design canvas keeps its places, and a tall phone's screen is filled edge to edge: the
// header and the booster bar keep to its top and bottom, the board to its middle.
TEST_F(PageShots, ATallScreenIsFilledEdgeToEdge) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  engine::Node* play = UIManager::Instance()->GetNode()->Find("PlayPanel");
  engine::Node* header = play->Find("Header");
  engine::Node* boosters = play->Find("Boosters");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(boosters, nullptr);
  engine::SoftwareRenderer plain;
  ASSERT_TRUE(plain.Ok()) << plain.Error();
  plain.RenderScene(*app);
  EXPECT_FLOAT_EQ(header->WorldPosition().y, 838);
  EXPECT_FLOAT_EQ(boosters->WorldPosition().y, BOOSTER_BAR_CENTER.y);
  EXPECT_FLOAT_EQ(Board()->GetNode()->WorldPosition().y, BOARD_CENTER.y);
  const float lift = engine::WorldBounds(boosters).minY - -960;

  engine::SoftwareRenderer tall(540, 1170);  // a 9 : 19.5 phone
  ASSERT_TRUE(tall.Ok()) << tall.Error();
  tall.RenderScene(*app);
  const engine::Rect screen = engine::Screen::Visible();
  EXPECT_FLOAT_EQ(screen.maxY, 1170);
  EXPECT_FLOAT_EQ(engine::WorldBounds(header).maxY, screen.maxY - 17);
  EXPECT_FLOAT_EQ(engine::WorldBounds(boosters).minY, screen.minY + lift);
  EXPECT_FLOAT_EQ(Board()->GetNode()->WorldPosition().y, BOARD_CENTER.y);
  for (int y : {1, 1168}) {
    engine::Rgba8 p = tall.PixelAt(270, y);
    EXPECT_FALSE(p.r == 0 && p.g == 0 && p.b == 0) << "row " << y;
  }
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(tall.SaveScreenshot(out / "pages-GamePage-tall.png"));
  engine::Screen::Reset();
}

}  // namespace
