// The pages of the collections, the daily puzzle, the level list and the two reward pop-ups,
// each described as a page on the 1080 x 1920 canvas (y up, centre origin):
//
//   page                 panels (node names)
//   "UICollection"       CollectionPanel: UICollection, tabs Backgrounds / Stickers / Pets
//   "UIDailyPuzzle"      DailyPuzzlePanel: UIDailyPuzzle (calendar, pet panel, play)
//   "LevelPage"          LevelPanel: LevelPanel with the mission strip (MissionItem) on top
//   "UIChapterReward"    PlayPanel, LevelCompletedPanel, ChapterRewardPanel (UIChapterReward)
//   "UIBackgroundBonus"  PlayPanel, LevelCompletedPanel, BackgroundBonusPanel
//
// Buttons sit under each panel's "Frame" node ("DailyPuzzlePanel/Frame/Play").
#pragma once

#include <string>
#include <vector>

class UIManager;
class UIPanel;
class GameController;
class LevelCompletePanel;
namespace engine {
class Node;
}

struct CollectionPages {
  UIPanel* collection = nullptr;
  UIPanel* dailyPuzzle = nullptr;
  UIPanel* levels = nullptr;
  UIPanel* chapterReward = nullptr;
  UIPanel* backgroundBonus = nullptr;
  GameController* board = nullptr;  // where the sticker and small background pictures are
};

// Builds the panels under root (the page manager's node), takes the small background pictures
// from the board and puts the applied background on the canvas behind everything. The page table
// (app/Pages.cpp) shows them; the home page has the buttons that lead here.
CollectionPages BuildCollectionPages(engine::Node* root, GameController* board);
// Hands the two reward pop-ups of this scene to the level-complete screen, which opens them.
void HookRewardPopups(const CollectionPages& pages, LevelCompletePanel* complete);

// The pages of this file --goto opens ("UICollection", also ":Stickers" and ":Pets" for its
// tabs, "UIDailyPuzzle", "LevelPage", "UIChapterReward", "UIBackgroundBonus"), through the
// game's own calls once the home page is up (a first run's level is left for it). False when
// it could not.
bool IsCollectionPage(const std::string& page);
bool OpenCollectionPage(const std::string& target);
