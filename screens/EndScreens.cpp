// The end-of-level screens (see EndScreens.h).
#include "screens/EndScreens.h"

#include <algorithm>
#include <cmath>

#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"
#include "levels/GameConst.h"
#include "profile/DateTime.h"
#include "profile/ProfileRules.h"
#include "profile/SaveGameHelper.h"
#include "profile/TimeService.h"
#include "profile/UserData.h"
#include "rewards/CollectionRules.h"
#include "screens/ScreenSupport.h"
#include "session/GameMaster.h"
#include "ui/GameLinks.h"
#include "ui/UIManager.h"
#include "ui/effects/Feel.h"

namespace {

// Runs the pages that follow a level: win, revive, failure and rating. After a win,
// LevelCompletePanel::SetData grants the rewards, fills the page and queues chapter and background
// pop-ups in _rewardPopUps. A short routine then opens them one by one, each close calling
// ShowNextRewardPopUp, and the buttons stay hidden until the queue is empty. coinBonus links the
// grant to the later triple-coins offer, which Update shows or hides. UIRevive counts down to the
// loss of the level unless a watched video revives it, and UIRating records whether the player may
// be asked again.
void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

std::string MonthName(int month) {
  static const char* const NAMES[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
  // Months count from 1, so 8 reads index 7, "August"; a number outside 1 to 12 gives an empty
  // name.
  return month >= 1 && month <= 12 ? NAMES[month - 1] : std::string();
}

}  // namespace

// [Section] Level complete ----------------------------------------------------------------------

void LevelCompletePanel::OnEnable() {
  UIPanel::OnEnable();
  metaData = &screens::Meta();
  ShowGrade();
}

// The grade is levelState's number less one, so a state of 3 means two stars. With a reveal
// component the stars are left to it; otherwise their sprites are set directly.
void LevelCompletePanel::ShowGrade() {
  GameMaster* gm = GameMaster::Instance();
  // A daily puzzle has no grade: no stars.
  const int grade = static_cast<int>(gm->levelState) - 1;
  SetActive(starRow, !gm->isDailyPuzzle);
  if (scoreText) scoreText->text = "Score " + std::to_string(gm->scoreTotal);
  if (gm->isDailyPuzzle) return;
  if (reveal) {
    reveal->Reveal(grade);
  } else {
    // Indexes below the grade are lit: grade 2 lights stars 0 and 1 and leaves star 2 off.
    for (size_t i = 0; i < gradeStars.size(); ++i)
      gradeStars[i]->sprite = static_cast<int>(i) < grade ? starOn : starOff;
  }
}

void UIWin::OnEnable() {
  UIPanel::OnEnable();
  for (auto* emitter : GetNode()->GetComponentsInChildren<engine::ParticleEmitter>())
    emitter->Play();
}

void LevelCompletePanel::ShowButtons(bool show) {
  // A daily puzzle has no Next: its Home takes the place.
  const bool daily = GameMaster::Instance()->isDailyPuzzle;
  // Update reads this flag, so the triple-coins button follows the other two. It is hidden here at
  // once but never shown here, because only Update knows whether the offer applies.
  _buttonsShown = show;
  SetActive(buttonContinue, show && !daily);
  SetActive(buttonHome, show);
  if (!show && ButtonX3) ButtonX3->SetActive(false);
}

void LevelCompletePanel::SetData(int level) {
  // A new finish drops what an earlier one still had to show.
  _rewardPopUps.clear();
  // A routine still waiting from the earlier finish would otherwise open this level's pop-ups too
  // early.
  if (_rewardRoutine.Valid()) engine::App::Current().Routines().Stop(_rewardRoutine);
  _rewardRoutine = {};
  GameMaster* gm = GameMaster::Instance();
  UserData& data = screens::Profile();
  MetaData& meta = data.MetaData;
  metaData = &meta;

  if (text_title && !listTitle.empty()) {
    // The title follows the grade: the list runs from the plainest praise (one star) to the
    // warmest; three stars (and a daily puzzle) pick among the third and those after it.
    const int n = static_cast<int>(listTitle.size());
    // With five titles, one star takes index 0, two stars index 1, and three stars one of 2 to 4.
    // The min and the clamp keep the index inside a shorter list.
    const int stars = gm->isDailyPuzzle ? 3 : static_cast<int>(gm->levelState) - 1;
    const int index =
        stars >= 3 ? engine::Random::Range(std::min(2, n - 1), n) : std::clamp(stars - 1, 0, n - 1);
    text_title->text = listTitle[static_cast<size_t>(index)];
    // The arc grows with the text, 3.5 degrees for each char: ten give 35 degrees.
    text_title->arcDegrees = 3.5f * static_cast<float>(text_title->text.size());
  }
  const bool daily = gm->isDailyPuzzle;
  SetActive(dailyPuzzleTxt ? dailyPuzzleTxt->GetNode() : nullptr, daily);
  SetActive(highScoreText ? highScoreText->GetNode() : nullptr, !daily && gm->newHighScore);
  // This comes before the rewards, since ChapterProgress and ThemeProgress hide the buttons again
  // when they queue a pop-up.
  ShowButtons(true);

  SetActive(nextSlot, !daily);
  if (daily) {
    SetActive(rewardGroupGO, true);
    SetActive(coinRewardObject, true);
    SetActive(infinityLifeReward, false);
    SetActive(stickerRewardObject, false);
    SetActive(slider_ChapterReward ? slider_ChapterReward->GetNode() : nullptr, false);
    SetActive(slider_BackgroundThemeReward ? slider_BackgroundThemeReward->GetNode() : nullptr,
              false);
    meta.coin(meta.coin() + DAILY_PUZZLE_COINS);
    SetActive(chapterRow, false);
    SetActive(themeRow, false);
    // The page shows what the puzzle gave (not an earlier level's coins).
    coinBonus = 0;  // nothing to triple
    if (coinText) coinText->text = std::to_string(DAILY_PUZZLE_COINS);
    const LocalDate date = ToLocalDate(gm->currentDateDailyPuzzle);
    DailyPuzzleData done;
    done.year = date.year;
    done.month = date.month;
    done.day = date.day;
    done.isCompleted = true;
    // Recorded under the puzzle's own date, and saved together with the coins added above.
    data.dailyPuzzlesCompleted.push_back(done);
    screens::SaveProfile();
    // The puzzle's own day (an earlier month's may be played too).
    if (dailyPuzzleTxt)
      dailyPuzzleTxt->text = MonthName(date.month) + " " + std::to_string(date.day) + ", " +
                             std::to_string(date.year) + " COMPLETED";
    // Leaving here keeps daily puzzles out of both game counts below and out of the rating
    // question.
    return;
  }

  // The level-up, chapter and theme tables name levels of the main mission only: an extension
  // mission's level of the same number earns none of them.
  const bool mainMission = gm->currentLevel.MissionID == MISSION_ID::CLASSIC;
  if (gm->isReplay || !mainMission) {
    // A level replayed from the list: its rewards and its chapter and theme steps belong to
    // the first clear, so nothing is granted again and no reward pop-up opens.
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             coinRewardObject, infinityLifeReward, stickerRewardObject})
      SetActive(node, false);
    SetActive(slider_ChapterReward ? slider_ChapterReward->GetNode() : nullptr, false);
    SetActive(slider_BackgroundThemeReward ? slider_BackgroundThemeReward->GetNode() : nullptr,
              false);
    coinBonus = 0;  // and no triple-coins offer
  } else {
    GrantLevelRewards(level);
  }

  // A row with nothing to show takes no room on the page.
  bool anyReward = false;
  // The rows' own active state is the source here, so this must follow the branch that sets it.
  for (engine::Node* n : std::initializer_list<engine::Node*>{coinRewardObject, infinityLifeReward,
                                                              stickerRewardObject})
    anyReward = anyReward || (n && n->ActiveSelf());
  SetActive(rewardGroupGO, anyReward);
  SetActive(chapterRow, slider_ChapterReward && slider_ChapterReward->GetNode()->ActiveSelf());
  SetActive(themeRow,
            slider_BackgroundThemeReward && slider_BackgroundThemeReward->GetNode()->ActiveSelf());
  // Counted before the rating check, so the level just finished is included. Replays and extension
  // missions count too.
  data.completeGameCount += 1;
  data.dailyGameCount += 1;
  if (ShouldAskRating(data)) UIManager::Instance()->ShowPage(pagename::RATING);
}

