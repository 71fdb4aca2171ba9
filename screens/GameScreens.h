// The in-game screen (`GamePanel`, in page "GamePage"), the pause screen (`PausePanel`,
// "PausePage") and the two confirmations for leaving a level (`UIQuit`, "UIQuit";
// `UIAreYouSure`, "UIAreYouSure").
#pragma once

#include <cstdint>
#include <string>

#include "core/EventDispatcher.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PageField.h"
#include "ui/UIPanel.h"

namespace engine {
class ClipAnimation;
class Image;
class Node;
class Text;
}  // namespace engine

class GamePanel : public engine::Component, public engine::PageFieldOwner {
 public:
  // Seconds a short message stays on screen (coins short, no moves left).
  static constexpr float MESSAGE_SECONDS = 1.6f;

  engine::PageField<engine::Text> scoreText{this, "scoreText"};
  engine::PageField<engine::Text> resetCountText{this, "resetCountText"};  // shuffle count
  engine::PageField<engine::Text> hintText{this, "hintText"};              // search count
  engine::PageField<engine::Text> rocketText{this, "rocketText"};
  engine::PageField<engine::Node> resetCountPrice{
      this, "resetCountPrice"};  // price tags shown instead of a count at 0
  engine::PageField<engine::Node> hintPrice{this, "hintPrice"};
  engine::PageField<engine::Node> rocketPrice{this, "rocketPrice"};
  engine::PageField<engine::Text> levelText{this, "levelText"};
  engine::PageField<engine::Text> levelShadowText{this, "levelShadowText"};
  engine::PageField<engine::Text> timeRemaining{this, "timeRemaining"};
  engine::PageField<engine::ClipAnimation> anim{
      this, "anim"};                    // the win effect; its node is hidden until the win
  engine::Image* background = nullptr;  // the canvas's picture, given by the page builder
  engine::PageField<engine::Node> buttonRocket{
      this, "buttonRocket"};  // its position is the rocket's start point
  engine::PageField<engine::Text> messageText{
      this, "messageText"};  // short messages over the board; hidden when empty

  void UpdateTime(float time);
  void UpdateLevel(int level);
  void UpdateScoreTotal(int64_t score);
  void UpdateShuffleCount(int64_t count);
  void UpdateSearchCount(int64_t count);
  void UpdateRocketCount(int64_t count);
  // The booster buttons. A booster at 0 without the coins to buy one says so.
  void OnButtonHint();
  void OnButtonShuffle();
  void OnButtonRocket();
  // The pause control: PauseGame(true), so the pause interstitial's policy is asked.
  void OnButtonPause();
  void PlayAnimWin();
  void LoadBackground();
  void ShowMessage(const std::string& text);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnTime(engine::Component*, const EventManager::Payload& p);
  void OnLevel(engine::Component*, const EventManager::Payload& p);
  void OnScoreTotal(engine::Component*, const EventManager::Payload& p);
  void OnShuffle(engine::Component*, const EventManager::Payload& p);
  void OnSearch(engine::Component*, const EventManager::Payload& p);
  void OnRocket(engine::Component*, const EventManager::Payload& p);
  void OnWin(engine::Component*, const EventManager::Payload& p);
  // The message (and the badge's pulse) for a deal the game made on its own.
  void TellAutomaticShuffle(int count, bool usedBooster);
  // True when a booster can be used (one held, or the coins for one); else says why.
  bool CanUse(int64_t held);
  float _messageLeft = 0;
  int _automaticShufflesTold = 0;  // of GameMaster's count
};

// Over the game page while the first level's guide runs (session/FirstLevelGuide.h): its line
// on a plate under the header, a ring round the tile to tap (and round the other end of the
// pair it is about), a hand pointing at it; on the boosters step at the Hint button. It follows
// the tiles where they are drawn, so any board size and screen; it shows only while the level is
// in play on the game page.
class GuideOverlay : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<engine::Node> panel{this, "panel"};  // the line's plate
  engine::PageField<engine::Text> line{this, "line"};
  engine::PageField<engine::Node> ring{
      this, "ring"};  // a LineRenderer drawn as a circle round the tile to tap
  engine::PageField<engine::Node> mate{this, "mate"};  // the same, round the other end of the pair
  engine::PageField<engine::Image> hand{this, "hand"};
  engine::Node* boosters = nullptr;  // what the boosters step points at (found in Start)

  static constexpr const char* HAND_UP = "emoji:\U0001F446";
  static constexpr const char* HAND_DOWN = "emoji:\U0001F447";

 protected:
  void Start() override;
  void Update() override;

 private:
  // Puts a ring round the world rectangle (its centre, a little larger than the rectangle).
  void Circle(engine::Node* ringNode, engine::Vec2 centre, float radius, float pulse);
  void ShowParts(bool shown);
};

class Switch;

class PausePanel : public UIPanel {
 public:
  // Sound (music and effects together) and vibration; they show the stored settings each time
  // the page opens.
  engine::PageField<Switch> sound{this, "sound"};
  engine::PageField<Switch> vibration{this, "vibration"};
  void OnButtonResume();
  void OnButtonRetry();
  void OnButtonHowToPlay();
  void OnButtonHome();
  void OnButtonSound(bool enable);
  void OnButtonVibration(bool enable);

 protected:
  void OnEnable() override;
};

class UIQuit : public UIPanel {
 public:
  engine::PageField<engine::Text> note{
      this, "note"};  // what leaving costs: a life, or nothing with infinite lives
  // Costs a life (unless infinite lives) and leads to the level-failed screen.
  void ButtonQuit();
  void ButtonContinue();

 protected:
  void OnEnable() override;
};

// How to play: the rules in four steps; Back returns to the page it came from.
class HowToPlayPanel : public UIPanel {
 public:
  void OnButtonBack();
};

class UIAreYouSure : public UIPanel {
 public:
  void ButtonQuit();
  void ButtonRestart();
};
