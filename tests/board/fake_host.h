// The board's host in tests: answers from fields, and keeps what the board asked and told.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "board/BoardHost.h"
#include "board/Boosters.h"

namespace boardtest {

class FakeHost : public BoardHost {
 public:
  // The design a level gets (its Level set to the level asked for).
  LevelInfoData design;
  bool playing = true;
  bool hasDialog = false;  // dialogs open (and are kept in dialogs) only when set
  int vibrations = 0;
  int setPlaying = 0;
  int finished = 0;
  std::function<void()> onFinished;
  std::vector<std::string> sounds;
  int homes = 0;  // GoHome calls
  std::vector<board::BoardEvent> events;
  struct Dialog {
    std::string title, message;
    std::function<void()> confirm, cancel;
    bool notice = false;  // closing it any way runs confirm
  };
  std::vector<Dialog> dialogs;
  std::vector<std::function<void(bool, float)>> videos;  // rewarded videos asked for, unanswered

  bool IsPlaying() const override { return playing; }
  void SetPlaying() override {
    ++setPlaying;
    playing = true;
  }
  LevelInfoData LevelDesign(int level, MISSION_ID) const override {
    LevelInfoData info = design;
    info.Level = level;
    return info;
  }
  void LevelFinished() override {
    ++finished;
    if (onFinished) onFinished();
  }
  void Vibrate() override { ++vibrations; }
  void Sound(const std::string& name) override { sounds.push_back(name); }
  void GoHome() override { ++homes; }
  bool OpenDialog(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override {
    if (!hasDialog) return false;
    dialogs.push_back({title, message, std::move(confirm), nullptr});
    return true;
  }
  bool OpenDialog(const std::string& title, const std::string& message,
                  std::function<void()> confirm, std::function<void()> cancel) override {
    if (!hasDialog) return false;
    dialogs.push_back({title, message, std::move(confirm), std::move(cancel)});
    return true;
  }
  bool OpenNotice(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override {
    if (!hasDialog) return false;
    dialogs.push_back({title, message, std::move(confirm), nullptr, true});
    return true;
  }
  void ShowRewardedVideo(std::function<void(bool, float)> done) override {
    videos.push_back(std::move(done));
  }
  void OnBoardEvent(const board::BoardEvent& event) override { events.push_back(event); }

  // The events of one kind, in order.
  template <typename E>
  std::vector<E> Told() const {
    std::vector<E> out;
    for (const board::BoardEvent& e : events)
      if (const E* x = std::get_if<E>(&e)) out.push_back(*x);
    return out;
  }
};

}  // namespace boardtest
