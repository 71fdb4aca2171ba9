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
#include "engine/ui/PageField.h"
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

  // The chapter reward and background bonus screens of this panel's scene, set by the page
  // builder. Each opens its page and calls onClose when the player closes it; true when it did
  // open. Empty (no such screen in this build): the buttons come back once the wait is over,
  // with a warning line.
  std::function<bool(int level, std::function<void()> onClose)> OpenChapterReward;
  std::function<bool(int backgroundId, int theme, std::function<void()> onClose)>
      OpenBackgroundBonus;

  engine::PageField<engine::CurvedText> text_title{this};
  std::vector<std::string> listTitle;
  engine::PageField<engine::Node> coinRewardObject{this};
  engine::PageField<engine::Text> coinText{this};
  int32_t coinBonus = 0;
  engine::PageField<engine::Node> infinityLifeReward{this};
  engine::PageField<engine::Node> stickerRewardObject{this};
  engine::PageField<engine::Image> stickerImage{this};
  engine::PageField<engine::Image> stickerOutline{this};
  engine::PageField<engine::Image> stickerShadow{this};
  engine::PageField<engine::Slider> slider_ChapterReward{this};
  engine::PageField<engine::Text> text_progressChapterReward{this};
  engine::PageField<engine::Slider> slider_BackgroundThemeReward{this};
  engine::PageField<engine::Text> text_themeReward{this};
  engine::PageField<engine::Image> imageBackgroundReward{this};
  std::vector<int32_t> listlevelUnlockBackground;
  engine::PageField<engine::Node> ButtonX3{this};
  engine::PageField<engine::Node> activeButtonX3{this};
  engine::PageField<engine::Text> timeRemaining{this};
  engine::PageField<engine::Node> buttonContinue{this};
  engine::PageField<engine::Node> nextSlot{this};  // Next's place (none on a daily puzzle)
  engine::PageField<engine::Node> buttonHome{this};
  engine::PageField<engine::Node> rewardGroupGO{this};
  engine::PageField<engine::Node> starRow{this};     // the grade's stars (none on a daily puzzle)
  engine::PageField<engine::Node> chapterRow{this};  // the chapter slider and its caption
  engine::PageField<engine::Node> themeRow{this};    // the theme slider and its picture
  engine::PageField<engine::Text> dailyPuzzleTxt{this};
  engine::PageField<engine::Text> highScoreText{this};  // "New high score!" after a record finish
  MetaData* metaData = nullptr;
  // The grade's three stars (filled by the grade; a daily puzzle shows three) and the score.
  engine::PageFieldList<engine::Image> gradeStars{this};
  engine::PageField<engine::Text> scoreText{this};
  std::string starOn, starOff;  // pictures
  engine::PageField<StarReveal> reveal{
      this};  // brings the earned stars in one by one, each with a sound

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
  // False while the pop-ups are still to come: Next, Home and the video offer wait for them.
  bool _buttonsShown = true;
  engine::Routine RewardPopUpsRoutine();
  void ShowNextRewardPopUp();
};

class UIRevive : public UIPanel {
 public:
  float timer = 0;
  engine::PageField<engine::Text> textTimer{this};
  float time_CountDown = 5;  // seconds
  float time_NoThanks = 3;   // the give-up button shows once the timer is below this
  engine::PageField<engine::Slider> slider{this};
  engine::PageField<engine::Node> btnNoThanks{this};
  engine::PageField<engine::Node> btnRevive{this};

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
  engine::PageField<engine::Text> scoreText{this};
  engine::PageField<engine::Text> bestScoreText{this};
  engine::PageField<engine::Text> highScoreText{this};

  void SetData(const std::string& level, int64_t score, int64_t bestScore, bool isTimeUp);
  void OnButtonRetry();
  void OnButtonHome();
};

class UIRating : public UIPanel {
 public:
  engine::PageFieldList<engine::Image> arrStar{this};  // five
  std::string starOn, starOff;                         // pictures
  engine::PageField<engine::Button> onRateBtn{this};
  int32_t currentRate = 0;
  engine::PageField<engine::Node> mainPanel{this};
  engine::PageField<engine::Node> thanksPanel{this};
  std::string url;

  void OnStarBtn(int index);
  void OnRateBtn();
  void OnLaterBtn();
  void OnOkayBtn();
  void OpenStore();

 protected:
  void OnEnable() override;
};
