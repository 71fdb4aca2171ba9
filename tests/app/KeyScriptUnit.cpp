// See PlaySceneUnit.cpp.
#include "app/KeyScript.cpp"
