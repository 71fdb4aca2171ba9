// Fuzz target: board files (twinpath-lab's input). The parser must refuse or accept cleanly;
// an accepted board must have its tiles inside the playable area, and the fast pair scan must
// agree with the reference on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/BoardFile.h"
#include "board/PairScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  board::BoardFile file;
  board::BoardFileError error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!board::ParseBoardFile(text, file, error)) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  for (const board::TileRecord& t : file.tiles) {
    if (t.posX < 1 || t.posX > file.W || t.posY < 1 || t.posY > file.H) std::abort();
  }
  if (file.tiles.size() <= 64) {
    if (board::AllPairs(file.grid, file.tiles) != board::AllPairsReference(file.grid, file.tiles))
      std::abort();
  }
  return 0;
}
