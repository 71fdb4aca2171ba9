// The session controller: starts a level, runs its clock, keeps the running score, decides what
// follows a cleared board or a clock at zero, pauses and resumes play, and hosts the lives clock
// and the collection operations over the profile. It also runs the start-up work of the loading
// screen (managers, tables, designs, the scene change, the hand-over to the pages). It is the
// BoardSession its boards' host reaches (session/BoardSession.h), and it shows pages, dialogs
// and effects only through the session::Pages and session::Effects it is handed.
//
// Index:
//   [Fields]        in the game's declared order
//   [Start-up]      StartLoadGame, LoadScene, FinishLoadingProcess
//   [Level flow]    PlayGame ... StartGameDailyPuzzle, LevelFinish, LevelFailed, DoRevive, ...
//   [Score]         UpdateScore, ResetScore, ResetAllInfos, UpdateResetCount
//   [Lives]         CheckLife and the remaining-time functions (rules: profile/ProfileRules.h)
//   [Collections]   stickers, backgrounds, pets, daily puzzles
//   [Feedback]      DoVibratePhone, PlayEffect
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/CellData.h"
#include "core/EventDispatcher.h"
#include "core/MoveMode.h"
#include "core/SingletonComponent.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "levels/LevelData.h"
#include "profile/DateTime.h"
#include "profile/ProfileRules.h"
#include "rewards/ConfigRecords.h"
#include "session/BoardSession.h"
#include "session/FirstLevelGuide.h"
#include "session/SessionServices.h"

enum class FX_ENUM : int;
namespace engine {
class Node;
}

class GameMaster : public SingletonComponent<GameMaster>, public session::BoardSession {
 public:
  // The outside calls of the session; any part left empty is the game's own.
  explicit GameMaster(session::Services services = {});
  session::Advertising& Ads() { return *_services.ads; }
  session::Analytics& Analytics() { return *_services.analytics; }
  session::EndScreens& Screens() { return *_services.screens; }
  session::Pages& Pages() override { return *_services.pages; }

  // [Fields]
  bool isFinishLoading = false;  // start-up has shown the first page
  MetaData* metaData = nullptr;  // the profile's MetaData, taken when loading finishes
  int levelID = 0;               // ID of the level being played
  bool levelPlayed = false;      // a level was started in this run (levelID names it)
  float timePlay = 0;            // seconds: the level's limit as the board returned it
  float timeCurrent = 0;         // seconds left; counts down while isPlay()
  int64_t scoreTotal = 0;        // the running score shown in the game screen
  LevelData currentLevel;        // the level being played (a copy: fetches rewrite the catalogue)
  std::vector<BackgroundData> _backgroundDatas;
  std::vector<StickerCollectionData> _stickerCollectionDatas;
  std::vector<LevelUpData> _levelUpDatas;
  std::vector<ChapterRewardData> _chapterRewardDatas;
  std::vector<PetData> _petRewardDatas;
  MoveMode moveMode = MoveMode::Idle;          // the level's GlobalMoveMode
  LevelState levelState = LevelState::IsOpen;  // the grade of the last finished level
  bool isDailyPuzzle = false;                  // the level being played is a daily puzzle
  DateTime currentDateDailyPuzzle;             // calendar date of that daily puzzle
  bool isReplay = false;      // the level being played was picked from the level list (a replay)
  bool newHighScore = false;  // the last finished level's score beat the stored best
  static constexpr int MAX_LIVES = ProfileRules::MAX_LIVES;
  static std::chrono::system_clock::duration newLifeInterval() {
    return ProfileRules::newLifeInterval;
  }
  int amountOfIntervalsPassed() const { return _lives.amountOfIntervalsPassed; }

  // Properties over the tables (backgroundDatas first brings the statuses up to date).
  std::vector<BackgroundData>& backgroundDatas();
  std::vector<StickerCollectionData>& stickerCollectionDatas() { return _stickerCollectionDatas; }
  std::vector<LevelUpData>& levelUpDatas() { return _levelUpDatas; }
  std::vector<ChapterRewardData>& chapterRewardDatas() { return _chapterRewardDatas; }
  std::vector<PetData>& petDatas() { return _petRewardDatas; }

