// Owns the one player profile for the whole run: loads it at start (or creates the new-player
// profile), brings it up to date, and writes it back to the save store.
#pragma once

#include <string>

#include "profile/UserData.h"
#include "session/SingletonComponent.h"

class SaveManager : public SingletonComponent<SaveManager> {
 public:
  static inline const std::string KEY_USER_DATA = "USER_DATA";
  static constexpr int VERSION_CODE = 2;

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

 protected:
  void Awake() override;

 private:
  bool _loaded = false;
};
