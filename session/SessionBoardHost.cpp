#include "session/SessionBoardHost.h"

#include <type_traits>
#include <utility>

#include "audio/AudioManager.h"
#include "core/PageNames.h"
#include "levels/GuidedLevel.h"
#include "profile/GameDataMgr.h"
#include "session/SessionServices.h"

SessionBoardHost::SessionBoardHost(BoardSession& session, const engine::Object& lifetime)
    : _session(session), _life(lifetime.LifeToken()) {}
SessionBoardHost::~SessionBoardHost() = default;

bool SessionBoardHost::IsPlaying() const {
  const BoardSession* session = Session();
  return session && session->isPlay();
}

void SessionBoardHost::SetPlaying() {
  if (BoardSession* session = Session()) session->SetPlaying();
}

void SessionBoardHost::UseShuffleBooster(board::BoosterWallet& wallet, engine::Component* sender) {
  if (BoardSession* session = Session()) {
    session->UpdateResetCount();
  } else {
    BoardHost::UseShuffleBooster(wallet, sender);
  }
}

void SessionBoardHost::LevelFinished() {
  if (BoardSession* session = Session()) session->LevelFinish();
}

void SessionBoardHost::Vibrate() {
  if (BoardSession* session = Session()) session->DoVibratePhone();
}

void SessionBoardHost::PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) {
  if (BoardSession* session = Session()) session->PlayEffect(fx, position, parent);
}

void SessionBoardHost::Sound(const std::string& name) {
  AudioManager::Instance()->Shot(name);
}

void SessionBoardHost::GoHome() {
  if (BoardSession* session = Session()) session->Pages().ShowPage(pagename::START);
}

bool SessionBoardHost::OpenDialog(const std::string& title, const std::string& message,
                                  std::function<void()> confirm) {
  BoardSession* session = Session();
  if (!session || !session->Pages().HasDialogOrWarn()) return false;
  return session->Pages().OpenDialog(title, message, std::move(confirm));
}

bool SessionBoardHost::OpenDialog(const std::string& title, const std::string& message,
                                  std::function<void()> confirm, std::function<void()> cancel) {
  BoardSession* session = Session();
  if (!session || !session->Pages().HasDialogOrWarn()) return false;
  return session->Pages().OpenDialog(title, message, "", "", std::move(confirm), std::move(cancel));
}

void SessionBoardHost::ShowRewardedVideo(std::function<void(bool success, float amount)> done) {
  // The session's advertising (no video, and nothing granted, without an ads manager).
  if (BoardSession* session = Session()) {
    session->Ads().ShowAdsReward(std::move(done));
  } else if (done) {
    done(false, 0);
  }
}

LevelInfoData SessionBoardHost::LevelDesign(int level, MISSION_ID mission) const {
  // The guided first level is a board of the session's own (levels/GuidedLevel.h).
  const BoardSession* session = Session();
  if (session && session->IsGuidedLevel()) return guided::Design(level);
  return BoardHost::LevelDesign(level, mission);
}

void SessionBoardHost::OnBoardEvent(const board::BoardEvent& event) {
  BoardSession* session = Session();
  if (!session) return;
  session->OnBoardEvent(event);
  if (std::holds_alternative<board::Paired>(event))
    session->UpdateScore(GameDataMgr::CurrentScore() + PAIR_SCORE);
  // A cleared board stops the clock where it stands: the win sequence that follows cannot run
  // it out, and the grade and the time bonus are the time left at the clear.
  if (std::holds_alternative<board::Cleared>(event)) session->StopPlay();
}
