// What the session controller needs from outside the session: advertising, analytics, the five
// configuration tables and the end-of-level screens. Each is an interface handed to GameMaster
// when it is made; `Services::Real()` gives the game's own (tests hand in small fakes). Nothing
// here is global: two sessions in two Apps never share a call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "analytics/AnalyticModule.h"
#include "rewards/ConfigRecords.h"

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

struct Services {
  std::shared_ptr<Advertising> ads;
  std::shared_ptr<Analytics> analytics;
  std::shared_ptr<Tables> tables;
  std::shared_ptr<EndScreens> screens;

  // The game's own: the ads manager and its policy (without an ads manager on the managers' node
  // a rewarded video is denied and an interstitial reported not shown), the analytics
  // service, the tables' readers, and no end screens (the app hands in its pages).
  static Services Real();
  // Any part left empty becomes the real one (end screens: none).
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

}  // namespace session
