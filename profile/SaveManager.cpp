// Loading and saving the profile (see SaveManager.h).
#include "profile/SaveManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "levels/MissionManager.h"
#include "profile/SaveGame.h"
#include "profile/SaveGameHelper.h"
#include "profile/UserDataJson.h"

namespace {
constexpr const char* DEFAULT_FILE_NAME = "Profile.bin";
}

void SaveManager::Awake() {
  SingletonComponent<SaveManager>::Awake();
}

CurrentProgress SaveManager::ReadCurrentProgress() {
  const PlayProgress& progress = SaveManager::Instance()->Data.UserProgress;
  return CurrentProgress{progress.currentMission, progress.currentLevel};
}

void SaveManager::LoadData() {
  // A store opened earlier keeps its own file name; the default is used only when nothing has
  // opened one yet.
  if (!SaveGame::IsOpen()) SaveGame::Open(DEFAULT_FILE_NAME);
  UserData loaded;
  bool haveProfile = false;
  // The main file first, then (after it is set aside) its backup.
  for (int attempt = 0; attempt < 2 && !haveProfile; ++attempt) {
    std::string text = SaveGame::GetString(KEY_USER_DATA);
    // An empty text means there is nothing stored to parse, so the loop ends without setting a
    // file aside, and a first run gets no notice unless a file was already set aside.
    if (text.empty()) break;
    std::string error;
    if (profile::FromJson(text, &loaded, &error)) {
      haveProfile = true;
    } else if (!SaveGame::RejectLoadedFile("USER_DATA: " + error)) {
      break;
    }
  }
  if (!haveProfile && SaveGame::SetAsideCount() > 0) {
    _notice =
        "Your saved progress could not be read, so a new game was started. The unreadable file "
        "was kept in the game's folder.";
  }
  Data = haveProfile ? std::move(loaded) : SaveGameHelper::DefaultData();
  // This must come before the sync step, because SaveData returns early while _loaded is false and
  // an upgraded profile would then not be written back.
  _loaded = true;
  if (SaveGameHelper::SyncData(Data)) SaveData();
}

void SaveManager::SaveData() {
  if (!_loaded) {
    engine::Log::Warning("SaveData before LoadData: nothing saved");
    return;
  }
  SaveGame::SetString(KEY_USER_DATA, profile::ToJson(Data));
  // Focus loss and quitting both save, so the flag keeps a lasting disk failure from raising the
  // same notice each time.
  if (!SaveGame::Save() && !_saveFailureTold) {
    _saveFailureTold = true;
    // A load notice that has not been taken yet stays in front, so the save failure does not
    // overwrite it.
    std::string told = _notice.empty() ? "" : _notice + "\n\n";
    _notice = told +
              "Your progress cannot be saved right now (the game's folder cannot be written). You "
              "can keep playing; progress made now may be lost when the game closes.";
  }
}

std::string SaveManager::TakeNotice() {
  return std::exchange(_notice, std::string());
}

void SaveManager::OnApplicationFocus(bool focus) {
  if (!focus) SaveData();
}

void SaveManager::OnApplicationQuit() {
  SaveData();
}
