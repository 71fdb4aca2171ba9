// The session controller (see GameMaster.h).
#include "session/GameMaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "board/GameController.h"
#include "core/DebugBuild.h"
#include "core/PageNames.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "levels/DesignManager.h"
#include "levels/GameConst.h"
#include "levels/GuidedLevel.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "session/AccessSettings.h"
#include "session/SessionBoardHost.h"

namespace {

using EventManager::EventID;
// Returns the live profile held by SaveManager, not a copy, so writes through it change what the
// next SaveData call works on.
UserData& Profile() {
  return SaveManager::Instance()->Data;
}

}  // namespace

GameMaster::GameMaster(session::Services services) : _services(services.Completed()) {}

void GameMaster::MaybeInterstitial(FLOW_ADS from,
                                   std::function<void(bool allowed, bool shown)> done) {
  if (!_services.ads->CheckShowInterstitial(from)) {
    if (done) done(false, false);
    return;
  }
  _services.ads->ShowAdsInterstitial([done](bool shown) {
    if (done) done(true, shown);
  });
}

void GameMaster::ShowRewardedVideo(std::function<void(bool success, float amount)> done) {
  Ads().ShowAdsReward(std::move(done));
}

// [Section] Life of the component ---------------------------------------------------------------

void GameMaster::Awake() {
  SingletonComponent<GameMaster>::Awake();
  if (IsDestroyPending()) return;
  // Every board this controller builds asks and tells the session through this.
  _boardHost = std::make_shared<SessionBoardHost>(this);
}

void GameMaster::OnEnable() {
  EventManager::EventDispatcherExtension::RegisterListener(
      this, EventID::UpdateScore, EventManager::EventCallback(this, &GameMaster::OnUpdateScore));
  // A level in play pauses when the game loses focus: the clock must not run unseen.
  engine::Ref<GameMaster> self(this);
  _focusListener = engine::Application::AddFocusListener([self](bool hasFocus) {
    GameMaster* gm = self.Get();
    if (gm && !hasFocus && gm->_isPlay) gm->PauseGame(false);
  });
}

void GameMaster::OnDisable() {
  engine::Application::RemoveFocusListener(_focusListener);
  _focusListener = 0;
  EventManager::EventDispatcherExtension::RemoveListener(
      this, EventID::UpdateScore, EventManager::EventCallback(this, &GameMaster::OnUpdateScore));
}

void GameMaster::Update() {
  // The last pair stops the clock: the win sequence after it is not play time, and a board
  // cleared in the level's last second is a win, not a time-up.
  const bool cleared =
      GameController::HasInstance() && GameController::Instance()->cellItems.empty();
  if (_isPlay && !cleared) {
    if (!_clockHeld) timeCurrent -= engine::Time::DeltaTime();
    EventManager::Post<EventID::UpdateTime>(this, timeCurrent);
    if (timeCurrent <= 0) LevelFailed(true);
  }
  // The guide points at tiles that are there: after a shuffle or a shift it chooses again.
  if (_guide.Active() && GameController::HasInstance() && !GameController::Instance()->IsBusy())
    _guide.Refresh(session::GuideBoard::Of(*GameController::Instance()));
  if (isFinishLoading) {
    CheckLife();
    DebugKeys();
    // A profile that cannot be saved, or that had to be started afresh: told once, on screen.
    SaveManager* save = SaveManager::Instance();
    if (save->HasNotice() && Pages().HasDialog())
      Pages().OpenDialog("Your progress", save->TakeNotice(), nullptr);
    TellLoadingFailures();
    // After the notices: the offer waits while one of them is open.
    OfferHowToPlay();
  }
}

void GameMaster::TellLoadingFailures() {
  if (_loadingFailuresTold || loadingFailures.empty()) return;
  // Once, on the home page the player has had half a second to see (the loading screen has
  // faded by then; a new player who goes straight into a level is told on coming home).
  const bool home = Pages().CurrentPage() == pagename::START;
  _homeFrames = home ? _homeFrames + 1 : 0;
  if (_homeFrames < HOME_NOTICE_FRAMES || !Pages().HasDialog() || Pages().IsDialogOpen()) return;
  std::string names;
  for (const std::string& failure : loadingFailures) names += (names.empty() ? "" : ", ") + failure;
  Pages().OpenDialog("Not everything loaded",
                     "The game could not load " + names + ". It goes on without them.", nullptr);
  _loadingFailuresTold = true;
}

