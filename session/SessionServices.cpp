#include "session/SessionServices.h"

#include <filesystem>
#include <fstream>

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "remote/FileLoader.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"

namespace session {

namespace {

// The ads manager and the interstitial policy on the managers' node.
class GameAdvertising : public Advertising {
 public:
  void Initialize() override {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->Initialize();
  }
  void LogicInitialize() override {
    if (AdsLogicController::HasInstance()) AdsLogicController::Instance()->Initialize();
  }
  void ShowAdsReward(std::function<void(bool, float)> showComplete) override {
    if (AdsManager* ads = AdsManager::instance.Get()) {
      ads->ShowAdsReward(std::move(showComplete));
    } else if (showComplete) {
      showComplete(false, 0);  // no ads manager, no video: nothing is granted for free
    }
  }
  void ShowAdsBanner() override {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowAdsBanner(nullptr);
  }
  bool CheckShowInterstitial(FLOW_ADS from) override {
    return AdsLogicController::HasInstance() &&
           AdsLogicController::Instance()->CheckShowInterstitial(from);
  }
  void ShowAdsInterstitial(std::function<void(bool)> showComplete) override {
    if (AdsManager* ads = AdsManager::instance.Get()) {
      ads->ShowAdsInterstitial(std::move(showComplete));
    } else if (showComplete) {
      showComplete(false);
    }
  }
};

class DispatcherAnalytics : public Analytics {
 public:
  void LogEvent(const std::string& name, const AnalyticParams& data,
                ANALYTIC_MODULE module) override {
    kit::AnalyticService::LogEvent(name, data, module);
  }
};

// Whether the packaged table is a file that opens for reading.
bool PackagedTableReadable(const std::string& name) {
  const std::filesystem::path path = engine::Paths::StreamingAssetsDir() / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

// A grid table's reader always answers; an empty list from a packaged file that is not there,
// or is there but cannot be read, is the table missing, not an empty table.
template <typename R>
std::function<void(std::vector<R>)> MissingIsNone(const std::string& name,
                                                  Tables::Answer<R> answer) {
  return [name, answer = std::move(answer)](std::vector<R> list) {
    if (list.empty() && !PackagedTableReadable(name)) {
      answer(std::nullopt);
    } else {
      answer(std::move(list));
    }
  };
}

// The tables' text through the remote text loader made at start-up.
class SongLoaderTexts : public rewards::TextSource {
 public:
  void GetNewConfig(const std::string& url, Answer onText, Answer onError) override {
    kit::FileLoader::Instance()->GetNewConfig(url, std::move(onText), std::move(onError));
  }
  void GetConfigData(const std::string& url, Answer onText, Answer onError) override {
    kit::FileLoader::Instance()->GetConfigData(url, std::move(onText), std::move(onError));
  }
};

// Each name is both the local and the online address.
class GameTables : public Tables {
 public:
  void GetBackgroundConfig(const std::string& name, Answer<BackgroundData> answer) override {
    BackgroundConfig::GetBackgroundConfig(name, name, MissingIsNone(name, std::move(answer)),
                                          LoaderTexts());
  }
  void GetStickerRewardConfig(const std::string& name,
                              Answer<StickerCollectionData> answer) override {
    StickerRewardConfig::GetStickerRewardConfig(name, name, MissingIsNone(name, std::move(answer)),
                                                LoaderTexts());
  }
  void GetLevelUpRewardConfig(const std::string& name, Answer<LevelUpData> answer) override {
    LevelUpRewardConfig::GetLevelUpRewardConfig(name, name, std::move(answer), LoaderTexts());
  }
  void GetChapterRewardConfig(const std::string& name, Answer<ChapterRewardData> answer) override {
    ChapterRewardConfig::GetChapterRewardConfig(name, name, std::move(answer), LoaderTexts());
  }
  void GetPetRewardConfig(const std::string& name, Answer<PetData> answer) override {
    PetRewardConfig::GetPetRewardConfig(name, name, MissingIsNone(name, std::move(answer)),
                                        LoaderTexts());
  }
};

}  // namespace

// It holds nothing, and a table's fallback read may come after the tables that asked are gone.
rewards::TextSource& LoaderTexts() {
  static SongLoaderTexts texts;
  return texts;
}

bool Pages::HasDialogOrWarn() const {
  if (HasDialog()) return true;
  engine::Log::Warning("No message dialog to open");
  return false;
}

Services Services::Real() {
  return Services{}.Completed();
}

Services Services::Completed() const {
  Services s = *this;
  if (!s.ads) s.ads = std::make_shared<GameAdvertising>();
  if (!s.analytics) s.analytics = std::make_shared<DispatcherAnalytics>();
  if (!s.tables) s.tables = std::make_shared<GameTables>();
  if (!s.screens) s.screens = std::make_shared<NoEndScreens>();
  if (!s.pages) s.pages = std::make_shared<NoPages>();
  if (!s.effects) s.effects = std::make_shared<NoEffects>();
  return s;
}

}  // namespace session
