// The game page's view (see PlayHud.h).
#include "app/PlayHud.h"

#include <string>

#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "levels/LevelData.h"
#include "profile/GameDataMgr.h"
#include "profile/TimeService.h"
#include "session/GameMaster.h"

namespace {
using EventManager::EventCallback;
using EventManager::EventID;
namespace bus = EventManager::EventDispatcherExtension;

constexpr EventID BOOSTER_EVENTS[] = {EventID::UpdateBossterSearch, EventID::UpdateBoosterShuffle,
                                      EventID::UpdateBoosterRocket};
const auto& BoosterEvents() {
  return BOOSTER_EVENTS;
}

std::string ScoreText(int64_t score) {
  // At least four digits, zero-padded, as the game screen shows scores.
  std::string digits = std::to_string(score < 0 ? -score : score);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return (score < 0 ? "-" : "") + digits;
}
}  // namespace

void PlayHud::Awake() {
  engine::Ref<PlayHud> self(this);
  GameMaster* gm = GameMaster::Instance();
  gm->beforeInitMap = [self](const LevelData& level) {
    if (PlayHud* hud = self.Get()) hud->FitBoard(level);
  };
  gm->afterInitMap = [self](const LevelData&) {
    if (PlayHud* hud = self.Get()) hud->CentreBoard();
  };
}

void PlayHud::Start() {
  RefreshBoosters();
}

void PlayHud::OnEnable() {
  bus::RegisterListener(this, EventID::UpdateLevel, EventCallback(this, &PlayHud::OnLevel));
  bus::RegisterListener(this, EventID::UpdateTime, EventCallback(this, &PlayHud::OnTime));
  bus::RegisterListener(this, EventID::UpdateScoreTotal,
                        EventCallback(this, &PlayHud::OnScoreTotal));
  for (EventID id : BoosterEvents())
    bus::RegisterListener(this, id, EventCallback(this, &PlayHud::OnBoosters));
  bus::RegisterListener(this, EventID::UpdateMainBackground,
                        EventCallback(this, &PlayHud::OnBackground));
  bus::RegisterListener(this, EventID::ShowWinEffect, EventCallback(this, &PlayHud::OnWinEffect));
  if (area.winEffect) area.winEffect->SetActive(false);
}

void PlayHud::OnDisable() {
  bus::RemoveListener(this, EventID::UpdateLevel, EventCallback(this, &PlayHud::OnLevel));
  bus::RemoveListener(this, EventID::UpdateTime, EventCallback(this, &PlayHud::OnTime));
  bus::RemoveListener(this, EventID::UpdateScoreTotal, EventCallback(this, &PlayHud::OnScoreTotal));
  for (EventID id : BoosterEvents())
    bus::RemoveListener(this, id, EventCallback(this, &PlayHud::OnBoosters));
  bus::RemoveListener(this, EventID::UpdateMainBackground,
                      EventCallback(this, &PlayHud::OnBackground));
  bus::RemoveListener(this, EventID::ShowWinEffect, EventCallback(this, &PlayHud::OnWinEffect));
}

void PlayHud::OnWinEffect(engine::Component*, const EventManager::Payload&) {
  if (area.winEffect) area.winEffect->SetActive(true);
}

void PlayHud::OnBoosters(engine::Component*, const EventManager::Payload&) {
  RefreshBoosters();
}

void PlayHud::OnBackground(engine::Component*, const EventManager::Payload& param) {
  // Backgrounds beyond the packaged one come with the collections; until then every id shows
  // the game's own picture.
  if (const int32_t* id = std::any_cast<int32_t>(&param)) backgroundId = *id;
}

void PlayHud::OnLevel(engine::Component*, const EventManager::Payload& param) {
  if (area.winEffect) area.winEffect->SetActive(false);  // a new level
  if (const int32_t* id = std::any_cast<int32_t>(&param); id && area.levelText)
    area.levelText->text = "LEVEL " + std::to_string(*id);
}

void PlayHud::OnTime(engine::Component*, const EventManager::Payload& param) {
  if (const float* left = std::any_cast<float>(&param); left && area.timeText)
    area.timeText->text = TimeService::FormatTimeSpanModify(*left > 0 ? *left : 0);
}

void PlayHud::OnScoreTotal(engine::Component*, const EventManager::Payload& param) {
  if (const int64_t* score = std::any_cast<int64_t>(&param); score && area.scoreText)
    area.scoreText->text = ScoreText(*score);
}

void PlayHud::Update() {
  RefreshBoosters();
}

void PlayHud::RefreshBoosters() {
  const auto label = [](engine::Text* text, const char* name, int64_t held) {
    if (text) text->text = std::string(name) + " " + std::to_string(held);
  };
  label(area.searchText, "Hint", GameDataMgr::BoosterSearch());
  label(area.shuffleText, "Shuffle", GameDataMgr::BoosterShuffle());
  label(area.rocketText, "Rocket", GameDataMgr::BoosterRocket());
}

void PlayHud::UseBooster(int which) {
  GameController* board = area.board;
  // Boosters only while the clock runs: a booster also switches play on, which must not
  // restart a stopped clock.
  if (!board || !GameMaster::Instance()->isPlay) return;
  switch (which) {
    case 1:
      board->Hint();
      break;
    case 2:
      board->Swap();
      break;
    case 3: {
      engine::Node* from = area.rocketText ? area.rocketText->GetNode()->Parent() : nullptr;
      board->RandomRocket(from ? from->WorldPosition() : engine::Vec2{});
      break;
    }
    default:
      break;
  }
  RefreshBoosters();
}

void PlayHud::FitBoard(const LevelData& level) {
  GameController* board = area.board;
  if (!board || !board->rectGrid) return;
  // Tiles fill W x H cells; the ring adds half a cell on each side for the path's corners.
  const float w = static_cast<float>(level.Width > 0 ? level.Width : 1);
  const float h = static_cast<float>(level.Height > 0 ? level.Height : 1);
  board->rectGrid->size = {boardArea.x * w / (w + 1), boardArea.y * h / (h + 1)};
}

void PlayHud::CentreBoard() {
  GameController* board = area.board;
  if (!board) return;
  // Cell positions put the middle of the playable cells one cell right of and one cell above
  // the board's origin; the tiles and the path line move back by that much together.
  const engine::Vec2 offset{-board->cellWidth, -board->cellHeight};
  if (board->gridParent) board->gridParent->localPosition = offset;
  if (board->line && board->line->GetNode()) board->line->GetNode()->localPosition = offset;
}
