// The five table readers: columns by name or by position, their failures, and the getter that
// takes the fresh copy first and the local one after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileLoader.h"
#include "remote/ResourceLoaderManager.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/CollectionRules.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"
#include "session/SessionServices.h"
#include "tests/remote/RemoteFixture.h"
#include "tests/support/Managers.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

TEST(BackgroundTable, HeadersAreNormalisedAndTextIsKeptAsWritten) {
  // The header " ID " still matches the id column, so header names are trimmed and compared
  // without regard to case, and the unknown "extra" column is passed over. Cells get no such
  // treatment: " bg_3 " keeps its blanks.
  auto rows = BackgroundConfig::GetBackgroundData(
      " ID ,Order,URL,unlock,extra,condition_1\n"
      "3,1, bg_3 ,\"Reach level 5, then tap\",zz,level\n"
      "7,2,bg_7,,,\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].backgroundId, 3);
  EXPECT_EQ(rows[0].order, 1);
  EXPECT_EQ(rows[0].backgroundUrl, " bg_3 ");
  EXPECT_EQ(rows[0].unlock, "Reach level 5, then tap");
  EXPECT_EQ(rows[0].condition_1, "level");
  // No column supplies the status. It is the value a freshly read record starts with.
  EXPECT_EQ(rows[0].backgroundStatus, BackgroundStatus::Locked);
  EXPECT_EQ(rows[1].backgroundId, 7);
  EXPECT_EQ(rows[1].unlock, "");
}

TEST(BackgroundTable, ALeftOutRowDoesNotHandItsThemeToTheNextBackground) {
  LogCapture log;
  // The id "2x" is not a whole number, so its row is dropped and id 3 moves up to position 2 in
  // the list. Looking a theme up by position would then give the wrong background, so
  // BackgroundOfTheme has to match on the id.
  auto rows = BackgroundConfig::GetBackgroundData(
      "id,order,url,condition_1,value_1,unlock\n0,0,a,,,x\n1,1,b,,,x\n2x,2,c,,,x\n3,3,d,,,x\n");
  ASSERT_EQ(rows.size(), 3u);
  const BackgroundData* third = collections::BackgroundOfTheme(rows, 3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->backgroundUrl, "d");
  EXPECT_EQ(collections::BackgroundOfTheme(rows, 2), nullptr);  // its row was left out
  EXPECT_EQ(collections::BackgroundOfTheme(rows, 1)->backgroundUrl, "b");
}

TEST(BackgroundTable, AShortRowLeavesTextAbsent) {
  auto rows = BackgroundConfig::ReadRows("id,order,url,unlock\n1,2\n");
  // ReadRows returns each record together with the names of the fields that had no cell. A plain
  // string member cannot show this, as absent text reads as "".
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].record.backgroundUrl, "");
  // The names are those of the record's fields, so the "url" column is listed as backgroundUrl.
  // The first two have no column in the header at all, while the last two have a column that the
  // short row does not reach.
  EXPECT_EQ(rows[0].absent,
            (std::vector<std::string>{"condition_1", "value_1", "backgroundUrl", "unlock"}));
}

TEST(GridTables, ABadWholeNumberLeavesOutItsLineOnlyWithOneErrorLine) {
  LogCapture log;
  // The line "33" is two characters long, so it survives the dropping of short lines and fails
  // later for want of an order cell. With a single digit it would vanish without an error.
  auto rows = BackgroundConfig::GetBackgroundData("id,order,url\n1,1,a\nx,2,b\n33\n4,4,d\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].backgroundId, 1);
  EXPECT_EQ(rows[1].backgroundId, 4);
  ASSERT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(
      "backgroundconfig.csv: line 2, column id: not a whole number: \"x\"; the line is left out"))
      << log.Lines()[0].Full();
  EXPECT_TRUE(
      log.Contains("backgroundconfig.csv: line 3, column order: missing; the line is "
                   "left out"));
}

