// The pages of the main scene and the panels that make them up. Each panel is a plain screen
// (a title and the buttons that drive the flow); the home screen sends a brand-new player
// straight into the first level, and the revive screen counts down.
//
//   page              panels
//   "StartPage"       StartPanel (the default page)
//   "GamePage"        PlayPanel (the play area)
//   "PausePage"       PlayPanel, PausePanel
//   "HowToPlayPage"   HowToPlayPanel
//   "UIContinue"      PlayPanel, ContinuePanel
//   "LevelCompleted"  PlayPanel, LevelCompletedPanel
//   "WinPage"         PlayPanel, LevelCompletedPanel, WinPanel
//   "LevelFailed"     LevelFailedPanel
//   "UIMoreLives"     StartPanel, MoreLivesPanel
#pragma once

#include <cstdint>
#include <string>

#include "app/PlayScene.h"
#include "ui/UIPanel.h"

class UIManager;
namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

// The home screen: the level to play next, lives and coins, Play.
class StartPanel : public UIPanel {
 public:
  engine::Text* levelText = nullptr;
  engine::Text* livesText = nullptr;
  engine::Button* playButton = nullptr;

  // No lives: the lives page; otherwise the level starts.
  void OnButtonPlay();

 protected:
  void Start() override;
  void Update() override;
};

// The revive screen: a countdown; a rewarded video gives 90 s more, giving up (or the end of
// the countdown) costs a life and goes home.
class ContinuePanel : public UIPanel {
 public:
  float time_CountDown = 5;  // seconds
  float time_NoThanks = 3;   // the give-up button shows once the timer is below this
  float timer = 0;
  engine::Text* textTimer = nullptr;
  engine::Node* btnNoThanks = nullptr;
  engine::Node* btnRevive = nullptr;

  void InitUI();
  void OnClickReviveButton();
  void OnClickNoThanks();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void GiveUp(bool fromCountdown);
  bool _running = false;
};

// The level-complete screen: the grade and the score; Next or Home.
class LevelCompletedPanel : public UIPanel {
 public:
  engine::Text* infoText = nullptr;
  void SetData(int levelID);
};

// The level-failed screen: score and best; Retry (from the last checkpoint) or Home.
class LevelFailedPanel : public UIPanel {
 public:
  engine::Text* infoText = nullptr;
  void SetData(const std::string& level, int64_t score, int64_t bestScore, bool isTimeUp);
};

// The lives page: when the next life comes; a refill for 200 coins.
class MoreLivesPanel : public UIPanel {
 public:
  static constexpr int REFILL_COINS = 200;
  engine::Text* infoText = nullptr;
  engine::Button* refillButton = nullptr;
  void OnButtonRefill();

 protected:
  void Update() override;
};

// Builds every panel under uiRoot, fills the page table of ui and hooks the end-of-level
// screens to the session controller. The play area goes into the game page's panel.
PlayArea BuildPages(engine::Node* uiRoot, UIManager& ui);
