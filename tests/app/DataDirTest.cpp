// Where the game finds its packaged data without being told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/DataDir.h"

namespace {
namespace fs = std::filesystem;

class DataDirSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs tests in parallel, and wasm's getpid() is the same in all.
    root = fs::temp_directory_path() /
           ("twinpath-datadir-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "prefix" / "bin");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path MakeData(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / kDataDirMarker) << "{}";
    return dir;
  }
  fs::path root;
};

TEST_F(DataDirSearchTest, TakesTheFirstFolderThatHoldsTheCatalogue) {
  fs::path bin = root / "prefix" / "bin";
  fs::path share = MakeData(root / "prefix" / "share" / "twinpath");
  fs::path compiled = MakeData(root / "compiled");
  std::string error;

  // Installed: ../share/twinpath from the program beats the compiled-in prefix.
  EXPECT_EQ(FindDataDir({"", "", bin, compiled}, error), share);
  // The build tree: data beside the program comes first.
  fs::path beside = MakeData(bin / "data");
  EXPECT_EQ(FindDataDir({"", "", bin, compiled}, error), beside);
  // The environment, then the flag, win over everything found.
  fs::path env = MakeData(root / "env");
  fs::path flag = MakeData(root / "flag");
  EXPECT_EQ(FindDataDir({"", env.string(), bin, compiled}, error), env);
  EXPECT_EQ(FindDataDir({flag.string(), env.string(), bin, compiled}, error), flag);
  // Moved elsewhere, the compiled-in folder still serves.
  EXPECT_EQ(FindDataDir({"", "", root / "elsewhere", compiled}, error), compiled);
}

TEST_F(DataDirSearchTest, ANamedFolderThatIsNotDataIsAnErrorNotAFallback) {
  fs::path compiled = MakeData(root / "compiled");
  fs::create_directories(root / "empty");
  std::string error;
  EXPECT_FALSE(FindDataDir({(root / "empty").string(), "", {}, compiled}, error));
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
  EXPECT_FALSE(FindDataDir({"", (root / "empty").string(), {}, compiled}, error));
  EXPECT_NE(error.find("TWINPATH_DATA_DIR"), std::string::npos) << error;
}

TEST_F(DataDirSearchTest, NothingFoundNamesWhereItLooked) {
  std::string error;
  EXPECT_FALSE(FindDataDir({"", "", root / "prefix" / "bin", root / "compiled"}, error));
  EXPECT_NE(error.find((root / "prefix" / "share" / "twinpath").string()), std::string::npos)
      << error;
  EXPECT_NE(error.find((root / "compiled").string()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
