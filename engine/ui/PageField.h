// The fields a page description fills: a component that owns parts of a page (a screen's panel, a
// row item) declares each one as a PageField (a node or one of its widgets) or a PageFieldList
// (several, in page order), handing it the owner:
//
//   class QuitPanel : public UIPanel {  // UIPanel is a PageFieldOwner
//    public:
//     engine::PageField<engine::Text> note{this, "note"};
//   };
//
// The description fills it by member (PageNode::Field(&QuitPanel::note)); once the page is built,
// a field of the page's owners that nothing filled is an error, as a dead button is. A part the
// code finds or makes itself stays a plain pointer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class PageFieldBase;

// A field every page of its owner must fill, or one a page may leave out (a smaller display of
// the same component: the lives count without its countdown).
enum class FieldUse { Required, Optional };

// What declares page fields: every required PageField constructed with this owner is listed
// here, in declaration order.
class PageFieldOwner {
 public:
  PageFieldOwner() = default;
  PageFieldOwner(const PageFieldOwner&) = delete;
  PageFieldOwner& operator=(const PageFieldOwner&) = delete;
  virtual ~PageFieldOwner() = default;

  const std::vector<const PageFieldBase*>& PageFields() const { return _pageFields; }

 private:
  friend class PageFieldBase;

  // A field every page of its owner must fill, or one a page may leave out (a smaller display of
  // the same component: the lives count without its countdown).
  enum class FieldUse { Required, Optional };
  std::vector<const PageFieldBase*> _pageFields;
};

class PageFieldBase {
 public:
  PageFieldBase(const PageFieldBase&) = delete;
  PageFieldBase& operator=(const PageFieldBase&) = delete;

  // True once a part is in it (a list: at least one).
  bool Filled() const { return _filled(*this); }
  // The member's name, as the page check reports it.
  const char* Name() const { return _name; }

 protected:
  using FilledFn = bool (*)(const PageFieldBase&);
  PageFieldBase(PageFieldOwner* owner, const char* name, FilledFn filled, FieldUse use)
      : _filled(filled), _name(name) {
    if (owner && use == FieldUse::Required) owner->_pageFields.push_back(this);
  }
  ~PageFieldBase() = default;

 private:
  FilledFn _filled;
  const char* _name;
};

// One part: a Node or a component of the node. Held weakly: a part destroyed reads as null.
template <typename T>
class PageField : public PageFieldBase {
 public:
  // name: the member's own name (C++ cannot tell it).
  PageField(PageFieldOwner* owner, const char* name, FieldUse use = FieldUse::Required)
      : PageFieldBase(owner, name, &IsFilled, use) {}

  PageField& operator=(T* part) {
    _part = part;
    _token = part ? part->LifeToken() : std::weak_ptr<char>{};
    return *this;
  }
  T* Get() const { return _token.expired() ? nullptr : _part; }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }

 private:
  static bool IsFilled(const PageFieldBase& field) {
    return static_cast<const PageField&>(field).Get() != nullptr;
  }
  T* _part = nullptr;
  std::weak_ptr<char> _token;
};

// Several parts of one kind, appended in page order (the stars of a grade, a row of tabs).
template <typename T>
class PageFieldList : public PageFieldBase, public std::vector<T*> {
 public:
  PageFieldList(PageFieldOwner* owner, const char* name, FieldUse use = FieldUse::Required)
      : PageFieldBase(owner, name, &IsFilled, use) {}
  using std::vector<T*>::operator=;

 private:
  static bool IsFilled(const PageFieldBase& field) {
    return !static_cast<const PageFieldList&>(field).empty();
  }
};

}  // namespace engine
