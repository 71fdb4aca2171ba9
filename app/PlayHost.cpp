// The interim level host (see PlayHost.h). The end-of-level bookkeeping follows what the
// session controller will do when a level is won: progress, time bonus, grade, catalogue state.
#include "app/PlayHost.h"

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "board/BoosterSeams.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "levels/DesignManager.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveManager.h"
#include "profile/TimeService.h"
#include "ui/AccessSettings.h"

namespace {

using EventManager::EventID;

// The game screen that will hear the level, time and total events does not exist yet, and the
// bus warns about every post nobody hears (UpdateTime would warn each frame).
void Post(engine::Component* sender, EventID id, EventManager::Payload payload) {
  if (EventManager::EventDispatcher::ListenerCount(id) == 0) return;
  EventManager::EventDispatcherExtension::PostEvent(sender, id, payload);
}

}  // namespace

void PlayHost::Awake() {
  // The board asks these while a level runs; the rest keep their defaults.
  BoardSeams& seams = BoardSeams::Get();
  _previousSeams = seams;
  _seamsFilled = true;
  engine::Ref<PlayHost> self(this);
  seams.isPlay = [self] {
    PlayHost* host = self.Get();
    return host && host->isPlay && !host->pausedByFocus;
  };
  seams.CurrentScore = [] { return GameDataMgr::CurrentScore(); };
  seams.DoVibratePhone = [] {
    if (SaveManager::Instance()->Data.SettingData.onVibration) Vibration::VibratePop();
  };
  seams.Shot = [](const std::string& name) { AudioManager::Instance()->Shot(name); };
  // The board runs its own win sequence (win effect, then 1.8 s) and hands the finish to us.
  board::seams::GameMaster::LeveFinish = [self] {
    PlayHost* host = self.Get();
    if (host && host->phase == Phase::Playing) host->OnBoardCleared();
  };
  board::seams::GameMaster::SetIsPlay = [self](bool value) {
    if (PlayHost* host = self.Get()) host->isPlay = value;
  };
}

void PlayHost::OnDestroy() {
  if (!_seamsFilled) return;
  BoardSeams& seams = BoardSeams::Get();
  seams.isPlay = _previousSeams.isPlay;
  seams.CurrentScore = _previousSeams.CurrentScore;
  seams.DoVibratePhone = _previousSeams.DoVibratePhone;
  seams.Shot = _previousSeams.Shot;
  board::seams::GameMaster::LeveFinish = nullptr;
  board::seams::GameMaster::SetIsPlay = nullptr;
  _seamsFilled = false;
}

void PlayHost::OnEnable() {
  engine::Ref<PlayHost> self(this);
  _focusListener = engine::Application::AddFocusListener([self](bool hasFocus) {
    if (PlayHost* host = self.Get()) host->pausedByFocus = !hasFocus;
  });
  pausedByFocus = !engine::Application::HasFocus();
  EventManager::EventDispatcherExtension::RegisterListener(
      this, EventID::UpdateScore, EventManager::EventCallback(this, &PlayHost::OnUpdateScore));
}

void PlayHost::OnDisable() {
  engine::Application::RemoveFocusListener(_focusListener);
  _focusListener = 0;
  EventManager::EventDispatcherExtension::RemoveListener(
      this, EventID::UpdateScore, EventManager::EventCallback(this, &PlayHost::OnUpdateScore));
}

void PlayHost::Start() {
  StartRoutine(Boot());
}

