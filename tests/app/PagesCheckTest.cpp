// No dead button and no unbound part: every page of the real start-up and every row item the
// pages build from their tables is built with every action, key and field its description names
// and every page field of its panels and items filled (no "[Page]" error), and every button has
// a click handler.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/PageParts.h"
#include "audio/AudioManager.h"
#include "audio/ButtonSound.h"
#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/ui/Layout.h"
#include "screens/CollectionScreens.h"
#include "screens/DailyPuzzleScreens.h"
#include "screens/LevelScreens.h"
#include "screens/LivesScreens.h"
#include "tests/app/GameFixture.h"
#include "ui/effects/ButtonAnimationController.h"
#include "ui/effects/ToggleButton.h"

namespace {

using engine::LogCapture;
using engine::Node;

std::vector<std::string> PageErrors(const LogCapture& log) {
  std::vector<std::string> errors;
  for (const engine::LogLine& line : log.Lines()) {
    if (line.tag == "Page") errors.push_back(line.Full());
  }
  return errors;
}

// The paths of the buttons under node (hidden ones too) that nothing happens on.
void DeadButtons(const Node* node, const std::string& path, std::vector<std::string>& out) {
  const std::string here = path.empty() ? node->name : path + "/" + node->name;
  if (auto* button = node->GetComponent<engine::Button>()) {
    // An on/off button gives its own click when it wakes.
    if (button->OnClickCount() == 0 && !node->GetComponent<ToggleButton>()) out.push_back(here);
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) DeadButtons(node->Child(i), here, out);
}

// A part the item's view needs, by name.
using ItemParts = std::vector<std::pair<const char*, const void*>>;

struct RowItem {
  const char* name;
  std::function<Node*(Node*)> build;
  std::function<ItemParts(Node*)> parts;  // of the item built
};

// The component that makes a node an item (or a panel).
template <typename T>
T* ItemOf(Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}

// What a page field cannot say: how many slots a list holds, the burst templates.
ItemParts StickerParts(Node* n) {
  auto* item = ItemOf<UIStickerCollectionItem>(n);
  if (!item) return {{"UIStickerCollectionItem", nullptr}};
  ItemParts parts;
  if (item->stickerItems.size() != 4) parts.push_back({"four stickerItems", nullptr});
  for (CoinExplore* burst :
       std::initializer_list<CoinExplore*>{item->coinExplore, item->lifeExplore}) {
    if (burst && !burst->coinTemplate) parts.push_back({"burst coinTemplate", nullptr});
  }
  return parts;
}

ItemParts PetParts(Node* n) {
  auto* item = ItemOf<UIPetItem>(n);
  if (!item) return {{"UIPetItem", nullptr}};
  if (item->fillLevels.size() != 3) return {{"three fillLevels", nullptr}};
  return {};
}

template <typename Item>
ItemParts Has(Node* n) {
  return ItemParts{{"its component", ItemOf<Item>(n)}};
}

class PagesCheck : public gametest::GameRun {};

TEST_F(PagesCheck, EveryPageIsBuiltWithEveryActionAndKeyItNamesAndNoDeadButton) {
  LogCapture log;
  Start();
  EXPECT_EQ(PageErrors(log), std::vector<std::string>{});
  std::vector<std::string> dead;
  DeadButtons(UIManager::Instance()->GetNode(), "", dead);
  EXPECT_EQ(dead, std::vector<std::string>{});
}

TEST_F(PagesCheck, ThePageTableIsTheListOfPageNamesInOrder) {
  Start();
  std::vector<std::string> table;
  for (const UIManager::Page& page : UIManager::Instance()->pages) {
    table.push_back(page.name);
    EXPECT_FALSE(page.panels.empty()) << page.name;
    for (const auto& panel : page.panels) EXPECT_NE(panel.Get(), nullptr) << page.name;
  }
  EXPECT_EQ(table, std::vector<std::string>(pagename::ALL.begin(), pagename::ALL.end()));
  ASSERT_NE(UIManager::Instance()->GetDefaultPage(), nullptr);
  EXPECT_EQ(UIManager::Instance()->GetDefaultPage()->name, pagename::START);
}

// Every button of every page clicks ("button") and, with a face, sinks while held.
TEST_F(PagesCheck, EveryPageButtonClicksAndSinksWhilePressed) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own sounds
  StartAndSettle();
  std::vector<std::string> silent;
  int faces = 0;
  UIManager::Instance()->GetNode()->Walk(true, [&](Node& n) {
    // The board's tiles are the board's own (a tap that selects plays "button" there).
    if (!n.GetComponent<engine::Button>() || n.GetComponentInParent<GameController>()) return true;
    if (!n.GetComponent<ButtonSound>()) silent.push_back(n.name);
    if (n.Find("Face")) {
      ++faces;
      EXPECT_NE(n.GetComponent<ButtonAnimationController>(), nullptr) << n.name;
    }
    return true;
  });
  EXPECT_EQ(silent, std::vector<std::string>{});
  EXPECT_GT(faces, 40);

