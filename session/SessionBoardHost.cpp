/*
 * Turns what a board asks or reports into calls on the session controller, which is looked up
 * again through Master() whenever it is needed. Once the controller's component is gone Master()
 * gives null, and the methods that depend on it do nothing, answer false or fall back to the
 * BoardHost behaviour. Board events go to the controller first and then change the session: a pair
 * raises the score and a clear stops the clock.
 */
#include "session/SessionBoardHost.h"

#include <type_traits>
#include <utility>

#include "audio/AudioManager.h"
#include "core/PageNames.h"
#include "levels/GuidedLevel.h"
#include "profile/GameDataMgr.h"
#include "session/SessionServices.h"

// _master is a plain pointer and _alive a weak reference to the same object's component. A null
// master leaves _alive null too, so Master() covers both cases with one test.
SessionBoardHost::SessionBoardHost(session::BoardSession* master)
    : _master(master), _alive(master ? master->SessionComponent() : nullptr) {}
SessionBoardHost::~SessionBoardHost() = default;

bool SessionBoardHost::IsPlaying() const {
  const session::BoardSession* gm = Master();
  // Without a controller the board is told that no level is in play.
  return gm && gm->isPlay();
}

void SessionBoardHost::SetPlaying() {
  if (session::BoardSession* gm = Master()) gm->ResumePlayFromBoard();
}

void SessionBoardHost::UseShuffleBooster(board::BoosterWallet& wallet, engine::Component* sender) {
  if (session::BoardSession* gm = Master()) {
    // The controller does the booster's accounting here, so wallet and sender are used only in the
    // fallback below.
    gm->UpdateResetCount();
  } else {
    BoardHost::UseShuffleBooster(wallet, sender);
  }
}

void SessionBoardHost::LevelFinished() {
  if (session::BoardSession* gm = Master()) gm->LevelFinish();
}

void SessionBoardHost::Vibrate() {
  if (session::BoardSession* gm = Master()) gm->DoVibratePhone();
}

void SessionBoardHost::PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) {
  if (session::BoardSession* gm = Master()) gm->PlayEffect(fx, position, parent);
}

void SessionBoardHost::Sound(const std::string& name) {
  // Sounds go straight to the audio manager, so they do not depend on the controller being alive.
  AudioManager::Instance()->Shot(name);
}

void SessionBoardHost::GoHome() {
  if (session::BoardSession* gm = Master()) gm->Pages().ShowPage(pagename::START);
}

bool SessionBoardHost::OpenDialog(const std::string& title, const std::string& message,
                                  std::function<void()> confirm) {
  session::BoardSession* gm = Master();
  // False tells the board that no dialog opened. In that case confirm is neither moved nor run
  // here, so the caller must not wait for it.
  if (!gm || !gm->Pages().HasDialogOrWarn()) return false;
  return gm->Pages().OpenDialog(title, message, std::move(confirm));
}

bool SessionBoardHost::OpenDialog(const std::string& title, const std::string& message,
                                  std::function<void()> confirm, std::function<void()> cancel) {
  session::BoardSession* gm = Master();
  if (!gm || !gm->Pages().HasDialogOrWarn()) return false;
  return gm->Pages().OpenDialog(title, message, "", "", std::move(confirm), std::move(cancel));
}

bool SessionBoardHost::OpenNotice(const std::string& title, const std::string& message,
                                  std::function<void()> confirm) {
  session::BoardSession* gm = Master();
  if (!gm || !gm->Pages().HasDialogOrWarn()) return false;
  return gm->Pages().OpenNotice(title, message, std::move(confirm));
}

void SessionBoardHost::ShowRewardedVideo(std::function<void(bool success, float amount)> done) {
  // The session's advertising (no video, and nothing granted, without an ads manager).
  if (session::BoardSession* gm = Master()) {
    gm->ShowRewardedVideo(std::move(done));
  } else if (done) {
    // Answers at once with no success and amount 0, so a caller waiting for the result is not left
    // hanging.
    done(false, 0);
  }
}

LevelInfoData SessionBoardHost::LevelDesign(int level, MISSION_ID mission) const {
  // The guided first level is a board of the session's own (levels/GuidedLevel.h).
  const session::BoardSession* gm = Master();
  // The guided board replaces the table entry whatever the mission is; only the level number is
  // passed on.
  if (gm && gm->IsGuidedLevel()) return guided::Design(level);
  return BoardHost::LevelDesign(level, mission);
}

void SessionBoardHost::OnBoardEvent(const board::BoardEvent& event) {
  session::BoardSession* gm = Master();
  if (!gm) return;
  // The controller hears of the event before the score and clock change below, so its handler
  // still sees the score without this pair.
  gm->OnBoardEvent(event);
  // UpdateScore takes the new total, not the gain: with a current score of 40, one pair passes 50.
  if (std::holds_alternative<board::Paired>(event))
    gm->UpdateScore(GameDataMgr::CurrentScore() + PAIR_SCORE);
  // A cleared board stops the clock where it stands: the win sequence that follows cannot run
  // it out, and the grade and the time bonus are the time left at the clear.
  if (std::holds_alternative<board::Cleared>(event)) gm->StopPlay();
}