  // A level is in play: its clock runs and the board takes taps. Set by the level flow only
  // (PlayGame ... ResumeGame, DoRevive, the end of a level); a screen that leaves or covers the
  // level calls StopPlay.
  bool isPlay() const override { return _isPlay; }
  // The clock stops and the board takes no taps: the level is left, or a page covers it.
  void StopPlay() override { _isPlay = false; }

  // [First level guide]
  // A new profile's first level plays on a small board of its own (levels/GuidedLevel.h) with
  // the guide over it, and its clock held until the player's first pair; once it is cleared
  // the how-to-play page is offered, once (the profile's firstLevelGuide keeps where it is).
  bool IsGuidedLevel() const override { return _guidedLevel; }
  // The level's clock stands although the level is in play (the guided level before its first
  // pair).
  bool IsClockHeld() const { return _clockHeld; }
  const session::FirstLevelGuide& Guide() const { return _guide; }
  // What the board in play told its host (SessionBoardHost hands every event on).
  void OnBoardEvent(const board::BoardEvent& event) override;
  // The deals the game made on its own because no pair connected (a dead deal at a level's
  // start, a dead board after a shift), counted over the run, and whether the last one used a
  // shuffle booster. The game page tells the player of each.
  struct AutomaticShuffles {
    int count = 0;
    bool lastUsedBooster = false;
  };
  const AutomaticShuffles& AutomaticShufflesMade() const { return _automaticShuffles; }
  static constexpr const char* HOW_TO_PLAY_OFFER_TITLE = "How to play";
  static constexpr const char* HOW_TO_PLAY_OFFER =
      "Well played! Want a quick look at the rules? (The pause page keeps them too.)";

  // [Start-up]
  // How long start-up waits for one table, the designs or the scene (real seconds, on the wall
  // clock). Past it one error line names what is missing, the list stays empty and start-up
  // goes on. Tests may shorten it.
  static constexpr float LOAD_BOUND_SECONDS = 10.0f;
  static inline float loadBoundSeconds = LOAD_BOUND_SECONDS;
  // The five tables in load order; each name is both the local and the online address.
  static const std::vector<std::string>& ConfigFileNames();
  // Managers, the five tables one after another, then the designs.
  engine::Routine StartLoadGame();
  // Loads the scene with activation held back until it reaches 0.9; callback(true) when it is
  // active (callback(false) when it cannot be loaded or the bound ran out).
  void LoadScene(const std::string& sceneName, std::function<void(bool)> callback);
  void FinishLoadingProcess();
  // What start-up could not load (one line each), for the loading screen.
  std::vector<std::string> loadingFailures;
  // Frames the home page is up before they are told (once, in a dialog).
  static constexpr int HOME_NOTICE_FRAMES = 30;
  float loadingProgress = 0;  // 0..1, moves with each step of start-up
  std::string loadingStep;    // what start-up is doing now

  // [Level flow]
  // Every way into a level asks this first: true with a life to spend (or an infinite-lives
  // period); otherwise the clock stops, "UIMoreLives" opens and the level does not start.
  bool HasLivesToPlay();
  void PlayGame(int64_t bonusTime);
  void PlayGameFromLevel(int64_t bonusTime);
  // A level button of the level list: plays that level. The profile's own level plays as from
  // the home screen; any other open level is a replay (isReplay): its better grade is kept,
  // the profile's level does not move, and its win leads back to "LevelPage".
  void PlayLevelFromList(MISSION_ID mission, int levelId);
  void ReplayCurrentLevel();
  void NextLevel();
  void NextLevelWithAds();
  void ReplayLastCheckPoint();
  void StartGamePage(int64_t bonusTime);
  void StartGameDailyPuzzle(DateTime date);
  void LevelFinish() override;
  void LevelFailed(bool isTimesup);
  void DoRevive(int64_t secAdd);
  void DoLevelFail(bool isTimesup);
  void PauseGame(bool checkWithAds);
  void ResumeGame();
  void ShowHowToPlay();
  void CheatWinLevel();
  void CheatLoseLevel();

