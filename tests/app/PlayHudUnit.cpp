// See PlaySceneUnit.cpp.
#include "app/PlayHud.cpp"
