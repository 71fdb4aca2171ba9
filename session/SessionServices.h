// What the session controller needs from outside the session: advertising, analytics, the five
// configuration tables, the end-of-level screens, the pages with the message dialog, and the
// pooled effects. Each is an interface handed to GameMaster when it is made;
// `Services::Real()` gives the game's own below the pages (the app hands in the pages, the
// dialog, the effects and the end screens; tests hand in small fakes). Nothing here is global:
// two sessions in two Apps never share a call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "analytics/AnalyticModule.h"
#include "engine/core/Math.h"
#include "rewards/ConfigRecords.h"

enum class FX_ENUM : int;
namespace engine {
class Node;
}
namespace rewards {
class TextSource;
}

namespace session {

class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual void Initialize() = 0;       // the ads manager's set-up
  virtual void LogicInitialize() = 0;  // the interstitial policy's set-up
  // A rewarded video; showComplete(success, amount) once it is over.
  virtual void ShowAdsReward(std::function<void(bool success, float amount)> showComplete) = 0;
  virtual void ShowAdsBanner() = 0;
  // Whether the policy allows an interstitial at this placement now.
  virtual bool CheckShowInterstitial(FLOW_ADS from) = 0;
  virtual void ShowAdsInterstitial(std::function<void(bool shown)> showComplete) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name, const AnalyticParams& data,
                        ANALYTIC_MODULE module) = 0;
};

// The table readers. Each answers once, now or on a later frame (or never, when its reader cannot
// answer): the parsed list, or none when the table could not be read at all (a damaged line
// table, a packaged file that is missing).
class Tables {
 public:
  template <typename R>
  using Answer = std::function<void(std::optional<std::vector<R>>)>;
  virtual ~Tables() = default;
  virtual void GetBackgroundConfig(const std::string& name, Answer<BackgroundData> answer) = 0;
  virtual void GetStickerRewardConfig(const std::string& name,
                                      Answer<StickerCollectionData> answer) = 0;
  virtual void GetLevelUpRewardConfig(const std::string& name, Answer<LevelUpData> answer) = 0;
  virtual void GetChapterRewardConfig(const std::string& name,
                                      Answer<ChapterRewardData> answer) = 0;
  virtual void GetPetRewardConfig(const std::string& name, Answer<PetData> answer) = 0;

  // The same, chosen by the record type.
  void Get(const std::string& name, Answer<BackgroundData> a) { GetBackgroundConfig(name, a); }
  void Get(const std::string& name, Answer<StickerCollectionData> a) {
    GetStickerRewardConfig(name, a);
  }
  void Get(const std::string& name, Answer<LevelUpData> a) { GetLevelUpRewardConfig(name, a); }
  void Get(const std::string& name, Answer<ChapterRewardData> a) {
    GetChapterRewardConfig(name, a);
  }
  void Get(const std::string& name, Answer<PetData> a) { GetPetRewardConfig(name, a); }
};

// The screens the session fills when a level ends, found through the scene they live in.
class EndScreens {
 public:
  virtual ~EndScreens() = default;
  // The level-complete page for a finished level: a catalogue level by the number the player
  // sees (ShownLevelNumber, the key of the level-up, chapter and theme tables); a daily puzzle
  // by its level's ID.
  virtual void LevelCompleteSetData(int level) = 0;
  virtual void LevelFailedSetData(const std::string& level, int64_t score, int64_t bestScore,
                                  bool isTimesup) = 0;
  // The collection screen builds its background items from the loaded table.
  virtual void InitBackgrounds() = 0;
};

// The pages and the message dialog of the running scene (core/PageNames.h names the pages).
// Before the main scene is there, or while it goes, there are none: a page change then has
// nowhere to go, no page is current and no dialog opens.
class Pages {
 public:
  virtual ~Pages() = default;
  // Whether the running scene has a page manager.
  virtual bool Available() const = 0;
  // By its name in the page table, with or without the panels' clips; nothing without pages.
  virtual void ShowPage(const std::string& page, bool immediate) = 0;
  void ShowPage(const std::string& page) { ShowPage(page, false); }
  // The page shown now; empty without pages.
  virtual std::string CurrentPage() const = 0;
  // Whether the scene has the message dialog, and whether it is open now.
  virtual bool HasDialog() const = 0;
  virtual bool IsDialogOpen() const = 0;
  // HasDialog, with a warning line when there is none.
  bool HasDialogOrWarn() const;
  // The one-button dialog, and the two-button form (no and yes are its captions; cancel may
  // be empty). False when there is no dialog: nothing is called.
  virtual bool OpenDialog(const std::string& title, const std::string& message,
                          std::function<void()> confirm) = 0;
  virtual bool OpenDialog(const std::string& title, const std::string& message,
                          const std::string& no, const std::string& yes,
                          std::function<void()> confirm, std::function<void()> cancel) = 0;
  // The one-button dialog as a notice of something already the player's: closing it any way
  // (OK, the close button, the back key) runs confirm, once. False when there is no dialog.
  virtual bool OpenNotice(const std::string& title, const std::string& message,
                          std::function<void()> confirm) = 0;
};

// The pooled particle effects and pop-ups the scene registered (the resources' effect list).
class Effects {
 public:
  virtual ~Effects() = default;
  // The effect fx under parent, at a position in the world; nothing when the scene has no such
  // effect.
  virtual void PlayEffect(FX_ENUM fx, engine::Vec2 position, engine::Node* parent) = 0;
};

struct Services {
  std::shared_ptr<Advertising> ads;
  std::shared_ptr<Analytics> analytics;
  std::shared_ptr<Tables> tables;
  std::shared_ptr<EndScreens> screens;
  std::shared_ptr<Pages> pages;
  std::shared_ptr<Effects> effects;

  // The game's own: the ads manager and its policy (without an ads manager on the managers' node
  // a rewarded video is denied and an interstitial reported not shown), the analytics
  // service, the tables' readers; no end screens, pages or effects (the app hands in its own).
  static Services Real();
  // Any part left empty becomes the real one (end screens, pages, effects: none).
  Services Completed() const;
};

// The tables' text through the remote text loader made at start-up (kit::FileLoader): what
// the real tables hand their readers.
rewards::TextSource& LoaderTexts();

// End screens for a session without pages (a test of the flow alone, a tool).
class NoEndScreens : public EndScreens {
 public:
  void LevelCompleteSetData(int) override {}
  void LevelFailedSetData(const std::string&, int64_t, int64_t, bool) override {}
  void InitBackgrounds() override {}
};

// No pages and no dialog (a session without a scene of pages: a test of the flow alone, a tool).
class NoPages : public Pages {
 public:
  bool Available() const override { return false; }
  void ShowPage(const std::string&, bool) override {}
  using Pages::ShowPage;
  std::string CurrentPage() const override { return {}; }
  bool HasDialog() const override { return false; }
  bool IsDialogOpen() const override { return false; }
  bool OpenDialog(const std::string&, const std::string&, std::function<void()>) override {
    return false;
  }
  bool OpenDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                  std::function<void()>, std::function<void()>) override {
    return false;
  }
  bool OpenNotice(const std::string&, const std::string&, std::function<void()>) override {
    return false;
  }
};

class NoEffects : public Effects {
 public:
  void PlayEffect(FX_ENUM, engine::Vec2, engine::Node*) override {}
};

}  // namespace session