void LevelCompletePanel::GrantLevelRewards(int level) {
  GameMaster* gm = GameMaster::Instance();
  MetaData& meta = screens::Profile().MetaData;
  // Level-up reward: the last row for this level (none: all zero).
  LevelUpData reward;
  // The loop has no break, so when a level is listed twice the later row replaces the earlier one
  // entirely.
  for (const LevelUpData& row : gm->levelUpDatas())
    if (row.level == level) reward = row;
  if (reward.coinBonus >= 1) {
    SetActive(coinRewardObject, true);
    meta.coin(meta.coin() + reward.coinBonus);
    coinBonus = reward.coinBonus;
    if (coinText) coinText->text = std::to_string(coinBonus);
  } else {
    // No coins this level: the triple-coins offer must not triple an earlier level's.
    SetActive(coinRewardObject, false);
    coinBonus = 0;
  }
  // Only this exact number of minutes grants infinite lives; a row with another value hides the
  // reward.
  if (reward.timeInfiniteLives == INFINITE_LIVES_MINUTES) {
    SetActive(infinityLifeReward, true);
    ProfileRules::GrantInfinityLife(INFINITE_LIVES_MINUTES);
    screens::SaveProfile();
  } else {
    SetActive(infinityLifeReward, false);
  }
  // The sticker counts only if its id is positive, the game controller exists and it knows a
  // picture for the id. Otherwise nothing is added to the collections and the row is hidden.
  const std::string* sticker =
      reward.stickerID_Unlock > 0 && GameController::HasInstance()
          ? GameController::Instance()->GetStickerById(reward.stickerID_Unlock)
          : nullptr;
  if (sticker) {
    SetActive(stickerRewardObject, true);
    gm->AddStickerToCollections(reward.stickerID_Unlock);
    for (engine::Image* image :
         std::initializer_list<engine::Image*>{stickerImage, stickerOutline, stickerShadow})
      if (image) image->sprite = *sticker;
  } else {
    SetActive(stickerRewardObject, false);
  }

  // The order sets the queue: a level that ends a chapter and unlocks a theme shows the chapter
  // pop-up first.
  ChapterProgress(level);
  ThemeProgress(level);
  if (!_rewardPopUps.empty()) _rewardRoutine = StartRoutine(RewardPopUpsRoutine());
}

