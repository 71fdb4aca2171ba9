// The pages of the main scene: the page table and every screen's panel, each described as a page
// (engine/ui/Page.h) on the 1080 x 1920 canvas (y up, centre origin), with the banner strip at
// the bottom left free. The panels' behaviour lives in screens/.
//
//   page              panels (node names)
//   "StartPage"       StartPanel: HUDStartPanel with the lives and coins displays (default)
//   "GamePage"        PlayPanel: GamePanel, header, board, booster bar
//   "PausePage"       PlayPanel, PausePanel
//   "HowToPlayPage"   HowToPlayPanel
//   "UIQuit"          PlayPanel, QuitPanel
//   "UIContinue"      PlayPanel, ContinuePanel (UIRevive)
//   "UIAreYouSure"    PlayPanel, AreYouSurePanel
//   "LevelCompleted"  PlayPanel, LevelCompletedPanel (LevelCompletePanel)
//   "WinPage"         PlayPanel, LevelCompletedPanel, WinPanel
//   "UIRating"        PlayPanel, LevelCompletedPanel, RatingPanel
//   "LevelFailed"     LevelFailedPanel
//   "UIMoreLives"     StartPanel, MoreLivesPanel
//   "UIOutOfLives"    PlayPanel, OutOfLivesPanel
//   "UISetting"       StartPanel, SettingPanel (HomeSettingPanel)
//   (the collection, daily puzzle, level list and reward pop-up pages: app/CollectionPages.h)
//
// Buttons sit under each panel's "Frame" node ("PausePanel/Frame/Buttons/Resume"), so tests and
// tools find them by name.
#pragma once

#include <memory>

#include "app/PlayScene.h"
#include "session/SessionServices.h"

class UIManager;
namespace engine {
class Node;
}

// Builds every panel under uiRoot and fills the page table of ui. The play area goes into the
// game page's panel.
void BuildPages(engine::Node* uiRoot, UIManager& ui);
// The session's end screens as these pages: the level-complete, level-failed and collection
// panels of the running scene (nothing happens while there is none).
std::shared_ptr<session::EndScreens> MakePageEndScreens();
