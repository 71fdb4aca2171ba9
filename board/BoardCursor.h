// The board's keyboard and gamepad cursor: a focus region over the board's cells. The arrows
// (the d-pad, the left stick) move it from tile to tile: along the row or column to the next
// tile, over holes and empty cells, and when the line holds no further tile, to the nearest
// tile that way; with no tile that way at all the focus leaves the board for the page's
// controls in that direction (the booster bar below, the header above). Enter, Space and the
// pad's A tap the tile under the cursor through its button, as a finger does. Tab and the
// shoulder buttons go on through the page's controls in reading order (the boosters come right
// after the board).
//
// GameController adds one to its node when none is there (and hands itself in as its board). The
// cursor stays on its cell when the tile there leaves; a new board puts it on the top-left tile.
#pragma once

#include "board/CellData.h"
#include "engine/ui/Focus.h"

class CellItem;
class TileBoard;

class BoardCursor : public engine::FocusRegion {
 public:
  TileBoard* board = nullptr;  // the board whose tiles it moves over (set by the board)
  CellPos cell{0, 0};          // grid coordinates (playable cells 1..W, 1..H); 0, 0 until placed

  bool Navigable() const override;
  engine::Rect FocusRect() const override;
  bool OnNavigate(engine::NavCommand command) override;
  void OnFocusChanged(bool focused) override;
  bool TakesFirstFocus() const override { return true; }

  // The live tile on the cursor's cell, or null.
  CellItem* TileUnder() const;
  // Moves one step; false when no tile lies that way (the cursor stays).
  bool Step(int dx, int dy);
  // Puts the cursor on the top-left tile when its cell is outside the board (or not yet set).
  void Place();
  // The cell Place() would leave the cursor on.
  CellPos PlacedCell() const;

 private:
  TileBoard* Board() const { return board; }
};
