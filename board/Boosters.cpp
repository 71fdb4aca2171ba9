#include "board/Boosters.h"

#include <cstdint>
#include <utility>

#include "core/EventDispatcher.h"

namespace board {

bool CheckAnswer(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (tiles.empty()) return true;
  return AnyPair(grid, tiles);
}

bool CheckAnswerReference(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (tiles.empty()) return true;
  return FindFirstPairReference(grid, tiles).has_value();
}

namespace {

// Uniform draws in [0, range) from the game's one generator, 32 bits at a time (each 64-bit
// output serves two draws). A shuffle draws once per tile and up to a hundred shuffles run in
// one frame, so this uses the multiply-and-shift mapping, with a division only on the rare
// rejection path, instead of Random::Range's two 64-bit divisions per draw.
class Draws {
 public:
  Draws() : _generator(engine::Random::Engine()) {}
  uint32_t Below(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(Next()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
      const uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        m = static_cast<uint64_t>(Next()) * range;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32);
  }

 private:
  uint32_t Next() {
    if (_haveHalf) {
      _haveHalf = false;
      return static_cast<uint32_t>(_bits >> 32);
    }
    _bits = _generator();
    _haveHalf = true;
    return static_cast<uint32_t>(_bits);
  }
  std::mt19937_64& _generator;
  uint64_t _bits = 0;
  bool _haveHalf = false;
};

}  // namespace

void ShuffleKinds(std::span<TileRecord> tiles) {
  Draws draws;
  for (size_t k = tiles.size(); k-- > 1;) {
    const size_t r = draws.Below(static_cast<uint32_t>(k + 1));
    std::swap(tiles[k].cellType, tiles[r].cellType);
  }
}

namespace {

// The tiles a booster may use (not rocket targets), and where each stands in the board's list.
struct PlayableTiles {
  std::vector<BoosterTile> all;
  std::vector<TileRecord> records;
  std::vector<int> index;
};

void Collect(const BoosterBoard& board, PlayableTiles& out) {
  board.GetTiles(out.all);
  out.records.clear();
  out.index.clear();
  const BoardGrid& grid = board.Grid();
  for (size_t i = 0; i < out.all.size(); ++i) {
    if (out.all[i].isTargetOfRocket) continue;
    // The rule reads the grid around each tile: one off the grid would be a fault elsewhere,
    // and is left out rather than read outside it.
    const TileRecord& t = out.all[i].record;
    if (!grid.Contains(t.posX, t.posY)) continue;
    out.records.push_back(out.all[i].record);
    out.index.push_back(static_cast<int>(i));
  }
}

std::optional<PairHit> FirstPair(const BoardGrid& grid, const PlayableTiles& tiles) {
  auto hit = FindFirstPair(grid, tiles.records);
  if (!hit) return std::nullopt;
  hit->first = tiles.index[static_cast<size_t>(hit->first)];
  hit->second = tiles.index[static_cast<size_t>(hit->second)];
  return hit;
}

void Post(EventManager::EventID id, engine::Component* sender, int64_t value) {
  EventManager::EventDispatcher::PostEvent(id, sender, value);
}

}  // namespace

std::optional<PairHit> FindBoosterPair(const BoardGrid& grid, std::span<const BoosterTile> tiles) {
  PlayableTiles playable;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].isTargetOfRocket) continue;
    if (!grid.Contains(tiles[i].record.posX, tiles[i].record.posY)) continue;
    playable.records.push_back(tiles[i].record);
    playable.index.push_back(static_cast<int>(i));
  }
  return FirstPair(grid, playable);
}

bool CheckAnswer(const BoosterBoard& board) {
  PlayableTiles tiles;
  Collect(board, tiles);
  return CheckAnswer(board.Grid(), tiles.records);
}

SwapResult OnSwap(BoosterBoard& board) {
  board.UpdateResetCount();
  PlayableTiles tiles;
  Collect(board, tiles);
  const BoardGrid& grid = board.Grid();
  const SwapResult result =
      RunSwapAttempts(tiles.records, [&] { return CheckAnswer(grid, tiles.records); });
  for (size_t i = 0; i < tiles.records.size(); ++i) {
    board.SetTileKind(tiles.index[i], tiles.records[i].cellType);
  }
  return result;
}

bool Swap(BoosterBoard& board) {
  BoosterWallet& wallet = board.Wallet();
  if (wallet.BoosterShuffle() < 1) {
    if (wallet.Coins() < BOOSTER_COIN_PRICE) return false;
    wallet.Coins(wallet.Coins() - BOOSTER_COIN_PRICE);
  }
  board.SetPlaying();
  // OnSwap uses the booster; one paid with coins leaves the count at 0.
  OnSwap(board);
  return true;
}

bool Hint(BoosterBoard& board) {
  BoosterWallet& wallet = board.Wallet();
  bool payWithCoins = false;
  if (wallet.BoosterSearch() < 1) {
    if (wallet.Coins() < BOOSTER_COIN_PRICE) return false;
    payWithCoins = true;
  }
  board.SetPlaying();
  PlayableTiles tiles;
  Collect(board, tiles);
  const auto hit = FirstPair(board.Grid(), tiles);
  if (!hit) return false;
  // The same pair shown again costs nothing and shows nothing new.
  const auto& all = tiles.all;
  if (all[static_cast<size_t>(hit->first)].isHighlightByHint ||
      all[static_cast<size_t>(hit->second)].isHighlightByHint) {
    return false;
  }
  board.HintTile(hit->first, HINT_PULSE_TIME);
  board.HintTile(hit->second, HINT_PULSE_TIME);
  if (payWithCoins) {
    wallet.Coins(wallet.Coins() - BOOSTER_COIN_PRICE);
  } else {
    wallet.BoosterSearch(wallet.BoosterSearch() - 1);
  }
  Post(EventManager::EventID::UpdateBoosterSearch, board.Sender(), wallet.BoosterSearch());
  return true;
}

bool AutoPair(BoosterBoard& board) {
  PlayableTiles tiles;
  Collect(board, tiles);
  const auto hit = FirstPair(board.Grid(), tiles);
  if (!hit) return false;
  board.HintTile(hit->first, HINT_PULSE_TIME);
  board.HintTile(hit->second, HINT_PULSE_TIME);
  board.PairTiles(hit->first, hit->second, hit->path);
  return true;
}

bool Trick(BoosterBoard& board) {
  PlayableTiles tiles;
  Collect(board, tiles);
  const auto hit = FirstPair(board.Grid(), tiles);
  if (!hit) return false;
  board.PairTiles(hit->first, hit->second, hit->path);
  return true;
}

void UseOneShuffle(BoosterWallet& wallet, engine::Component* sender) {
  wallet.BoosterShuffle(wallet.BoosterShuffle() - 1);
  Post(EventManager::EventID::UpdateBoosterShuffle, sender, wallet.BoosterShuffle());
}

}  // namespace board
