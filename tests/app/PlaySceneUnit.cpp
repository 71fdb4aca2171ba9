// The app's scene code is compiled into the twinpath program, not into the game library that
// test binaries link, so the tests compile the same source files once more here.
#include "app/PlayScene.cpp"
