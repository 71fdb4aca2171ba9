// The session as the board's host: what the board asks of the game (the level in play, feedback,
// pages, dialogs, the rewarded video) answered by the session controller and the managers it
// leads, and what the board tells it applied to the session: each pair's score, and a cleared
// board stops the clock. GameMaster
// hands one to every board it builds. It holds the controller weakly: once the controller is
// gone it answers as a board alone would.
#pragma once

#include "board/BoardHost.h"
#include "engine/scene/Object.h"
#include "session/BoardSession.h"

class SessionBoardHost final : public BoardHost {
 public:
  // A pair's score.
  static constexpr int64_t PAIR_SCORE = 10;

  explicit SessionBoardHost(session::BoardSession* master);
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
  bool OpenNotice(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override;
  void ShowRewardedVideo(std::function<void(bool success, float amount)> done) override;
  void OnBoardEvent(const board::BoardEvent& event) override;

 private:
  // The controller while it lives, else null.
  session::BoardSession* Master() const { return _alive.Get() ? _master : nullptr; }
  session::BoardSession* _master;
  engine::Ref<engine::Component> _alive;
};
