// The lives and coins displays (`UILife`, `UICoin`), the pages that refill lives for coins
// (`UIMoreLives`, "UIMoreLives"; `UIOutOfLives`, "UIOutOfLives") and the coin burst
// (`CoinExplore`).
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PageField.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UILife : public engine::Component, public engine::PageFieldOwner {
 public:
  static constexpr float COUNT_FONT = 40;
  static constexpr float INFINITY_FONT = 60;
  engine::PageField<engine::Text> lifeCount{this, "lifeCount"};
  // The countdown and the plus: the home chip has them, a header's heart shows the count alone.
  engine::PageField<engine::Text> timeRemainingText{this, "timeRemainingText",
                                                    engine::FieldUse::Optional};
  engine::PageField<engine::Node> plusBtn{this, "plusBtn", engine::FieldUse::Optional};
  // Sizes above scale the reference ones (a display drawn larger on a screen).
  float fontScale = 1;

  void UpdateLife();
  void OnAddLifeBtn();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int _handle = 0;
};

class UICoin : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<engine::Text> coin{this, "coin"};
  void UpdateCoin(bool withAnimation, int from, int target);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _handle = 0;
  engine::TweenPtr _count;
};

// The two refill pages share their rule; they differ in where a refill leads.
class LivesRefillPanel : public UIPanel {
 public:
  static constexpr int REFILL_PRICE = 200;
  engine::PageField<engine::Text> remainTime{this, "remainTime"};
  // "Next life in", shown beside the countdown only while lives are not full ("Full" otherwise).
  engine::PageField<engine::Node> nextLabel{this, "nextLabel"};
  // The refill can be pressed only with the coins for it; the line under it says how many.
  engine::PageField<engine::Button> refillButton{this, "refillButton"};
  engine::PageField<engine::Text> haveText{this, "haveText"};
  // The page's offer, and in its place at full lives the line that says so (nothing to buy).
  engine::PageField<engine::Node> offerText{this, "offerText"};
  engine::PageField<engine::Node> fullText{this, "fullText"};
  // The countdown's row and the refill with its price: neither shows at full lives.
  engine::PageField<engine::Node> countdownRow{this, "countdownRow"};
  engine::PageField<engine::Node> refillOffer{this, "refillOffer"};
  void UpdateInfo();
  // True when the refill happened (200 coins or more, lives not already full).
  bool Refill();
  void ButtonClose();

 protected:
  void OnEnable() override;
  void Update() override;
};

class UIMoreLives : public LivesRefillPanel {
 public:
  void ButtonRefill();
};

class UIOutOfLives : public LivesRefillPanel {
 public:
  void ButtonRefill();
};

class CoinExplore : public engine::Component {
 public:
  static constexpr int SPREAD = 175;  // units either way
  static constexpr int SPIN = 360;    // degrees either way
  engine::Node* target = nullptr;
  engine::Node* (*coinTemplate)(engine::Node* parent) = nullptr;  // builds one icon
  std::vector<engine::Node*> coins;

  void CreateCoins(int totalcoin);
  void PlayEffectCoinTapTapGame();
  void PlayEffectCoin();
};
