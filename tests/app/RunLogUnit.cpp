// See PlaySceneUnit.cpp.
#include "app/RunLog.cpp"
