// See PlaySceneUnit.cpp.
#include "app/AdsDebug.cpp"
