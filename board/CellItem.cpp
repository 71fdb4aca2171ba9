/*
 * Takes a tile through one use of its pooled node: Init dresses it, the board's calls move, tint
 * and hint it, and DeSpawnCell sends it back to the pool. posX and posY are the truth about its
 * place; the node's local position is derived from them through the board's GetPos and may lag
 * behind during a slide. Since the same object is used again, Init has to put back every look an
 * earlier use left behind. Work that runs later holds a Ref, and the fade also checks the pool
 * lease, so that it does not touch a tile that is gone or in use again.
 */
#include "board/CellItem.h"

#include <algorithm>

#include "board/BoardHost.h"
#include "board/HintPulse.h"
#include "board/Shifting.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Widgets.h"
#include "levels/ResourcesManager.h"

// The cell comes from the tile's fields but posWord from its node, so in the middle of a slide the
// two differ. Without a node posWord stays at zero.
CellData::CellData(const CellItem& item)
    : posX(item.posX), posY(item.posY), cellType(item.cellType) {
  if (const engine::Node* node = item.GetNode())
    posWord = Vec3{node->localPosition.x, node->localPosition.y, 0};
}

void CellItem::Awake() {
  if (!_canvasGroup && GetNode()) _canvasGroup = GetNode()->GetComponent<engine::CanvasGroup>();
}

engine::Node* CellItem::BuildTemplate(engine::Node* parent) {
  engine::Node* node =
      parent ? parent->CreateChild("Cell") : engine::App::Current().CreateNode("Cell");
  auto* face = node->AddComponent<engine::Image>();
  node->AddComponent<engine::CanvasGroup>();
  auto* button = node->AddComponent<engine::Button>();
  engine::Node* icon = node->CreateChild("Icon");
  auto* picture = icon->AddComponent<engine::Image>();
  // The picture, like the marker below, does not catch the pointer, so a tap lands on the face,
  // where the button is.
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  engine::Node* cursor = node->CreateChild("Select");
  cursor->AddComponent<engine::Image>()->raycastTarget = false;
  cursor->SetActive(false);
  auto* item = node->AddComponent<CellItem>();
  item->backgroundImage = face;
  item->itemImage = picture;
  item->_selectCursor = cursor;
  item->_canvasGroup = node->GetComponent<engine::CanvasGroup>();
  // The handler keeps a Ref, not the bare pointer, so a press after the component has gone does
  // nothing.
  engine::Ref<CellItem> ref(item);
  button->AddOnClick([ref] {
    if (CellItem* tile = ref.Get()) tile->OnPressItem();
  });
  return node;
}

// Leaves the face at whatever tint the pulse had reached. Init and OnPressItem therefore set it to
// white themselves.
void CellItem::StopFaceAnimation() {
  if (faceTween) faceTween->Kill();
  faceTween.reset();
}

// Undoes what DeSpawnCell's fade leaves behind (alpha 0, scale 0.1) as well as old tints and
// flags. The controller is stored before SetPos, which needs it, and the node must already have
// its size, because FitIcon reads the width.
void CellItem::Init(TileBoard* controller, int posx, int posy, int kind,
                    const std::string* sprite) {
  StopFaceAnimation();
  gameController = controller;
  posX = posx;
  posY = posy;
  cellType = kind;
  if (itemImage) itemImage->sprite = sprite ? *sprite : std::string();
  isSelected = false;
  isTargetOfRocket = false;
  isHighlightByHint = false;
  if (backgroundImage) backgroundImage->color = engine::Color::White();
  engine::Node* node = GetNode();
  FitIcon();
  if (_canvasGroup) _canvasGroup->alpha = 1;
  if (node) node->localScale = {1, 1};
  SetPos();
  if (_selectCursor) _selectCursor->SetActive(false);
}

// For a tile 100 wide the picture is 100 * 0.9 = 90 wide and 100 / 150 * 150 * 0.9 = 90 high;
// ICON_SCALE then shows it at 97.2.
void CellItem::FitIcon() {
  engine::Node* node = GetNode();
  if (!itemImage || !node) return;
  const float s = node->size.x;
  engine::Node* icon = itemImage->GetNode();
  icon->size = {s * 0.9f, s / IMG_WIDTH * IMG_HEIGHT * 0.9f};
  icon->localPosition = {0, 0};
  icon->localScale = {ICON_SCALE, ICON_SCALE};
}

// The size is set first because FitIcon works from it. SetPos then puts the tile on its cell at
// once and ends a running slide.
void CellItem::Resize(engine::Vec2 size) {
  if (engine::Node* node = GetNode()) node->size = size;
  FitIcon();
  SetPos();
}

// The slide is killed before the position is set, or its next step would pull the tile back onto
// its old course.
void CellItem::SetPos() {
  if (!gameController || !GetNode()) return;
  if (_moveTween) _moveTween->Kill();
  GetNode()->localPosition = gameController->GetPos(posX, posY);
}

void CellItem::UpdateSprite(const std::string& sprite) {
  if (backgroundImage) backgroundImage->color = engine::Color::White();
  if (itemImage) itemImage->sprite = sprite;
}

void CellItem::OnPressItem() {
  if (!gameController || !gameController->Host().IsPlaying() || isTargetOfRocket) return;
  // A paired tile stays on screen while it fades out, but it has left the board: a tap on it
  // would pair (and score) the same tiles again.
  const auto& onBoard = gameController->Tiles();
  if (std::find(onBoard.begin(), onBoard.end(), this) == onBoard.end()) return;
  // A tap ends a hint's pulse; the board sets the selection looks.
  StopFaceAnimation();
  if (backgroundImage) backgroundImage->color = engine::Color::White();
  gameController->OnPressItem(this);
}

