// The level and mission lists: `MissionItem` (one mission button with its lock and stars),
// `LevelPanel` (the level grid of the chosen mission in pages of 12, page "LevelPage") and
// `LevelItem` (one level button: number, state, stars, colours).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PageField.h"
#include "levels/LevelData.h"
#include "ui/UIPanel.h"

namespace engine {
class Image;
class Node;
class PagedList;
class Text;
}  // namespace engine

class MissionItem : public engine::Component, public engine::PageFieldOwner {
 public:
  MISSION_ID MissionID = MISSION_ID::CLASSIC;
  engine::PageField<engine::Text> starText{this, "starText"};
  engine::PageField<engine::Node> lockObject{this, "lockObject"};
  engine::PageField<engine::Node> animalObject{this, "animalObject"};
  MissionState missionState = MissionState::IsLock;

  void OnPressMissionItem();
  // Pressed on the level page itself: an open mission also rebuilds the page's level grid.
  void OnPressOnLevelPage();
  // What the button shows, read now (the button reads it at the end of the frame it is shown).
  void Refresh();

 protected:
  void OnEnable() override;
};

class LevelItem : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<engine::Node> star1{this, "star1"}, star2{this, "star2"}, star3{this, "star3"};
  std::string lockImage = "Images/UI/button_grey";
  std::string currentImage = "Images/UI/button_orange";
  std::string passImage = "Images/UI/button_green";
  engine::PageField<engine::Image> imageBG{this, "imageBG"};
  engine::PageField<engine::Text> levelText{this, "levelText"};
  LevelData level;
  LevelState levelState = LevelState::IsLock;
  engine::Color lockColor{240 / 255.f, 240 / 255.f, 240 / 255.f, 1};
  engine::Color passColor{107 / 255.f, 242 / 255.f, 209 / 255.f, 1};
  engine::Color currentColor{166 / 255.f, 255 / 255.f, 230 / 255.f, 1};

  // The number shown for a level id: id + 1 with at least two digits.
  static std::string LevelNumberText(int id);

  void SetData(const LevelData& level);
  void UpdateState();
  void OnClick();

 protected:
  void OnEnable() override;
};

class LevelPanel : public UIPanel {
 public:
  engine::PageField<engine::PagedList> picker{this, "picker"};
  engine::PageField<engine::Node> pickerContent{this, "pickerContent"};  // the picker's content
  std::function<engine::Node*(engine::Node* parent)> pageLevel;          // builds one page
  std::function<engine::Node*(engine::Node* parent)> levelItem;          // builds one level button
  int itemInPage = 12;
  MISSION_ID currentMission = MISSION_ID::CLASSIC;
  engine::PageField<engine::Text> emptyText{
      this, "emptyText"};  // the line shown for a mission without levels
  engine::PageField<engine::Text> titleText{this, "titleText"};  // the mission's name
  engine::PageField<engine::Text> pageText{this, "pageText"};    // "page / pages"

  // Shows the picker's current page in pageText.
  void ShowPageNumber();

  // How many buttons each page gets for n levels (no empty page after the last level).
  static std::vector<int> PageSizes(int levelCount, int perPage);

  void InitLevelGrid();
  void ButtonBack();
  void PreviousPage();
  void NextPage();

 protected:
  void OnEnable() override;

 private:
  int _pages = 0;
};
