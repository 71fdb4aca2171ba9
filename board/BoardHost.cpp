/*
 * Supplies the defaults a board falls back on when its host does not override them. Level designs
 * and shuffles are passed on to the design tables and the wallet, while effects are dropped and
 * every dialog is refused.
 */
#include "board/BoardHost.h"

#include "board/Boosters.h"
#include "levels/DesignHelper.h"

LevelInfoData BoardHost::LevelDesign(int level, MISSION_ID mission) const {
  return DesignHelper::GetLevelInfoData(level, mission);
}

void BoardHost::UseShuffleBooster(board::BoosterWallet& wallet, engine::Component* sender) {
  board::UseOneShuffle(wallet, sender);
}

void BoardHost::PlayEffect(FX_ENUM fx, Vec3 position, engine::Node* parent) {
  (void)fx;
  (void)position;
  (void)parent;
}

bool BoardHost::OpenDialog(const std::string& title, const std::string& message,
                           std::function<void()> confirm) {
  (void)title;
  (void)message;
  (void)confirm;
  return false;
}

bool BoardHost::OpenNotice(const std::string& title, const std::string& message,
                           std::function<void()> confirm) {
  (void)title;
  (void)message;
  (void)confirm;
  // GetBooster takes false to mean no notice was shown and adds the earned booster at once;
  // returning true without ever running confirm would lose the reward.
  return false;
}

bool BoardHost::OpenDialog(const std::string& title, const std::string& message,
                           std::function<void()> confirm, std::function<void()> cancel) {
  (void)title;
  (void)message;
  (void)confirm;
  (void)cancel;
  return false;
}

BoardHost& BoardHost::Alone() {
  // Holds no state: every board without a host shares it.
  static BoardHost alone;
  return alone;
}
