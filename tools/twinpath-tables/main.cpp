// twinpath-tables: reads a configuration table with the game's own reader and prints it as one
// JSON object on standard output.
//   twinpath-tables grid FILE         {"width": W, "rows": [[cell|null, ...], ...]}
//   twinpath-tables background|sticker|levelup|chapter|pet FILE
//                                     {"records": [...]} ("records": null for a line table's none)
// Error lines go to standard error. Exit codes: 0 nothing logged at error level, 1 something
// was (the JSON is still printed), 2 unreadable FILE or bad arguments.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"

using nlohmann::ordered_json;

namespace {

constexpr const char* kUsage =
    "usage: twinpath-tables grid|background|sticker|levelup|chapter|pet FILE";

// Goes to standard output, since help was asked for; BadUsage sends the same usage line to
// standard error instead.
void Help() {
  std::printf(
      "%s\n"
      "  grid        the cells of the CSV grid: (lines + 1) rows of (width + 1) cells, null for\n"
      "              an absent cell\n"
      "  background  backgroundconfig.csv records\n"
      "  sticker     stickerrewardconfig.csv records\n"
      "  levelup     LevelUpReward.csv records (null when the table cannot be read)\n"
      "  chapter     ChapterReward.csv records (null when the table cannot be read)\n"
      "  pet         petreward.csv records\n"
      "FILE is a CSV table: the format of each is in data/README.md (\"Reward tables\").\n"
      "Exit: 0 clean, 1 error lines were logged (JSON still printed), 2 bad usage or FILE "
      "unreadable.\n",
      kUsage);
}

// Returns the exit code, so main can hand it straight back.
int BadUsage() {
  std::fprintf(stderr, "%s\n", kUsage);
  return 2;
}

// A text field: null when its cell was absent.
template <typename Row>
ordered_json Text(const Row& row, const std::string& field, const std::string& value) {
  // The field name has to be spelled exactly as the reader records it in absent. A name that
  // matches nothing there prints the value, so an absent cell would show as a string instead of
  // null.
  for (const auto& absent : row.absent) {
    if (absent == field) return nullptr;
  }
  return value;
}

// Both last indexes are inclusive, hence the <= in the loops: with a LastColumnIndex of 3 every
// row prints four cells, while "width" prints 3.
ordered_json Grid(const std::string& text) {
  kit::CsvGrid grid = kit::CSVReader::SplitCsvGrid(text);
  ordered_json rows = ordered_json::array();
  for (int r = 0; r <= grid.LastRowIndex(); ++r) {
    ordered_json row = ordered_json::array();
    for (int c = 0; c <= grid.LastColumnIndex(); ++c) {
      const std::string* cell = grid.At(c, r);
      // At gives a null pointer for an absent cell, which becomes JSON null; a cell that is
      // present but empty stays "". Both branches are spelled as ordered_json because the
      // conditional needs one common type.
      row.push_back(cell ? ordered_json(*cell) : ordered_json(nullptr));
    }
    rows.push_back(std::move(row));
  }
  return {{"width", grid.LastColumnIndex()}, {"rows", std::move(rows)}};
}

// Each row pairs the parsed record with the list of its absent fields. Only the string fields go
// through Text, so the others print whatever the record holds, even where the cell was absent.
ordered_json Backgrounds(const std::string& text, const std::string& name) {
  ordered_json records = ordered_json::array();
  for (const auto& row : BackgroundConfig::ReadRows(text, name)) {
    const BackgroundData& r = row.record;
    // A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
    // keeps the keys in the order written here. The status enum is cast so that it prints as its
    // number.
    records.push_back({{"backgroundId", r.backgroundId},
                       {"order", r.order},
                       {"backgroundStatus", static_cast<int>(r.backgroundStatus)},
                       {"backgroundUrl", Text(row, "backgroundUrl", r.backgroundUrl)},
                       {"condition_1", Text(row, "condition_1", r.condition_1)},
                       {"value_1", Text(row, "value_1", r.value_1)},
                       {"unlock", Text(row, "unlock", r.unlock)}});
  }
  return records;
}

// Built like Backgrounds: collectionName and type can come out as null, the remaining fields are
// printed straight from the record.
ordered_json Stickers(const std::string& text, const std::string& name) {
  ordered_json records = ordered_json::array();
  for (const auto& row : StickerRewardConfig::ReadRows(text, name)) {
    const StickerCollectionData& r = row.record;
    records.push_back({{"collectionId", r.collectionId},
                       {"collectionName", Text(row, "collectionName", r.collectionName)},
                       {"stickersId", r.stickersId},
                       {"rewardCoin", r.rewardCoin},
                       {"rewardStickerId", r.rewardStickerId},
                       {"infiniteLives", r.infiniteLives},
                       {"type", Text(row, "type", r.type)}});
  }
  return records;
}

// The key given to Text must change together with the JSON key and the member beside it, as
// nothing checks that the three agree.
ordered_json Pets(const std::string& text, const std::string& name) {
  ordered_json records = ordered_json::array();
  for (const auto& row : PetRewardConfig::ReadRows(text, name)) {
    const PetData& r = row.record;
    records.push_back({{"id", r.id},
                       {"monthTitle", Text(row, "monthTitle", r.monthTitle)},
                       {"level1Pet", Text(row, "level1Pet", r.level1Pet)},
                       {"level2Pet", Text(row, "level2Pet", r.level2Pet)},
                       {"level3Pet", Text(row, "level3Pet", r.level3Pet)},
                       {"petName", Text(row, "petName", r.petName)},
                       {"curPetLevel", r.curPetLevel}});
  }
  return records;
}

// Unlike the row readers above, this one reports no absent cells and takes no file name, but it
// can fail as a whole.
ordered_json LevelUps(const std::string& text) {
  auto list = LevelUpRewardConfig::GetLevelUpRewardData(text);
  // Becomes JSON null, which keeps a table that gave no list apart from one that gave an empty
  // list, printed as [].
  if (!list) return nullptr;
  ordered_json records = ordered_json::array();
  for (const LevelUpData& r : *list) {
    records.push_back({{"level", r.level},
                       {"coinBonus", r.coinBonus},
                       {"stickerID_Unlock", r.stickerID_Unlock},
                       {"timeInfiniteLives", r.timeInfiniteLives},
                       {"themeID_Unlock", r.themeID_Unlock}});
  }
  return records;
}

// Keeps the same contract as LevelUps: null for no list, [] for an empty one.
ordered_json Chapters(const std::string& text) {
  auto list = ChapterRewardConfig::GetChapterRewardData(text);
  if (!list) return nullptr;
  ordered_json records = ordered_json::array();
  for (const ChapterRewardData& r : *list) {
    records.push_back({{"chapterID", r.chapterID},
                       {"levels", r.levels},
                       {"coinReward", r.coinReward},
                       {"stickerID_Unlock", r.stickerID_Unlock},
                       {"timeInfiniteLives", r.timeInfiniteLives},
                       {"toolReward", r.toolReward}});
  }
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  // The flags count only as the sole argument; after a command, as in "grid --help", the word is
  // taken as a file name.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("%s %s\n", "twinpath-tables", TWINPATH_VERSION);
    return 0;
  }
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    Help();
    return 0;
  }
  // Three means the program name, the command and the file.
  if (argc != 3) return BadUsage();
  const std::string command = argv[1];
  // Checked before the file is touched, so a mistyped command gets the usage line. The last else
  // below also relies on it, taking whatever is left to be "chapter"; a new command needs adding
  // in both places.
  if (command != "grid" && command != "background" && command != "sticker" &&
      command != "levelup" && command != "chapter" && command != "pet") {
    return BadUsage();
  }
  const std::string path = argv[2];
  std::optional<std::string> text = engine::ReadFile(path);
  // An unreadable file ends here with nothing on standard output; an empty but readable one goes
  // on to the reader.
  if (!text) {
    std::fprintf(stderr, "twinpath-tables: %s: cannot read the file\n", path.c_str());
    return 2;
  }
  int errors = 0;
  // Installed before any table is read, so that the readers' lines are counted. Info lines are
  // dropped and the rest go to standard error, which leaves standard output as pure JSON. Two
  // warnings and no error still exit with 0.
  engine::Log::SetSink([&errors](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error) ++errors;
    if (line.level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", line.Full().c_str());
  });
  // The last path component only: "data/petreward.csv" gives "petreward.csv".
  const std::string name = std::filesystem::path(path).filename().string();
  ordered_json out;
  // Grid builds the whole object itself; the other commands return just the value to put under
  // "records".
  if (command == "grid") {
    out = Grid(*text);
  } else if (command == "background") {
    out = {{"records", Backgrounds(*text, name)}};
  } else if (command == "sticker") {
    out = {{"records", Stickers(*text, name)}};
  } else if (command == "pet") {
    out = {{"records", Pets(*text, name)}};
  } else if (command == "levelup") {
    // A null result still makes a pair, so this prints {"records": null}.
    out = {{"records", LevelUps(*text)}};
  } else {
    out = {{"records", Chapters(*text)}};
  }
  // Cells are shown as read; bytes that are not UTF-8 are replaced rather than failing.
  std::string json = out.dump(2, ' ', false, ordered_json::error_handler_t::replace);
  // Printing with %s loses nothing, as dump escapes a zero byte inside a cell.
  std::printf("%s\n", json.c_str());
  // The sink holds a reference to the local errors, so it is taken out before main returns.
  engine::Log::SetSink({});
  return errors > 0 ? 1 : 0;
}
