// See PlaySceneUnit.cpp.
#include "app/Demo.cpp"
