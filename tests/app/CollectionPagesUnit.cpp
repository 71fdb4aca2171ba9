// See PlaySceneUnit.cpp.
#include "app/CollectionPages.cpp"
