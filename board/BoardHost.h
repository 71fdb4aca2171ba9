// What the board asks of the game around it, and what it tells it. The board never reaches the
// session, the pages, audio or advertising directly: whoever builds a board hands it one host
// (GameController::InitMap), and everything the board needs from outside goes through it. The
// session's adapter (session/SessionBoardHost.h) is the game's host; tests hand in a small fake.
// A board without a host uses this base class as it stands, which plays on its own: a level is
// always in play, feedback is silent, no dialog, page or advertisement is there.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "board/CellData.h"
#include "levels/LevelData.h"
#include "levels/LevelInfoData.h"

enum class FX_ENUM : int;
namespace engine {
class Component;
class Node;
}  // namespace engine

namespace board {

class BoosterWallet;

// What happened on the board, told to the host as it happens.
// The first tile of a pair was chosen (or the choice moved to another tile).
struct Selected {
  CellPos cell;
};
// A chosen tile was let go again (tapped a second time, or replaced by a new first tile).
struct Deselected {
  CellPos cell;
};
// Two tiles of one kind were joined and left the board; path runs from a to b through the
// turning cells.
struct Paired {
  CellPos a;
  CellPos b;
  int kind = -1;
  std::vector<CellPos> path;
};
// The game dealt the kinds again on its own until a pair connects: the deal at a level's start
// or the board after a shift had no pair. (The shuffle booster's deal is not told.)
struct Reshuffled {
  int attempts = 0;
  bool overflow = false;  // gave up after the last attempt
};
// Rockets took these tiles (a rocket pair's targets or the rocket booster's).
struct RocketsFired {
  std::vector<CellPos> targets;
};
// The last tile has left the board (once per board).
struct Cleared {};

using BoardEvent = std::variant<Selected, Deselected, Paired, Reshuffled, RocketsFired, Cleared>;

}  // namespace board

class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // [The level]
  // A level is in play (tiles take taps, hints pulse). Alone: always.
  virtual bool IsPlaying() const { return true; }
  // The shuffle and search boosters put the level back in play. Alone: nothing.
  virtual void SetPlaying() {}
  // The design of a level of a mission (its time and tile list). Alone: the loaded design
  // tables.
  virtual LevelInfoData LevelDesign(int level, MISSION_ID mission) const;
  // One shuffle booster used (a dead board or the shuffle button). Alone: one less in the wallet
  // and EventID.UpdateBoosterShuffle from sender.
  virtual void UseShuffleBooster(board::BoosterWallet& wallet, engine::Component* sender);
  // The win sequence after a cleared board has run its course. Alone: nothing.
  virtual void LevelFinished() {}

  // [Feedback]
  virtual void Vibrate() {}
  // A pooled particle effect at position under parent.
  virtual void PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent);
  // A one-shot sound by name.
  virtual void Sound(const std::string& name) { (void)name; }

  // [Pages, dialogs, advertising]
  // The player leaves the board for the home page (the debug panel's "go home"); the host
  // shows it. The board names no pages.
  virtual void GoHome() {}
  // The one-button message dialog; false when no dialog could be opened (nothing is called).
  virtual bool OpenDialog(const std::string& title, const std::string& message,
                          std::function<void()> confirm);
  // The notice form of the one-button dialog, for something already the player's: closing it any
  // way runs confirm, once. False when no dialog could be opened (nothing is called).
  virtual bool OpenNotice(const std::string& title, const std::string& message,
                          std::function<void()> confirm);
  // The two-button form; cancel may be empty (the button only closes the dialog).
  virtual bool OpenDialog(const std::string& title, const std::string& message,
                          std::function<void()> confirm, std::function<void()> cancel);
  // A rewarded video; done(success, amount) once it has been watched or has failed. Alone: no
  // video can be shown, a failure at once.
  virtual void ShowRewardedVideo(std::function<void(bool success, float amount)> done) {
    if (done) done(false, 0);
  }

  // [What happened]
  virtual void OnBoardEvent(const board::BoardEvent& event) { (void)event; }

  // The host of a board nobody handed one: this class as it stands.
  static BoardHost& Alone();
};
