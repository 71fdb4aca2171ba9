// The paged list's dragging and snapping.
#include "engine/ui/PagedList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace engine {

// Lays the active children of a content node out in a row and shifts that node along x to bring
// one page into view. A drag moves the content directly; its release picks a page by distance and
// hands it to GoToPage, which places the content at once or records a start, an end and a clock
// for Update to advance. Starting a drag ends a snap and the reverse, so the two modes don't
// compete for the position. Inactive children take no slot and don't count as pages.
int PagedList::PageCount() const {
  Node* c = content.Get();
  if (!c) return 0;
  int count = 0;
  for (size_t i = 0; i < c->ChildCount(); ++i) count += c->Child(i)->ActiveSelf() ? 1 : 0;
  return count;
}

float PagedList::Width() const {
  return pageWidth > 0 ? pageWidth : GetNode()->size.x;
}

void PagedList::LayoutPages() {
  Node* c = content.Get();
  if (!c) return;
  int index = 0;
  for (size_t i = 0; i < c->ChildCount(); ++i) {
    Node* page = c->Child(i);
    if (!page->ActiveSelf()) continue;
    page->localPosition = {index * Width(), 0};
    ++index;
  }
}

// Clamping comes before the comparison, so asking for a page past the end while on the last one
// reports nothing. An empty list gives page 0.
void PagedList::SetPage(int page) {
  int clamped = std::clamp(page, 0, std::max(0, PageCount() - 1));
  if (clamped == _page) return;
  _page = clamped;
  if (onPageChanged) onPageChanged(_page);
}

void PagedList::GoToPage(int page, bool immediate) {
  Node* c = content.Get();
  if (!c) return;
  SetPage(page);
  float target = -_page * Width();
  _dragging = false;
  if (immediate || snapSeconds <= 0) {
    _snapping = false;
    c->localPosition.x = target;
    return;
  }
  _snapping = true;
  _snapFrom = c->localPosition.x;
  _snapTo = target;
  _snapTime = 0;
}

void PagedList::OnBeginDrag(const PointerEvent&) {
  Node* c = content.Get();
  if (!c) return;
  _dragging = true;
  _snapping = false;
  _dragStartX = c->localPosition.x;
}

void PagedList::OnDrag(const PointerEvent& e) {
  Node* c = content.Get();
  if (!c || !_dragging) return;
  // The pointer moves in canvas units; convert to the list's local scale.
  float scale = GetNode()->WorldScale().x;
  float dx = (e.position.x - e.pressPosition.x) / (scale != 0 ? scale : 1);
  float minX = -(std::max(0, PageCount() - 1)) * Width();
  // Past the first or last page the list follows at a third of the pointer's speed.
  float x = _dragStartX + dx;
  if (x > 0) x /= 3;
  // With three pages of 400 units minX is -800, so a drag to -950 shows -850.
  if (x < minX) x = minX + (x - minX) / 3;
  c->localPosition.x = x;
}

void PagedList::OnEndDrag(const PointerEvent&) {
  Node* c = content.Get();
  if (!c || !_dragging) return;
  _dragging = false;
  if (Width() <= 0) return;
  float moved = c->localPosition.x - (-_page * Width());
  int target = _page;
  // With a 400-unit page and flickFraction 0.15, a move of -70 passes the -60 threshold;
  // lround(0.175) is 0 and max lifts it to one page. A move of -700 gives two.
  if (moved < -flickFraction * Width()) {
    target = _page + std::max(1, static_cast<int>(std::lround(-moved / Width())));
  } else if (moved > flickFraction * Width()) {
    target = _page - std::max(1, static_cast<int>(std::lround(moved / Width())));
  }
  GoToPage(target);
}

void PagedList::Start() {
  if (!content) content = GetNode()->Child(0);
  LayoutPages();
  GoToPage(_page, true);
}

void PagedList::Update() {
  if (!content && GetNode()->ChildCount() > 0) content = GetNode()->Child(0);
  LayoutPages();
  Node* c = content.Get();
  if (!c || !_snapping) return;
  _snapTime += Time::UnscaledDeltaTime();
  float t = std::min(1.0f, _snapTime / snapSeconds);
  c->localPosition.x = Lerp(_snapFrom, _snapTo, Evaluate(Ease::OutCubic, t));
  if (t >= 1) _snapping = false;
}

}  // namespace engine
