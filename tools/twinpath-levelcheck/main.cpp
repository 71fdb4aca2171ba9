// twinpath-levelcheck: proves the packaged content sound. It loads the catalogue, the level
// files and both designs exactly as the game does, checks every level of every mission against
// its design, its pictures and the reward tables, plays every level headless with the game's
// own board (god-mode automatic pairing, shifts, automatic shuffles) for several seeds, and
// measures how alike the tile pictures of each level look. Exit 0 only when no level has an
// error and every seed of every level emptied its board.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "LookAlike.h"
#include "Music.h"
#include "Solver.h"
#include "Tables.h"
#include "app/PlayScene.h"
#include "board/BoardHost.h"
#include "board/ContentMgr.h"
#include "board/DebugOptions.h"
#include "board/GameController.h"
#include "board/Layout.h"
#include "board/LevelEnd.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Paths.h"
#include "engine/platform/AudioDecode.h"
#include "engine/scene/Node.h"
#include "levels/DesignHelper.h"
#include "levels/DesignManager.h"
#include "levels/FileUtils.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileLoader.h"
#include "remote/ResourceLoaderManager.h"

namespace fs = std::filesystem;

namespace {

// Simulated seconds handed to each App step. A run advances by counted steps rather than by
// wall-clock time, so a slow machine plays a deal in the same number of frames.
constexpr float kDt = 1.0f / 60.0f;
// 36000 frames of 1/60 s make 600 simulated seconds. A board still not settled by then is reported
// as not emptied, which keeps a hanging deal from blocking the whole run.
constexpr int kMaxFrames = 60 * 60 * 10;      // ten minutes of play per board at most
// Tested separately against the distance in full colour and the one with deuteranopia, and either
// being lower is an error. The test is strict, so a distance of exactly 14.0 passes.
constexpr float kLookAlikeThreshold = 14.0f;  // mean CIEDE2000 below this: look-alike tiles
constexpr float kShapeThreshold = 0.75f;      // shape similarity from this up: look-alike tiles
// Pairs players mix up that neither measure ranks close (different poses of a similar animal).
constexpr std::pair<int, int> kKnownLookAlikes[] = {{15, 17}, {16, 29}};
// Applies to each deal, not to the level or the whole run: five deals may look at five times as
// many boards. --budget replaces it.
constexpr long kDefaultBudget = 12000;  // boards the clearing-order search may look at

// The three modelled players (seconds to find a pair on a board of six kinds) and what the clocks
// owe them: a beginner clears the first ten CLASSIC levels, an average player earns two stars on
// most levels, a good player three stars everywhere.
struct ModelledPlayer {
  const char* name;
  float secondsPerPair;
};
// The order is fixed by the indices below and by LevelReport::playerSeconds, which has one slot
// per row. A fourth player would also need that array and the loops running to 3 extended.
constexpr ModelledPlayer kPlayers[] = {{"beginner", 3.0f}, {"average", 1.5f}, {"good", 1.0f}};
constexpr int kBeginner = 0, kAverage = 1, kGood = 2;
constexpr int kBeginnerLevels = 10;           // CLASSIC IDs 0-9
constexpr float kAverageTwoStarShare = 0.8f;  // of all levels
// A good player who uses less than this share of the clock makes it meaningless.
constexpr float kTooGenerousShare = 0.25f;

// Stars for a cleared level, as the game grades them (GameMaster: 30 % of the time left for
// three, 20 % for two); 0 when the clock ran out.
int Stars(float used, int time) {
  // A level without a clock gives three stars, and it is handled first so that the division below
  // never sees a zero. With 100 s on the clock, 70 s used leaves 0.30 and earns three stars, 75 s
  // earns two, 81 s earns one and 101 s none. Using exactly 100 s still clears with one star.
  if (time <= 0) return 3;
  if (used > static_cast<float>(time)) return 0;
  const float left = (static_cast<float>(time) - used) / static_cast<float>(time);
  return left >= 0.3f ? 3 : left >= 0.2f ? 2 : 1;
}

// Hands the exit code back so that main can print and return in one statement. The caller picks
// the stream; --help sends the text to stdout with code 0.
int Usage(FILE* to, int code) {
  std::fputs(
      "usage: twinpath-levelcheck [--data-dir DIR] [--seeds K] [--json FILE] [--no-sim]\n"
      "                           [--budget N] [--player-times FILE] [--all-pairs]\n"
      "  --data-dir DIR  the packaged data folder (default: the source tree's data/)\n"
      "  --seeds K       deals per level, K from 1 to 100 (default 5): each is searched for a\n"
      "                  clearing order and played by the game's board\n"
      "  --budget N      boards the clearing-order search looks at per deal (default 12000)\n"
      "  --player-times FILE  write the modelled players' seconds per level (for make_levels.py)\n"
      "  --json FILE     also write the report as JSON\n"
      "  --no-sim        skip the search and the simulation (static checks and look-alikes)\n"
      "  --all-pairs     also list the 40 closest pairs among all tile pictures\n"
      "  --version       print the version\n"
      "It reads the data folder's catalogue, level files, designs, pictures and tables: their\n"
      "formats are in data/README.md.\n"
      "Exit 0 when no level has an error and every level is clearable, 1 otherwise, 2 on bad "
      "usage.\n",
      to);
  return code;
}

// Everything found out about one level. The static pass fills the sizes, design facts and first
// errors, the look-alike pass adds the closest pairs, and the search and simulation add the counts
// per deal. The table, the JSON and the exit code are then drawn from it.
struct LevelReport {
  int mission = 0;
  int id = 0;
  std::vector<std::string> errors;
  int cleared = 0;
  // Stays 0 unless the simulation stage reaches this level, so later code tests it to tell "no
  // deal failed" from "no deal was played".
  int seeds = 0;
  int maxShuffles = 0;
  int maxPairs = 0;
  long maxFrames = 0;
  int proven = 0;                      // deals with a clearing order found
  long searchBoards = 0;               // boards the search looked at, all deals
  float playerSeconds[3] = {0, 0, 0};  // worst over the deals, per modelled player
  int time = 0;
  // Distinct kinds in ascending order. The look-alike pass walks it with two iterators, so each
  // pair comes up once with the smaller number first, and a kind listed twice in a design is not
  // compared with itself.
  std::set<int> kinds_;
  std::string layout;
  int width = 0, height = 0, fillable = 0, kinds = 0;
  // The huge start value means that no pair was measured. Output code tests against 1e8 before
  // showing it, so a level with a single kind prints "-" in the table and 0 in the JSON.
  float closest = 1e9f;  // closest pair of kinds on this level (min over both views)
  std::string closestPair;
  // Starts below any similarity shape() gives for an unloaded picture (0), so the first pair
  // compared replaces it.
  float closestShape = -1;  // the most alike pair in shape
  std::string closestShapePair;
};

// Outcome of one played deal. Simulate fills the flags, the frame count and the reason for a
// failure, while CountingHost adds pairs and shuffles through its reference as the board reports
// them.
struct SimResult {
  bool cleared = false;
  int shuffles = 0;
  int pairs = 0;
  long frames = 0;
  std::string stuck;
  bool ownDesign = true;  // the board laid the level's own design out, not a random fallback
};

std::string Fixed2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

std::string Fixed(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// True as soon as one cell has a mode other than Empty or Idle. Used to catch loop and magnet
// flags on levels where nothing would ever shift.
bool Moves(const MoveMatrix& m) {
  for (int j = 0; j < m.Height(); ++j)
    for (int i = 0; i < m.Width(); ++i)
      if (m(i, j) != MoveMode::Empty && m(i, j) != MoveMode::Idle) return true;
  return false;
}

// Builds a text key from the size, the flags and one character per cell, row by row. A looping 2 x
// 1 board whose two modes have the value 3 becomes "2x1 L:33". The size has to be part of it,
// since a 2 x 3 and a 3 x 2 board can hold the same run of modes. Time and tile counts are left
// out, so two levels differing only in those count as copies.
std::string Signature(const LevelData& level) {
  std::string s = engine::Format("{0}x{1} {2}{3}:", level.Width, level.Height,
                                 level.IsLoop ? "L" : "", level.IsMagnet ? "M" : "");
  for (int j = 0; j < level.MatrixMove.Height(); ++j)
    for (int i = 0; i < level.MatrixMove.Width(); ++i)
      s += static_cast<char>('0' + static_cast<int>(level.MatrixMove(i, j)));
  return s;
}

// Counts what the board tells while a simulated board runs.
class CountingHost final : public BoardHost {
 public:
  // Keeps a reference and counts straight into the caller's result, which therefore has to outlive
  // every event delivered here.
  explicit CountingHost(SimResult& r) : _r(r) {}
  void OnBoardEvent(const board::BoardEvent& event) override {
    if (std::holds_alternative<board::Paired>(event)) ++_r.pairs;
    if (std::holds_alternative<board::Reshuffled>(event)) ++_r.shuffles;
    if (std::holds_alternative<board::Cleared>(event)) won = true;
  }
  // Read by Simulate's loop: once set, one routine is expected to be still running on an otherwise
  // settled board.
  bool won = false;

 private:
  SimResult& _r;
};

// One board to its end with the game's own pairing, shifting and automatic shuffles.
SimResult Simulate(engine::App& app, GameController& gc, const LevelData& level, uint64_t seed) {
  SimResult r;
  // Seeded before InitMap, because the deal and the later shuffles draw from this generator. The
  // same seed then repeats the same game, and gives the deal that the clearing-order search was
  // asked about.
  engine::Random::Seed(seed);
  // The save data is shared by all simulated boards. Boosters and coins go back to zero so that
  // nothing gained on one board changes the next.
  GameDataMgr::BoosterSearch(0);
  GameDataMgr::BoosterShuffle(0);
  GameDataMgr::BoosterRocket(0);
  SaveManager::Instance()->Data.MetaData.coin(0);
  auto host = std::make_shared<CountingHost>(r);
  // Opened before InitMap so that its design-mismatch message is caught, and kept open through the
  // loop, which watches for the overflow message. Both checks depend on the exact wording of the
  // game's log lines.
  engine::LogCapture log;
  gc.InitMap(host, level, level.GlobalMoveMode);
  for (const engine::LogLine& line : log.Lines())
    if (line.Full().find("Level tile design does not match matrix") != std::string::npos)
      r.ownDesign = false;
  // The settled test comes before the step, so frames holds the number of steps taken when the
  // loop breaks.
  for (; r.frames < kMaxFrames; ++r.frames) {
    // Settled: no shift or rebuild left, only the win sequence of a cleared board (which runs
    // on for seconds and moves no tile).
    const size_t winning = host->won ? 1 : 0;
    // Both halves are needed: tiles may be gone while a shift or rebuild still runs, and a quiet
    // board may still hold tiles. The count is compared exactly, so after the win one further
    // routine besides the win sequence keeps the loop going.
    if (gc.cellItems.empty() && app.Routines().Count() == winning) {
      r.cleared = true;
      break;
    }
    // Ends the deal as soon as the board gives up shuffling instead of stepping on to the frame
    // limit.
    if (log.Contains("Overflow OnSwap")) {
      r.stuck = "stuck: no pair after 100 shuffles";
      break;
    }
    app.Step(kDt);
  }
  if (!r.cleared && r.stuck.empty())
    r.stuck = engine::Format("not empty after {0} frames ({1} tiles left)", kMaxFrames,
                             gc.cellItems.size());
  // The same controller plays every deal of every level, so it is reset here before the next
  // InitMap.
  gc.Reset();
  return r;
}

// Turns the reports into the JSON text. The ordered type keeps keys in the order they are set
// here, so the output of two runs can be compared line by line.
std::string Json(const std::vector<LevelReport>& reports, const std::vector<std::string>& global,
                 const nlohmann::ordered_json& summary) {
  nlohmann::ordered_json out;
  out["levels"] = nlohmann::ordered_json::array();
  for (const LevelReport& r : reports) {
    nlohmann::ordered_json l;
    l["mission"] = r.mission;
    l["id"] = r.id;
    l["errors"] = r.errors;
    // Without the seeds > 0 test a level that was never played would compare 0 with 0 and be
    // written as clearable. The same holds for "proven" below.
    l["clearable"] = r.seeds > 0 && r.cleared == r.seeds;
    l["proven"] = r.seeds > 0 && r.proven == r.seeds;
    l["cleared_seeds"] = r.cleared;
    l["seeds"] = r.seeds;
    l["max_shuffles"] = r.maxShuffles;
    l["pairs"] = r.maxPairs;
    l["frames"] = r.maxFrames;
    l["proven_deals"] = r.proven;
    l["search_boards"] = r.searchBoards;
    l["time"] = r.time;
    for (int k = 0; k < 3; ++k)
      l["players"][kPlayers[k].name] = {{"seconds", r.playerSeconds[k]},
                                        {"stars", Stars(r.playerSeconds[k], r.time)}};
    l["closest_kinds"] = r.closestPair;
    // Replaces the "nothing measured" start value by 0; closest_kinds is then empty, which tells
    // this apart from a real distance of 0.
    l["closest_distance"] = r.closest < 1e8f ? r.closest : 0.0f;
    l["closest_shape_kinds"] = r.closestShapePair;
    l["closest_shape_similarity"] = r.closestShape > 0 ? r.closestShape : 0.0f;
    out["levels"].push_back(l);
  }
  out["errors"] = global;
  out["summary"] = summary;
  return out.dump(1) + "\n";
}

}  // namespace

// Runs in stages that feed each other: read the arguments, load the content, check each level and
// collect it in a plan, check the catalogue, compare pictures, then search and play the deals.
// Findings about one level go to its report, all others to the global list, and either kind makes
// the exit code 1. Bad arguments end the run with 2 before anything is loaded.
int main(int argc, char** argv) {
  fs::path dataDir = TWINPATH_DATA_DIR;
  int seeds = 5;
  std::string jsonPath;
  bool simulate = true;
  bool allPairs = false;
  long budget = kDefaultBudget;
  std::string playerTimesPath;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return Usage(stdout, 0);
    if (a == "--version") {
      std::printf("twinpath-levelcheck %s\n", TWINPATH_VERSION);
      return 0;
    }
    if (a == "--no-sim") {
      simulate = false;
    } else if (a == "--all-pairs") {
      allPairs = true;
    } else if ((a == "--data-dir" || a == "--seeds" || a == "--json" || a == "--budget" ||
                a == "--player-times") &&
               i + 1 < argc) {
      // Takes the next argument as the value and skips it in the loop. The condition above made
      // sure there is one; an option given last without its value falls through to the error
      // branch and exits with 2.
      const std::string v = argv[++i];
      if (a == "--data-dir") dataDir = v;
      if (a == "--json") jsonPath = v;
      if (a == "--player-times") playerTimesPath = v;
      if (a == "--budget") {
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        // strtol alone does not reject enough. An empty value leaves end on the terminating zero,
        // so it is tested by itself; "12x" stops at the x; and a number too large for long is
        // clamped to its limit, which the range test refuses.
        if (v.empty() || *end || n < 1 || n > 10000000) {
          std::fprintf(stderr,
                       "twinpath-levelcheck: --budget wants a number from 1 to 10000000, not "
                       "\"%s\"\n",
                       v.c_str());
          return 2;
        }
        budget = n;
      }
      if (a == "--seeds") {
        char* end = nullptr;
        const long k = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end || k < 1 || k > 100) {
          std::fprintf(stderr,
                       "twinpath-levelcheck: --seeds wants a number from 1 to 100, not \"%s\"\n",
                       v.c_str());
          return 2;
        }
        seeds = static_cast<int>(k);
      }
    } else {
      std::fprintf(stderr,
                   "twinpath-levelcheck: unknown or incomplete argument \"%s\" (try --help)\n",
                   a.c_str());
      return 2;
    }
  }
  if (!fs::is_directory(dataDir)) {
    std::fprintf(stderr, "twinpath-levelcheck: %s is not a folder\n", dataDir.string().c_str());
    return 2;
  }

  // Load as the game does.
  engine::Paths::SetDataDir(dataDir);
  engine::App app;
  std::vector<std::string> global;
  // Declared outside the block because the capture ends with it, while the lines are sorted into
  // errors afterwards.
  std::vector<engine::LogLine> loadLines;
  {
    // Listening starts before the first manager exists, so warnings logged while they come up are
    // kept as well.
    engine::LogCapture log;
    // The game's managers, made as start-up makes them.
    engine::Node* managers = app.CreateNode("Managers");
    managers->AddComponent<ResourcesManager>();
    managers->AddComponent<MissionManager>();
    managers->AddComponent<DesignManager>();
    managers->AddComponent<SaveManager>();
    managers->AddComponent<kit::ResourceLoaderManager>();
    managers->AddComponent<kit::DownloadFileUtil>();
    managers->AddComponent<kit::FileLoader>();
    DesignManager* designs = DesignManager::Instance();
    // The designs load in a routine that moves on only when the App steps. The frames below give
    // it time to finish before any design is asked for.
    designs->StartRoutine(designs->LoadDesigns());
    app.StepFrames(5, kDt);
    loadLines = log.Lines();
  }
  for (const engine::LogLine& line : loadLines) {
    if (line.level != engine::LogLevel::Info) global.push_back("loading: " + line.Full());
  }
  DesignManager* designs = DesignManager::Instance();
  // A reference into the manager's own list, used by the loops below, so the catalogue must not be
  // reloaded while they run.
  const auto& missionList = ResourcesManager::Instance()->_missionData._listMissions;
  if (missionList.empty()) global.push_back("the catalogue has no missions");

  // Tile pictures: kind k is Images/Tiles/k.png.
  const fs::path tilesDir = dataDir / "Images" / "Tiles";
  // Counts up to the first missing number. With 1.png, 2.png and 4.png present the result is 2,
  // and a design using kind 4 is then reported as having no picture.
  int pictureCount = 0;
  while (fs::exists(tilesDir / (std::to_string(pictureCount + 1) + ".png"))) ++pictureCount;
  engine::Node* boardNode = app.CreateNode("Board");
  boardNode->AddComponent<ContentMgr>();
  GameController* gc = boardNode->AddComponent<GameController>();
  // Refilled from the pictures found, in order: kind k sits at index k - 1.
  gc->sprites.clear();
  for (int k = 1; k <= pictureCount; ++k)
    gc->sprites.push_back("Images/Tiles/" + std::to_string(k));
  SaveManager::Instance()->Data = SaveGameHelper::DefaultData();
  // Turns on the automatic pairing that plays the boards in Simulate; no code here picks tiles
  // itself. The instance made here is destroyed at the end of main.
  DebugOptions::CreateCurrent().GodMod(true);

  // The reward tables, read with the game's own readers.
  levelcheck::TableFacts facts;
  facts.dataDir = dataDir;
  facts.tileKinds = pictureCount;
  for (const MissionData& mission : missionList)
    if (mission.ID == MISSION_ID::CLASSIC)
      facts.classicLevels = static_cast<int>(mission.levels.size());
  const levelcheck::LoadedTables tables = levelcheck::LoadTables(app);
  for (const std::string& e : levelcheck::CheckTables(facts, tables)) global.push_back(e);

  // The music: decoded as the game's mixer decodes it, and listened to for clicks.
  levelcheck::ClickReport music;
  std::string musicFile;
  // The first extension that exists wins, so an .ogg hides a .wav of the same name.
  for (const char* ext : {".ogg", ".wav", ".mp3", ".flac"}) {
    const fs::path f = dataDir / "Sound" / (std::string("beautiful_relaxing_music") + ext);
    if (fs::exists(f)) {
      musicFile = f.string();
      break;
    }
  }
  if (musicFile.empty()) {
    global.push_back("no music Sound/beautiful_relaxing_music");
  } else {
    std::string error;
    int rate = 0;
    if (auto samples = engine::DecodeAudioFile(musicFile, &rate, &error)) {
      music = levelcheck::MeasureClicks(*samples, rate);
      if (music.clicks > 0)
        global.push_back(
            engine::Format("music: {0} clicks (the worst {1} times the energy around it, at {2} s)",
                           music.clicks, static_cast<int>(music.worst), Fixed2(music.worstAt)));
    } else {
      global.push_back("music: " + error);
    }
  }

  std::vector<LevelReport> reports;
  std::map<std::string, std::pair<int, int>> signatures;  // layout -> first (mission, level)
  std::set<std::string> readFiles;
  int maxW = 0, maxH = 0, largestCells = 0;
  // A level that could be fetched, kept for the later passes. It refers to its report by index
  // because reports is still growing, and a growing vector moves its elements, which would leave a
  // pointer dangling.
  struct Planned {
    LevelData level;
    LevelInfoData info;
    size_t report;
  };
  std::vector<Planned> plan;
  for (const MissionData& mission : missionList) {
    std::set<int> ids;
    for (const LevelData& entry : mission.levels) {
      LevelReport rep;
      rep.mission = static_cast<int>(mission.ID);
      rep.id = entry.ID;
      if (!ids.insert(entry.ID).second) rep.errors.push_back("level ID used twice in the mission");
      // A fresh capture for each entry, so that what the reader logs is blamed on the level being
      // fetched.
      engine::LogCapture log;
      LevelData* level = MissionManager::Instance()->GetLevelData(mission.ID, entry.ID);
      for (const engine::LogLine& line : log.Lines())
        if (line.level != engine::LogLevel::Info)
          rep.errors.push_back("level file: " + line.Full());
      // The level keeps a row in the report but gets no place in the plan, so the picture
      // comparison, the search and the simulation pass it by.
      if (!level) {
        rep.errors.push_back("the level cannot be fetched");
        reports.push_back(rep);
        continue;
      }
      // Collected to find orphaned files later, where it is compared with file stems, so it has to
      // be the bare name without an extension.
      const std::string fileName = ResourcesManager::GetLevelFileName(mission.ID, entry.ID);
      // A level reads its file whenever one exists (a file it then rejects is reported above).
      if (FileUtils::GetTextAsset(ResourcesManager::PathLevelDesign + "/" + fileName))
        readFiles.insert(fileName);
      rep.width = level->Width;
      rep.height = level->Height;
      if (level->Width > 9 || level->Height > 14)
        rep.errors.push_back(
            engine::Format("board {0} x {1} is larger than 9 x 14", level->Width, level->Height));
      // Cells that hold a tile at the start. An 8 x 10 board with 4 empty cells has 76, and the
      // design has to place exactly that many.
      const int fillable = level->Width * level->Height -
                           board::CountEmptyCell(level->MatrixMove, level->Width, level->Height);
      rep.fillable = fillable;
      if ((level->IsLoop || level->IsMagnet) && !Moves(level->MatrixMove))
        rep.errors.push_back(std::string(level->IsLoop ? "loop" : "magnet") +
                             " flag on a level whose modes never move a tile");
      // Two views of one design: the raw entry shows whether it and its "Time" exist at all, the
      // second gives the numbers checked below.
      const LevelTileEntry* tileEntry = DesignHelper::GetLevelTileDesign(level->ID, mission.ID);
      const LevelInfoData info = DesignHelper::GetLevelInfoData(level->ID, mission.ID);
      if (!tileEntry) {
        rep.errors.push_back("no tile design entry");
      } else if (!tileEntry->count("Time")) {
        rep.errors.push_back("the tile design entry has no \"Time\"");
      }
      rep.time = info._time;
      if (info._totalTile != fillable)
        rep.errors.push_back(engine::Format("{0} fillable cells, the design places {1} tiles",
                                            fillable, info._totalTile));
      for (const TileData& t : info._listTileData) {
        // Tiles leave the board two at a time within one kind. Seven of a kind make three pairs
        // and leave one that can never go.
        if (t.Number % 2)
          rep.errors.push_back(engine::Format("kind {0} has an odd count {1}", t.Tile, t.Number));
        if (t.Tile < 1 || t.Tile > pictureCount)
          rep.errors.push_back(engine::Format("kind {0} has no picture", t.Tile));
        rep.kinds_.insert(t.Tile);
      }
      rep.kinds = static_cast<int>(info._listTileData.size());
      // A level without a reward entry is fine; only entries that exist are checked.
      if (const LevelRewardDesignElement* rewards = DesignHelper::GetLevelRewardDesign(level->ID)) {
        for (const RewardDesignElement& r : rewards->Rewards) {
          if (r.RewardId != "SEARCH" && r.RewardId != "SHUFFLE" && r.RewardId != "ROCKET")
            rep.errors.push_back("reward \"" + r.RewardId + "\" is not a booster");
          if (r.Num < 1) rep.errors.push_back("reward \"" + r.RewardId + "\" grants no booster");
        }
      }
      // A copy of any earlier level of the catalogue, in this mission or another: the same
      // size, holes, modes and flags.
      rep.layout = Signature(*level);
      // The map keeps the first level with a layout and later copies are not entered. A third copy
      // is therefore also reported against the first, and the map's size is the number of distinct
      // layouts printed in the summary.
      if (auto it = signatures.find(rep.layout); it != signatures.end()) {
        rep.errors.push_back(
            engine::Format("copies mission {0} level {1}", it->second.first, it->second.second));
      } else {
        signatures[rep.layout] = {rep.mission, rep.id};
      }
      if (level->Width * level->Height > largestCells) largestCells = level->Width * level->Height;
      maxW = std::max(maxW, level->Width);
      maxH = std::max(maxH, level->Height);
      // The plan entry goes in first, when reports.size() is the index the report is about to get.
      // With the two pushes swapped each entry would point one past its own report.
      plan.push_back({*level, info, reports.size()});
      reports.push_back(rep);
    }
  }

  // The catalogue's shape: seven missions, CLASSIC of at least 100 levels and the others of at
  // least 30, IDs from 0 without gaps, a checkpoint every tenth level, the daily puzzle's
  // CLASSIC levels 1 to 31.
  for (int m = 0; m <= 6; ++m) {
    // Looked up by ID, so the order of missions in the catalogue does not matter and a missing one
    // is noticed.
    const MissionData* mission =
        ResourcesManager::Instance()->GetMissionByID(static_cast<MISSION_ID>(m));
    if (!mission) {
      global.push_back(engine::Format("mission {0} is missing", m));
      continue;
    }
    if (mission->missionName.empty())
      global.push_back(engine::Format("mission {0} has no name", m));
    const size_t wanted = m == 0 ? 100 : 30;
    if (mission->levels.size() < wanted)
      global.push_back(engine::Format("mission {0} has {1} levels, at least {2} wanted", m,
                                      mission->levels.size(), wanted));
    for (size_t i = 0; i < mission->levels.size(); ++i) {
      const LevelData& level = mission->levels[i];
      if (level.ID != static_cast<int>(i))
        global.push_back(engine::Format("mission {0}: level {1} has ID {2} (IDs run 0, 1, 2, ...)",
                                        m, i, level.ID));
      // Compares the flag with the rule in both directions: a checkpoint missing at ID 9 and an
      // extra one at ID 10 are both errors.
      if (level.IsCheckPoint != (level.ID % 10 == 9))
        global.push_back(engine::Format(
            "mission {0} level {1}: checkpoints are the tenth levels (IDs 9, 19, ...)", m,
            level.ID));
    }
  }
  for (int day = 1; day <= 31; ++day)
    if (!MissionManager::Instance()->GetLevelDataDailyPuzzle(day))
      global.push_back(engine::Format("no CLASSIC level {0} for the daily puzzle", day));

  // Level files that no level reads.
  if (fs::is_directory(dataDir / "LevelDesigns")) {
    // Iterating a folder that does not exist throws, hence the test around it. A file with any
    // extension is reported when its stem was not fetched by a level.
    for (const auto& file : fs::directory_iterator(dataDir / "LevelDesigns")) {
      const std::string stem = file.path().stem().string();
      if (!readFiles.count(stem))
        global.push_back("level file " + file.path().filename().string() + " is read by no level");
    }
  }

  // Look-alike tiles at the smallest tile the shipped boards draw.
  int smallest = 1 << 20;
  for (const Planned& p : plan) {
    const float w = static_cast<float>(p.level.Width), h = static_cast<float>(p.level.Height);
    // Leaves one cell's worth of the area free in each direction. For 9 columns the board gets
    // 9/10 of the width, so a column is a tenth of the area.
    const engine::Vec2 rect{BOARD_AREA.x * w / (w + 1), BOARD_AREA.y * h / (h + 1)};
    const board::CellSize cell = board::ComputeCellSize(rect, p.level.Width, p.level.Height);
    // The picture inside the tile: 0.9 of the tile's width, scaled by CellItem::ICON_SCALE.
    smallest = std::min(smallest, static_cast<int>(cell.cellWidth * 0.9f * 1.08f));
  }
  // With no levels the start value would still be in place, and pictures would be scaled to a
  // million pixels.
  if (plan.empty()) smallest = 64;
  const auto face = levelcheck::FaceColour((dataDir / "Images" / "UI" / "tile.png").string());
  std::map<int, levelcheck::TileLab> labs;
  // A picture that fails to load is reported once and stays out of labs. The two lookups below
  // answer null or 0 for it, so its pairs raise no look-alike errors.
  for (int k = 1; k <= pictureCount; ++k) {
    std::string error;
    auto lab = levelcheck::LoadTile((tilesDir / (std::to_string(k) + ".png")).string(), smallest,
                                    face, &error);
    if (lab) {
      labs[k] = std::move(*lab);
    } else {
      global.push_back(engine::Format("tile picture {0}: {1}", k, error));
    }
  }
  std::map<std::pair<int, int>, levelcheck::Distance> distances;
  // Measures a pair on first use and remembers it. The key is ordered, so (5, 3) and (3, 5) share
  // one entry. The returned pointer stays valid while more pairs are added, because a std::map
  // does not move its elements.
  auto distance = [&](int a, int b) -> const levelcheck::Distance* {
    if (!labs.count(a) || !labs.count(b)) return nullptr;
    auto key = std::make_pair(std::min(a, b), std::max(a, b));
    auto it = distances.find(key);
    if (it == distances.end())
      it = distances.emplace(key, levelcheck::MeanDistance(labs[a], labs[b])).first;
    return &it->second;
  };
  std::map<std::pair<int, int>, float> shapeCache;
  auto shape = [&](int a, int b) -> float {
    if (!labs.count(a) || !labs.count(b)) return 0;
    auto key = std::make_pair(std::min(a, b), std::max(a, b));
    auto it = shapeCache.find(key);
    if (it == shapeCache.end())
      it = shapeCache.emplace(key, levelcheck::ShapeSimilarity(labs[a], labs[b])).first;
    return it->second;
  };
  if (allPairs) {
    std::vector<std::pair<float, std::string>> all;
    for (int a = 1; a <= pictureCount; ++a)
      for (int b = a + 1; b <= pictureCount; ++b)
        if (const levelcheck::Distance* d = distance(a, b))
          all.push_back(
              {std::min(d->full, d->cvd), engine::Format("{0} {1}: {2} colour, {3} deuteranopia", a,
                                                         b, Fixed(d->full), Fixed(d->cvd))});
    // Sorts by the smaller of the two distances; equal ones are ordered by their text, so the list
    // comes out the same each time.
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size() && i < 40; ++i)
      std::printf("pair %s\n", all[i].second.c_str());
    std::vector<std::pair<float, std::string>> shapes;
    for (int a = 1; a <= pictureCount; ++a)
      for (int b = a + 1; b <= pictureCount; ++b)
        if (labs.count(a) && labs.count(b))
          shapes.push_back(
              {-shape(a, b), engine::Format("{0} {1}: shape {2}", a, b, Fixed2(shape(a, b)))});
    std::sort(shapes.begin(), shapes.end());
    for (size_t i = 0; i < shapes.size() && i < 40; ++i)
      std::printf("pair %s\n", shapes[i].second.c_str());
  }
  float closestAll = 1e9f;
  std::string closestAllText;
  float closestShapeAll = -1;
  std::string closestShapeAllText;
  for (Planned& p : plan) {
    LevelReport& rep = reports[p.report];
    const auto& kinds = rep.kinds_;
    for (auto a = kinds.begin(); a != kinds.end(); ++a) {
      for (auto b = std::next(a); b != kinds.end(); ++b) {
        const levelcheck::Distance* d = distance(*a, *b);
        if (!d) continue;
        // The worse of the two views counts: a pair clearly different in colour may still be close
        // for a player with deuteranopia.
        const float m = std::min(d->full, d->cvd);
        if (m < rep.closest) {
          rep.closest = m;
          rep.closestPair = engine::Format("{0}/{1}", *a, *b);
        }
        if (m < closestAll) {
          closestAll = m;
          closestAllText = engine::Format("kinds {0} and {1}: {2} in colour, {3} with deuteranopia",
                                          *a, *b, Fixed(d->full), Fixed(d->cvd));
        }
        const float sim = shape(*a, *b);
        if (sim > rep.closestShape) {
          rep.closestShape = sim;
          rep.closestShapePair = engine::Format("{0}/{1}", *a, *b);
        }
        if (sim > closestShapeAll) {
          closestShapeAll = sim;
          closestShapeAllText = engine::Format("kinds {0} and {1}: {2}", *a, *b, Fixed2(sim));
        }
        if (sim >= kShapeThreshold)
          rep.errors.push_back(engine::Format(
              "kinds {0} and {1} look alike in shape (similarity {2}; below {3} wanted)", *a, *b,
              Fixed2(sim), Fixed2(kShapeThreshold)));
        // The table's pairs have the smaller number first, which the comparison with min and max
        // relies on.
        for (const auto& [x, y] : kKnownLookAlikes)
          if (std::min(*a, *b) == x && std::max(*a, *b) == y)
            rep.errors.push_back(
                engine::Format("kinds {0} and {1} look alike (players mix them up)", x, y));
        if (d->full < kLookAlikeThreshold || d->cvd < kLookAlikeThreshold)
          rep.errors.push_back(
              engine::Format("kinds {0} and {1} look alike (mean CIEDE2000 {2} in colour, {3} "
                             "with deuteranopia; at least {4} wanted)",
                             *a, *b, Fixed(d->full), Fixed(d->cvd), Fixed(kLookAlikeThreshold)));
      }
    }
  }

  // The clearing-order search and the simulation, on the same deals.
  if (simulate) {
    for (Planned& p : plan) {
      LevelReport& rep = reports[p.report];
      // Set only in this stage. With --no-sim it stays 0, which keeps the level out of the player
      // statistics.
      rep.seeds = seeds;
      for (int s = 0; s < seeds; ++s) {
        // Depends only on mission, level and deal, so a reported deal can be repeated. Mission 0,
        // level 3, deal 2 gives 1000003 + 23757 + 2 = 1023762. Levels of a mission lie 7919 apart
        // and have at most 100 deals, so neighbours do not share seeds.
        const uint64_t seed = 1000003ull * static_cast<uint64_t>(rep.mission + 1) +
                              7919ull * static_cast<uint64_t>(rep.id) + static_cast<uint64_t>(s);
        // A design that does not fill the board exactly has no deal to search. Such a level stays
        // unproven and skips the clock checks, but it is still played below.
        if (static_cast<int>(p.info._listTileData.size()) > 0 &&
            p.info._totalTile == rep.fillable) {
          const levelcheck::Proof proof = levelcheck::FindClearingOrder(
              p.level, levelcheck::Deal(p.level, p.info, seed), budget);
          rep.searchBoards += proof.nodes;
          if (proof.found) {
            ++rep.proven;
            // Keeps the slowest deal for each player, so the clock has to suit the worst deal and
            // not the average one.
            for (int k = 0; k < 3; ++k)
              rep.playerSeconds[k] =
                  std::max(rep.playerSeconds[k],
                           levelcheck::PlayerSeconds(proof.order, {kPlayers[k].secondsPerPair}));
          } else if (proof.deadDeal) {
            rep.errors.push_back(
                engine::Format("deal {0} has no pair (the game shuffles at once)", s));
          } else {
            // Not finding an order within the budget does not prove that none exists, so the
            // message names the limit; a larger --budget may settle it.
            rep.errors.push_back(engine::Format(
                "deal {0}: no clearing order without a shuffle within {1} boards", s, budget));
          }
        }
        const SimResult r = Simulate(app, *gc, p.level, seed);
        // Whether the design fits does not depend on the seed, so one report per level is enough.
        if (!r.ownDesign && s == 0)
          rep.errors.push_back(
              "the game's board did not take the level's design (its tiles are "
              "a random fallback)");
        if (r.cleared) {
          ++rep.cleared;
        } else {
          rep.errors.push_back(engine::Format("seed {0}: {1}", s, r.stuck));
        }
        rep.maxShuffles = std::max(rep.maxShuffles, r.shuffles);
        rep.maxPairs = std::max(rep.maxPairs, r.pairs);
        rep.maxFrames = std::max(rep.maxFrames, r.frames);
      }
      // The times count only when every deal has an order; otherwise the maxima would leave out
      // the deals that failed. Levels without a clock have nothing to judge.
      if (rep.proven == rep.seeds && rep.time > 0) {
        const float good = rep.playerSeconds[kGood];
        // On a 120 s clock the good player must finish within 84 s to keep 30 % of the time, and
        // below 30 s the next check calls the clock meaningless.
        if (Stars(good, rep.time) < 3)
          rep.errors.push_back(engine::Format(
              "a good player ({0} s a pair) needs {1} s of the {2} s: fewer than three stars",
              Fixed(kPlayers[kGood].secondsPerPair), Fixed(good), rep.time));
        if (good < kTooGenerousShare * static_cast<float>(rep.time))
          rep.errors.push_back(
              engine::Format("the clock means nothing: a good player needs {0} s of the {1} s",
                             Fixed(good), rep.time));
        const float beginner = rep.playerSeconds[kBeginner];
        if (rep.mission == 0 && rep.id < kBeginnerLevels && Stars(beginner, rep.time) < 1)
          rep.errors.push_back(
              engine::Format("a beginner ({0} s a pair) needs {1} s of the {2} s and loses",
                             Fixed(kPlayers[kBeginner].secondsPerPair), Fixed(beginner), rep.time));
      }
    }
  }

  // What the clocks give the modelled players over the whole catalogue.
  int provenLevels = 0, beginnerLevels = 0, beginnerStarred = 0, averageTwo = 0, goodThree = 0;
  for (const LevelReport& r : reports) {
    // Unproven levels add nothing to the counts below, though the share for the average player is
    // still taken of all levels, so they weigh against it.
    if (!simulate || r.seeds == 0 || r.proven != r.seeds) continue;
    ++provenLevels;
    if (r.mission == 0 && r.id < kBeginnerLevels) {
      ++beginnerLevels;
      beginnerStarred += Stars(r.playerSeconds[kBeginner], r.time) >= 1;
    }
    averageTwo += Stars(r.playerSeconds[kAverage], r.time) >= 2;
    goodThree += Stars(r.playerSeconds[kGood], r.time) == 3;
  }
  // Measured against every report, fetched or not: of 100 levels, 80 must give the average player
  // two stars.
  if (simulate && !reports.empty() &&
      static_cast<float>(averageTwo) < kAverageTwoStarShare * static_cast<float>(reports.size()))
    global.push_back(engine::Format(
        "an average player ({0} s a pair) earns two stars on {1} of {2} levels, at least {3} % "
        "wanted",
        Fixed(kPlayers[kAverage].secondsPerPair), averageTwo, reports.size(),
        static_cast<int>(kAverageTwoStarShare * 100)));

  // The table.
  std::map<int, int> perMission;
  int errors = 0, unclearable = 0, worstShuffles = 0;
  std::string worstShufflesAt;
  std::printf("%-7s %-4s %-7s %-5s %-5s %-5s %-6s %-6s %-8s %-7s %-17s %-11s %s\n", "mission", "id",
              "board", "cells", "kinds", "time", "clear", "proof", "shuffles", "pairs",
              "b/a/g s (stars)", "closest c/s", "errors");
  for (const LevelReport& r : reports) {
    ++perMission[r.mission];
    errors += static_cast<int>(r.errors.size());
    if (simulate && r.cleared != r.seeds) ++unclearable;
    if (r.maxShuffles > worstShuffles) {
      worstShuffles = r.maxShuffles;
      worstShufflesAt = engine::Format("mission {0} level {1}", r.mission, r.id);
    }
    std::string players = "-";
    if (simulate && r.proven == r.seeds && r.seeds > 0)
      players =
          engine::Format("{0}/{1}/{2} ({3}{4}{5})", static_cast<int>(r.playerSeconds[0]),
                         static_cast<int>(r.playerSeconds[1]), static_cast<int>(r.playerSeconds[2]),
                         Stars(r.playerSeconds[0], r.time), Stars(r.playerSeconds[1], r.time),
                         Stars(r.playerSeconds[2], r.time));
    // The temporary strings behind the c_str() calls live until the end of this whole statement,
    // so they must be built inside the call and not be stored as pointers beforehand.
    std::printf("%-7d %-4d %-7s %-5d %-5d %-5d %-6s %-6s %-8d %-7d %-17s %-11s %s\n", r.mission,
                r.id, engine::Format("{0}x{1}", r.width, r.height).c_str(), r.fillable, r.kinds,
                r.time, simulate ? engine::Format("{0}/{1}", r.cleared, r.seeds).c_str() : "-",
                simulate ? engine::Format("{0}/{1}", r.proven, r.seeds).c_str() : "-",
                r.maxShuffles, r.maxPairs, players.c_str(),
                r.closest < 1e8f
                    ? engine::Format("{0}/{1}", Fixed(r.closest), Fixed2(r.closestShape)).c_str()
                    : "-",
                r.errors.empty() ? "" : r.errors.front().c_str());
    // The first error stands in the row itself; the others follow on their own lines, indented by
    // 80 spaces.
    for (size_t e = 1; e < r.errors.size(); ++e) std::printf("%80s%s\n", "", r.errors[e].c_str());
  }
  for (const std::string& e : global) std::printf("error: %s\n", e.c_str());
  std::string missionsText;
  for (const auto& [m, n] : perMission) missionsText += engine::Format(" {0}:{1}", m, n);
  std::printf(
      "summary: levels per mission%s; %d levels, %d distinct layouts, %d with errors listed (%d "
      "errors), %d content errors\n",
      missionsText.c_str(), static_cast<int>(reports.size()), static_cast<int>(signatures.size()),
      static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                     [](const LevelReport& r) { return !r.errors.empty(); })),
      errors, static_cast<int>(global.size()));
  if (simulate) {
    std::printf(
        "summary: %d deals a level; proven clearable without a shuffle %d of %d levels; "
        "simulation: %d levels not cleared, automatic shuffles at worst %d (%s)\n",
        seeds, provenLevels, static_cast<int>(reports.size()), unclearable, worstShuffles,
        worstShufflesAt.empty() ? "none" : worstShufflesAt.c_str());
    std::printf(
        "summary: players: beginner (3 s) at least one star on %d of %d first CLASSIC levels; "
        "average (1.5 s) at least two stars on %d of %d levels; good (1 s) three stars on %d of "
        "%d levels\n",
        beginnerStarred, beginnerLevels, averageTwo, static_cast<int>(reports.size()), goodThree,
        static_cast<int>(reports.size()));
  }
  std::printf(
      "summary: tile pictures %d, compared at %d px; closest pair of kinds sharing a level: %s; "
      "most alike in shape: %s\n",
      pictureCount, smallest, closestAllText.empty() ? "none" : closestAllText.c_str(),
      closestShapeAllText.empty() ? "none" : closestShapeAllText.c_str());

  std::printf(
      "summary: music: %d clicks in %d frames of 5 ms; the sharpest frame %.1f times the "
      "energy around it, at %.2f s\n",
      music.clicks, music.frames, static_cast<double>(music.worst),
      static_cast<double>(music.worstAt));
  nlohmann::ordered_json summary;
  summary["levels"] = reports.size();
  summary["distinct_layouts"] = signatures.size();
  summary["deals_per_level"] = simulate ? seeds : 0;
  summary["proven_clearable"] = provenLevels;
  summary["not_cleared_by_simulation"] = unclearable;
  // The library reads a braced list whose elements are all pairs starting with a string as an
  // object, which gives the nested objects here.
  summary["players"] = {
      {"beginner",
       {{"seconds_per_pair", kPlayers[kBeginner].secondsPerPair},
        {"first_levels", beginnerLevels},
        {"at_least_one_star", beginnerStarred}}},
      {"average",
       {{"seconds_per_pair", kPlayers[kAverage].secondsPerPair},
        {"at_least_two_stars", averageTwo}}},
      {"good", {{"seconds_per_pair", kPlayers[kGood].secondsPerPair}, {"three_stars", goodThree}}}};
  summary["closest_colour"] = closestAllText;
  summary["closest_shape"] = closestShapeAllText;
  summary["music"] = {{"clicks", music.clicks},
                      {"sharpest_ratio", music.worst},
                      {"sharpest_at_seconds", music.worstAt}};

  if (!playerTimesPath.empty()) {
    nlohmann::ordered_json times = nlohmann::ordered_json::array();
    for (const LevelReport& r : reports) {
      // Only levels proven on every deal are written, since the others have no complete times.
      // With --no-sim the file holds an empty array.
      if (r.proven != r.seeds || r.seeds == 0) continue;
      times.push_back({{"mission", r.mission},
                       {"id", r.id},
                       {"layout", r.layout},
                       {"beginner", r.playerSeconds[kBeginner]},
                       {"average", r.playerSeconds[kAverage]},
                       {"good", r.playerSeconds[kGood]}});
    }
    std::ofstream out(playerTimesPath, std::ios::binary | std::ios::trunc);
    out << times.dump(0) << "\n";
    // A file that could not be opened leaves the stream failed and the write does nothing, so one
    // test after writing covers both cases.
    if (!out) {
      std::fprintf(stderr, "twinpath-levelcheck: cannot write %s\n", playerTimesPath.c_str());
      return 1;
    }
  }
  if (!jsonPath.empty()) {
    std::ofstream out(jsonPath, std::ios::binary | std::ios::trunc);
    out << Json(reports, global, summary);
    if (!out) {
      std::fprintf(stderr, "twinpath-levelcheck: cannot write %s\n", jsonPath.c_str());
      return 1;
    }
  }
  // Ends the shared debug options and listeners while app still exists; as a local of main it is
  // destroyed after these calls.
  DebugOptions::DestroyCurrent();
  EventManager::EventDispatcher::ClearAllListener();
  (void)designs;
  (void)maxW;
  (void)maxH;
  (void)largestCells;
  // Any level error, any global error or one level with an uncleared deal is enough for 1. With
  // --no-sim unclearable stays 0, so only the static checks decide.
  return errors == 0 && global.empty() && unclearable == 0 ? 0 : 1;
}