// [Section] Start-up ----------------------------------------------------------------------------

// The bounds are on the wall clock: a reader waits on a worker or the network, not on frames.
bool GameMaster::PastBound(std::chrono::steady_clock::time_point started) {
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - started;
  return waited.count() >= loadBoundSeconds;
}

// StartLoadGame picks the names by index and pairs each with its record type, so the order here
// must match the calls there.
const std::vector<std::string>& GameMaster::ConfigFileNames() {
  static const std::vector<std::string> names = {"backgroundconfig.csv", "stickerrewardconfig.csv",
                                                 "LevelUpReward.csv", "ChapterReward.csv",
                                                 "petreward.csv"};
  return names;
}

template <typename R>
engine::Routine GameMaster::LoadTable(const std::string& name, std::vector<R>& into,
                                      float progressAfter) {
  loadingStep = name;
  // The reader answers once, now or on a later frame; an answer after the bound is dropped.
  // An answer of none is a table that could not be read: an empty list, named on the screen.
  auto answer = std::make_shared<std::optional<std::optional<std::vector<R>>>>();
  _services.tables->Get(name,
                        session::Tables::Answer<R>([answer](std::optional<std::vector<R>> list) {
                          if (!*answer) *answer = std::move(list);
                        }));
  const auto started = std::chrono::steady_clock::now();
  while (!*answer && !PastBound(started)) co_await engine::NextFrame{};
  if (*answer && **answer) {
    into = std::move(***answer);
  } else if (*answer) {
    into.clear();
    engine::Log::Error("Start-up: table " + name + " could not be read; it stays empty");
    loadingFailures.push_back("the table " + name);
  } else {
    into.clear();
    engine::Log::Error(engine::Format(
        "Start-up: table {0} did not load within {1} s; it stays empty", name, loadBoundSeconds));
    loadingFailures.push_back("the table " + name);
    *answer = std::optional<std::vector<R>>{};  // a late answer is ignored
  }
  loadingProgress = progressAfter;
}

engine::Routine GameMaster::StartLoadGame() {
  isFinishLoading = false;
  loadingFailures.clear();
  loadingProgress = 0;
  loadingStep = "managers";
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
  Vibration::Init();
  engine::Log::Info("GameMgr initialize");

  SaveManager::Instance()->LoadData();
  // Reduced motion and larger text from the profile, before anything moves or is written.
  ApplyAccessSettings(SaveManager::Instance()->Data.SettingData);
  BringProfileIntoCatalogue();
  _services.ads->Initialize();
  AudioManager::Instance()->Initialize();
  _services.ads->LogicInitialize();
  loadingProgress = 0.2f;

  // The five tables strictly one after another.
  const auto& names = ConfigFileNames();
  co_await LoadTable(names[0], _backgroundDatas, 0.3f);
  co_await LoadTable(names[1], _stickerCollectionDatas, 0.4f);
  co_await LoadTable(names[2], _levelUpDatas, 0.5f);
  co_await LoadTable(names[3], _chapterRewardDatas, 0.6f);
  co_await LoadTable(names[4], _petRewardDatas, 0.7f);

  // The tile and reward designs.
  loadingStep = "designs";
  DesignManager* designs = DesignManager::Instance();
  engine::Ref<DesignManager> designsRef(designs);
  designs->StartRoutine(designs->LoadDesigns());
  const auto designsStarted = std::chrono::steady_clock::now();
  auto designsDone = [designsRef] {
    DesignManager* d = designsRef.Get();
    return !d || (d->TileDesignRequestDone() && d->RewardDesignRequestDone());
  };
  while (!designsDone() && !PastBound(designsStarted)) co_await engine::NextFrame{};
  if (!designsDone()) {
    engine::Log::Error(
        engine::Format("Start-up: the level designs did not load within {0} s", loadBoundSeconds));
    loadingFailures.push_back("the level designs");
  } else if (DesignManager* d = designsRef.Get()) {
    if (!d->LevelTileDesign) loadingFailures.push_back("the tile design");
    if (!d->LevelRewardDesign) loadingFailures.push_back("the reward design");
  }
  if (ResourcesManager::Instance()->_missionData._listMissions.empty())
    loadingFailures.push_back("the level catalogue");
  loadingProgress = 0.8f;
}

