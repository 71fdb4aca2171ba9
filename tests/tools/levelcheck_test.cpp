// The content checker's measures: CIEDE2000 against published reference pairs (Sharma, Wu and
// Dalal 2005), and the look-alike distance of tile pictures (the same picture is at 0, a red and
// a green picture of one shape differ in colour but come close through the deuteranopia
// simulation). The checker's sources are compiled in here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../tools/twinpath-levelcheck/LookAlike.cpp"
#include "../../tools/twinpath-levelcheck/LookAlike.h"
#include "../../tools/twinpath-levelcheck/Tables.cpp"
#include "../../tools/twinpath-levelcheck/Tables.h"

namespace {

struct DeltaCase {
  std::array<float, 3> a, b;
  float expected;
};

void PrintTo(const DeltaCase& c, std::ostream* os) {
  *os << "L" << c.a[0] << " a" << c.a[1] << " b" << c.a[2] << " vs L" << c.b[0] << " a" << c.b[1]
      << " b" << c.b[2];
}

class DeltaE2000Reference : public testing::TestWithParam<DeltaCase> {};

TEST_P(DeltaE2000Reference, MatchesThePublishedValue) {
  const DeltaCase& c = GetParam();
  EXPECT_NEAR(levelcheck::DeltaE2000(c.a, c.b), c.expected, 1e-3f);
  EXPECT_NEAR(levelcheck::DeltaE2000(c.b, c.a), c.expected, 1e-3f);  // symmetric
}

INSTANTIATE_TEST_SUITE_P(
    SharmaPairs, DeltaE2000Reference,
    testing::Values(DeltaCase{{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
                    DeltaCase{{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
                    DeltaCase{{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
                    DeltaCase{
                        {60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
                    DeltaCase{{50.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, 0.0f}),
    [](const testing::TestParamInfo<DeltaCase>& info) {
      return "pair" + std::to_string(info.index);
    });

// The packaged tile picture of a kind.
std::string Tile(int kind) {
  return std::string(TWINPATH_DATA_DIR) + "/Images/Tiles/" + std::to_string(kind) + ".png";
}

TEST(LookAlike, APictureIsAtZeroFromItselfAndFarFromAnother) {
  std::string error;
  auto fox = levelcheck::LoadTile(Tile(2), 48, {1, 1, 1}, &error);
  auto fish = levelcheck::LoadTile(Tile(3), 48, {1, 1, 1}, &error);
  ASSERT_TRUE(fox && fish) << error;
  EXPECT_EQ(fox->size, 48);
  const levelcheck::Distance same = levelcheck::MeanDistance(*fox, *fox);
  EXPECT_FLOAT_EQ(same.full, 0);
  EXPECT_FLOAT_EQ(same.cvd, 0);
  const levelcheck::Distance other = levelcheck::MeanDistance(*fox, *fish);
  EXPECT_GT(other.full, 14);
  EXPECT_GT(other.cvd, 0);
}

TEST(LookAlike, DeuteranopiaBringsRedAndGreenTogether) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build's SDL_image reads PNG only; this test's tiles are BMP";
#endif
  // Two flat tiles: full red and full green pictures (fully opaque), read back from files.
  const std::filesystem::path dir = std::filesystem::path(TWINPATH_BINARY_DIR) / "levelcheck-test";
  std::filesystem::create_directories(dir);
  // Uncompressed 2 x 2 BMPs are enough for the decoder.
  auto bmp = [&](const char* name, uint8_t r, uint8_t g, uint8_t b) {
    const std::filesystem::path path = dir / name;
    std::ofstream out(path, std::ios::binary);
    const uint8_t header[54] = {'B', 'M', 70, 0, 0, 0, 0,    0,    0, 0, 54,   0,    0,  0, 40, 0,
                                0,   0,   2,  0, 0, 0, 2,    0,    0, 0, 1,    0,    24, 0, 0,  0,
                                0,   0,   16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int row = 0; row < 2; ++row) {
      const uint8_t px[8] = {b, g, r, b, g, r, 0, 0};
      out.write(reinterpret_cast<const char*>(px), sizeof px);
    }
    return path.string();
  };
  std::string error;
  auto red = levelcheck::LoadTile(bmp("red.bmp", 200, 60, 40), 4, {1, 1, 1}, &error);
  auto green = levelcheck::LoadTile(bmp("green.bmp", 110, 130, 40), 4, {1, 1, 1}, &error);
  ASSERT_TRUE(red && green) << error;
  const levelcheck::Distance d = levelcheck::MeanDistance(*red, *green);
  EXPECT_GT(d.full, 20);
  EXPECT_LT(d.cvd, d.full / 2);
}

TEST(LookAlike, AMissingPictureSaysWhy) {
  std::string error;
  EXPECT_FALSE(levelcheck::LoadTile("/nonexistent/tile.png", 48, {1, 1, 1}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(levelcheck::LoadTile(Tile(2), 0, {1, 1, 1}, &error));
}

TEST(LevelCheckTables, CsvLinesSplitOnCommasOutsideQuotes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(levelcheck::SplitCsvLine("a,b,,c"), (V{"a", "b", "", "c"}));
  EXPECT_EQ(levelcheck::SplitCsvLine("\"x, y\",\"say \"\"hi\"\"\""), (V{"x, y", "say \"hi\""}));
  EXPECT_EQ(levelcheck::SplitCsvLine(""), (V{""}));
}

TEST(LevelCheckTables, TheShippedTablesHaveNoFault) {
  levelcheck::TableFacts facts;
  facts.dataDir = TWINPATH_DATA_DIR;
  facts.tileKinds = 48;
  facts.classicLevels = 100;
  EXPECT_EQ(levelcheck::CheckTables(facts), std::vector<std::string>{});
  facts.tileKinds = 20;  // stickers above 20 now lack a picture
  const auto errors = levelcheck::CheckTables(facts);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("has no picture"), std::string::npos) << errors.front();
}

}  // namespace
