// The player profile, UserData, and its records. Fields are in declared order, which is also
// the order of their keys in the stored JSON text (UserDataJson.h). Field defaults here are the
// constructor defaults; the new-player values are set by SaveGameHelper::DefaultData.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "levels/LevelData.h"
#include "profile/DateTime.h"

enum class BOOSTER_ID : int {
  NONE = 0,
  SEARCH = 1,
  SHUFFLE = 2,
  ROCKET = 3,
};

// A multicast callback that screens attach and detach. It belongs to the object it lives on:
// copies start without listeners, assignment drops them, and it takes no part in comparisons or the
// stored text.
template <typename... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;
  Notification() = default;
  Notification(const Notification&) {}
  // Replacing the record it lives on (a profile loaded anew) leaves it without listeners.
  Notification& operator=(const Notification&) {
    _handlers.clear();
    return *this;
  }
  bool operator==(const Notification&) const { return true; }

  // Returns a handle for Detach.
  int Attach(Handler handler) {
    _handlers.emplace_back(++_lastId, std::move(handler));
    return _lastId;
  }
  void Detach(int handle) {
    std::erase_if(_handlers, [handle](const auto& entry) { return entry.first == handle; });
  }
  bool HasListeners() const { return !_handlers.empty(); }
  void operator()(Args... args) const {
    auto handlers = _handlers;  // a listener may detach itself while being called
    for (const auto& entry : handlers) {
      if (entry.second) entry.second(args...);
    }
  }

 private:
  std::vector<std::pair<int, Handler>> _handlers;
  int _lastId = 0;
};

struct MetaData {
  std::string UserID;                            // random install identifier
  std::string UserName;                          // display name
  bool IsRemoveAds = false;                      // interstitials and banner are off
  bool IsFirstTimePlay = true;                   // not yet sent into the first level
  int _curcoin = 0;                              // coin balance; use coin()
  bool _changeCoinWithAnim = false;              // always false when written
  Notification<bool, int, int> onCoinChange;     // (withAnimation, from, to); not stored
  int _curlife = 0;                              // lives, 0..5 in play; use life()
  Notification<> onLifeChange;                   // not stored
  std::string timeLifeChange_JsonFormat;         // date-time text: the next life counts from here
  bool IsInfinityLife = false;                   // an infinite-lives period is running
  std::string timeStartInfinityLife_JsonFormat;  // date-time text
  std::string timeEndInfinityLife_JsonFormat;    // date-time text
  std::string timeWatchX3Coin_JsonFormat;        // date-time text of the last triple-coins reward

  int coin() const { return _curcoin; }
  void coin(int value);
  static constexpr int FULL_LIVES = 5;
  int life() const { return _curlife; }
  // Never below 0. A rise, and a drop from full lives, restart the regeneration moment
  // (timeLifeChange_JsonFormat = now).
  void life(int value);

  bool operator==(const MetaData&) const = default;
};

struct PlayProgress {
  MISSION_ID currentMission = MISSION_ID::CLASSIC;  // mission of the level to play next
  int currentLevel = 0;                             // number of the level to play next
  int maxLevel = 0;                                 // stored only
  int64_t HighScore = 0;                            // only ever raised
  int64_t CurrentScore = 0;                         // running total
  int currentBackgroundId = 0;                      // background applied to the game screens

  bool operator==(const PlayProgress&) const = default;
};

struct LevelProgress {
  LevelState state = LevelState::IsLock;
  int levelID = 0;  // the level's id within its mission

  bool operator==(const LevelProgress&) const = default;
};

struct MissionProgress {
  MISSION_ID missionID = MISSION_ID::CLASSIC;
  MissionState state = MissionState::IsLock;
  std::vector<::LevelProgress> LevelProgress;  // in the order levels were first saved

  bool operator==(const MissionProgress&) const = default;
};

struct BoosterData {
  BOOSTER_ID ItemID = BOOSTER_ID::NONE;
  int64_t Num = 0;        // stock
  std::string Extends;    // written empty
  int64_t ExpiredTS = 0;  // written as -1 by DefaultData

  bool operator==(const BoosterData&) const = default;
};

struct SettingData {
  bool onSFX = true;
  bool onBGM = true;
  bool onVibration = true;
  bool onNotification = true;
  std::string Language = "en";
  // Play for everyone (both off by default; profiles written before them read as off):
  bool reducedMotion = false;  // movements shown as short fades
  bool largerText = false;     // every text one size step larger

  bool operator==(const SettingData&) const = default;
};

struct CheckPointData {
  int Level = 0;
  int64_t InitScore = 0;
  int64_t CurrentScore = 0;
  int64_t HighScore = 0;

  bool operator==(const CheckPointData&) const = default;
};

struct StickerData {
  int id = 0;
  int number = 0;  // how many the player holds; the entry stays at 0

  StickerData() = default;
  StickerData(int id_, int number_) : id(id_), number(number_) {}
  bool operator==(const StickerData&) const = default;
};

struct PetData {
  int id = 0;
  std::string monthTitle;
  std::string level1Pet;
  std::string level2Pet;
  std::string level3Pet;
  std::string petName;
  int curPetLevel = 0;  // level reached with this pet; 0 when granted

  PetData() = default;
  // Copies the six table fields of a pet table row; the level starts at 0.
  static PetData CopyOf(const PetData& row) {
    PetData pet = row;
    pet.curPetLevel = 0;
    return pet;
  }
  bool operator==(const PetData&) const = default;
};

struct DailyPuzzleData {
  int year = 0;
  int month = 0;
  int day = 0;
  bool isCompleted = false;

  DailyPuzzleData() = default;
  DailyPuzzleData(int year_, int month_, int day_, bool isCompleted_)
      : year(year_), month(month_), day(day_), isCompleted(isCompleted_) {}
  bool operator==(const DailyPuzzleData&) const = default;
};

struct DateLogin {
  int dayLogin = 0;
  int monthLogin = 0;
  int yearLogin = 0;
  int64_t Timeoff = 0;  // always 0

  DateLogin() = default;
  // The local date of a moment (see DateTime.h).
  static DateLogin Of(DateTime moment);
  bool operator==(const DateLogin&) const = default;
};

// The guided first level of a new profile and the how-to-play offer after it, as the profile
// remembers them. Stored as its number; profiles from before it read as Nothing, so a player who
// has already played is never sent through the guide.
enum class FirstLevelGuide : int {
  Nothing = 0,   // no guide due (an older profile; or a number this build does not know)
  GuideDue = 1,  // a new profile: its first level plays guided until it is cleared
  OfferDue = 2,  // the guided level was cleared: the how-to-play page is to be offered
  Offered = 3,   // it was offered (whatever the player chose)
};

struct UserData {
  ::MetaData MetaData;
  PlayProgress UserProgress;
  std::vector<::MissionProgress> MissionProgress;
  std::vector<BoosterData> ListInventory;
  ::SettingData SettingData;
  int VersionCode = 0;
  std::vector<CheckPointData> ListCheckPointData;
  std::vector<int> listBackgroundDataUnlocked;
  std::vector<StickerData> stickerDatas;
  std::vector<PetData> petDatasUnlocked;
  std::vector<DailyPuzzleData> dailyPuzzlesCompleted;
  bool IsRated = false;
  int ratedCount = 0;
  int completeGameCount = 0;
  int dailyGameCount = 0;  // reset at each start
  int loginCount = 0;
  ::DateLogin lastLogin;
  ::FirstLevelGuide firstLevelGuide = ::FirstLevelGuide::Nothing;  // set by DefaultData

  bool operator==(const UserData&) const = default;
};
