// The gallery's headless screenshot, run as the program itself: exit 0 and a 1080 x 1920 PNG.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/Files.h"

namespace {

TEST(Gallery, ScreenshotWithNoDisplay) {
  std::filesystem::path program = std::filesystem::path(TWINPATH_BINARY_DIR) / "twinpath-gallery";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "twinpath-gallery not built";
  auto out = std::filesystem::temp_directory_path() /
             ("twinpath-gallery-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(out);
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                        program.string() + "' --frames 5 --screenshot '" + out.string() +
                        "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto png = engine::ReadFile(out);
  ASSERT_TRUE(png && png->size() > 24);
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>((*png)[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 1080u);
  EXPECT_EQ(be32(20), 1920u);
  std::filesystem::remove(out);
}

}  // namespace
