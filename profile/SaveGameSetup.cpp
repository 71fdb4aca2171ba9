// Opens the save store for the run (see SaveGameSetup.h).
#include "profile/SaveGameSetup.h"

#include "engine/core/App.h"
#include "profile/SaveGame.h"

void SaveGameSetup::Awake() {
  SaveGame::Open(fileName);
  if (dontDestroyOnLoad) engine::App::Current().Scenes().DontDestroyOnLoad(GetNode());
}
