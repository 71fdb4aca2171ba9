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

  engine::PageField<engine::CurvedText> text_title{this, "text_title"};
  std::vector<std::string> listTitle;
  engine::PageField<engine::Node> coinRewardObject{this, "coinRewardObject"};
  engine::PageField<engine::Text> coinText{this, "coinText"};
  int32_t coinBonus = 0;
  engine::PageField<engine::Node> infinityLifeReward{this, "infinityLifeReward"};
  engine::PageField<engine::Node> stickerRewardObject{this, "stickerRewardObject"};
  engine::PageField<engine::Image> stickerImage{this, "stickerImage"};
  engine::PageField<engine::Image> stickerOutline{this, "stickerOutline"};
  engine::PageField<engine::Image> stickerShadow{this, "stickerShadow"};
  engine::PageField<engine::Slider> slider_ChapterReward{this, "slider_ChapterReward"};
  engine::PageField<engine::Text> text_progressChapterReward{this, "text_progressChapterReward"};
  engine::PageField<engine::Slider> slider_BackgroundThemeReward{this,
                                                                 "slider_BackgroundThemeReward"};
  engine::PageField<engine::Text> text_themeReward{this, "text_themeReward"};
  engine::PageField<engine::Image> imageBackgroundReward{this, "imageBackgroundReward"};
  std::vector<int32_t> listlevelUnlockBackground;
  engine::PageField<engine::Node> ButtonX3{this, "ButtonX3"};
  engine::PageField<engine::Node> activeButtonX3{this, "activeButtonX3"};
  engine::PageField<engine::Text> timeRemaining{this, "timeRemaining"};
  engine::PageField<engine::Node> buttonContinue{this, "buttonContinue"};
  engine::PageField<engine::Node> nextSlot{this,
                                           "nextSlot"};  // Next's place (none on a daily puzzle)
  engine::PageField<engine::Node> buttonHome{this, "buttonHome"};
  engine::PageField<engine::Node> rewardGroupGO{this, "rewardGroupGO"};
  engine::PageField<engine::Node> starRow{this,
                                          "starRow"};  // the grade's stars (none on a daily puzzle)
  engine::PageField<engine::Node> chapterRow{this,
                                             "chapterRow"};    // the chapter slider and its caption
  engine::PageField<engine::Node> themeRow{this, "themeRow"};  // the theme slider and its picture
  engine::PageField<engine::Text> dailyPuzzleTxt{this, "dailyPuzzleTxt"};
  engine::PageField<engine::Text> highScoreText{
      this, "highScoreText"};  // "New high score!" after a record finish
  MetaData* metaData = nullptr;
  // The grade's three stars (filled by the grade; a daily puzzle shows three) and the score.
  engine::PageFieldList<engine::Image> gradeStars{this, "gradeStars"};
  engine::PageField<engine::Text> scoreText{this, "scoreText"};
  std::string starOn, starOff;  // pictures
  engine::PageField<StarReveal> reveal{
      this, "reveal"};  // brings the earned stars in one by one, each with a sound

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
  engine::PageField<engine::Text> textTimer{this, "textTimer"};
  float time_CountDown = 5;  // seconds
  float time_NoThanks = 3;   // the give-up button shows once the timer is below this
  engine::PageField<engine::Slider> slider{this, "slider"};
  engine::PageField<engine::Node> btnNoThanks{this, "btnNoThanks"};
  engine::PageField<engine::Node> btnRevive{this, "btnRevive"};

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
  engine::PageField<engine::Text> scoreText{this, "scoreText"};
  engine::PageField<engine::Text> bestScoreText{this, "bestScoreText"};
  engine::PageField<engine::Text> highScoreText{this, "highScoreText"};

  void SetData(const std::string& level, int64_t score, int64_t bestScore, bool isTimeUp);
  void OnButtonRetry();
  void OnButtonHome();
};

class UIRating : public UIPanel {
 public:
  engine::PageFieldList<engine::Image> arrStar{this, "arrStar"};  // five
  std::string starOn, starOff;                                    // pictures
  engine::PageField<engine::Button> onRateBtn{this, "onRateBtn"};
  int32_t currentRate = 0;
  engine::PageField<engine::Node> mainPanel{this, "mainPanel"};
  engine::PageField<engine::Node> thanksPanel{this, "thanksPanel"};
  std::string url;

  void OnStarBtn(int index);
  void OnRateBtn();
  void OnLaterBtn();
  void OnOkayBtn();
  void OpenStore();

 protected:
  void OnEnable() override;
};
