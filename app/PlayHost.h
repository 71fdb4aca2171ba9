// PlayHost is the interim host of a level until the session controller exists: it loads the
// profile, the catalogue and the designs, starts the profile's current level on the board,
// counts the level clock down, keeps the running score in the profile, and moves on when the
// board is empty (next level) or the clock runs out (the same level again). It fills the board's
// seams where it has a real value and gives them back when it goes. No pages, lives, boosters,
// advertisements or sounds: those belong to the session and the screens that come later.
#pragma once

#include <cstdint>
#include <string>

#include "board/Seams.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "levels/LevelData.h"
#include "profile/UserData.h"
#include "session/EventDispatcher.h"

class GameController;
namespace engine {
class Node;
class Text;
}  // namespace engine

class PlayHost : public engine::Component {
 public:
  enum class Phase {
    Loading,  // profile, catalogue and designs not ready yet
    Playing,  // the clock runs
    Cleared,  // the board is empty; the next level follows after PAUSE_SECONDS
    TimesUp,  // the clock ran out; the level starts again after PAUSE_SECONDS
    NoLevel,  // the catalogue has no level at the profile's place
  };

  static constexpr float PAUSE_SECONDS = 2.0f;  // between the end of a level and the next start

  // Scene set-up (set before the first frame).
  GameController* board = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* timeText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* messageText = nullptr;  // "Time's up" and the like, in the middle of the board
  engine::Node* messagePanel = nullptr;
  engine::Text* searchText = nullptr;  // booster bar labels: name and count held
  engine::Text* shuffleText = nullptr;
  engine::Text* rocketText = nullptr;  // shown while there is a message (messageText's node
                                       // when unset)
  // Layout units the board may fill, the empty ring included (a path through the ring must
  // stay on screen); each level's board area is fitted into it.
  engine::Vec2 boardArea{1040, 1480};

  // [State]
  Phase phase = Phase::Loading;
  bool isPlay = false;  // the clock runs and tiles take taps
  // The game lost focus: the clock stands and tiles take no taps until it comes back. (The
  // session controller will open the pause page instead.)
  bool pausedByFocus = false;
  LevelData currentLevel;  // a copy: the catalogue record is rewritten by every fetch
  float timePlay = 0;      // seconds, the limit the board gave
  float timeCurrent = 0;   // seconds left
  int64_t scoreTotal = 0;  // the running score (kept in the profile as CurrentScore)

  // Starts the profile's current level now (also after each pause).
  void StartLevel();
  // A booster button: the board's Hint, Swap or RandomRocket (from the button), only while a
  // level is being played (a booster also switches play on, which must not restart a stopped
  // clock).
  void UseBooster(BOOSTER_ID booster);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Boot();
  engine::Routine RestartAfterPause();
  void CentreBoard();
  void OnBoardCleared();
  void OnTimesUp();
  void OnUpdateScore(engine::Component* sender, const EventManager::Payload& param);
  void ShowMessage(const std::string& text);
  void RefreshHeader();

  BoardSeams _previousSeams;  // what the seams were before this host filled them
  bool _seamsFilled = false;
  int _focusListener = 0;
};
