// One tile on the board: its cell, its kind and its looks (face, picture, selection marker,
// transparency). A pooled object made from the "Cell" template; the board drives it through
// Init, the selection looks, the moves and DeSpawnCell.
#pragma once

#include <string>

#include "board/CellData.h"
#include "board/EffectDespawn.h"
#include "board/TileBoard.h"
#include "core/MoveMode.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace engine

class CellItem : public engine::Component {
 public:
  int posX = 0;
  int posY = 0;
  int cellType = -1;
  int tileId = -1;  // the id of the board model's record this tile shows
  engine::CanvasGroup* _canvasGroup = nullptr;  // looked up when the object is created
  engine::Node* _selectCursor = nullptr;        // shown while selected
  TileBoard* gameController = nullptr;          // the board showing it; set by Init
  bool isSelected = false;
  engine::Image* backgroundImage = nullptr;  // the face; its colour shows selection and hints
  engine::Image* itemImage = nullptr;        // the kind's picture
  static constexpr float IMG_WIDTH = 150;
  static constexpr float IMG_HEIGHT = 150;
  static constexpr float ICON_SCALE = 1.08f;
  static constexpr float MOVE_SECONDS = 0.3f;  // a shift's slide from cell to cell
  bool isTargetOfRocket = false;               // taps are ignored while set
  bool isHighlightByHint = false;              // pulsing as a hint

  // Face colours (out of 1).
  static constexpr engine::Color SELECTED_COLOR{198 / 255.f, 206 / 255.f, 49 / 255.f, 1};

  // sprite null: no picture.
  void Init(TileBoard* controller, int posx, int posy, int kind, const std::string* sprite);
  void SetPos();
  // The board was laid out again: the tile takes its new size (the picture follows) and goes
  // to its cell.
  void Resize(engine::Vec2 size);
  void UpdateSprite(const std::string& sprite);

  // The tap handler (bound to the tile's button).
  void OnPressItem();
  void OnSelected();
  void OnDeselected();
  void DeSpawnCell(float delay, EFFECT_DESPAWN effect);
  // The hint pulse: the face goes to a light red over TimeFX seconds, again and again, while a
  // level is in play; sets isHighlightByHint. A tap stops it.
  void Hint(float TimeFX);

  void MoveItem(Move move);
  void MoveToPos(CellPos newPos);
  void MoveAnimation();

  // The face-colour animation (the hint pulse of the boosters runs here); stopped by a tap and
  // by Init.
  engine::TweenPtr faceTween;
  void StopFaceAnimation();

  // The "Cell" template: face, picture, selection marker, transparency group, button, CellItem.
  static engine::Node* BuildTemplate(engine::Node* parent);

 protected:
  void Awake() override;
  // Back in the pool: a hint pulse ends with the tile's removal.
  void OnDisable() override { StopFaceAnimation(); }

 private:
  // The picture's size from the tile's width.
  void FitIcon();
  engine::TweenPtr _moveTween;
};