void LevelCompletePanel::TweenSlider(engine::Slider* s, float from, float to) {
  if (!s) return;
  s->SetValueWithoutNotify(from);
  // The tween may outlast the slider, so each step looks it up through a weak reference.
  engine::Ref<engine::Slider> ref(s);
  engine::Tweens::Float(from, to, 1.0f, [ref](float v) {
    if (engine::Slider* target = ref.Get()) target->SetValueWithoutNotify(v);
  })->SetTarget(s);
}

void LevelCompletePanel::ChapterProgress(int level) {
  // Chapters are ten levels long. Level 27 gives 7: the slider runs from 0.6 to 0.7 and the text
  // reads "7/10".
  const int p = level % 10;
  SetActive(slider_ChapterReward ? slider_ChapterReward->GetNode() : nullptr, true);
  if (level <= 0) {
    // No level finished yet (levels count from 1): nothing of the chapter is complete.
    TweenSlider(slider_ChapterReward, 0, 0);
    if (text_progressChapterReward) text_progressChapterReward->text = "0/10";
    return;
  }
  if (p != 0) {
    TweenSlider(slider_ChapterReward, (p - 1) / 10.0f, p / 10.0f);
    if (text_progressChapterReward) text_progressChapterReward->text = std::to_string(p) + "/10";
    return;
  }
  // A remainder of 0 is the chapter's tenth level, not its start, so the slider fills up. Level 30
  // closes chapter 3.
  TweenSlider(slider_ChapterReward, 0.9f, 1.0f);
  if (text_progressChapterReward) text_progressChapterReward->text = "10/10";
  // A chapter's end without a row in the chapter table has no pop-up to show.
  const int chapter = level / 10;
  bool hasRow = false;
  for (const ChapterRewardData& row : GameMaster::Instance()->chapterRewardDatas())
    if (row.chapterID == chapter) hasRow = true;
  if (!hasRow) {
    engine::Log::Warning(
        engine::Format("LevelCompletePanel: no chapter reward for chapter {0}", chapter));
    return;
  }
  // Hidden until the queue has been worked through, so the player cannot leave the page before the
  // pop-up opens.
  ShowButtons(false);
  // A queued entry returns true once its screen is open and then owes a call to onClose. False
  // means nothing opened, and the queue moves on without waiting.
  _rewardPopUps.push_back([level](LevelCompletePanel& panel, std::function<void()> onClose) {
    if (panel.OpenChapterReward && panel.OpenChapterReward(level, std::move(onClose))) return true;
    engine::Log::Warning("LevelCompletePanel: no chapter reward screen to show");
    return false;
  });
}

