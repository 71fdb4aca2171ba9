// twinpath-tables, run as a program: the JSON it prints and its exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Files.h"
#include "tests/support/Processes.h"

using nlohmann::json;

namespace {

// What one run of the program left behind. The status stays at -1 until a run fills it in, so it
// cannot be mistaken for a successful exit.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

class TablesTool : public ::testing::Test {
 protected:
  void SetUp() override {
    TWINPATH_SKIP_WITHOUT_PROCESSES();
    // The process id and the test's name together make the directory unique, so tests of this
    // fixture can run side by side without sharing files.
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-tables-tool-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Writes an input file into the test's own directory and returns its full path, ready to be
  // appended to the arguments for Run.
  std::string File(const std::string& name, const std::string& text) {
    auto path = dir / name;
    engine::WriteFileAtomic(path, text);
    return path.string();
  }
  // Runs the program through a shell command line. The arguments are inserted without quoting, so
  // blanks separate them, and a path that contains one would arrive as several arguments.
  ToolRun Run(const std::string& args) {
    // Error output is redirected to a file and read back afterwards, which keeps it apart from the
    // JSON on standard output. Mixed together, the output could not be parsed.
    const auto errPath = dir / "stderr.txt";
    std::string command =
        std::string(TWINPATH_BINARY_DIR) + "/twinpath-tables " + args + " 2>" + errPath.string();
    const support::CommandResult r = support::RunCommand(command);
    ToolRun run;
    run.status = r.status;
    run.out = r.out;
    run.err = engine::ReadFile(errPath).value_or("");
    return run;
  }
  std::filesystem::path dir;
};

TEST_F(TablesTool, GridShowsEveryCellWithNullForAbsent) {
  // The width is the last column index, 2, so each row prints three cells, and a final row of
  // nulls follows the two lines of data. The quoted cell loses its outer quotes and its doubled
  // ones become single.
  ToolRun run = Run("grid " + File("g.csv", "a,\"b,\"\"c\"\"\"\r\n12\r\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(json::parse(run.out), json::parse(R"({"width": 2, "rows": [
      ["a", "b,\"c\"", null], ["12", null, null], [null, null, null]]})"));
}

TEST_F(TablesTool, TablesUseTheRecordsFieldNames) {
  // The row stops before the unlock column, and condition_1 and value_1 have no column. All three
  // print as null, so the JSON keeps the difference between absent and empty text that the
  // record's strings lose.
  ToolRun bg = Run("background " + File("b.csv", "id,order,url,unlock\n4,1,bg_4\n"));
  ASSERT_EQ(bg.status, 0) << bg.err;
  EXPECT_EQ(json::parse(bg.out), json::parse(R"({"records": [{"backgroundId": 4, "order": 1,
      "backgroundStatus": 0, "backgroundUrl": "bg_4", "condition_1": null, "value_1": null,
      "unlock": null}]})"));

  // Absent numbers print as 0, not null, since the sticker table parses them leniently. The
  // sticker ids follow the column order, 8 before 7.
  ToolRun sticker = Run("sticker " + File("s.csv",
                                          "id,collection_name,sticker_id2,sticker_id1,reward_coin,"
                                          "type\n1,Farm,8,7,100,rocket\n"));
  ASSERT_EQ(sticker.status, 0) << sticker.err;
  EXPECT_EQ(json::parse(sticker.out), json::parse(R"({"records": [{"collectionId": 1,
      "collectionName": "Farm", "stickersId": [8, 7], "rewardCoin": 100, "rewardStickerId": 0,
      "infiniteLives": 0, "type": "rocket"}]})"));

  // The month_title column exists but the row ends before it, and the level columns are missing
  // altogether. Both print as null.
  ToolRun pet = Run("pet " + File("p.csv", "id,name,month_title\n2,Rex\n"));
  ASSERT_EQ(pet.status, 0) << pet.err;
  EXPECT_EQ(json::parse(pet.out), json::parse(R"({"records": [{"id": 2, "monthTitle": null,
      "level1Pet": null, "level2Pet": null, "level3Pet": null, "petName": "Rex",
      "curPetLevel": 0}]})"));

  // Columns of this table go by position, so the header can be any text. The line end after the
  // record is needed: without it there would be two pieces and the records would be null.
  ToolRun chapter = Run("chapter " + File("c.csv", "h\n1,10,100,2,30,search\n"));
  ASSERT_EQ(chapter.status, 0) << chapter.err;
  EXPECT_EQ(json::parse(chapter.out), json::parse(R"({"records": [{"chapterID": 1,
      "levels": 10, "coinReward": 100, "stickerID_Unlock": 2, "timeInfiniteLives": 30,
      "toolReward": "search"}]})"));
}

TEST_F(TablesTool, ErrorLinesGiveExitOneWithTheJsonStillPrinted) {
  // The record has two of the five fields it needs, so the table is none and prints as null. The
  // JSON still goes to standard output, while the error line and the exit code report the failure.
  ToolRun levelup = Run("levelup " + File("l.csv", "h\n1,2\n\n"));
  EXPECT_EQ(levelup.status, 1);
  EXPECT_EQ(json::parse(levelup.out), json::parse(R"({"records": null})"));
  EXPECT_EQ(levelup.err, "Shit!Parse error! line 2 has 2 fields, 5 needed\n");

  // A grid table that loses its lines prints an empty array, not null. The exit code is 1 because
  // of the error logged for "xx".
  ToolRun bg = Run("background " + File("backgroundconfig.csv", "id\nxx\n2\n"));
  EXPECT_EQ(bg.status, 1);
  EXPECT_EQ(json::parse(bg.out)["records"].size(), 0u);  // "2" is one character: dropped
  EXPECT_NE(bg.err.find("backgroundconfig.csv: line 1, column id"), std::string::npos) << bg.err;

  // Two pieces give none without logging anything. The exit code follows the error lines and not
  // the result, so a script must look at the records as well.
  ToolRun none = Run("levelup " + File("two.csv", "h\n1,2,3,4,5"));
  EXPECT_EQ(none.status, 0);  // none without an error line
  EXPECT_EQ(json::parse(none.out), json::parse(R"({"records": null})"));
}

TEST_F(TablesTool, UsageAndUnreadableFiles) {
  ToolRun help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: twinpath-tables", 0), 0u);
  // Four wrong forms: no arguments, no file, an unknown table and one argument too many. Each
  // prints the usage text to the error output, whereas --help prints it to standard output and
  // succeeds.
  for (const std::string& args : {std::string(""), std::string("grid"), std::string("table x.csv"),
                                  std::string("grid a b")}) {
    ToolRun bad = Run(args);
    EXPECT_EQ(bad.status, 2) << args;
    EXPECT_EQ(bad.err, "usage: twinpath-tables grid|background|sticker|levelup|chapter|pet FILE\n");
    EXPECT_EQ(bad.out, "");
  }
  // An unreadable file shares exit code 2 with wrong usage, so the message is what separates them.
  // Code 1 stays for tables that were read with errors.
  ToolRun missing = Run("pet " + (dir / "nothere.csv").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the file"), std::string::npos);
}

}  // namespace
