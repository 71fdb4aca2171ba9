// The screens after a level: level complete (`LevelCompletePanel`, page "LevelCompleted") with
// its rewards, chapter and theme progress, the triple-coins offer and the rating check; the
// revive countdown (`UIRevive`, "UIContinue"); level failed (`LevelFailedPanel`, "LevelFailed");
// the rating prompt (`UIRating`, "UIRating").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/UIPanel.h"

struct MetaData;
namespace engine {
class Button;
class CurvedText;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

class StarReveal;

class LevelCompletePanel : public UIPanel {
 public:
  static constexpr double watch3XRewardInterval = 5 * 60;  // seconds between triple coins
  static constexpr int DAILY_PUZZLE_COINS = 15;
  static constexpr int INFINITE_LIVES_MINUTES = 30;
  static constexpr float REWARD_POP_UP_DELAY = 2.0f;  // seconds after the page opens
  static constexpr float DAILY_CAPTION_Y = 350;       // the daily caption, in the stars' place

  // The chapter reward and background bonus screens of this panel's scene, set by the page
  // builder. Each opens its page and calls onClose when the player closes it; true when it did
  // open. Empty (no such screen in this build): the buttons come back once the wait is over,
  // with a warning line.
  std::function<bool(int level, std::function<void()> onClose)> OpenChapterReward;
  std::function<bool(int backgroundId, int theme, std::function<void()> onClose)>
      OpenBackgroundBonus;

  engine::CurvedText* text_title = nullptr;
  std::vector<std::string> listTitle;
  engine::Node* coinRewardObject = nullptr;
  engine::Text* coinText = nullptr;
  int32_t coinBonus = 0;
  engine::Node* infinityLifeReward = nullptr;
  engine::Node* stickerRewardObject = nullptr;
  engine::Image* stickerImage = nullptr;
  engine::Image* stickerOutline = nullptr;
  engine::Image* stickerShadow = nullptr;
  engine::Slider* slider_ChapterReward = nullptr;
  engine::Text* text_progressChapterReward = nullptr;
  engine::Slider* slider_BackgroundThemeReward = nullptr;
  engine::Text* text_themeReward = nullptr;
  engine::Image* imageBackgroundReward = nullptr;
  std::vector<int32_t> listlevelUnlockBackground;
  engine::Node* ButtonX3 = nullptr;
  engine::Node* activeButtonX3 = nullptr;
  engine::Text* timeRemaining = nullptr;
  engine::Node* buttonContinue = nullptr;
  engine::Node* buttonHome = nullptr;
  engine::Node* rewardGroupGO = nullptr;
  engine::Node* chapterLabel = nullptr;  // the chapter slider's caption
  engine::Text* dailyPuzzleTxt = nullptr;
  engine::Text* highScoreText = nullptr;  // "New high score!" after a record finish
  MetaData* metaData = nullptr;
  // The grade's three stars (filled by the grade; a daily puzzle shows three) and the score.
  std::vector<engine::Image*> gradeStars;
  engine::Text* scoreText = nullptr;
  std::string starOn, starOff;   // pictures
  StarReveal* reveal = nullptr;  // brings the earned stars in one by one, each with a sound

  // level: the finished level's number as the player sees it (ShownLevelNumber: the first level
  // is 1), which keys the level-up, chapter and theme tables; a daily puzzle's is not used.
  void SetData(int level);
  void ShowGrade();
  void OnButtonNextLevel();
  void OnButtonHome();
  void OnButtonX3Coin();
  // A reward pop-up closed: the next one in the queue, or the buttons again.
  void OnCloseUIChapterReward();
  void OnCloseUIBackgroundBonus();
  // The rating prompt's rule, with the counters already raised.
  static bool ShouldAskRating(const struct UserData& data);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowButtons(bool show);
  // A first clear's level-up rewards, chapter and theme progress (and their pop-ups).
  void GrantLevelRewards(int level);
  void ChapterProgress(int level);
  void ThemeProgress(int level);
  void TweenSlider(engine::Slider* slider, float from, float to);
  // The reward pop-ups of one finished level form a queue: after the first wait each opens
  // once, the next when the one before is closed, then the buttons come back.
  using RewardPopUp = std::function<bool(LevelCompletePanel& panel, std::function<void()> onClose)>;
  std::vector<RewardPopUp> _rewardPopUps;
  engine::RoutineHandle _rewardRoutine;
  engine::Routine RewardPopUpsRoutine();
  void ShowNextRewardPopUp();
};

class UIRevive : public UIPanel {
 public:
  float timer = 0;
  engine::Text* textTimer = nullptr;
  float time_CountDown = 5;  // seconds
  float time_NoThanks = 3;   // the give-up button shows once the timer is below this
  engine::Slider* slider = nullptr;
  engine::Node* btnNoThanks = nullptr;
  engine::Node* btnRevive = nullptr;

  void InitUI();
  void OnClickReviveButton();
  void OnClickCancel();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float _slider = 0;  // the countdown's own 1..0 (the widget may be absent)
  bool _ended = false;
  bool _waitingForVideo = false;  // the countdown holds while a revive video plays
};

// The win celebration over the level-complete page: its confetti bursts each time it shows.
class UIWin : public UIPanel {
 protected:
  void OnEnable() override;
};

class LevelFailedPanel : public UIPanel {
 public:
  engine::Text* levelText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* bestScoreText = nullptr;
  engine::Text* highScoreText = nullptr;

  void SetData(const std::string& level, int64_t score, int64_t bestScore, bool isTimeUp);
  void OnButtonRetry();
  void OnButtonHome();
};

class UIRating : public UIPanel {
 public:
  std::vector<engine::Image*> arrStar;  // five
  std::string starOn, starOff;          // pictures
  engine::Button* onRateBtn = nullptr;
  int32_t currentRate = 0;
  engine::Node* mainPanel = nullptr;
  engine::Node* thanksPanel = nullptr;
  std::string url;

  void OnStarBtn(int index);
  void OnRateBtn();
  void OnLaterBtn();
  void OnOkayBtn();
  void OpenStore();

 protected:
  void OnEnable() override;
};