  // A profile whose level is not in the catalogue (past the end, negative, or in a mission the
  // catalogue lacks) is brought back to the nearest level that exists, with a warning line.
  // True when it changed the profile.
  static bool BringProfileIntoCatalogue();

  // Scene hook before building a board (the scene sizes the board area for the level).
  std::function<void(const LevelData&)> beforeInitMap;

  // [Score]
  void UpdateScore(int64_t score) override;
  void ResetScore();
  void ResetAllInfos();
  void UpdateResetCount() override;

  // [Lives]
  void CheckLife() { _lives.CheckLife(); }
  double TimeRemainingForNextLife() const { return _lives.TimeRemainingForNextLife(); }
  double TimeRemainingForInfinityLife() const { return _lives.TimeRemainingForInfinityLife(); }
  int GetAmountOfLives() const { return _lives.GetAmountOfLives(); }

  // [Collections]
  void CheckBackgroundUnlock();
  void UnlockBackgroundByID(int ID);
  StickerData* GetStickerDataWithId(int id);
  void AddStickerToCollections(int stickerId);
  void TradeIn(const StickerCollectionData& stickerCollectionData);
  void UnlockPetById(int id);
  void UpdatePetLevelById(int id, int level);
  bool IsFinishDailyPuzzle(DateTime date);

  // The host every board this controller builds is handed.
  const std::shared_ptr<BoardHost>& BoardHostHandle() const { return _boardHost; }

  // [Feedback]
  void DoVibratePhone() override;
  // An interstitial at a placement when the policy allows it; done(allowed, shown) runs either
  // way (at once when refused).
  void MaybeInterstitial(FLOW_ADS from, std::function<void(bool allowed, bool shown)> done);
  void PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) override;
  // [What the board's host asks] (session::BoardSession)
  void ResumePlayFromBoard() override { _isPlay = true; }
  void ShowRewardedVideo(std::function<void(bool success, float amount)> done) override;
  engine::Component* SessionComponent() override { return this; }

  // Seconds of game time between "LevelCompleted" and "WinPage", and after a page before the
  // interstitial.
  static constexpr float WIN_PAGE_DELAY = 2.0f;
  static constexpr float INTERSTITIAL_DELAY = 0.3f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnUpdateScore(engine::Component* sender, const EventManager::Payload& param);
  void PostLevelStartEvents();
  bool BuildBoard(const LevelData* level, int64_t bonusTime, bool guided = false);
  // The how-to-play offer, once, when it is due and a calm page is up.
  void OfferHowToPlay();
  void DebugKeys();
  // What start-up could not load, told once in a dialog on the home page.
  void TellLoadingFailures();
  bool _loadingFailuresTold = false;
  int _homeFrames = 0;
  engine::Routine WinSequence();
  engine::Routine LoadSceneRoutine(std::string sceneName, std::function<void(bool)> callback);
  static bool PastBound(std::chrono::steady_clock::time_point started);
  template <typename R>
  engine::Routine LoadTable(const std::string& name, std::vector<R>& into, float progressAfter);

  session::Services _services;
  bool _isPlay = false;
  bool _guidedLevel = false;  // the level in play is the guided first level
  bool _clockHeld = false;    // its clock waits for the first pair
  AutomaticShuffles _automaticShuffles;
  bool _shuffleBoosterTaken = false;  // the last UpdateResetCount lowered a count above 0
  session::FirstLevelGuide _guide;
  ProfileRules _lives;
  std::shared_ptr<BoardHost> _boardHost;  // handed to every board this controller builds
  engine::RoutineHandle _winRoutine;
  int _focusListener = 0;
};