  UIManager::Instance()->ShowPage(pagename::START, true);
  Frames(2);
  Node* play = UIManager::Instance()->GetNode()->Find("StartPanel/Frame/Play");
  ASSERT_NE(play, nullptr);
  Node* face = play->Find("Face");
  auto* button = play->GetComponent<engine::Button>();
  button->pressed = true;
  Frames(20);
  EXPECT_NEAR(face->localPosition.y, 0, 0.5f) << "held: the face sits down";
  button->pressed = false;
  Frames(20);
  EXPECT_NEAR(face->localPosition.y, pageparts::FACE_RAISE, 0.5f);

  AudioManager::mixBuffer.clear();
  Node* settings = UIManager::Instance()->GetNode()->Find("StartPanel/Frame/Settings");
  ASSERT_TRUE(settings->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(AudioManager::mixBuffer, std::vector<std::string>{"button"});
}

TEST_F(PagesCheck, EveryRowItemIsBuiltWhole) {
  Start();
  Node* ui = UIManager::Instance()->GetNode();
  auto* collection = ItemOf<UICollection>(ui->Find("CollectionPanel"));
  auto* daily = ItemOf<UIDailyPuzzle>(ui->Find("DailyPuzzlePanel"));
  auto* levels = ItemOf<LevelPanel>(ui->Find("LevelPanel"));
  auto* burst = ItemOf<CoinExplore>(ui->Find("CoinBurst"));
  ASSERT_NE(collection, nullptr);
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(burst->coinTemplate, nullptr);

  const RowItem items[] = {
      {"background", collection->backgroundItemTemplate, &Has<UIBackgroundItem>},
      {"sticker collection", collection->stickerCollectionItemTemplate, &StickerParts},
      {"pet", collection->petItemTemplate, &PetParts},
      {"date", daily->dateItem, &Has<CalendarDateItem>},
      {"level", levels->levelItem, &Has<LevelItem>},
      {"level page", levels->pageLevel,
       [](Node* n) {
         return ItemParts{{"GridLayout", n ? n->GetComponent<engine::GridLayout>() : nullptr}};
       }},
      {"coin of a burst", burst->coinTemplate,
       [](Node* n) {
         return ItemParts{{"Image", n ? n->GetComponent<engine::Image>() : nullptr}};
       }},
  };
  // Built where nothing shows them, as the pages build them for each row.
  Node* scratch = app->CreateNode("Scratch");
  scratch->SetActive(false);
  for (const RowItem& item : items) {
    SCOPED_TRACE(item.name);
    ASSERT_TRUE(item.build);
    LogCapture log;
    Node* built = item.build(scratch);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(PageErrors(log), std::vector<std::string>{});
    std::vector<std::string> dead;
    DeadButtons(built, "", dead);
    EXPECT_EQ(dead, std::vector<std::string>{});
    for (const auto& [part, pointer] : item.parts(built)) {
      EXPECT_NE(pointer, nullptr) << "the " << item.name << " item has no " << part;
    }
  }
}

}  // namespace