engine::Routine LevelCompletePanel::RewardPopUpsRoutine() {
  co_await engine::Seconds{REWARD_POP_UP_DELAY};
  // The wait is over, so the handle is dropped before a pop-up opens; a later SetData then has no
  // finished routine to stop.
  _rewardRoutine = {};
  ShowNextRewardPopUp();
}

void LevelCompletePanel::ShowNextRewardPopUp() {
  engine::Ref<LevelCompletePanel> self(this);
  while (!_rewardPopUps.empty()) {
    // The entry leaves the queue before it runs, so a close callback that fires at once finds the
    // next entry and not this one again.
    RewardPopUp open = std::move(_rewardPopUps.front());
    _rewardPopUps.erase(_rewardPopUps.begin());
    // An opened pop-up ends this call, and its close callback starts the next one. The loop
    // repeats only when an entry could not open.
    if (open(*this, [self] {
          if (LevelCompletePanel* p = self.Get()) p->ShowNextRewardPopUp();
        }))
      return;
  }
  // All shown: back to this page (not to whichever pop-up came before), buttons usable.
  if (UIManager::HasInstance()) {
    // The page changes only if one of the two pop-ups is still showing, so any other page that has
    // been opened meanwhile stays.
    const std::string& page = UIManager::Instance()->GetCurrentPage();
    if (page == pagename::CHAPTER_REWARD || page == pagename::BACKGROUND_BONUS)
      UIManager::Instance()->ShowPage(pagename::LEVEL_COMPLETED);
  }
  ShowButtons(true);
}

