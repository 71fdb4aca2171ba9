// A horizontally paged list: the pages are the children of `content`, laid side by side one
// page width apart. Dragging moves them; on release the list snaps to a page (the next or
// previous one once the drag passes a fraction of a page), easing over snapSeconds of real time.
// Put a RectMask on the list's node to hide the neighbouring pages.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PageField.h"
#include "engine/ui/Widgets.h"

namespace engine {

class PagedList : public Component, public PointerHandler, public engine::PageFieldOwner {
 public:
  engine::PageField<Node> content{this, "content"};  // holds the pages; its first child is page 0
  float pageWidth = 0;                               // 0: the list's own width
  float snapSeconds = 0.25f;                         // real seconds of the snap
  float flickFraction = 0.15f;  // drag, as a part of a page, that turns to the next page
  std::function<void(int)> onPageChanged;

  int PageCount() const;
  int CurrentPage() const { return _page; }
  // Moves to a page (clamped); at once, or with the snap animation.
  void GoToPage(int page, bool immediate = false);
  bool IsMoving() const { return _dragging || _snapping; }

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  float Width() const;
  void LayoutPages();
  void SetPage(int page);
  int _page = 0;
  bool _dragging = false;
  bool _snapping = false;
  float _dragStartX = 0;
  float _snapFrom = 0, _snapTo = 0, _snapTime = 0;
};

}  // namespace engine