void GameMaster::LoadScene(const std::string& sceneName, std::function<void(bool)> callback) {
  StartRoutine(LoadSceneRoutine(sceneName, std::move(callback)));
}

// The parameters are taken by value because the routine suspends and the caller's arguments may be
// gone when it resumes.
engine::Routine GameMaster::LoadSceneRoutine(std::string sceneName,
                                             std::function<void(bool)> callback) {
  loadingStep = "scene " + sceneName;
  co_await engine::NextFrame{};
  engine::App& app = engine::App::Current();
  // The callback is told false on this path and on the time-out below, and true once the scene is
  // loaded, so the caller hears exactly one result if the routine runs to its end.
  if (!app.Scenes().IsRegistered(sceneName)) {
    engine::Log::Error("Start-up: scene " + sceneName + " cannot be loaded");
    loadingFailures.push_back("the scene " + sceneName);
    if (callback) callback(false);
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> op = app.Scenes().LoadSceneAsync(sceneName);
  // Activation is held back here and released in the loop when progress reaches 0.9. Without that
  // release isDone might not come, and the loop would run until the bound.
  op->allowSceneActivation = false;
  const auto started = std::chrono::steady_clock::now();
  while (!op->isDone) {
    engine::Log::Info(engine::Format("Pro :{0}", op->progress));
    // Scales the load's 0 to 0.9 onto the 0.8 to 0.9 stretch of the bar: a progress of 0.45 gives
    // 0.8 + 0.1 * 0.5 = 0.85. The min keeps values above 0.9 from overshooting.
    loadingProgress = 0.8f + 0.1f * std::min(op->progress / 0.9f, 1.0f);
    if (op->progress >= 0.9f) op->allowSceneActivation = true;
    co_await engine::NextFrame{};
    // isDone is looked at again after the frame, so a load that completes on the very frame the
    // bound passes still counts as loaded.
    if (PastBound(started) && !op->isDone) {
      engine::Log::Error(engine::Format("Start-up: scene {0} did not load within {1} s", sceneName,
                                        loadBoundSeconds));
      loadingFailures.push_back("the scene " + sceneName);
      if (callback) callback(false);
      co_return;
    }
  }
  loadingProgress = 0.9f;
  if (callback) callback(true);
}

void GameMaster::FinishLoadingProcess() {
  _services.screens->InitBackgrounds();
  if (Pages().Available()) {
    Pages().ShowPage(pagename::START, true);
  } else {
    engine::Log::Error("Start-up: the main scene has no page manager; no page to show");
  }
  _services.ads->ShowAdsBanner();
  isFinishLoading = true;
  metaData = &Profile().MetaData;
  loadingProgress = 1;
  loadingStep = "done";
}

// [Section] Level flow --------------------------------------------------------------------------

bool GameMaster::HasLivesToPlay() {
  const MetaData& meta = Profile().MetaData;
  if (meta.life() > 0 || meta.IsInfinityLife) return true;
  StopPlay();
  Pages().ShowPage(pagename::MORE_LIVES);
  return false;
}

void GameMaster::PlayGame(int64_t bonusTime) {
  if (!HasLivesToPlay()) return;
  _services.analytics->LogEvent("Start Game!!!", {{"Success", "Success"}},
                                ANALYTIC_MODULE::APPSFLYER);
  StartGamePage(bonusTime);
}

void GameMaster::PlayGameFromLevel(int64_t bonusTime) {
  scoreTotal = GameDataMgr::CurrentScore();
  PlayGame(bonusTime);
}

void GameMaster::PlayLevelFromList(MISSION_ID mission, int levelId) {
  if (!HasLivesToPlay()) return;
  const PlayProgress& progress = Profile().UserProgress;
  if (mission == progress.currentMission && levelId == progress.currentLevel) {
    PlayGameFromLevel(0);
    return;
  }
  scoreTotal = GameDataMgr::CurrentScore();
  _services.analytics->LogEvent("Start Game!!!", {{"Success", "Success"}},
                                ANALYTIC_MODULE::APPSFLYER);
  isDailyPuzzle = false;
  isReplay = true;
  Pages().ShowPage(pagename::GAME);
  MissionManager* missions = MissionManager::Instance();
  missions->MissionCurrentID = mission;
  missions->LevelCurrentID = levelId;
  if (!BuildBoard(missions->GetLevelData(mission, levelId), 0)) {
    engine::Log::Error(
        engine::Format("PlayLevelFromList: no level {0} in {1}", levelId, ToString(mission)));
    _isPlay = false;
    isReplay = false;
    Pages().ShowPage(pagename::LEVELS);
  }
}

void GameMaster::ReplayCurrentLevel() {
  scoreTotal = GameDataMgr::CurrentScore();
  // currentLevel is the copy BuildBoard made, so it still names the replayed level.
  if (isReplay) {
    PlayLevelFromList(currentLevel.MissionID, currentLevel.ID);
    return;
  }
  PlayGame(0);
}

void GameMaster::NextLevel() {
  if (isReplay) {
    // A replayed level has no next one of its own: back to the list it came from.
    isReplay = false;
    Pages().ShowPage(pagename::LEVELS);
    return;
  }
  MissionManager::Instance()->NextLevel();
  scoreTotal = GameDataMgr::CurrentScore();
  PlayGame(0);
}

void GameMaster::NextLevelWithAds() {
  if (!HasLivesToPlay()) return;
  engine::Ref<GameMaster> self(this);
  _services.ads->ShowAdsReward([self](bool success, float) {
    GameMaster* gm = self.Get();
    if (!success || !gm || !gm->Pages().HasDialogOrWarn()) return;
    // The seconds are the player's once the video is watched: closing the notice starts the
    // next level with them too.
    gm->Pages().OpenNotice("Congratulation",
                           engine::Format("You got more {0}s", GameConst::ADS_NEXT_LEVEL_BONUS),
                           [self] {
                             GameMaster* gm = self.Get();
                             if (!gm) return;
                             MissionManager::Instance()->NextLevel();
                             gm->PlayGameFromLevel(GameConst::ADS_NEXT_LEVEL_BONUS);
                           });
  });
}

void GameMaster::ReplayLastCheckPoint() {
  if (!HasLivesToPlay()) return;
  scoreTotal = GameDataMgr::CurrentScore();
  engine::Ref<GameMaster> self(this);
  if (!Pages().HasDialogOrWarn()) return;
  Pages().OpenDialog("Replay", "Play this level again from the start", [self] {
    GameMaster* gm = self.Get();
    if (!gm) return;
    EventManager::Post<EventID::UpdateScore>(gm, GameDataMgr::CurrentScore());
    gm->PlayGame(0);
  });
}

bool GameMaster::BuildBoard(const LevelData* level, int64_t bonusTime, bool guided) {
  _guide.Stop();
  _guidedLevel = false;
  _clockHeld = false;
  if (!level) return false;
  // A new level ends the last one's win sequence: its "WinPage" must not come over this one.
  if (_winRoutine.Valid()) engine::App::Current().Routines().Stop(_winRoutine);
  _winRoutine = {};
  currentLevel = *level;
  newHighScore = false;
  moveMode = currentLevel.GlobalMoveMode;
  levelID = currentLevel.ID;
  levelPlayed = true;
  if (beforeInitMap) beforeInitMap(currentLevel);
  // The guided board's design comes from the session's host (SessionBoardHost::LevelDesign).
  _guidedLevel = guided;
  GameController* board = GameController::Instance();
  const float limit = board->InitMap(_boardHost, currentLevel, moveMode);
  if (guided) {
    _clockHeld = true;
    _guide.Start(session::GuideBoard::Of(*board));
  }
  _isPlay = true;
  timePlay = limit;
  timeCurrent = limit + static_cast<float>(bonusTime);
  PostLevelStartEvents();
  return true;
}

void GameMaster::PostLevelStartEvents() {
  EventManager::Post<EventID::UpdateLevel>(this, levelID);
  EventManager::Post<EventID::UpdateBoosterSearch>(this, GameDataMgr::BoosterSearch());
  EventManager::Post<EventID::UpdateScore>(this, scoreTotal);
  EventManager::Post<EventID::UpdateBoosterRocket>(this, GameDataMgr::BoosterRocket());
  EventManager::Post<EventID::UpdateBoosterShuffle>(this, GameDataMgr::BoosterShuffle());
  EventManager::Post<EventID::UpdateMainBackground>(this,
                                                    Profile().UserProgress.currentBackgroundId);
}

void GameMaster::StartGamePage(int64_t bonusTime) {
  isDailyPuzzle = false;
  isReplay = false;
  Pages().ShowPage(pagename::GAME);
  BringProfileIntoCatalogue();
  const LevelData* level = MissionManager::Instance()->GetCurrentLevelData();
  // A new profile's first level (the main mission's first) is the guided one until cleared.
  const bool guided = level && Profile().firstLevelGuide == FirstLevelGuide::GuideDue &&
                      level->MissionID == MISSION_ID::CLASSIC && level->ID == 0;
  LevelData guidedLayout;
  if (guided) guidedLayout = guided::Layout(*level);
  if (!BuildBoard(guided ? &guidedLayout : level, bonusTime, guided)) {
    // Only an empty catalogue gets here: there is nothing to play, so back to the home page.
    engine::Log::Error("StartGamePage: the catalogue has no level to play");
    _isPlay = false;
    Pages().ShowPage(pagename::START);
  }
}

void GameMaster::StartGameDailyPuzzle(DateTime date) {
  if (!HasLivesToPlay()) return;
  currentDateDailyPuzzle = date;
  isDailyPuzzle = true;
  isReplay = false;
  Pages().ShowPage(pagename::GAME);
  const int day = ToLocalDate(date).day;
  LevelData* level = MissionManager::Instance()->GetLevelDataDailyPuzzle(day);
  if (!BuildBoard(level, 0)) {
    engine::Log::Error(engine::Format("StartGameDailyPuzzle: no level for day {0}", day));
    _isPlay = false;
    Pages().ShowPage(pagename::START);
  }
}

void GameMaster::LevelFinish() {
  _isPlay = false;
  if (isDailyPuzzle) {
    Pages().ShowPage(pagename::LEVEL_COMPLETED);
    _services.screens->LevelCompleteSetData(currentLevel.ID);
    return;
  }
  AudioManager::Instance()->Shot("completed");
  UserData& data = Profile();
  if (!isReplay) {
    data.UserProgress.currentLevel += 1;
    // The guided level is behind the player: the how-to-play offer comes next.
    if (_guidedLevel && data.firstLevelGuide == FirstLevelGuide::GuideDue)
      data.firstLevelGuide = FirstLevelGuide::OfferDue;
    SaveManager::Instance()->SaveData();
  }

  // The time bonus in 32-bit floats, truncated toward zero.
  const float factor = moveMode == MoveMode::Idle ? 1.0f : 1.5f;
  const float bonusF = factor * (timeCurrent * 10.0f);
  int64_t bonus = 0;
  if (std::isfinite(bonusF)) {
    bonus = bonusF >= 9.2e18f || bonusF <= -9.2e18f ? 0 : static_cast<int64_t>(bonusF);
  }
  EventManager::Post<EventID::UpdateScore>(this, GameDataMgr::CurrentScore() + bonus);
  newHighScore = GameDataMgr::CurrentScore() > GameDataMgr::HighScore();
  if (newHighScore) GameDataMgr::HighScore(GameDataMgr::CurrentScore());

  const float r = timePlay != 0 ? timeCurrent / timePlay : 0.0f;
  // A cleared board earns at least one star, however little time was left.
  levelState = r >= 0.3f   ? LevelState::IsThreeStar
               : r >= 0.2f ? LevelState::IsTwoStar
                           : LevelState::IsOneStar;

  MissionManager* missions = MissionManager::Instance();
  missions->FinishLevel();
  missions->SaveLevelState(currentLevel.ID, currentLevel.MissionID, levelState);
  SaveManager::Instance()->SaveData();

  Pages().ShowPage(pagename::LEVEL_COMPLETED);
  // The reward tables and the chapter count go by the number the player sees: finishing the
  // first level (ID 0) is level 1 done, one of the first chapter's ten.
  _services.screens->LevelCompleteSetData(ShownLevelNumber(currentLevel.ID));
  if (missions->isWin()) {
    if (_winRoutine.Valid()) engine::App::Current().Routines().Stop(_winRoutine);
    _winRoutine = StartRoutine(WinSequence());
  }
}

engine::Routine GameMaster::WinSequence() {
  _isPlay = false;
  co_await engine::Seconds{WIN_PAGE_DELAY};
  // Only over the level-complete page: a player who went home meanwhile stays there.
  if (Pages().CurrentPage() != pagename::LEVEL_COMPLETED) co_return;
  Pages().ShowPage(pagename::WIN);
  // After the guided first level the how-to-play offer comes here, not an advertisement.
  if (_guidedLevel) co_return;
  co_await engine::Seconds{INTERSTITIAL_DELAY};
  MaybeInterstitial(FLOW_ADS::INTER_COMPLETE_GAME, [](bool allowed, bool shown) {
    if (allowed)
      engine::Log::Info(
          engine::Format("Show Interstitial PlayGame: {0}", shown ? "True" : "False"));
  });
}

void GameMaster::LevelFailed(bool isTimesup) {
  _isPlay = false;
  Pages().ShowPage(pagename::REVIVE, isTimesup);
}

void GameMaster::OnBoardEvent(const board::BoardEvent& event) {
  // The guided level's clock starts with the player's first pair.
  if (std::holds_alternative<board::Paired>(event)) _clockHeld = false;
  // The host hears only the game's own deals (the shuffle booster's is the player's doing).
  if (std::holds_alternative<board::Reshuffled>(event)) {
    ++_automaticShuffles.count;
    _automaticShuffles.lastUsedBooster = _shuffleBoosterTaken;
  }
  if (_guide.Active() && GameController::HasInstance())
    _guide.OnBoardEvent(event, session::GuideBoard::Of(*GameController::Instance()));
}

void GameMaster::OfferHowToPlay() {
  UserData& data = Profile();
  if (data.firstLevelGuide != FirstLevelGuide::OfferDue) return;
  // Over the win page of the guided level, or (a player who went on at once) on the home page
  // or the next win page: never over a level in play or another dialog.
  if (!Pages().Available() || !Pages().HasDialog() || Pages().IsDialogOpen()) return;
  const std::string page = Pages().CurrentPage();
  if (page != "WinPage" && page != "StartPage") return;
  data.firstLevelGuide = FirstLevelGuide::Offered;
  SaveManager::Instance()->SaveData();
  engine::Ref<GameMaster> self(this);
  Pages().OpenDialog(
      HOW_TO_PLAY_OFFER_TITLE, HOW_TO_PLAY_OFFER, "", "",
      // Straight to the page: an advertisement in front of it would greet a player who has
      // just finished the first level (its win page skips one for the same reason).
      [self] {
        if (GameMaster* gm = self.Get()) gm->Pages().ShowPage(pagename::HOW_TO_PLAY);
      },
      nullptr);
}

void GameMaster::DoRevive(int64_t secAdd) {
  timeCurrent += static_cast<float>(secAdd);
  _isPlay = true;
}

void GameMaster::DoLevelFail(bool isTimesup) {
  engine::Ref<GameMaster> self(this);
  engine::App::Current().DelayedCalls().After(0, [self, isTimesup] {
    GameMaster* gm = self.Get();
    if (!gm) return;
    AudioManager::Instance()->Shot("failed");
    gm->Pages().ShowPage(pagename::LEVEL_FAILED);
    gm->_services.screens->LevelFailedSetData(std::to_string(ShownLevelNumber(gm->currentLevel.ID)),
                                              gm->scoreTotal, GameDataMgr::HighScore(), isTimesup);
    engine::App::Current().DelayedCalls().After(INTERSTITIAL_DELAY, [self] {
      GameMaster* gm = self.Get();
      if (!gm) return;
      gm->MaybeInterstitial(FLOW_ADS::INTER_COMPLETE_GAME, [](bool allowed, bool shown) {
        if (allowed)
          engine::Log::Info(
              engine::Format("ShowAdsInterstitial Finish Game {0}", shown ? "True" : "False"));
      });
    });
  });
}

void GameMaster::PauseGame(bool checkWithAds) {
  engine::Ref<GameMaster> self(this);
  auto pause = [self] {
    if (GameMaster* gm = self.Get()) {
      gm->Pages().ShowPage(pagename::PAUSE);
      gm->_isPlay = false;
    }
  };
  if (!checkWithAds) {
    pause();
    return;
  }
  MaybeInterstitial(FLOW_ADS::INTER_PAUSE_GAME, [pause](bool, bool) { pause(); });
}

void GameMaster::ResumeGame() {
  _isPlay = true;
  Pages().ShowPage(pagename::GAME);
}

void GameMaster::ShowHowToPlay() {
  engine::Ref<GameMaster> self(this);
  MaybeInterstitial(FLOW_ADS::INTER_TUTORIAL, [self](bool, bool) {
    if (GameMaster* gm = self.Get()) gm->Pages().ShowPage(pagename::HOW_TO_PLAY);
  });
}

void GameMaster::CheatWinLevel() {
  GameController::Instance()->CheatWinLevel();
}

void GameMaster::CheatLoseLevel() {
  // The level isn't failed here: the next Update in play finds the clock at or below zero and
  // calls LevelFailed.
  timeCurrent = 0;
}

// Makes the profile's mission and level point at something playable, and returns true only when it
// had to move them. An exact match is left alone, a finished mission leads on to the next, and
// other misses go to the nearest mission that has levels.
bool GameMaster::BringProfileIntoCatalogue() {
  const auto& missions = ResourcesManager::Instance()->_missionData._listMissions;
  PlayProgress& progress = Profile().UserProgress;
  // Missions with levels, in catalogue order.
  const MissionData* exact = nullptr;
  const MissionData* nearest = nullptr;
  int nearestDistance = std::numeric_limits<int>::max();
  const int current = static_cast<int>(progress.currentMission);
  for (const MissionData& mission : missions) {
    // Skipping empty missions means that a profile standing in one is treated as if its mission
    // were absent.
    if (mission.levels.empty()) continue;
    const int id = static_cast<int>(mission.ID);
    if (id == current) exact = &mission;
    const int distance = std::abs(id - current);
    // The strict comparison lets the earlier catalogue entry win a tie: for mission 5 with 4 and 6
    // listed in that order, 4 is taken.
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &mission;
    }
  }
  if (!nearest) return false;  // an empty catalogue: nothing to bring it to
  const MissionData& target = exact ? *exact : *nearest;
  int firstId = std::numeric_limits<int>::max();
  int lastId = std::numeric_limits<int>::min();
  bool levelExists = false;
  for (const LevelData& level : target.levels) {
    // The lowest and highest IDs are searched for, so the levels needn't be sorted by ID.
    firstId = std::min(firstId, level.ID);
    lastId = std::max(lastId, level.ID);
    if (exact && level.ID == progress.currentLevel) levelExists = true;
  }
  if (levelExists) return false;
  if (exact && progress.currentLevel > lastId) {
    // Past the mission's last level (it was finished): on to the next mission, or, after the
    // catalogue's last mission, its last level again.
    const MISSION_ID before = progress.currentMission;
    // Both old values are kept for the log line, because progress refers to the same profile that
    // SetNextLevel changes.
    const int beforeLevel = progress.currentLevel;
    SaveGameHelper::SetNextLevel(Profile());
    engine::Log::Warning(engine::Format(
        "The profile's level {0} of {1} is past the mission's end: playing level {2} of {3}",
        beforeLevel, ToString(before), progress.currentLevel, ToString(progress.currentMission)));
    return true;
  }
  int level = 0;
  if (exact) {
    // A level past the end was handled above. One below the first is raised to it: with IDs 5 to
    // 9, a stored 2 becomes 5.
    level = std::clamp(progress.currentLevel, firstId, lastId);
  } else {
    // A mission past the catalogue's: its last level; before it: its first.
    level = static_cast<int>(target.ID) < current ? lastId : firstId;
  }
  // Logged before the two assignments, since the message reads the old level out of progress.
  engine::Log::Warning(engine::Format(
      "The profile's level {0} of mission {1} is not in the catalogue: playing level {2} of {3}",
      progress.currentLevel, current, level, ToString(target.ID)));
  progress.currentMission = target.ID;
  progress.currentLevel = level;
  return true;
}

