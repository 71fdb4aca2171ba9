// The command line: --screenshot takes a file and leaves the other flags as they were.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ScreenshotFlag) {
  std::string error;
  auto o = ParseOptions({"--screenshot", "out.png", "--frames", "30"}, error);
  // An assert, not an expect: the lines below dereference the result, which is empty when parsing
  // fails.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->frames, 30);
  EXPECT_FALSE(o->headless);  // main makes a screenshot run headless itself

  // A flag that ends the list and a flag followed by an empty string are refused with different
  // messages.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {{{"--screenshot"}, "--screenshot needs a value"},
             {{"--screenshot", ""}, "--screenshot needs a file name"}};
  for (const auto& c : bad) {
    // Cleared so that a message left by the previous case cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

#include "app/KeyScript.h"

namespace {

TEST(Options, KeysAndTheAccessSwitches) {
  std::string error;
  auto o =
      ParseOptions({"--keys", "tab,shift+tab,enter,a", "--larger-text", "--reduced-motion"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->largerText);
  EXPECT_TRUE(o->reducedMotion);
  auto keys = ParseKeyList(o->keys, error);
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->size(), 4u);
  EXPECT_EQ((*keys)[0].key, engine::Key::Tab);
  EXPECT_FALSE((*keys)[0].shift);
  EXPECT_EQ((*keys)[1].key, engine::Key::Tab);
  EXPECT_TRUE((*keys)[1].shift);
  // "enter" maps to Return, and "a" to the gamepad's A button rather than a letter key.
  EXPECT_EQ((*keys)[2].key, engine::Key::Return);
  EXPECT_EQ((*keys)[3].key, engine::Key::GamepadA);

  // An unknown name, an empty list and an empty item between two commas each fail the whole parse.
  for (const char* bad : {"tab,jump", "", "tab,,enter"}) {
    error.clear();
    EXPECT_FALSE(ParseOptions({"--keys", bad}, error)) << bad;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("--keys", 0), 0u) << error;
  }
}

}  // namespace
