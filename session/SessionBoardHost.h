// The session as the board's host: what the board asks of the game (the level in play, feedback,
// pages, dialogs, the rewarded video) answered by the session controller and the managers it
// leads, and what the board tells it applied to the session: each pair's score, and a cleared
// board stops the clock. The controller (GameMaster, a BoardSession) hands one to every board it
// builds. The host holds it weakly: once the controller is gone it answers as a board alone
// would.
#pragma once

#include <cstdint>
#include <memory>

#include "board/BoardHost.h"
#include "engine/scene/Object.h"

namespace session {
class Advertising;
class Pages;
}  // namespace session

// What the board's host needs of the session controller.
class BoardSession {
 public:
  virtual ~BoardSession() = default;
  // A level is in play (the clock runs, the board takes taps).
  virtual bool isPlay() const = 0;
  virtual void StopPlay() = 0;
  // A booster puts the level back in play.
  virtual void SetPlaying() = 0;
  // The level in play is the guided first level (its board is the session's own).
  virtual bool IsGuidedLevel() const = 0;
  virtual void UpdateResetCount() = 0;  // one shuffle booster used
  virtual void LevelFinish() = 0;
  virtual void DoVibratePhone() = 0;
  virtual void PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) = 0;
  virtual void UpdateScore(int64_t score) = 0;
  // Every board event, before the host applies it.
  virtual void OnBoardEvent(const board::BoardEvent& event) = 0;
  virtual session::Advertising& Ads() = 0;
  virtual session::Pages& Pages() = 0;
};

class SessionBoardHost final : public BoardHost {
 public:
  // A pair's score.
  static constexpr int64_t PAIR_SCORE = 10;

  // The controller and the object whose life it shares (the controller's component).
  SessionBoardHost(BoardSession& session, const engine::Object& lifetime);
  ~SessionBoardHost() override;

  bool IsPlaying() const override;
  // The design tables' entry; the guided first level's own design while it is built.
  LevelInfoData LevelDesign(int level, MISSION_ID mission) const override;
  void SetPlaying() override;
  void UseShuffleBooster(board::BoosterWallet& wallet, engine::Component* sender) override;
  void LevelFinished() override;
  void Vibrate() override;
  void PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) override;
  void Sound(const std::string& name) override;
  void GoHome() override;
  bool OpenDialog(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override;
  bool OpenDialog(const std::string& title, const std::string& message,
                  std::function<void()> confirm, std::function<void()> cancel) override;
  void ShowRewardedVideo(std::function<void(bool success, float amount)> done) override;
  void OnBoardEvent(const board::BoardEvent& event) override;

 private:
  // The controller, or null once it is gone.
  BoardSession* Session() const { return _life.expired() ? nullptr : &_session; }

  BoardSession& _session;
  std::weak_ptr<char> _life;
};