// [Section] Score -------------------------------------------------------------------------------

void GameMaster::OnUpdateScore(engine::Component*, const EventManager::Payload& param) {
  if (const int64_t* score = EventManager::Get<EventID::UpdateScore>(param)) UpdateScore(*score);
}

void GameMaster::UpdateScore(int64_t score) {
  scoreTotal = score;
  GameDataMgr::CurrentScore(score);
  // The best score is set by finished levels only (LevelFinish): an attempt that fails or is
  // left sets no record.
  EventManager::Post<EventID::UpdateScoreTotal>(this, scoreTotal);
}

// Goes back to the stored score, not to zero.
void GameMaster::ResetScore() {
  scoreTotal = GameDataMgr::CurrentScore();
}

void GameMaster::ResetAllInfos() {
  EventManager::Post<EventID::UpdateLevel>(this, levelID);
  EventManager::Post<EventID::UpdateBoosterSearch>(this, GameDataMgr::BoosterSearch());
  EventManager::Post<EventID::UpdateScore>(this, scoreTotal);
  EventManager::Post<EventID::UpdateBoosterRocket>(this, GameDataMgr::BoosterRocket());
  EventManager::Post<EventID::UpdateBoosterShuffle>(this, GameDataMgr::BoosterShuffle());
}

void GameMaster::UpdateResetCount() {
  _shuffleBoosterTaken = GameDataMgr::BoosterShuffle() > 0;
  GameDataMgr::BoosterShuffle(GameDataMgr::BoosterShuffle() - 1);
  EventManager::Post<EventID::UpdateBoosterShuffle>(this, GameDataMgr::BoosterShuffle());
}

