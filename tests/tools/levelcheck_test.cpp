// The content checker's measures: CIEDE2000 against published reference pairs (Sharma, Wu and
// Dalal 2005), and the look-alike distance of tile pictures (the same picture is at 0, a red and
// a green picture of one shape differ in colour but come close through the deuteranopia
// simulation). The checker's sources are compiled in here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "../../tools/twinpath-levelcheck/LookAlike.cpp"
#include "../../tools/twinpath-levelcheck/LookAlike.h"
#include "../../tools/twinpath-levelcheck/Music.cpp"
#include "../../tools/twinpath-levelcheck/Music.h"
#include "../../tools/twinpath-levelcheck/Solver.cpp"
#include "../../tools/twinpath-levelcheck/Solver.h"
#include "../../tools/twinpath-levelcheck/Tables.cpp"
#include "../../tools/twinpath-levelcheck/Tables.h"
#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileLoader.h"
#include "remote/ResourceLoaderManager.h"
#include "tests/support/Managers.h"

namespace {

// Measures how far apart colours and tile pictures are, then runs the table checker over shipped,
// broken and hand-made tables. The colour tests call DeltaE2000 directly, while the picture tests
// load files with LoadTile and compare them with MeanDistance, whose result has a full-colour and
// a cvd part. The table tests go in two stages: LoadTables turns a data folder into records plus
// reader errors, and CheckTables judges those records against a TableFacts.
// RecordFaultsAreReported skips the first stage and fills the records by hand. Errors are compared
// as exact text, so rewording a message in the checker means changing it here too.
struct DeltaCase {
  std::array<float, 3> a, b;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DeltaCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DeltaCase& c, std::ostream* os) {
  *os << "L" << c.a[0] << " a" << c.a[1] << " b" << c.a[2] << " vs L" << c.b[0] << " a" << c.b[1]
      << " b" << c.b[2];
}

class DeltaE2000Reference : public testing::TestWithParam<DeltaCase> {};

// The expected values carry four decimals, so a tolerance of 0.001 absorbs float rounding but
// still catches a wrong term in the formula.
TEST_P(DeltaE2000Reference, MatchesThePublishedValue) {
  const DeltaCase& c = GetParam();
  EXPECT_NEAR(levelcheck::DeltaE2000(c.a, c.b), c.expected, 1e-3f);
  EXPECT_NEAR(levelcheck::DeltaE2000(c.b, c.a), c.expected, 1e-3f);  // symmetric
}

// The pairs cover different branches: neutral greys, where a and b are 0 and hue has no meaning, a
// large difference, a small one between two greens, and identical colours that must give 0.
INSTANTIATE_TEST_SUITE_P(
    SharmaPairs, DeltaE2000Reference,
    testing::Values(DeltaCase{{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
                    DeltaCase{{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
                    DeltaCase{{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
                    DeltaCase{
                        {60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
                    DeltaCase{{50.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, 0.0f}),
    [](const testing::TestParamInfo<DeltaCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here and needs unique names. The
      // index gives pair0 to pair4, which a name made from the float values would not.
      return "pair" + std::to_string(info.index);
    });

// The packaged tile picture of a kind.
std::string Tile(int kind) {
  return std::string(TWINPATH_DATA_DIR) + "/Images/Tiles/" + std::to_string(kind) + ".png";
}

// Two bounds pin the measure: a picture against itself must give 0 in both parts, and two
// different animals must land above 14 in full colour. The second is a floor, not an exact value,
// so redrawn art may shift it.
TEST(LookAlike, APictureIsAtZeroFromItselfAndFarFromAnother) {
  std::string error;
  auto fox = levelcheck::LoadTile(Tile(2), 48, {1, 1, 1}, &error);
  auto fish = levelcheck::LoadTile(Tile(3), 48, {1, 1, 1}, &error);
  // An assertion, because the lines below dereference both results. A failed load shows the
  // loader's own message.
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
  // An existing folder is no error here. The two files stay behind after the test, and the next
  // run overwrites them.
  std::filesystem::create_directories(dir);
  // Uncompressed 2 x 2 BMPs are enough for the decoder.
  auto bmp = [&](const char* name, uint8_t r, uint8_t g, uint8_t b) {
    const std::filesystem::path path = dir / name;
    std::ofstream out(path, std::ios::binary);
    // The loop below adds 2 rows of 8 bytes to these 54, so a change to the picture's size or
    // pixel format has to be made in both places.
    const uint8_t header[54] = {'B', 'M', 70, 0, 0, 0, 0,    0,    0, 0, 54,   0,    0,  0, 40, 0,
                                0,   0,   2,  0, 0, 0, 2,    0,    0, 0, 1,    0,    24, 0, 0,  0,
                                0,   0,   16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int row = 0; row < 2; ++row) {
      // BMP stores a pixel as blue, green, red and pads each row to a multiple of 4 bytes: 2
      // pixels take 6 bytes, so two zeros follow.
      const uint8_t px[8] = {b, g, r, b, g, r, 0, 0};
      out.write(reinterpret_cast<const char*>(px), sizeof px);
    }
    // The stream is closed when the lambda returns, so the bytes are on disk before LoadTile opens
    // the path.
    return path.string();
  };
  std::string error;
  // Each picture is one flat colour, so bringing it from 2 x 2 to the requested size of 4 cannot
  // mix colours and the distance depends on the two colours alone.
  auto red = levelcheck::LoadTile(bmp("red.bmp", 200, 60, 40), 4, {1, 1, 1}, &error);
  auto green = levelcheck::LoadTile(bmp("green.bmp", 110, 130, 40), 4, {1, 1, 1}, &error);
  ASSERT_TRUE(red && green) << error;
  const levelcheck::Distance d = levelcheck::MeanDistance(*red, *green);
  EXPECT_GT(d.full, 20);
  // The bound is relative: if the full distance were 40, the simulated one would have to stay
  // under 20.
  EXPECT_LT(d.cvd, d.full / 2);
}

// Shape ignores colour: two round faces (pig and cat) come closer than a fox and a fish, and a
// picture is its own twin.
TEST(LookAlike, ShapeComparesSilhouettesAndEdges) {
  std::string error;
  auto load = [&](int k) { return levelcheck::LoadTile(Tile(k), 67, {1, 1, 1}, &error); };
  auto fox = load(2), fish = load(3), pig = load(5), cat = load(8);
  ASSERT_TRUE(fox && fish && pig && cat) << error;
  EXPECT_NEAR(levelcheck::ShapeSimilarity(*pig, *pig), 1.0f, 1e-4f);
  EXPECT_GT(levelcheck::ShapeSimilarity(*pig, *cat), 0.75f);
  EXPECT_LT(levelcheck::ShapeSimilarity(*fox, *fish), 0.6f);
  EXPECT_FLOAT_EQ(levelcheck::ShapeSimilarity(*pig, *cat), levelcheck::ShapeSimilarity(*cat, *pig));
}

TEST(LookAlike, AMissingPictureSaysWhy) {
  std::string error;
  EXPECT_FALSE(levelcheck::LoadTile("/nonexistent/tile.png", 48, {1, 1, 1}, &error));
  EXPECT_FALSE(error.empty());
  // The picture exists, as the test above loads it at 48, so the size of 0 is what gets refused.
  EXPECT_FALSE(levelcheck::LoadTile(Tile(2), 0, {1, 1, 1}, &error));
}

// Matches a whole error, not a part of it, so a wrong line number or table name in a message fails
// the test.
bool Has(const std::vector<std::string>& errors, const std::string& text) {
  return std::find(errors.begin(), errors.end(), text) != errors.end();
}

std::string Joined(const std::vector<std::string>& errors) {
  std::string out;
  for (const std::string& e : errors) out += e + "\n";
  return out;
}

// The tables as the game's getters deliver them from a data folder, on a stepping App.
levelcheck::LoadedTables Load(const std::filesystem::path& dataDir) {
  engine::Paths::SetDataDir(dataDir);
  engine::App app;
  testsupport::Managers<kit::ResourceLoaderManager, kit::DownloadFileUtil, kit::FileLoader>(app);
  return levelcheck::LoadTables(app);
}

TEST(LevelCheckTables, TheShippedTablesHaveNoFault) {
  const levelcheck::LoadedTables tables = Load(TWINPATH_DATA_DIR);
  EXPECT_TRUE(tables.errors.empty()) << Joined(tables.errors);
  EXPECT_TRUE(tables.levelUpsRead && tables.chaptersRead);
  levelcheck::TableFacts facts;
  facts.dataDir = TWINPATH_DATA_DIR;
  facts.tileKinds = 48;
  facts.classicLevels = 100;
  // Comparing with an empty vector, rather than asking for empty(), makes a failure print the
  // errors themselves.
  EXPECT_EQ(levelcheck::CheckTables(facts, tables), std::vector<std::string>{});
  facts.tileKinds = 20;  // stickers above 20 now lack a picture
  // The same tables are judged again with fewer tile kinds, which proves that the clean result
  // above was not a checker that reports nothing.
  const auto errors = levelcheck::CheckTables(facts, tables);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("has no picture"), std::string::npos) << errors.front();
}

// Every line the readers log becomes an error naming its file; a line table the reader
// refuses, and a missing file, are errors too.
TEST(LevelCheckTables, ReaderErrorsNameTheirFile) {
  const std::filesystem::path dir =
      std::filesystem::path(TWINPATH_BINARY_DIR) / "levelcheck-test" / "reader-errors";
  // Clears what an interrupted earlier run may have left. An old petreward.csv, for example, would
  // hide the missing-file errors expected below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "StreamingAssets");
  auto write = [&](const char* name, const char* text) {
    // The temporary stream closes at the end of this statement, so each file is complete before
    // Load runs.
    std::ofstream(dir / "StreamingAssets" / name, std::ios::binary) << text;
  };
  write("backgroundconfig.csv", "id,order,url\n0,0,bg_a\nx,1,bg_b\n");
  write("stickerrewardconfig.csv", "id,sticker_id1\n1,2\n");
  write("LevelUpReward.csv",
        "level,coinBonus,stickerID_Unlock,timeInfiniteLives,themeID_Unlock\n"
        "1,10,0,0,0\n2,10,0\n");
  write("ChapterReward.csv", "only a header\n");
  // petreward.csv is missing.
  const levelcheck::LoadedTables tables = Load(dir);
  const auto& e = tables.errors;
  EXPECT_TRUE(Has(e,
                  "backgroundconfig.csv: line 2, column id: not a whole number: \"x\"; the "
                  "line is left out"))
      << Joined(e);
  // A bad row costs this table just that row, while one short row makes the whole LevelUpReward
  // table count as unread.
  EXPECT_EQ(tables.backgrounds.size(), 1u);
  EXPECT_TRUE(Has(e, "LevelUpReward.csv: Shit!Parse error! line 3 has 3 fields, 5 needed"))
      << Joined(e);
  EXPECT_FALSE(tables.levelUpsRead);
  EXPECT_FALSE(tables.chaptersRead);
  EXPECT_TRUE(Has(e, "petreward.csv: missing")) << Joined(e);
  // A missing file gives two errors, one for the file and one for the header that could not be
  // read.
  EXPECT_TRUE(Has(e, "petreward.csv: no header line, nothing to read")) << Joined(e);
  EXPECT_EQ(std::count_if(e.begin(), e.end(),
                          [](const std::string& s) {
                            // Searching backwards from position 0 can match at the start only, so
                            // this is a prefix test. The rest of the message is left open.
                            return s.rfind("ChapterReward.csv: the game reads no rewards", 0) == 0;
                          }),
            1);
  // The sticker file lacks most columns, yet reading it must log nothing: a collection with too
  // few stickers is for CheckTables to report.
  EXPECT_EQ(std::count_if(
                e.begin(), e.end(),
                [](const std::string& s) { return s.rfind("stickerrewardconfig.csv", 0) == 0; }),
            0)
      << Joined(e);
  std::filesystem::remove_all(dir);
}

// Faults in the typed records, each reported with its table and row.
TEST(LevelCheckTables, RecordFaultsAreReported) {
  levelcheck::LoadedTables t;
  t.levelUpsRead = t.chaptersRead = true;
  for (int i = 0; i < 8; ++i)
    t.backgrounds.push_back({i, i, BackgroundStatus::Locked, "bg_meadow", "", "", ""});
  t.backgrounds[1].backgroundUrl = "bg_gone";
  t.backgrounds[2].backgroundId = 0;
  t.backgrounds[3].order = 4;
  t.backgrounds[5].backgroundUrl.clear();
  // Unlock texts, conditions and the level-up rows that unlock: one level agreeing, two not.
  for (int i : {6, 7}) t.backgrounds[static_cast<size_t>(i)].condition_1 = "level";
  t.backgrounds[6].value_1 = "5";
  t.backgrounds[6].unlock = "Finish level 5 to unlock";
  t.backgrounds[7].value_1 = "12";
  t.backgrounds[7].unlock = "Finish level 13 to unlock";
  for (int i = 1; i <= 6; ++i) t.stickers.push_back({i, "Set", {1, 2, 3, 4}, 10, 0, 0, "Search"});
  t.stickers[0].stickersId = {1, 2, 3};
  t.stickers[1].stickersId = {1, 2, 2, 49};
  t.stickers[2].type = "Hammer";
  t.stickers[3].rewardStickerId = -1;
  t.stickers[4].collectionName.clear();
  t.levelUps = {{1, 10, 0, 0, 0}, {2, 10, 60, 45, 8}, {5, 10, 0, 0, 6}, {13, 10, 0, 0, 7}};
  t.chapters = {{1, 10, 50, 0, 0, "Coins"}};
  PetData pet;
  pet.id = 1;
  pet.monthTitle = "August 2021";
  pet.level1Pet = pet.level2Pet = "pet_cat_1";
  pet.level3Pet = "pet_none";
  t.pets = {pet};
  levelcheck::TableFacts facts;
  facts.dataDir = TWINPATH_DATA_DIR;
  facts.tileKinds = 48;
  facts.classicLevels = 20;
  const auto e = levelcheck::CheckTables(facts, t);
  for (const char* want : {
           "backgroundconfig.csv id 1: no picture Images/bg_gone",
           "backgroundconfig.csv id 1: no preview Images/Previews/bg_gone",
           "backgroundconfig.csv id 0: id used twice",
           "backgroundconfig.csv id 4: order 4 used twice",
           "backgroundconfig.csv id 5: no url",
           "backgroundconfig.csv id 7: \"Finish level 13 to unlock\" names level 13, its "
           "condition level 12",
           "backgroundconfig.csv id 7: unlocked at level 13 (LevelUpReward.csv), its condition "
           "says level 12",
           "stickerrewardconfig.csv collection 1: 3 stickers, a collection holds 4",
           "stickerrewardconfig.csv collection 2: sticker 2 twice",
           "stickerrewardconfig.csv collection 2: sticker 49 has no picture",
           "stickerrewardconfig.csv collection 3: \"Hammer\" names no booster",
           "stickerrewardconfig.csv collection 4 reward: sticker -1 has no picture",
           "stickerrewardconfig.csv collection 5: no collection_name",
           "LevelUpReward.csv level 2: sticker 60 has no picture",
           "LevelUpReward.csv level 2: infinite lives of 45 minutes are never granted (30 only)",
           "LevelUpReward.csv level 2: theme 8 is not a background row",
           "LevelUpReward.csv: rows end at level 13, the catalogue at 20",
           "ChapterReward.csv chapter 1: \"Coins\" names no booster",
           "ChapterReward.csv: no row for chapter 2",
           "petreward.csv id 1: no name",
           "petreward.csv id 1: no picture Pets/pet_none",
           "petreward.csv: no pet for September 2021",
           "petreward.csv: no pet for December 2027",
       })
    EXPECT_TRUE(Has(e, want)) << want << "\n" << Joined(e);
  EXPECT_FALSE(Has(e, "petreward.csv: no pet for August 2021"));
  EXPECT_EQ(std::count_if(e.begin(), e.end(),
                          [](const std::string& s) {
                            return s.find("names level") != s.npos ||
                                   s.find("its condition says") != s.npos;
                          }),
            2)
      << Joined(e);
  EXPECT_EQ(std::count_if(e.begin(), e.end(),
                          [](const std::string& s) { return s.find("no pet for") != s.npos; }),
            76);
}

// [SECTION] clicks in the music

// One second of a note, its start and end either shaped (raised cosine) or cut.
std::vector<float> Note(float freq, bool shaped) {
  const int rate = 22050;
  std::vector<float> x(static_cast<size_t>(rate * 2), 0.0f);
  const int start = rate / 2, length = rate, ramp = shaped ? rate / 50 : 0;
  for (int n = 0; n < length; ++n) {
    float gain = 0.3f;
    const int edge = std::min(n, length - 1 - n);
    if (edge < ramp) gain *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(edge) / ramp);
    // Cosine phase: a cut start jumps straight to the peak.
    x[static_cast<size_t>(start + n)] =
        gain * std::cos(2 * 3.14159265f * freq * static_cast<float>(n) / rate);
  }
  return x;
}

TEST(MusicClicks, ACutNoteClicksAShapedOneDoesNot) {
  struct Case {
    float freq;
    bool shaped;
    bool clicks;
  };
  // A high note's own partials pass the high-pass, so a shaped 3 kHz note must not count; a cut
  // 1 kHz note must (a cut on a loud high note is masked by the note itself and is not asked).
  for (const Case c : {Case{220, true, false}, Case{440, false, true}, Case{3000, true, false},
                       Case{1000, false, true}}) {
    const levelcheck::ClickReport r = levelcheck::MeasureClicks(Note(c.freq, c.shaped), 22050);
    EXPECT_EQ(r.clicks > 0, c.clicks)
        << c.freq << " Hz, shaped " << c.shaped << ": worst " << r.worst << " at " << r.worstAt;
    if (c.clicks) {
      EXPECT_NEAR(r.worstAt, 0.5f, 0.02f) << c.freq;  // at the cut start
    }
  }
}

// [SECTION] the clearing-order search

LevelData Board(int w, int h, MoveMode mode) {
  LevelData level;
  level.Width = w;
  level.Height = h;
  level.GlobalMoveMode = mode;
  level.MatrixMove = MoveMatrix(w, h, mode);
  return level;
}

levelcheck::SolveTile At(int x, int y, int kind) {
  levelcheck::SolveTile t;
  t.posX = x;
  t.posY = y;
  t.cellType = kind;
  return t;
}

// Every kind has one tile in the middle (no empty neighbour, so no path) or two tiles on edges
// that no three segments join: the game would shuffle before the first pair.
TEST(ClearingOrder, ADeadDealIsNamedAsSuch) {
  const std::vector<levelcheck::SolveTile> dead = {
      At(2, 3, 1), At(4, 1, 1), At(3, 3, 2), At(1, 1, 2), At(2, 2, 3), At(4, 4, 3),
      At(3, 2, 4), At(1, 4, 4), At(2, 4, 5), At(1, 2, 5), At(3, 4, 6), At(4, 2, 6),
      At(2, 1, 7), At(1, 3, 7), At(3, 1, 8), At(4, 3, 8)};
  const levelcheck::Proof proof =
      levelcheck::FindClearingOrder(Board(4, 4, MoveMode::Idle), dead, 1000);
  EXPECT_TRUE(proof.deadDeal);
  EXPECT_FALSE(proof.found);
}

// A falling board: the order found takes every pair, the shifts move tiles, and a budget too
// small for the board finds nothing.
TEST(ClearingOrder, AFallingBoardIsClearedPairByPair) {
  const LevelData level = Board(4, 5, MoveMode::Down);
  LevelInfoData info;
  info._listTileData = {{2, 6}, {3, 6}, {4, 4}, {5, 4}};
  info._totalTile = 20;
  const std::vector<levelcheck::SolveTile> deal = levelcheck::Deal(level, info, 11);
  ASSERT_EQ(deal.size(), 20u);
  const levelcheck::Proof proof = levelcheck::FindClearingOrder(level, deal, 5000);
  ASSERT_TRUE(proof.found);
  EXPECT_EQ(proof.order.size(), 10u);
  EXPECT_TRUE(std::any_of(proof.order.begin(), proof.order.end(),
                          [](const levelcheck::OrderStep& s) { return s.moved; }));
  EXPECT_EQ(proof.order.front().kinds, 4);
  EXPECT_EQ(proof.order.back().kinds, 1);
  EXPECT_FALSE(levelcheck::FindClearingOrder(level, deal, 1).found);
}

// The player model: six kinds take a player's own pace, more kinds longer; the waits of the
// game come on top (0.3 s a pair, 0.5 s after a shift that moved tiles).
TEST(ClearingOrder, ThePlayerModelCountsFindTimeAndWaits) {
  EXPECT_FLOAT_EQ(levelcheck::FindSeconds(6, 1.5f), 1.5f);
  EXPECT_FLOAT_EQ(levelcheck::FindSeconds(18, 1.0f), 1.5f);
  const std::vector<levelcheck::OrderStep> order = {{6, true, false, false},
                                                    {6, false, false, false}};
  EXPECT_NEAR(levelcheck::PlayerSeconds(order, {1.0f}), 1.0f + 0.3f + 0.5f + 1.0f + 0.3f, 1e-4f);
}

}  // namespace
