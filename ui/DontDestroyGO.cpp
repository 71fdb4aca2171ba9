/*
 * Hands its node to the current App's scenes during Awake.
 */
#include "ui/DontDestroyGO.h"

#include "engine/core/App.h"

void DontDestroyGO::Awake() {
  engine::App::Current().Scenes().DontDestroyOnLoad(GetNode());
}
