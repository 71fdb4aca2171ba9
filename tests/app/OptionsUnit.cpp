// See PlaySceneUnit.cpp: the command-line parser's source, compiled into the app tests.
#include "app/Options.cpp"
