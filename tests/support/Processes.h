// Tests that start other programs (the tools, the game, a forked writer) cannot run in the web
// build's unit tests: wasm under node has no fork, popen or system. They skip there, saying so.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#define TWINPATH_SKIP_WITHOUT_PROCESSES() \
  GTEST_SKIP() << "wasm under node cannot start other programs (no fork, popen or system)"
#else
#define TWINPATH_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#endif

namespace support {

// What a shell command printed on its standard output, and its exit status (-1 when it could
// not be started or did not exit normally).
struct CommandResult {
  int status = -1;
  std::string out;
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    r.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace support
