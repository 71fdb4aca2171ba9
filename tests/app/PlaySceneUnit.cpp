// See PlayHostUnit.cpp: the play scene's source, compiled into the app tests.
#include "app/PlayScene.cpp"
