// twinpath-lab: answers questions about a board file with the game's own connection rule.
//   twinpath-lab pairs FILE   every connectable pair in pair-scan order, then "pairs: N"
//   twinpath-lab hint FILE    the first pair of the scan, or "none"
//   twinpath-lab dead FILE    "dead" when there are tiles and no pair connects, else "alive"
// Exit codes: 0 answered, 2 usage error, unreadable or malformed file (one error line on stderr).
#include <cstdio>
#include <string>
#include <string_view>

#include "board/BoardFile.h"
#include "board/Boosters.h"
#include "board/PairScan.h"
#include "engine/io/Files.h"

namespace {

constexpr size_t MAX_FILE_BYTES = 1 << 20;

constexpr const char* USAGE =
    "usage: twinpath-lab pairs|hint|dead FILE\n"
    "  pairs  every connectable pair in scan order (x1,y1 x2,y2 path c1x,c1y c2x,c2y), then "
    "\"pairs: N\"\n"
    "  hint   the first pair of the scan (x1,y1 x2,y2) or \"none\"\n"
    "  dead   \"dead\" when the board has tiles and no pair connects, else \"alive\"\n"
    "FILE is a board file: its format is in data/README.md (\"Board files\").\n"
    "Exit: 0 answered, 2 bad usage or an unreadable or malformed file.\n";

int Usage() {
  std::fputs("usage: twinpath-lab pairs|hint|dead FILE (see --help)\n", stderr);
  return 2;
}

std::string Cell(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("%s %s\n", "twinpath-lab", TWINPATH_VERSION);
    return 0;
  }
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc != 3) return Usage();
  const std::string_view command = argv[1];
  if (command != "pairs" && command != "hint" && command != "dead") return Usage();
  const std::string path = argv[2];
  // Reading stops at the limit: a huge file is refused without being read.
  const engine::BoundedRead read = engine::ReadFileUpTo(path, MAX_FILE_BYTES);
  const auto& text = read.text;
  if (read.tooLarge) {
    std::fprintf(stderr, "twinpath-lab: %s: the file is larger than %zu bytes\n", path.c_str(),
                 MAX_FILE_BYTES);
    return 2;
  }
  if (!text) {
    std::fprintf(stderr, "twinpath-lab: %s: cannot read the file\n", path.c_str());
    return 2;
  }
  board::BoardFile board;
  board::BoardFileError error;
  if (!board::ParseBoardFile(*text, board, error)) {
    std::fprintf(stderr, "twinpath-lab: %s: %s\n", path.c_str(), error.Text().c_str());
    return 2;
  }
  const auto& tiles = board.tiles;
  if (command == "pairs") {
    const auto hits = board::AllPairs(board.grid, tiles);
    std::string out;
    for (const board::PairHit& hit : hits) {
      const board::TileRecord& a = tiles[static_cast<size_t>(hit.first)];
      const board::TileRecord& b = tiles[static_cast<size_t>(hit.second)];
      out += Cell(a.posX, a.posY) + " " + Cell(b.posX, b.posY) + " path " +
             Cell(hit.path.c1.posX, hit.path.c1.posY) + " " +
             Cell(hit.path.c2.posX, hit.path.c2.posY) + "\n";
    }
    out += "pairs: " + std::to_string(hits.size()) + "\n";
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  // The game's own calls: the search booster's scan and the dead-board check.
  if (command == "hint") {
    std::vector<board::BoosterTile> boosterTiles;
    for (const board::TileRecord& t : tiles) boosterTiles.push_back({t});
    const auto first = board::FindBoosterPair(board.grid, boosterTiles);
    if (!first) {
      std::puts("none");
    } else {
      const board::TileRecord& a = tiles[static_cast<size_t>(first->first)];
      const board::TileRecord& b = tiles[static_cast<size_t>(first->second)];
      std::printf("%s %s\n", Cell(a.posX, a.posY).c_str(), Cell(b.posX, b.posY).c_str());
    }
    return 0;
  }
  std::puts(board::CheckAnswer(board.grid, tiles) ? "alive" : "dead");
  return 0;
}
