// The browser tests' main: runs every test and hands the page the result (the runtime stays up
// while aborted fetches hold it, so the page cannot wait for the program's exit instead).
#include <emscripten.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  EM_ASM({ window.testsExit = $0; }, status);
  return status;
}
