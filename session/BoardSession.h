// What the board's host (SessionBoardHost) asks of the session controller: the level in play,
// the shuffle booster, the end of a won level, feedback, the rewarded video, the pages and the
// dialog, the score and the clock. GameMaster answers; the host knows the session through this
// alone.
#pragma once

#include <cstdint>
#include <functional>

// BoardHost.h also declares FX_ENUM, engine::Component and engine::Node, used below.
#include "board/BoardHost.h"
#include "board/CellData.h"

namespace session {

class Pages;

class BoardSession {
 public:
  // A level is in play.
  virtual bool isPlay() const = 0;
  // The level in play is the guided first level (a board of the session's own).
  virtual bool IsGuidedLevel() const = 0;
  // What happened on the board, for the session's own uses (the guided level's steps).
  virtual void OnBoardEvent(const board::BoardEvent& event) = 0;
  // A booster put the level back in play.
  virtual void ResumePlayFromBoard() = 0;
  // One shuffle booster used.
  virtual void UpdateResetCount() = 0;
  // The win sequence of a cleared board has run its course.
  virtual void LevelFinish() = 0;
  virtual void DoVibratePhone() = 0;
  virtual void PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) = 0;
  // done(success, amount) once a rewarded video has been watched or has failed.
  virtual void ShowRewardedVideo(std::function<void(bool success, float amount)> done) = 0;
  // The pages and the message dialog the session was handed (the home page, the board's
  // dialogs).
  virtual session::Pages& Pages() = 0;
  virtual void UpdateScore(int64_t score) = 0;
  // The clock stops where it stands.
  virtual void StopPlay() = 0;
  // The controller as a component (for a handle that knows when it is gone).
  virtual engine::Component* SessionComponent() = 0;

 protected:
  ~BoardSession() = default;
};

}  // namespace session