engine::Routine PlayHost::Boot() {
  phase = Phase::Loading;
  ShowMessage("Loading...");
  // Once per run: a scene loaded again keeps the profile in memory (reading it back would drop
  // what has not been saved yet), and advertising is already up.
  if (SaveManager* saves = SaveManager::Instance(); !saves->IsLoaded()) {
    saves->LoadData();
    ApplyAccessSettings(saves->Data.SettingData);
    // Advertising reads the profile's remove-ads flag, so it comes up after it (as start-up will).
    if (AdsManager* ads = AdsManager::instance.Get()) ads->Initialize();
  }
  // Sound and vibration follow the profile's switches, so they come up after it.
  Vibration::Init();
  AudioManager* audio = AudioManager::Instance();
  audio->LoadDefaultSounds();
  audio->Initialize();
  AdsLogicController::Instance()->Initialize();
  // The catalogue is read when its manager wakes; the designs arrive frame by frame.
  ResourcesManager::Instance();
  co_await DesignManager::Instance()->LoadDesigns();
  engine::Log::Info("PlayHost: profile, catalogue and designs loaded");
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowAdsBanner();
  StartLevel();
}

void PlayHost::StartLevel() {
  if (!board) board = GameController::Instance();
  LevelData* level = MissionManager::Instance()->GetCurrentLevelData();
  if (!level) {
    phase = Phase::NoLevel;
    isPlay = false;
    ShowMessage("No level to play");
    RefreshHeader();
    return;
  }
  currentLevel = *level;
  if (board->rectGrid) {
    // Tiles fill W x H cells; the ring adds half a cell on each side for the path's corners.
    const float w = static_cast<float>(currentLevel.Width > 0 ? currentLevel.Width : 1);
    const float h = static_cast<float>(currentLevel.Height > 0 ? currentLevel.Height : 1);
    board->rectGrid->size = {boardArea.x * w / (w + 1), boardArea.y * h / (h + 1)};
  }
  timePlay = board->InitMap(nullptr, currentLevel, currentLevel.GlobalMoveMode);
  CentreBoard();
  timeCurrent = timePlay;
  scoreTotal = GameDataMgr::CurrentScore();
  isPlay = true;
  phase = Phase::Playing;
  ShowMessage("");
  Post(this, EventID::UpdateLevel, static_cast<int32_t>(currentLevel.ID));
  Post(this, EventID::UpdateScore, scoreTotal);
  engine::Log::Info(engine::Format("PlayHost: level {0} of {1}, {2} s", currentLevel.ID,
                                   ToString(currentLevel.MissionID), timePlay));
  RefreshHeader();
}

void PlayHost::CentreBoard() {
  // Cell positions put the middle of the playable cells one cell right of and one cell above
  // the board's origin; the tiles and the path line move back by that much together.
  const engine::Vec2 offset{-board->cellWidth, -board->cellHeight};
  if (board->gridParent) board->gridParent->localPosition = offset;
  if (board->line && board->line->GetNode()) board->line->GetNode()->localPosition = offset;
}

void PlayHost::Update() {
  if (phase == Phase::Playing && isPlay && !pausedByFocus) {
    timeCurrent -= engine::Time::DeltaTime();
    Post(this, EventID::UpdateTime, timeCurrent);
    if (timeCurrent <= 0) OnTimesUp();
  }
  RefreshHeader();
}

void PlayHost::OnUpdateScore(engine::Component*, const EventManager::Payload& param) {
  const int64_t* score = std::any_cast<int64_t>(&param);
  if (!score) return;
  scoreTotal = *score;
  GameDataMgr::CurrentScore(scoreTotal);
  if (GameDataMgr::HighScore() < GameDataMgr::CurrentScore())
    GameDataMgr::HighScore(GameDataMgr::CurrentScore());
  Post(this, EventID::UpdateScoreTotal, scoreTotal);
}

