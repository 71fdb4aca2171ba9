// Small stand-ins for the session's outside calls. Each answers at once the way its fields say
// (a test changes a field to steer the flow) and remembers what it was asked.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/SessionServices.h"

namespace fakes {

class Ads : public session::Advertising {
 public:
  // How a rewarded video ends: (success, amount) given to done. Default: watched to the end.
  std::function<void(std::function<void(bool, float)> done)> reward =
      [](std::function<void(bool, float)> done) {
        if (done) done(true, 100);
      };
  // Whether an interstitial is allowed at a placement. Default: never.
  std::function<bool(FLOW_ADS)> allowInterstitial = [](FLOW_ADS) { return false; };
  // How an allowed interstitial ends. Default: shown.
  std::function<void(std::function<void(bool)> done)> interstitial =
      [](std::function<void(bool)> done) {
        if (done) done(true);
      };
  int initialized = 0, logicInitialized = 0, banners = 0, rewards = 0;
  std::vector<FLOW_ADS> asked;  // placements asked about, in order

  void Initialize() override { ++initialized; }
  void LogicInitialize() override { ++logicInitialized; }
  void ShowAdsReward(std::function<void(bool, float)> done) override {
    ++rewards;
    reward(std::move(done));
  }
  void ShowAdsBanner() override { ++banners; }
  bool CheckShowInterstitial(FLOW_ADS from) override {
    asked.push_back(from);
    return allowInterstitial(from);
  }
  void ShowAdsInterstitial(std::function<void(bool)> done) override {
    interstitial(std::move(done));
  }
};

class Analytics : public session::Analytics {
 public:
  struct Event {
    std::string name;
    AnalyticParams data;
    ANALYTIC_MODULE module;
  };
  std::vector<Event> events;
  std::function<void(const std::string&, const AnalyticParams&, ANALYTIC_MODULE)> onEvent;
  void LogEvent(const std::string& name, const AnalyticParams& data,
                ANALYTIC_MODULE module) override {
    events.push_back({name, data, module});
    if (onEvent) onEvent(name, data, module);
  }
};

// Every table answers at once with its list (empty by default); a reader set here answers
// instead (later, never, or none).
class Tables : public session::Tables {
 public:
  template <typename R>
  using Reader = std::function<void(const std::string& name, Answer<R> answer)>;
  std::vector<BackgroundData> backgrounds;
  std::vector<StickerCollectionData> stickers;
  std::vector<LevelUpData> levelUps;
  std::vector<ChapterRewardData> chapters;
  std::vector<PetData> pets;
  Reader<BackgroundData> backgroundReader;
  Reader<StickerCollectionData> stickerReader;
  Reader<LevelUpData> levelUpReader;
  Reader<ChapterRewardData> chapterReader;
  Reader<PetData> petReader;
  std::vector<std::string> asked;  // table names, in the order they were asked for

  void GetBackgroundConfig(const std::string& n, Answer<BackgroundData> a) override {
    Read(n, std::move(a), backgroundReader, backgrounds);
  }
  void GetStickerRewardConfig(const std::string& n, Answer<StickerCollectionData> a) override {
    Read(n, std::move(a), stickerReader, stickers);
  }
  void GetLevelUpRewardConfig(const std::string& n, Answer<LevelUpData> a) override {
    Read(n, std::move(a), levelUpReader, levelUps);
  }
  void GetChapterRewardConfig(const std::string& n, Answer<ChapterRewardData> a) override {
    Read(n, std::move(a), chapterReader, chapters);
  }
  void GetPetRewardConfig(const std::string& n, Answer<PetData> a) override {
    Read(n, std::move(a), petReader, pets);
  }

 private:
  template <typename R>
  void Read(const std::string& name, Answer<R> answer, const Reader<R>& reader,
            const std::vector<R>& list) {
    asked.push_back(name);
    if (reader) {
      reader(name, std::move(answer));
    } else {
      answer(list);
    }
  }
};

// Pages without a scene: a page shown becomes the current one, a dialog opened is remembered and
// stays open until the test closes it (dialogOpen = false).
class Pages : public session::Pages {
 public:
  struct Dialog {
    std::string title, message;
    std::function<void()> confirm, cancel;
    bool notice = false;  // closing it any way runs confirm
  };
  bool available = true;  // a scene with a page manager
  bool hasDialog = true;  // and with the message dialog
  bool dialogOpen = false;
  std::string current;
  std::vector<std::string> shown;  // pages, in the order they were shown
  std::vector<Dialog> dialogs;     // dialogs, in the order they were opened

  bool Available() const override { return available; }
  void ShowPage(const std::string& page, bool) override {
    if (!available) return;
    shown.push_back(page);
    current = page;
  }
  using session::Pages::ShowPage;
  std::string CurrentPage() const override { return available ? current : std::string(); }
  bool HasDialog() const override { return hasDialog; }
  bool IsDialogOpen() const override { return hasDialog && dialogOpen; }
  bool OpenDialog(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override {
    return OpenDialog(title, message, "", "", std::move(confirm), nullptr);
  }
  bool OpenDialog(const std::string& title, const std::string& message, const std::string&,
                  const std::string&, std::function<void()> confirm,
                  std::function<void()> cancel) override {
    if (!hasDialog) return false;
    dialogs.push_back({title, message, std::move(confirm), std::move(cancel)});
    dialogOpen = true;
    return true;
  }
  bool OpenNotice(const std::string& title, const std::string& message,
                  std::function<void()> confirm) override {
    if (!hasDialog) return false;
    dialogs.push_back({title, message, std::move(confirm), nullptr, true});
    dialogOpen = true;
    return true;
  }
};

// The three fakes, with the services that carry them (end screens, pages and effects left to
// the caller: the app's own unless a test sets them).
struct Services {
  std::shared_ptr<Ads> ads = std::make_shared<Ads>();
  std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
  std::shared_ptr<Tables> tables = std::make_shared<Tables>();
  session::Services ForSession() const {
    session::Services s;
    s.ads = ads;
    s.analytics = analytics;
    s.tables = tables;
    return s;
  }
};

}  // namespace fakes