// [Section] Collections -------------------------------------------------------------------------

std::vector<BackgroundData>& GameMaster::backgroundDatas() {
  // The unlock states are refreshed on each access, so callers get the list in its current state.
  // It is returned by reference, and changes to it stay in this object.
  CheckBackgroundUnlock();
  return _backgroundDatas;
}

void GameMaster::CheckBackgroundUnlock() {
  ProfileRules::CheckBackgroundUnlock(_backgroundDatas);
}

void GameMaster::UnlockBackgroundByID(int ID) {
  ProfileRules::UnlockBackgroundByID(ID, _backgroundDatas);
}

StickerData* GameMaster::GetStickerDataWithId(int id) {
  return ProfileRules::GetStickerDataWithId(id);
}

void GameMaster::AddStickerToCollections(int stickerId) {
  ProfileRules::AddStickerToCollections(stickerId);
}

void GameMaster::TradeIn(const StickerCollectionData& stickerCollectionData) {
  ProfileRules::TradeIn(stickerCollectionData);
}

void GameMaster::UnlockPetById(int id) {
  // Works from the pet table read at start-up, which is empty when that table failed to load.
  ProfileRules::UnlockPetById(id, _petRewardDatas);
}

void GameMaster::UpdatePetLevelById(int id, int level) {
  ProfileRules::UpdatePetLevelById(id, level);
}

bool GameMaster::IsFinishDailyPuzzle(DateTime date) {
  return ProfileRules::IsFinishDailyPuzzle(date);
}

// [Section] Feedback and debug keys -------------------------------------------------------------

void GameMaster::DoVibratePhone() {
  if (Profile().SettingData.onVibration) Vibration::VibratePop();
}

void GameMaster::PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) {
  _services.effects->PlayEffect(fx, {position.x, position.y}, parent);
}

void GameMaster::DebugKeys() {
  if constexpr (!kDebugBuild) return;
  using engine::Input;
  using engine::Key;
  // Shift+Space: a bare Space presses the focused control or taps the board cursor's tile.
  if (Input::GetKeyDown(Key::Space) && Input::ShiftHeld()) {
    MetaData& meta = Profile().MetaData;
    meta.life(meta.life() - 1);
    for (int sticker : {37, 38, 39, 40}) AddStickerToCollections(sticker);
    UnlockPetById(1);
  }
  if (Input::GetKeyDown(Key::L)) CheatWinLevel();
  if (Input::GetKeyDown(Key::Z)) {
    MetaData& meta = Profile().MetaData;
    meta.IsInfinityLife = true;
    meta.timeStartInfinityLife_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  }
}