void PlayHost::OnBoardCleared() {
  isPlay = false;
  phase = Phase::Cleared;
  AudioManager::Instance()->Shot("completed");
  UserData& data = SaveManager::Instance()->Data;
  MissionManager* missions = MissionManager::Instance();

  // The profile moves past the finished level.
  data.UserProgress.currentLevel += 1;

  // Time bonus: a moving board counts one and a half times.
  const float factor = currentLevel.GlobalMoveMode == MoveMode::Idle ? 1.0f : 1.5f;
  const auto bonus = static_cast<int64_t>(factor * (timeCurrent * 10.0f));
  Post(this, EventID::UpdateScore, GameDataMgr::CurrentScore() + bonus);

  const float r = timePlay > 0 ? timeCurrent / timePlay : 0.0f;
  LevelState grade = r >= 0.3f   ? LevelState::IsThreeStar
                     : r >= 0.2f ? LevelState::IsTwoStar
                     : r >= 0.0f ? LevelState::IsOneStar
                                 : LevelState::IsOpen;
  missions->FinishLevel();
  missions->SaveLevelState(currentLevel.ID, currentLevel.MissionID, grade);

  // Past the mission's last level: on to the first level of the next mission. (Rolling over as
  // soon as the place reaches the last level's number would skip that level.)
  const std::vector<LevelData>* levels =
      missions->GetLevelFromMissionByMissionID(data.UserProgress.currentMission);
  if (levels && data.UserProgress.currentLevel >= static_cast<int>(levels->size()))
    missions->NextLevel();
  SaveManager::Instance()->SaveData();

  ShowMessage(engine::Format("Level complete!\nTime bonus +{0}", bonus));
  engine::Log::Info(engine::Format("PlayHost: level {0} cleared, {1} s left, bonus {2}",
                                   currentLevel.ID, timeCurrent, bonus));
  StartRoutine(RestartAfterPause());
}

void PlayHost::OnTimesUp() {
  isPlay = false;
  phase = Phase::TimesUp;
  timeCurrent = 0;
  AudioManager::Instance()->Shot("failed");
  SaveManager::Instance()->SaveData();
  ShowMessage("Time's up");
  engine::Log::Info(engine::Format("PlayHost: time's up on level {0}", currentLevel.ID));
  StartRoutine(RestartAfterPause());
}

engine::Routine PlayHost::RestartAfterPause() {
  co_await engine::Seconds{PAUSE_SECONDS};
  StartLevel();
}

void PlayHost::ShowMessage(const std::string& text) {
  if (messageText) messageText->text = text;
  engine::Node* node = messagePanel ? messagePanel : messageText ? messageText->GetNode() : nullptr;
  if (node) node->SetActive(!text.empty());
}

void PlayHost::UseBooster(BOOSTER_ID booster) {
  if (phase != Phase::Playing || !board) return;
  switch (booster) {
    case BOOSTER_ID::SEARCH:
      board->Hint();
      break;
    case BOOSTER_ID::SHUFFLE:
      board->Swap();
      break;
    case BOOSTER_ID::ROCKET: {
      engine::Node* from = rocketText ? rocketText->GetNode()->Parent() : nullptr;
      board->RandomRocket(from ? from->WorldPosition() : engine::Vec2{});
      break;
    }
    default:
      break;
  }
  RefreshHeader();
}

void PlayHost::RefreshHeader() {
  const bool known = phase != Phase::Loading && phase != Phase::NoLevel;
  if (levelText) levelText->text = known ? "LEVEL " + std::to_string(currentLevel.ID) : "LEVEL";
  if (timeText) {
    const double left = timeCurrent > 0 ? timeCurrent : 0;
    timeText->text = known ? TimeService::FormatTimeSpanModify(left) : "--:--";
  }
  const auto label = [](engine::Text* text, const char* name, int64_t held) {
    if (text) text->text = std::string(name) + " " + std::to_string(held);
  };
  label(searchText, "Hint", GameDataMgr::BoosterSearch());
  label(shuffleText, "Shuffle", GameDataMgr::BoosterShuffle());
  label(rocketText, "Rocket", GameDataMgr::BoosterRocket());
  if (scoreText) {
    // At least four digits, zero-padded, as the game screen shows scores.
    std::string digits = std::to_string(scoreTotal < 0 ? -scoreTotal : scoreTotal);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    scoreText->text = (scoreTotal < 0 ? "-" : "") + digits;
  }
}
