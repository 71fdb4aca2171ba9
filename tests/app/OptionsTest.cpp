// The command line: --screenshot takes a file and leaves the other flags as they were.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ScreenshotFlag) {
  std::string error;
  auto o = ParseOptions({"--screenshot", "out.png", "--frames", "30"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->frames, 30);
  EXPECT_FALSE(o->headless);  // main makes a screenshot run headless itself

  const struct {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {{{"--screenshot"}, "--screenshot needs a value"},
             {{"--screenshot", ""}, "--screenshot needs a file name"}};
  for (const auto& c : bad) {
    error.clear();
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
