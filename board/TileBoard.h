// What a tile and the board's cursor ask of the board that shows them (GameController): the
// host, where a cell is drawn, the tiles in draw order, and the tap. Tiles and the cursor know
// the board through this alone.
#pragma once

#include <vector>

#include "engine/core/Math.h"

class BoardHost;
class CellItem;
namespace engine {
class Component;
class Node;
}  // namespace engine

class TileBoard {
 public:
  // The host of the board in play.
  virtual BoardHost& Host() const = 0;
  // The centre of a cell in the tile parent's space.
  virtual engine::Vec2 GetPos(int posX, int posY) const = 0;
  // The tiles on the board, in draw order (a paired tile fading out is no longer one).
  virtual const std::vector<CellItem*>& Tiles() const = 0;
  // The playable size (the ring not counted); 0 before a board is built.
  virtual int PlayableWidth() const = 0;
  virtual int PlayableHeight() const = 0;
  // The board is drawn a quarter turn clockwise (tiles upright): the cursor's keys follow the
  // screen.
  virtual bool Turned() const = 0;
  // A cell's size in the tile parent's space.
  virtual engine::Vec2 CellSize() const = 0;
  // The parent of the tiles, or null.
  virtual engine::Node* TileParent() const = 0;
  // A tap on a tile of this board.
  virtual void OnPressItem(CellItem* item) = 0;
  // A tile pulses as a hint (or stops).
  virtual void SetHighlighted(CellItem* item, bool on) = 0;
  // The board as a component (for a handle that knows when it is gone).
  virtual engine::Component* BoardComponent() = 0;

 protected:
  ~TileBoard() = default;
};
