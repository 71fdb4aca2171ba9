// See PlaySceneUnit.cpp.
#include "app/Pages.cpp"