TEST(GridTables, NoReadableLineGivesAnEmptyListAndAnErrorLine) {
  // Each text splits into pieces of fewer than two characters, "a\r\nb\r\n" included, so no line
  // is left to serve as a header.
  for (const char* text : {"", "x", "\n\n", "a\r\nb\r\n"}) {
    LogCapture log;
    EXPECT_TRUE(PetRewardConfig::GetPetRewardData(text, "petreward.csv").empty());
    EXPECT_TRUE(log.Contains("petreward.csv: no header line, nothing to read")) << text;
  }
  // A header without data also gives an empty list, but counts as a valid table and logs nothing.
  // The log is what tells the two cases apart.
  LogCapture log;
  EXPECT_TRUE(PetRewardConfig::GetPetRewardData("id,name").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(StickerTable, NamesAreCaseSensitiveAndStickerColumnsAppendInFileOrder) {
  // Sticker cells are appended in the order of their columns, whatever number ends the column
  // name, hence 30, 10, 20, 40. Header names are trimmed here too, as " sticker_id4 " is still
  // recognised, but their case must match.
  auto rows = StickerRewardConfig::GetStickerRewardData(
      "ID,sticker_id3,sticker_id1,reward_coin,infinite_lives,reward_sticker_id,type,"
      "collection_name,sticker_id2, sticker_id4 \n"
      "9,30,10,100,abc,,SEARCH,Farm,20,40\n");
  ASSERT_EQ(rows.size(), 1u);
  // A missing id column does not reject the row as it would in the background table. The id stays
  // 0.
  EXPECT_EQ(rows[0].collectionId, 0);  // "ID" is not "id"
  EXPECT_EQ(rows[0].stickersId, (std::vector<int>{30, 10, 20, 40}));
  EXPECT_EQ(rows[0].rewardCoin, 100);
  EXPECT_EQ(rows[0].infiniteLives, 0);    // lenient
  EXPECT_EQ(rows[0].rewardStickerId, 0);  // lenient, absent
  EXPECT_EQ(rows[0].type, "SEARCH");
  EXPECT_EQ(rows[0].collectionName, "Farm");
}

TEST(StickerTable, ARepeatedColumnOverwritesExceptStickers) {
  // Each matching column is applied from left to right: the second reward_coin replaces 5 with 6,
  // while the second sticker_id1 adds 8 after 7.
  auto rows = StickerRewardConfig::GetStickerRewardData(
      "id,reward_coin,reward_coin,sticker_id1,sticker_id1\n1,5,6,7,8\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rewardCoin, 6);
  EXPECT_EQ(rows[0].stickersId, (std::vector<int>{7, 8}));
}

TEST(PetTable, ReadsEveryColumnWithLevelZero) {
  // "Name" and "ID" match here although the sticker table would refuse them, so the two readers do
  // not share one rule for header case.
  auto rows = PetRewardConfig::GetPetRewardData(
      "Name,ID,month_title,level_1_pet,level_2_pet,level_3_pet\n"
      "Mimi,4,January 2027,cat_1,cat_2,cat_3\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, 4);
  EXPECT_EQ(rows[0].petName, "Mimi");
  EXPECT_EQ(rows[0].monthTitle, "January 2027");
  EXPECT_EQ(rows[0].level3Pet, "cat_3");
  // The level has no column in the table and starts at 0.
  EXPECT_EQ(rows[0].curPetLevel, 0);
}

TEST(LineTables, TwoPiecesGiveNoneAndAFinalLineEndGivesOneRecord) {
  // The line tables need at least three pieces after splitting. A header and one record without a
  // final line end make two, so the result is none and not an empty list.
  EXPECT_EQ(LevelUpRewardConfig::GetLevelUpRewardData("h\n5,20,3,30,1"), std::nullopt);
  // The final line end adds an empty third piece, which is enough for the record to be read.
  // Fields are trimmed, and a sixth one is ignored.
  auto one = LevelUpRewardConfig::GetLevelUpRewardData("h\r\n 5 , 20 ,3,30,1,extra\r\n");
  ASSERT_TRUE(one.has_value());
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ((*one)[0], (LevelUpData{5, 20, 3, 30, 1}));
  // Blank lines are skipped wherever they stand. Fields are matched by position and parsed
  // leniently, so both "x" and the empty third field become 0.
  auto lenient = LevelUpRewardConfig::GetLevelUpRewardData("h\n\nx,2,,4,5\n\n");
  ASSERT_TRUE(lenient.has_value());
  ASSERT_EQ(lenient->size(), 1u);
  EXPECT_EQ((*lenient)[0], (LevelUpData{0, 2, 0, 4, 5}));
}

TEST(LineTables, AChapterLineOfFiveFieldsLosesTheWholeTable) {
  LogCapture log;
  // The first record is complete, yet it is lost with the rest: one short line makes the whole
  // result none. The grid tables, in contrast, leave out just the bad line.
  EXPECT_EQ(ChapterRewardConfig::GetChapterRewardData("h\n1,10,100,2,30,search\n2,20,150,4,0\n"),
            std::nullopt);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Shit!Parse error! line 3 has 5 fields, 6 needed"));

  // Text fields of a chapter line are trimmed, unlike the text cells of the background table.
  auto ok = ChapterRewardConfig::GetChapterRewardData("h\n2,20,150,4,0, Rocket \n");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ((*ok)[0], (ChapterRewardData{2, 20, 150, 4, 0, "Rocket"}));
}

// Fixture for the asynchronous getters. It points the process-wide paths at an empty persistent
// directory and at the test tables, then makes the managers that the loading needs.
class Getters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    // Whatever an earlier run left under that name is removed before use.
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-rewards-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDir(dir);
    engine::Paths::SetDataDir(std::string(TWINPATH_TEST_DATA) + "/rewards");
    // The text loader and what it downloads with, made as start-up makes them.
    testsupport::Managers<kit::ResourceLoaderManager, kit::DownloadFileUtil, kit::FileLoader>(app);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Steps frames until done(), each once the workers are idle (with a generous real-time cap),
  // so a loaded machine cannot make the frame budget run out first.
  template <typename Pred>
  void StepUntil(Pred done) {
    // The 120 seconds cover the whole call, not each frame. Once they are spent, the inner loop no
    // longer waits and the remaining frames run one after another.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // At most 600 frames, which is ten seconds of game time at 1/60 s each. Running out is not
    // reported here, so callers must check their condition again before they use the result.
    for (int i = 0; i < 600 && !done(); ++i) {
      while (!remote_test::Settled() && std::chrono::steady_clock::now() < deadline) {
        usleep(200);
      }
      app.StepFrames(1, 1 / 60.f);
    }
  }
  std::filesystem::path dir;
  engine::App app;
};

TEST_F(Getters, ThePackagedTablesReadOneAfterAnother) {
  std::optional<std::vector<BackgroundData>> backgrounds;
  std::optional<std::vector<StickerCollectionData>> stickers;
  // List is itself an optional, so two levels are in play here: the outer one says the callback
  // ran, the inner one whether the table could be read.
  std::optional<LevelUpRewardConfig::List> levelUps;
  std::optional<ChapterRewardConfig::List> chapters;
  std::optional<std::vector<PetData>> pets;
  LogCapture log;
  // The local name comes first and the online one second. The callback writes to a local variable
  // by reference, so the test waits for each result before it asks for the next table.
  BackgroundConfig::GetBackgroundConfig(
      "backgroundconfig.csv", "backgroundconfig.csv", [&](auto list) { backgrounds = list; },
      session::LoaderTexts());
  StepUntil([&] { return backgrounds.has_value(); });
  StickerRewardConfig::GetStickerRewardConfig(
      "stickerrewardconfig.csv", "stickerrewardconfig.csv", [&](auto list) { stickers = list; },
      session::LoaderTexts());
  StepUntil([&] { return stickers.has_value(); });
  LevelUpRewardConfig::GetLevelUpRewardConfig(
      "LevelUpReward.csv", "LevelUpReward.csv", [&](auto list) { levelUps = list; },
      session::LoaderTexts());
  StepUntil([&] { return levelUps.has_value(); });
  ChapterRewardConfig::GetChapterRewardConfig(
      "ChapterReward.csv", "ChapterReward.csv", [&](auto list) { chapters = list; },
      session::LoaderTexts());
  StepUntil([&] { return chapters.has_value(); });
  PetRewardConfig::GetPetRewardConfig(
      "petreward.csv", "petreward.csv", [&](auto list) { pets = list; }, session::LoaderTexts());
  StepUntil([&] { return pets.has_value(); });

  // StepUntil may give up without a result, so this check must come before the values below are
  // dereferenced.
  ASSERT_TRUE(backgrounds && stickers && levelUps && chapters && pets);
  EXPECT_EQ(backgrounds->size(), 3u);
  EXPECT_EQ((*backgrounds)[1].unlock, "Reach level 20, then tap");
  EXPECT_EQ(stickers->size(), 2u);
  ASSERT_TRUE(levelUps->has_value());
  EXPECT_EQ((*levelUps)->size(), 2u);
  ASSERT_TRUE(chapters->has_value());
  // The two stars unwrap the callback's optional and then the table's own. Index 1 is the second
  // record.
  EXPECT_EQ((**chapters)[1].toolReward, "Rocket");
  EXPECT_EQ(pets->size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Getters, NoLocalNameReadsNothing) {
  bool called = false;
  // Without a local name the getter gives up at once, even though an online name is given. The
  // callback is not called with an empty list either, so a caller waiting for it would wait
  // forever.
  BackgroundConfig::GetBackgroundConfig(
      std::nullopt, "backgroundconfig.csv", [&](auto) { called = true; }, session::LoaderTexts());
  // Ten frames give a late callback the chance to arrive before its absence is checked.
  app.StepFrames(10, 1 / 60.f);
  EXPECT_FALSE(called);
}

TEST_F(Getters, AFailedOnlineCopyFallsBackToTheLocalOne) {
  // The server answers the online request with 404. The two records that arrive therefore come
  // from the packaged petreward.csv, and the callback sees no sign of the failed attempt.
  remote_test::LoopbackServer server;
  std::optional<std::vector<PetData>> pets;
  PetRewardConfig::GetPetRewardConfig(
      "petreward.csv", server.Url("/status/404"), [&](auto list) { pets = list; },
      session::LoaderTexts());
  StepUntil([&] { return pets.has_value(); });
  ASSERT_TRUE(pets.has_value());
  EXPECT_EQ(pets->size(), 2u);
}

TEST_F(Getters, AMissingPackagedLineTableGivesNone) {
  std::optional<LevelUpRewardConfig::List> levelUps;
  LevelUpRewardConfig::GetLevelUpRewardConfig(
      "nothere.csv", "nothere.csv", [&](auto list) { levelUps = list; }, session::LoaderTexts());
  // The name exists neither online nor locally, yet the callback still runs. The outer optional is
  // set and holds an empty inner one, which is what the comparison with nullopt below checks.
  StepUntil([&] { return levelUps.has_value(); });
  ASSERT_TRUE(levelUps.has_value());
  EXPECT_EQ(*levelUps, std::nullopt);
}

// The tables shipped in data/StreamingAssets: all five are there, every one reads without an
// error line, and the cross-references between them hold (each theme level names a background
// by its id).
TEST(ShippedTables, ReadCleanlyAndAgree) {
  // These are the game's real tables, under a different root from the small test tables that the
  // fixture above uses.
  const std::string dir = std::string(TWINPATH_DATA_DIR) + "/StreamingAssets/";
  auto read = [&](const char* name) { return engine::ReadFile(dir + name); };
  auto bgText = read("backgroundconfig.csv");
  auto stickerText = read("stickerrewardconfig.csv");
  auto levelUpText = read("LevelUpReward.csv");
  auto chapterText = read("ChapterReward.csv");
  auto petText = read("petreward.csv");
  // Each read gives an optional, so this must stop the test before the texts are dereferenced.
  ASSERT_TRUE(bgText && stickerText && levelUpText && chapterText && petText)
      << "the five tables are not all in " << dir;
  LogCapture log;
  auto backgrounds = BackgroundConfig::GetBackgroundData(*bgText);
  auto stickers = StickerRewardConfig::GetStickerRewardData(*stickerText);
  auto levelUps = LevelUpRewardConfig::GetLevelUpRewardData(*levelUpText);
  auto chapters = ChapterRewardConfig::GetChapterRewardData(*chapterText);
  auto pets = PetRewardConfig::GetPetRewardData(*petText);
  // The first captured line is printed to help find the cause. It may be of any level, and the
  // check for an empty log keeps the index valid.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].Full());
  EXPECT_FALSE(backgrounds.empty());
  EXPECT_FALSE(stickers.empty());
  ASSERT_TRUE(levelUps.has_value());
  ASSERT_TRUE(chapters.has_value());
  EXPECT_FALSE(pets.empty());
  for (const LevelUpData& row : *levelUps) {
    // A theme of 0 or less names no background, so such rows are not looked up.
    if (row.themeID_Unlock > 0) {
      EXPECT_NE(collections::BackgroundOfTheme(backgrounds, row.themeID_Unlock), nullptr)
          << "level " << row.level;
    }
  }
  for (const auto& collection : stickers) EXPECT_FALSE(collection.stickersId.empty());
}

}  // namespace
