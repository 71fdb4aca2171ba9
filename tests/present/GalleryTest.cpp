// The gallery's headless screenshot, run as the program itself: exit 0 and a 1080 x 1920 PNG.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/Files.h"
#include "tests/support/PngSize.h"
#include "tests/support/Processes.h"

namespace {

TEST(Gallery, ScreenshotWithNoDisplay) {
  TWINPATH_SKIP_WITHOUT_PROCESSES();
  std::filesystem::path program = std::filesystem::path(TWINPATH_BINARY_DIR) / "twinpath-gallery";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "twinpath-gallery not built";
  auto out = std::filesystem::temp_directory_path() /
             ("twinpath-gallery-" + std::to_string(::getpid()) + ".png");
  // A file left by an earlier run that had the same process id would let the checks below pass
  // even if the program wrote nothing.
  std::filesystem::remove(out);
  // The env call strips the display variables from the child only, so this process keeps its own.
  // The single quotes keep paths with spaces whole.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                        program.string() + "' --frames 5 --screenshot '" + out.string() +
                        "' > /dev/null 2>&1";
  // std::system returns the child's wait status, and zero means a normal exit with code 0.
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto png = engine::ReadFile(out);
  ASSERT_TRUE(png);
  EXPECT_EQ(testsupport::PngSize(*png), std::make_pair(1080u, 1920u));
  std::filesystem::remove(out);
}

}  // namespace
