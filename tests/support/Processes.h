// Tests that start other programs (the tools, the game, a forked writer) cannot run in the web
// build's unit tests: wasm under node has no fork, popen or system. They skip there, saying so.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define TWINPATH_SKIP_WITHOUT_PROCESSES() \
  GTEST_SKIP() << "wasm under node cannot start other programs (no fork, popen or system)"
#else
#define TWINPATH_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#endif
