// Owns the one player profile for the whole run: loads it at start (or creates the new-player
// profile), brings it up to date, and writes it back to the save store.
#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "levels/MissionManager.h"
#include "profile/SaveGameHelper.h"
#include "profile/UserData.h"

class SaveManager : public SingletonComponent<SaveManager> {
 public:
  static inline const std::string KEY_USER_DATA = "USER_DATA";
  static constexpr int VERSION_CODE = SaveGameHelper::VERSION_CODE;

  UserData Data;

  // Reads "USER_DATA" from the save store. A stored text that cannot be read is set aside and
  // the backup is tried; only when nothing can be read does a new profile start.
  void LoadData();
  // Writes Data to the store and the store to disk. Does nothing until LoadData has run, so a
  // save that comes too early cannot replace the stored profile with an empty one.
  void SaveData();

  // Hooks for the application front end: losing focus and quitting both save.
  void OnApplicationFocus(bool focus);
  void OnApplicationQuit();

  bool IsLoaded() const { return _loaded; }

  // The player's place (mission and level) in the profile, for the catalogue's MissionManager.
  static CurrentProgress ReadCurrentProgress();

  // A problem the player must hear about, in plain words, once: the profile could not be saved,
  // or it had to be replaced because neither it nor its backup could be read. Empty when there
  // is none; taking it clears it.
  std::string TakeNotice();
  bool HasNotice() const { return !_notice.empty(); }

 protected:
  void Awake() override;

 private:
  bool _loaded = false;
  std::string _notice;
  bool _saveFailureTold = false;  // a failed save is reported once per run
};