void LevelCompletePanel::ThemeProgress(int level) {
  GameMaster* gm = GameMaster::Instance();
  const auto& table = gm->levelUpDatas();
  // Rebuilt from the table at each call, in table order. The search below takes the first entry
  // not under the level, so the rows need to be in ascending level order.
  listlevelUnlockBackground.clear();
  for (const LevelUpData& row : table)
    if (row.themeID_Unlock > 0) listlevelUnlockBackground.push_back(row.level);
  engine::Node* sliderNode =
      slider_BackgroundThemeReward ? slider_BackgroundThemeReward->GetNode() : nullptr;
  // The next theme level at or after this one; none (past the last theme level): no slider.
  int unlock = -1;
  int prev = 0;
  // With theme levels 5 and 12, finishing level 8 gives unlock 12 and prev 5. The span is 7, the
  // slider runs from 2/7 to 3/7 and the text reads "3/7".
  for (size_t i = 0; i < listlevelUnlockBackground.size(); ++i) {
    if (listlevelUnlockBackground[i] >= level) {
      unlock = listlevelUnlockBackground[i];
      prev = i == 0 ? 0 : listlevelUnlockBackground[i - 1];
      break;
    }
  }
  // A first theme level of 0 would equal the starting prev and leave a span of 0 to divide by.
  if (unlock < 0 || unlock == prev) {
    SetActive(sliderNode, false);
    return;
  }
  int theme = 0;
  for (const LevelUpData& row : table)
    if (row.level == unlock) theme = row.themeID_Unlock;
  SetActive(sliderNode, true);
  const float span = static_cast<float>(unlock - prev);
  TweenSlider(slider_BackgroundThemeReward, static_cast<float>(level - 1 - prev) / span,
              static_cast<float>(level - prev) / span);
  if (text_themeReward)
    text_themeReward->text = std::to_string(level - prev) + "/" + std::to_string(unlock - prev);
  const auto& thumbs = GameController::HasInstance() ? GameController::Instance()->miniBackground
                                                     : std::vector<std::string>{};
  // Without a thumbnail for the theme only the slider is hidden; the unlock below still takes
  // place.
  if (theme >= 0 && static_cast<size_t>(theme) < thumbs.size()) {
    if (imageBackgroundReward) {
      imageBackgroundReward->sprite = thumbs[static_cast<size_t>(theme)];
      imageBackgroundReward->GetNode()->SetActive(true);
    }
  } else {
    SetActive(sliderNode, false);
  }
  // The theme is given only on the very level that names it; the levels before it just move the
  // slider.
  if (level != unlock) return;
  const BackgroundData* background = collections::BackgroundOfTheme(gm->backgroundDatas(), theme);
  if (!background) {
    engine::Log::Warning(engine::Format("LevelCompletePanel: no background for theme {0}", theme));
    return;
  }
  ShowButtons(false);
  const int backgroundId = background->backgroundId;
  // Unlocked at once (a player who leaves before the pop-up keeps it); shown after the chapter.
  gm->UnlockBackgroundByID(backgroundId);
  screens::SaveProfile();
  // Only the two ids are captured. The panel is passed in when the entry runs, so the queue holds
  // no pointer to it.
  _rewardPopUps.push_back(
      [backgroundId, theme](LevelCompletePanel& panel, std::function<void()> onClose) {
        if (panel.OpenBackgroundBonus &&
            panel.OpenBackgroundBonus(backgroundId, theme, std::move(onClose)))
          return true;
        engine::Log::Warning("LevelCompletePanel: no background bonus screen to show");
        return false;
      });
}

// Takes the same step as the onClose callback: the next queued pop-up, or the page with its
// buttons when none is left.
void LevelCompletePanel::OnCloseUIChapterReward() {
  ShowNextRewardPopUp();
}

void LevelCompletePanel::OnCloseUIBackgroundBonus() {
  ShowNextRewardPopUp();
}

bool LevelCompletePanel::ShouldAskRating(const UserData& data) {
  // ratedCount goes up with each press of Later, so it tells how often the question was put off.
  if (data.IsRated) return false;
  // A player who has never put it off is asked from the fourth finished level on.
  if (data.ratedCount <= 0 && data.completeGameCount > 3) return true;
  // After one Later the question returns only when both counts match exactly, here the fourth
  // counted game with a login count of 2. After two it never returns.
  return data.ratedCount <= 1 && data.loginCount == 2 && data.dailyGameCount == 4;
}

void LevelCompletePanel::Update() {
  GameMaster* gm = GameMaster::Instance();
  if (!ButtonX3) return;
  // The offer gives nothing for a level without coins, so it is not shown then either.
  if (!_buttonsShown || gm->isDailyPuzzle || gm->currentLevel.ID < 2 || coinBonus <= 0) {
    ButtonX3->SetActive(false);
    return;
  }
  ButtonX3->SetActive(true);
  const MetaData& meta = screens::Meta();
  // A time that is missing or cannot be read becomes the earliest date, so the wait counts as long
  // over and the offer is open.
  const double since = DateTime::UtcNow().SecondsSince(
      ParseDateTimeTextOr(meta.timeWatchX3Coin_JsonFormat, DateTime::Earliest()));
  if (since > watch3XRewardInterval) {
    SetActive(activeButtonX3, true);
  } else {
    SetActive(activeButtonX3, false);
    if (timeRemaining)
      timeRemaining->text =
          "Coins x3 again in " + TimeService::FormatTimeSpanModify(watch3XRewardInterval - since);
  }
}