// Sets the colour outright, so a hint pulse must have been stopped before, as OnPressItem does; a
// running one would paint over it.
void CellItem::OnSelected() {
  if (backgroundImage) backgroundImage->color = SELECTED_COLOR;
  if (_selectCursor) _selectCursor->SetActive(true);
  isSelected = true;
}

void CellItem::OnDeselected() {
  if (backgroundImage) backgroundImage->color = engine::Color::White();
  isSelected = false;
  if (_selectCursor) _selectCursor->SetActive(false);
}

void CellItem::Hint(float TimeFX) {
  // The pulse runs only while a level is in play.
  if (gameController && !gameController->Host().IsPlaying()) return;
  // With a board the flag goes through SetHighlighted, since the boosters read it from the board
  // model's meta and not from the tile.
  if (gameController) {
    gameController->SetHighlighted(this, true);
  } else {
    isHighlightByHint = true;
  }
  // One pulse at a time: two would fight over the same face colour.
  StopFaceAnimation();
  faceTween = board::StartHintPulse(backgroundImage, TimeFX);
}

// The fade is timed to end at delay. With delay 0.5 it waits 0.2, shrinks for 0.3, and fades from
// 0.12 to 0.3 of that, so the node goes back at 0.5. With a delay below 0.3 the wait is 0 and the
// fade still takes its full 0.3.
void CellItem::DeSpawnCell(float delay, EFFECT_DESPAWN effect) {
  engine::Node* node = GetNode();
  if (!node) return;
  // Back to the pool the tile came from (as the content manager gives tiles back).
  engine::ObjectPool& pool = engine::App::Current().Pool();
  if (effect != EFFECT_DESPAWN::FADE_SCALE) {
    pool.Return(node, delay);
    return;
  }
  constexpr float t = 0.3f;
  engine::Ref<CellItem> ref(this);
  const float wait = delay - t > 0 ? delay - t : 0;
  // The fade belongs to this use of the pooled tile: if the tile went back to the pool and out
  // again (a new board) before it starts or ends, it leaves the new tile alone.
  const uint64_t lease = pool.Lease(node);
  TileBoard* shownBy = gameController;
  // shownBy is a bare pointer that may outlive its board. This Ref to the board's component tells
  // whether it may still be used; if not, BoardHost::Alone() plays the effect and the sound.
  engine::Ref<engine::Component> board(shownBy ? shownBy->BoardComponent() : nullptr);
  engine::App::Current().DelayedCalls().After(wait, [ref, board, shownBy, lease] {
    CellItem* tile = ref.Get();
    if (!tile || !tile->GetNode()) return;
    engine::Node* n = tile->GetNode();
    if (engine::App::Current().Pool().Lease(n) != lease) return;
    BoardHost& host = board.Get() && shownBy ? shownBy->Host() : BoardHost::Alone();
    host.PlayEffect(FX_ENUM::STAR_EXPLODE, Vec3{n->localPosition.x, n->localPosition.y, 0},
                    n->Parent());
    engine::Tweens::Scale(n, 0.1f, t)->SetEase(engine::Ease::Linear);
    engine::Ref<engine::Node> nodeRef(n);
    engine::CanvasGroup* group = tile->_canvasGroup;
    if (group) {
      engine::Tweens::To<float>(
          group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
          0.f, 0.6f * t)
          ->SetDelay(0.4f * t)
          ->SetEase(engine::Ease::Linear)
          ->OnComplete([nodeRef, lease] {
            engine::Node* back = nodeRef.Get();
            if (back && engine::App::Current().Pool().Lease(back) == lease)
              engine::App::Current().Pool().Return(back, 0);
          });
    } else {
      // With no group there is no fade to wait for, so the node goes back when the shrink is over.
      engine::App::Current().Pool().Return(n, t);
    }
    host.Sound("special");
  });
}

// The cell changes at once and only the picture travels, so rules that read posX and posY see the
// new place before the slide ends.
void CellItem::MoveItem(Move move) {
  board::StepPosition(move, posX, posY);
  MoveAnimation();
}

void CellItem::MoveToPos(CellPos newPos) {
  posX = newPos.posX;
  posY = newPos.posY;
  MoveAnimation();
}

void CellItem::MoveAnimation() {
  if (!gameController || !GetNode()) return;
  // Several moves in one frame: the last target wins.
  if (_moveTween) _moveTween->Kill();
  // The target comes from the fields, not from the killed slide. MoveToPos to column 4 and then 5
  // in one frame gives a single slide to column 5.
  const engine::Vec2 target = gameController->GetPos(posX, posY);
  if (!engine::Motion::reduced) {
    _moveTween = engine::Tweens::LocalMove(GetNode(), target, MOVE_SECONDS);
    return;
  }
  // Reduced motion: the tile fades out in place, appears on its new cell and fades back in,
  // over the slide's own time.
  engine::Ref<CellItem> self(this);
  _moveTween = engine::Tweens::Float(0, 1, MOVE_SECONDS, [self, target](float t) {
    CellItem* tile = self.Get();
    if (!tile || !tile->GetNode()) return;
    if (engine::Motion::Jumped(t)) tile->GetNode()->localPosition = target;
    if (tile->_canvasGroup) tile->_canvasGroup->alpha = engine::Motion::Dip(t);
  });
  // Linear, so that t is the plain share of the time passed when Jumped and Dip read it.
  _moveTween->SetEase(engine::Ease::Linear)->SetTarget(GetNode());
}
