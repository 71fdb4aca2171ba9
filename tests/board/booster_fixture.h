// A board for the booster rules without a GameController: a board file's grid and tiles, a
// wallet in memory, and a record of what the rules asked the board to do.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardFile.h"
#include "board/Boosters.h"
#include "core/EventDispatcher.h"
#include "engine/io/Files.h"

namespace boosttest {

inline board::BoardFile ParseBoard(const std::string& text) {
  board::BoardFile file;
  board::BoardFileError error;
  EXPECT_TRUE(board::ParseBoardFile(text, file, error)) << error.Text();
  return file;
}

inline std::string SharedBoardText(const char* name) {
  const auto text = engine::ReadFile(std::string(TWINPATH_SHARED_DIR) + "/boards/" + name);
  EXPECT_TRUE(text.has_value()) << name;
  return text.value_or("");
}

struct FakeBoard : board::BoosterBoard {
  board::BoardFile file;
  std::vector<board::BoosterTile> tiles;
  board::MemoryWallet wallet;
  board::BoosterWallet* payFrom = nullptr;  // another wallet to pay from instead (the profile)
  bool playing = false;
  std::vector<int> hinted;  // indices, in call order
  std::vector<float> hintTimes;
  std::vector<std::pair<board::TileRecord, board::TileRecord>> paired;
  int kindWrites = 0;

  explicit FakeBoard(const std::string& text) : file(ParseBoard(text)) {
    for (const board::TileRecord& t : file.tiles) tiles.push_back(board::BoosterTile{t});
  }

  const BoardGrid& Grid() const override { return file.grid; }
  void GetTiles(std::vector<board::BoosterTile>& out) const override { out = tiles; }
  void HintTile(int index, float timeFx) override {
    tiles[static_cast<size_t>(index)].isHighlightByHint = true;
    hinted.push_back(index);
    hintTimes.push_back(timeFx);
  }
  void SetTileKind(int index, int kind) override {
    board::TileRecord& t = tiles[static_cast<size_t>(index)].record;
    t.cellType = kind;
    file.grid.SetType(t.posX, t.posY, kind);
    ++kindWrites;
  }
  // OnPair as far as the model goes: both tiles leave the list and the grid.
  void PairTiles(int first, int second, const board::PathResult&) override {
    const board::TileRecord a = tiles[static_cast<size_t>(first)].record;
    const board::TileRecord b = tiles[static_cast<size_t>(second)].record;
    paired.emplace_back(a, b);
    tiles.erase(tiles.begin() + second);
    tiles.erase(tiles.begin() + first);
    file.grid.SetType(a.posX, a.posY, -1);
    file.grid.SetType(b.posX, b.posY, -1);
  }
  void SetPlaying() override { playing = true; }
  void UpdateResetCount() override { board::UseOneShuffle(Wallet(), nullptr); }
  board::BoosterWallet& Wallet() override { return payFrom ? *payFrom : wallet; }

  std::vector<board::TileRecord> Records() const {
    std::vector<board::TileRecord> out;
    for (const auto& t : tiles) out.push_back(t.record);
    return out;
  }
};

// Every value posted for one event while it lives.
class EventLog {
 public:
  explicit EventLog(EventManager::EventID id)
      : _id(id),
        _callback(EventManager::EventCallback::From([this](engine::Component*,
                                                           const EventManager::Payload& p) {
          values.push_back(p.has_value() && p.type() == typeid(int64_t) ? std::any_cast<int64_t>(p)
                                                                        : int64_t{-999});
        })) {
    EventManager::EventDispatcher::RegisterListener(_id, _callback);
  }
  ~EventLog() { EventManager::EventDispatcher::RemoveListener(_id, _callback); }
  std::vector<int64_t> values;

 private:
  EventManager::EventID _id;
  EventManager::EventCallback _callback;
};

}  // namespace boosttest