void LevelCompletePanel::OnButtonX3Coin() {
  // ButtonX3 stays visible during the wait, so the press is tested against activeButtonX3, which
  // is on only when the offer is ready.
  if (!activeButtonX3 || !activeButtonX3->ActiveSelf() || coinBonus <= 0) return;
  engine::Ref<LevelCompletePanel> self(this);
  screens::ShowAdsReward([self](bool success, float) {
    LevelCompletePanel* p = self.Get();
    if (!success || !p) return;
    const int bonus = p->coinBonus;
    engine::Ref<engine::Text> text(p->coinText);
    // Only the text is animated; the profile gets its coins at once below, whether or not the
    // tween runs to its end.
    engine::Tweens::Float(static_cast<float>(bonus), static_cast<float>(3 * bonus), 2.0f,
                          [text](float v) {
                            if (engine::Text* t = text.Get())
                              t->text = std::to_string(static_cast<int>(std::lround(v)));
                          })
        ->SetDelay(0.4f)
        ->SetEase(engine::Ease::OutQuint)
        ->SetTarget(p);
    MetaData& meta = screens::Meta();
    // The level's coins were already paid once in GrantLevelRewards, so tripling adds two more
    // shares: for a bonus of 50 the text climbs to 150 and 100 coins are added.
    meta.coin(meta.coin() + 2 * bonus);
    // Starts the wait that Update measures, which also turns the button off for this level.
    meta.timeWatchX3Coin_JsonFormat = ToDateTimeText(DateTime::UtcNow());
    screens::SaveProfile();
  });
}

void LevelCompletePanel::OnButtonNextLevel() {
  GameMaster::Instance()->NextLevel();
}

void LevelCompletePanel::OnButtonHome() {
  const bool daily = GameMaster::Instance()->isDailyPuzzle;
  UIManager::Instance()->ShowPage(pagename::START);
  if (daily) UIManager::Instance()->ShowPage(pagename::DAILY_PUZZLE);
}

// [Section] Revive ------------------------------------------------------------------------------

void UIRevive::OnEnable() {
  UIPanel::OnEnable();
  InitUI();
}

void UIRevive::InitUI() {
  // Everything is reset at each opening; an _ended flag left from the last use would block both
  // the countdown's end and the revive button.
  _slider = 1;
  _ended = false;
  _waitingForVideo = false;
  if (slider) slider->SetValueWithoutNotify(1);
  timer = time_CountDown;
  if (textTimer) textTimer->text = std::to_string(static_cast<int>(std::nearbyint(timer)));
  SetActive(btnNoThanks, false);
  SetActive(btnRevive, true);
}

void UIRevive::Update() {
  // A player watching the revive video must not lose the level while it plays.
  if (_waitingForVideo) return;
  // _slider doubles as the running flag: it reaches 0 when the time is used up, and the next frame
  // goes on to the ending below.
  if (_slider > 0) {
    timer -= engine::Time::DeltaTime();
    const float shown = timer > 0 ? timer : 0;
    if (textTimer) textTimer->text = std::to_string(static_cast<int>(std::nearbyint(shown)));
    // The share of time left: 2 seconds of a 5 second countdown give 0.4. The clamp above keeps it
    // from going below 0.
    _slider = shown / time_CountDown;
    if (slider) slider->SetValueWithoutNotify(_slider);
    // The refusal button appears only once less than time_NoThanks remains.
    if (timer < time_NoThanks) SetActive(btnNoThanks, true);
    return;
  }
  if (_ended) return;
  // Set before anything else, so the life is taken and the page changed just once even if Update
  // runs again.
  _ended = true;
  screens::MaybeInterstitial(FLOW_ADS::INTER_COMPLETE_GAME, "UIRevive show interstitial: {0}");
  GameMaster* gm = GameMaster::Instance();
  // Letting the time run out costs a life, except in a daily puzzle.
  if (!gm->isDailyPuzzle) screens::SpendLife();
  gm->StopPlay();
  UIManager::Instance()->ShowPage(pagename::START);
}

