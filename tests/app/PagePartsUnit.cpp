// See PlaySceneUnit.cpp.
#include "app/PageParts.cpp"
