// What the session shows, as this game's scenes have it: the pages and the message dialog of
// the running scene, and the effects of the object pool. The app hands both to the session
// controller when it is made (app/GameScenes.cpp); the session never reaches the page framework
// itself.
#pragma once

#include <functional>
#include <string>

#include "session/SessionServices.h"

// The running scene's page manager and dialog, looked up on every call: they come and go with
// the main scene, and none is made for a call that finds none.
class ScenePages : public session::Pages {
 public:
  bool Available() const override;
  void ShowPage(const std::string& page, bool immediate) override;
  using session::Pages::ShowPage;
  std::string CurrentPage() const override;
  bool HasDialog() const override;
  bool IsDialogOpen() const override;
  bool OpenDialog(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override;
  bool OpenDialog(const std::string& title, const std::string& message, const std::string& no,
                  const std::string& yes, std::function<void()> confirm,
                  std::function<void()> cancel) override;
  bool OpenNotice(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override;
};

// An effect of the resources' list taken from the object pool, placed and started: particles
// play (and go back to the pool when done), a score pop-up shows a pair's score.
class PooledEffects : public session::Effects {
 public:
  void PlayEffect(FX_ENUM fx, engine::Vec2 position, engine::Node* parent) override;
};