void UIRevive::OnClickReviveButton() {
  // Ignores a second press while a video is pending, and a press after the countdown has already
  // ended the level.
  if (_ended || _waitingForVideo) return;
  _waitingForVideo = true;
  engine::Ref<UIRevive> self(this);
  screens::ShowAdsReward([self](bool success, float) {
    UIRevive* p = self.Get();
    if (!p) return;
    // Cleared on failure as well, so the countdown goes on from where it stopped and the player
    // can try again.
    p->_waitingForVideo = false;
    if (!success || p->_ended) return;
    // Keeps Update from ending the level that is about to be revived.
    p->_ended = true;
    UIManager::Instance()->ShowPage(pagename::GAME);
    GameMaster::Instance()->DoRevive(GameConfig::REVIVE_ADS);
  });
}

void UIRevive::OnClickCancel() {
  GameMaster* gm = GameMaster::Instance();
  // A normal level asks for confirmation first and is not stopped here; a daily puzzle stops at
  // once, with no life taken.
  if (!gm->isDailyPuzzle) {
    UIManager::Instance()->ShowPage(pagename::ARE_YOU_SURE);
    return;
  }
  gm->StopPlay();
  UIManager::Instance()->ShowPage(pagename::START);
}

// [Section] Level failed ------------------------------------------------------------------------

void LevelFailedPanel::SetData(const std::string&, int64_t score, int64_t bestScore, bool) {
  if (scoreText) scoreText->text = std::to_string(score);
  if (bestScoreText) bestScoreText->text = std::to_string(bestScore);
  // A failed level sets no record (the best is a finished level's score), so no announcement.
  if (highScoreText) highScoreText->GetNode()->SetActive(false);
}

void LevelFailedPanel::OnButtonRetry() {
  GameMaster::Instance()->ReplayLastCheckPoint();
}

void LevelFailedPanel::OnButtonHome() {
  UIManager::Instance()->ShowPage(pagename::START);
}

// [Section] Rating ------------------------------------------------------------------------------

void UIRating::OnEnable() {
  UIPanel::OnEnable();
  url = GameLinks::StoreUrl();
  for (engine::Image* star : arrStar)
    if (star) star->sprite = starOff;
  currentRate = 0;
  // Disabled until a star is chosen, because currentRate 0 also stands for the first star and
  // cannot mean "none".
  if (onRateBtn) onRateBtn->interactable = false;
  SetActive(mainPanel, true);
  SetActive(thanksPanel, false);
}

void UIRating::OnStarBtn(int index) {
  if (onRateBtn) onRateBtn->interactable = true;
  // The index counts from 0 and is itself lit: index 2 lights three stars.
  for (size_t i = 0; i < arrStar.size(); ++i)
    if (arrStar[i]) arrStar[i]->sprite = static_cast<int>(i) <= index ? starOn : starOff;
  currentRate = index;
}

void UIRating::OnRateBtn() {
  // Set for any rating, high or low, so ShouldAskRating returns false from now on.
  screens::Profile().IsRated = true;
  // Above 3 means index 4, the fifth star. Fewer stars lead to the thanks panel and not to the
  // store.
  if (currentRate > 3) {
    OpenStore();
    UIManager::Instance()->ShowPage(pagename::LEVEL_COMPLETED);
    return;
  }
  SetActive(mainPanel, false);
  SetActive(thanksPanel, true);
}

void UIRating::OnLaterBtn() {
  // Counts as one postponement in ShouldAskRating; IsRated stays as it was, so the question may
  // come back.
  screens::Profile().ratedCount += 1;
  UIManager::Instance()->ShowPage(pagename::LEVEL_COMPLETED);
}

void UIRating::OnOkayBtn() {
  UIManager::Instance()->ShowPage(pagename::LEVEL_COMPLETED);
}

void UIRating::OpenStore() {
  screens::OpenAddress(url);
}
