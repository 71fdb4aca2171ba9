// Every developer tool answers --help (the usage and where the format of what it reads is
// written, exit 0) and --version (exit 0), and none of them has the desktop's libraries
// complain on standard error when there is no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Processes.h"

namespace {

using Output = support::CommandResult;  // standard output and standard error together

Output RunTool(const std::string& tool, const std::string& args) {
  return support::RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
      "-u XDG_RUNTIME_DIR '" +
      (std::filesystem::path(TWINPATH_BINARY_DIR) / tool).string() + "' " + args + " 2>&1");
}

class ToolCli : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    TWINPATH_SKIP_WITHOUT_PROCESSES();
    if (!std::filesystem::exists(std::filesystem::path(TWINPATH_BINARY_DIR) / GetParam()))
      GTEST_SKIP() << GetParam() << " not built";
  }
};

TEST_P(ToolCli, HelpGivesTheUsageAndWhereTheFormatIsWritten) {
  const Output help = RunTool(GetParam(), "--help");
  EXPECT_EQ(help.status, 0) << help.out;
  EXPECT_EQ(help.out.rfind(std::string("usage: ") + GetParam(), 0), 0u) << help.out;
  EXPECT_NE(help.out.find("README.md"), std::string::npos) << help.out;
}

TEST_P(ToolCli, VersionIsTheToolAndTheGamesVersion) {
  const Output version = RunTool(GetParam(), "--version");
  EXPECT_EQ(version.status, 0) << version.out;
  EXPECT_EQ(version.out, std::string(GetParam()) + " " + TWINPATH_VERSION + "\n");
}

TEST_P(ToolCli, BadUsageIsExitTwoAndNoDesktopComplaint) {
  const Output bad = RunTool(GetParam(), "--no-such-option");
  EXPECT_EQ(bad.status, 2) << bad.out;
  EXPECT_EQ(bad.out.find("XDG_RUNTIME_DIR"), std::string::npos) << bad.out;
}

INSTANTIATE_TEST_SUITE_P(, ToolCli,
                         ::testing::Values("twinpath-lab", "twinpath-profile", "twinpath-gallery",
                                           "twinpath-pages", "twinpath-tables",
                                           "twinpath-levelcheck", "twinpath-ads", "twinpath-icon"),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             if (*c != '-') name += *c;
                           return name;
                         });

// The window tools, run with no display and no screenshot asked for, fail with their own line.
TEST(WindowToolsWithoutADisplay, SayWhyWithoutTheDesktopsComplaint) {
  TWINPATH_SKIP_WITHOUT_PROCESSES();
  for (const char* tool : {"twinpath-gallery", "twinpath-pages"}) {
    if (!std::filesystem::exists(std::filesystem::path(TWINPATH_BINARY_DIR) / tool)) continue;
    const Output r = RunTool(tool, "");
    EXPECT_EQ(r.status, 1) << tool;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("XDG_RUNTIME_DIR"), std::string::npos) << r.out;
  }
}

}  // namespace
