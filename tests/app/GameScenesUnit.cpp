// See PlaySceneUnit.cpp.
#include "app/GameScenes.cpp"
