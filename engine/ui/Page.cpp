// The page description's setters and the one routine that builds it.
#include "engine/ui/Page.h"

#include <algorithm>
#include <utility>

#if defined(__GNUC__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Turns a tree of PageNode values into live nodes and widgets. The setters only record what was
// asked for; PageBuilder then walks the tree depth first, makes each node's components, builds its
// children and lays them out. Work that needs the finished page (member clicks, page fields,
// button parts) is queued and run by Finish, in that order. Errors gather in the BuiltPage, which
// also keeps the keyed nodes and named buttons, so Connect can attach handlers later. The button
// parts are one function shared by the whole program and read as each build finishes, so they must
// be set before a page is built.
std::function<void(Node&)>& ButtonParts() {
  static std::function<void(Node&)> parts;
  return parts;
}
}  // namespace

// Replaces the parts set before; pages already built keep what they got. An empty function turns
// the parts off, since Finish tests it before calling.
void SetPageButtonParts(std::function<void(Node& button)> parts) {
  ButtonParts() = std::move(parts);
}

// With GCC or Clang the mangled name is turned into the readable one, namespaces included. When
// that fails, or with another compiler, the name is returned as the compiler gives it.
std::string PageTypeName(const std::type_info& type) {
#if defined(__GNUC__)
  int status = 0;
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && plain) {
    // The demangled text is malloc'd, so it is copied into a string first and then released with
    // free, not delete.
    std::string out(plain);
    std::free(plain);
    return out;
  }
  std::free(plain);
#endif
  return type.name();
}

PageNode::PageNode(std::string name) : _name(std::move(name)) {}

PageNode& PageNode::At(float x, float y) {
  _at = {x, y};
  return *this;
}
PageNode& PageNode::Size(float width, float height) {
  _size = Vec2{width, height};
  return *this;
}
PageNode& PageNode::Scale(float scale) {
  _scale = {scale, scale};
  return *this;
}
PageNode& PageNode::Rotation(float degrees) {
  _rotation = degrees;
  return *this;
}
PageNode& PageNode::Hidden() {
  _hidden = true;
  return *this;
}
PageNode& PageNode::Pin(engine::Pin where, AnchorTarget target) {
  _pin = where;
  _pinTarget = target;
  return *this;
}
PageNode& PageNode::Margins(Padding margins) {
  _margins = margins;
  return *this;
}
namespace {
// Declared early because Landscape calls it above its definition. Both unnamed namespaces in this
// file are the same one, so this is the function defined under Building.
void PinFractions(Pin where, Vec2& min, Vec2& max);
}  // namespace

// The pin is resolved to fractions here rather than at build time. A scale of 1 leaves the
// AnchorPlace's own default alone. The placement takes effect only together with Pin(); without
// one, the build reports an error and drops it.
PageNode& PageNode::Landscape(engine::Pin where, AnchorTarget target, Vec2 offset, Padding margins,
                              float scale) {
  AnchorPlace place;
  place.target = target;
  PinFractions(where, place.min, place.max);
  place.offset = offset;
  place.margins = margins;
  if (scale != 1) place.scale = scale;
  _landscape = place;
  return *this;
}

PageNode& PageNode::Picture(std::string sprite, Color color) {
  // The spec is created only when absent, so KeepAspect(), Async() and Filled() may come before or
  // after Picture() without losing their settings. The label setters work the same way.
  if (!_picture) _picture.emplace();
  _picture->sprite = std::move(sprite);
  _picture->color = color;
  return *this;
}
PageNode& PageNode::Solid(Color color) {
  return Picture({}, color);
}
PageNode& PageNode::NoHits() {
  _noHits = true;
  return *this;
}
// On a node with no Picture() this still creates one, so the node gets a white Image. Async() and
// Filled() do too.
PageNode& PageNode::KeepAspect() {
  if (!_picture) _picture.emplace();
  _picture->preserveAspect = true;
  return *this;
}
PageNode& PageNode::Async(std::string placeholder, Color placeholderColor) {
  if (!_picture) _picture.emplace();
  _picture->async = true;
  _picture->placeholder = std::move(placeholder);
  _picture->placeholderColor = placeholderColor;
  return *this;
}
PageNode& PageNode::Label(std::string text, float fontSize, TextAlign align, Color color) {
  if (!_label) _label.emplace();
  _label->text = std::move(text);
  _label->fontSize = fontSize;
  _label->align = align;
  _label->color = color;
  return *this;
}
// Called without Label(), this makes a Text with no words in it; a later Label() fills in the
// text, size, alignment and colour and keeps the shadow.
PageNode& PageNode::Shadow(Color color, Vec2 offset) {
  if (!_label) _label.emplace();
  _label->shadow = true;
  _label->shadowColor = color;
  _label->shadowOffset = offset;
  return *this;
}
PageNode& PageNode::Outline(float width, Color color) {
  if (!_label) _label.emplace();
  _label->outlineWidth = width;
  _label->outlineColor = color;
  return *this;
}
PageNode& PageNode::ShrinkToFit(float minFontSize) {
  if (!_label) _label.emplace();
  _label->shrink = true;
  _label->minFontSize = minFontSize;
  return *this;
}

PageNode& PageNode::Filled(float amount) {
  if (!_picture) _picture.emplace();
  _picture->filled = true;
  _picture->fillAmount = amount;
  return *this;
}

// Sets both the action and the button flag, which Build relies on when it looks up the Button for
// a named action. A second call replaces the name, while the member form of OnClick adds one more
// handler per call.
PageNode& PageNode::OnClick(std::string action) {
  _action = std::move(action);
  _button = true;
  return *this;
}
PageNode& PageNode::Pressable() {
  _button = true;
  _pressable = true;
  return *this;
}
PageNode& PageNode::PlainButton() {
  _plainButton = true;
  return *this;
}

PageNode& PageNode::Column(float spacing, Padding padding, bool fitHeight, HorizontalAlign align) {
  // The values follow the field order of LayoutSpec, so a field added there in the middle shifts
  // them. The whole spec is replaced: of several Column(), Row() and Grid() calls the last one
  // wins, and the alignment has to be set afterwards.
  _layout = {LayoutKind::Column, spacing, {}, {}, 0, padding, fitHeight};
  _layout.columnAlign = align;
  return *this;
}
PageNode& PageNode::Row(float spacing, Padding padding, bool fitWidth, VerticalAlign align) {
  _layout = {LayoutKind::Row, spacing, {}, {}, 0, padding, fitWidth};
  _layout.rowAlign = align;
  return *this;
}
PageNode& PageNode::Grid(Vec2 cellSize, int columns, Vec2 spacing, Padding padding,
                         GridAlign align) {
  _layout = {LayoutKind::Grid, 0, cellSize, spacing, columns, padding, false};
  _layout.gridAlign = align;
  return *this;
}
PageNode& PageNode::Scroll(bool vertical, bool horizontal, bool snap, SnapAlign snapAlign) {
  _scroll = ScrollSpec{vertical, horizontal, snap, snapAlign};
  return *this;
}
PageNode& PageNode::Mask() {
  _mask = true;
  return *this;
}
PageNode& PageNode::Group(float alpha, bool interactable) {
  _group = GroupSpec{alpha, interactable};
  return *this;
}
PageNode& PageNode::SortingOrder(int order) {
  _sorting = order;
  return *this;
}
// Runs as a step, after the node's described widgets exist. Steps keep their call order, so a
// control brought in by Add() is marked only when that Add() comes before this call.
PageNode& PageNode::FirstFocus() {
  _steps.push_back([](Node& n) {
    for (const auto& c : n.Components())
      if (auto* s = dynamic_cast<Selectable*>(c.get())) s->firstFocus = true;
  });
  return *this;
}
PageNode& PageNode::Bind(std::string key) {
  _key = std::move(key);
  return *this;
}
// Appends, so repeated calls add up, and the children are built in the order given.
PageNode& PageNode::Children(std::vector<PageNode> children) {
  for (auto& c : children) _children.push_back(std::move(c));
  return *this;
}
PageNode& PageNode::Child(PageNode child) {
  _children.push_back(std::move(child));
  return *this;
}

// [BuiltPage]

Node* BuiltPage::Find(std::string_view key) const {
  auto it = _bound.find(key);
  return it == _bound.end() ? nullptr : it->second.Get();
}

// The template would ask the node for a component of type Node, so a plain node needs its own
// overload.
bool BuiltPage::Bind(std::string_view key, Node*& field) const {
  field = Find(key);
  if (!field) Missing(key);
  return field != nullptr;
}

// The keys come out sorted, as the map holds them, not in build order.
std::vector<std::string> BuiltPage::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, n] : _bound) keys.push_back(k);
  return keys;
}

// The linear search keeps the order of first use: buttons asking for "close", "play", "close" give
// "close", "play".
std::vector<std::string> BuiltPage::Actions() const {
  std::vector<std::string> names;
  for (const ActionButton& b : _buttons) {
    if (std::find(names.begin(), names.end(), b.action) == names.end()) names.push_back(b.action);
  }
  return names;
}

// May be called again: connected buttons are skipped, so no handler is added twice, and the others
// get another try. Each call reports its own errors, so passing the handlers in portions logs one
// for every button still waiting.
void BuiltPage::Connect(const PageActions& actions) {
  for (ActionButton& b : _buttons) {
    if (!b.connected) Attach(b, actions);
  }
  CheckUsed(actions);
}

void BuiltPage::Attach(ActionButton& entry, const PageActions& actions) {
  Button* button = entry.button.Get();
  if (!button) return;
  auto it = actions.find(entry.action);
  // A name mapped to an empty function counts as missing, because calling it would throw.
  if (it != actions.end() && it->second) {
    button->AddOnClick(it->second);
    button->interactable = true;
    entry.connected = true;
  } else {
    // This also overrides Pressable(): a named action that is not found leaves the button off.
    button->interactable = false;
    Error("button " + entry.name + ": no action \"" + entry.action + "\"");
  }
}

void BuiltPage::CheckUsed(const PageActions& actions) const {
  for (const auto& entry : actions) {
    const std::string& name = entry.first;
    // All buttons are looked at, connected or not, so passing a handler again for a connected
    // button is not reported as unused.
    const bool asked = std::any_of(_buttons.begin(), _buttons.end(),
                                   [&](const ActionButton& b) { return b.action == name; });
    if (!asked) Error("no button runs the action \"" + name + "\"");
  }
}

void BuiltPage::Missing(std::string_view key) const {
  Error("nothing bound as \"" + std::string(key) + "\" with that widget");
}

// Binding is const yet has to record failures, which is why _errors is mutable. The text is logged
// first, since the next line moves it away.
void BuiltPage::Error(std::string text) const {
  Log::ErrorTag("Page", text);
  _errors.push_back(std::move(text));
}

// [Building]

namespace {
// Gives the pin as fractions of the target's box, with (0, 0) at the bottom left and (1, 1) at the
// top right. Where min and max agree the node sits at a point; where they differ it stretches
// along that axis. TopWide, (0, 1) to (1, 1), spans the width and stays at the top edge.
void PinFractions(Pin where, Vec2& min, Vec2& max) {
  switch (where) {
    case Pin::TopLeft:
      min = max = {0, 1};
      break;
    case Pin::Top:
      min = max = {0.5f, 1};
      break;
    case Pin::TopRight:
      min = max = {1, 1};
      break;
    case Pin::Left:
      min = max = {0, 0.5f};
      break;
    case Pin::Center:
      min = max = {0.5f, 0.5f};
      break;
    case Pin::Right:
      min = max = {1, 0.5f};
      break;
    case Pin::BottomLeft:
      min = max = {0, 0};
      break;
    case Pin::Bottom:
      min = max = {0.5f, 0};
      break;
    case Pin::BottomRight:
      min = max = {1, 0};
      break;
    case Pin::TopWide:
      min = {0, 1}, max = {1, 1};
      break;
    case Pin::MiddleWide:
      min = {0, 0.5f}, max = {1, 0.5f};
      break;
    case Pin::BottomWide:
      min = {0, 0}, max = {1, 0};
      break;
    case Pin::LeftTall:
      min = {0, 0}, max = {0, 1};
      break;
    case Pin::CenterTall:
      min = {0.5f, 0}, max = {0.5f, 1};
      break;
    case Pin::RightTall:
      min = {1, 0}, max = {1, 1};
      break;
    case Pin::Fill:
      min = {0, 0}, max = {1, 1};
      break;
  }
}
}  // namespace

// Does one build: Root() for each top node, then Finish() once. It keeps references to the result
// and pointers into the description, so both must outlive it.
class PageBuilder {
 public:
  // Without actions, the buttons wait for BuiltPage::Connect.
  PageBuilder(BuiltPage& out, const PageActions* actions, Node* parent)
      : _out(out), _actions(actions), _parent(parent) {}

  // The order of the parts matters: the node's own widgets come first, then its children, then the
  // steps, then the layouts, and hiding last.
  void Build(Node& n, const PageNode& d) {
    n.localPosition = d._at;
    if (d._size) n.size = *d._size;
    n.localScale = d._scale;
    n.localRotation = d._rotation;
    if (d._group) {
      auto* g = n.AddComponent<CanvasGroup>();
      g->alpha = d._group->alpha;
      g->interactable = d._group->interactable;
    }
    if (d._sorting) n.AddComponent<Canvas>()->sortingOrder = *d._sorting;
    if (d._picture) {
      auto* img = n.AddComponent<Image>();
      img->sprite = d._picture->sprite;
      img->color = d._picture->color;
      img->preserveAspect = d._picture->preserveAspect;
      if (d._picture->filled) {
        img->type = ImageType::Filled;
        img->fillAmount = d._picture->fillAmount;
      }
      img->async = d._picture->async;
      img->placeholder = d._picture->placeholder;
      img->placeholderColor = d._picture->placeholderColor;
      img->raycastTarget = !d._noHits;
    }
    if (d._label) {
      auto* t = n.AddComponent<Text>();
      const auto& l = *d._label;
      t->text = l.text;
      t->fontSize = l.fontSize;
      t->align = l.align;
      t->color = l.color;
      t->shadow = l.shadow;
      t->shadowColor = l.shadowColor;
      t->shadowOffset = l.shadowOffset;
      t->outlineWidth = l.outlineWidth;
      t->outlineColor = l.outlineColor;
      t->shrinkToFit = l.shrink;
      t->minFontSize = l.minFontSize;
      // Text takes no hits whether or not NoHits() was called; that flag only changes the picture.
      t->raycastTarget = false;
    }
    if (d._button) {
      auto* b = n.AddComponent<Button>();
      // A named action switches the button on in Attach, a member click when its bind runs in
      // Finish.
      b->interactable = d._pressable;  // else until its action is given
      if (!d._plainButton) _decorate.emplace_back(&n);
    }
    if (d._action) {
      auto* b = n.GetComponent<Button>();
      // Recorded even when no actions were given, as this list is what Connect works through.
      _out._buttons.push_back({*d._action, d._name, Ref<Button>(b)});
      if (_actions) _out.Attach(_out._buttons.back(), *_actions);
    }
    if (d._pin) {
      auto* a = n.AddComponent<Anchor>();
      a->target = d._pinTarget;
      PinFractions(*d._pin, a->min, a->max);
      a->offset = d._at;
      a->margins = d._margins;
      a->landscape = d._landscape;
      // Applied before the children are built, so a child pinned to this node is placed against a
      // parent already in position.
      a->Apply();
    } else if (d._landscape) {
      _out.Error(d._name + ": a landscape placement needs a Pin");
    }
    switch (d._layout.kind) {
      case LayoutKind::None:
        break;
      case LayoutKind::Column: {
        auto* l = n.AddComponent<VerticalLayout>();
        l->spacing = d._layout.spacing;
        l->padding = d._layout.padding;
        l->fitHeight = d._layout.fit;
        l->alignment = d._layout.columnAlign;
        break;
      }
      case LayoutKind::Row: {
        auto* l = n.AddComponent<HorizontalLayout>();
        l->spacing = d._layout.spacing;
        l->padding = d._layout.padding;
        l->fitWidth = d._layout.fit;
        l->alignment = d._layout.rowAlign;
        break;
      }
      case LayoutKind::Grid: {
        auto* l = n.AddComponent<GridLayout>();
        l->cellSize = d._layout.cellSize;
        l->columns = d._layout.columns;
        l->spacing = d._layout.gridSpacing;
        l->padding = d._layout.padding;
        l->alignment = d._layout.gridAlign;
        break;
      }
    }
    if (d._scroll) {
      auto* s = n.AddComponent<ScrollView>();
      s->vertical = d._scroll->vertical;
      s->horizontal = d._scroll->horizontal;
      s->snap = d._scroll->snap;
      s->snapAlign = d._scroll->align;
    } else if (d._mask) {
      // Reached only without Scroll(): a node asking for both gets the ScrollView alone.
      n.AddComponent<RectMask>();
    }
    if (!d._key.empty()) {
      // The first node to claim a key keeps it. Keys are taken before the children are built, so a
      // parent wins over its descendants.
      if (_out._bound.count(d._key)) {
        _out.Error("the key \"" + d._key + "\" is bound twice (" + d._name + ")");
      } else {
        _out._bound.emplace(d._key, Ref<Node>(&n));
      }
    }
    // Each child is complete, its own layout included, before this node's layout runs below, so a
    // column measures rows that already have their fitted size.
    for (const PageNode& child : d._children) Build(*n.CreateChild(child._name), child);
    // The game's own parts come last: they see the node's widgets and children.
    for (const auto& step : d._steps) step(n);
    // Binds wait because the owner they look for may come from an ancestor's Add(), and an
    // ancestor's steps run only after its children are built. The pointer refers to the
    // description itself, not a copy.
    for (const auto& bind : d._binds) _pending.push_back({Ref<Node>(&n), &bind});
    // Layouts place the children at once, so the first frame is drawn in place.
    if (auto* l = n.GetComponent<VerticalLayout>()) l->Rebuild();
    if (auto* l = n.GetComponent<HorizontalLayout>()) l->Rebuild();
    if (auto* l = n.GetComponent<GridLayout>()) l->Rebuild();
    if (auto* s = n.GetComponent<ScrollView>()) s->SetScrollPosition({0, 0});
    // Done after the node's own subtree is laid out but before the parent's layout runs. Layouts
    // place active children only, so a hidden child takes up no room in its parent's column, row
    // or grid.
    if (d._hidden) n.SetActive(false);
  }

  void Root(Node& n, const PageNode& d) {
    _out._roots.push_back(&n);
    Build(n, d);
  }

  // Every handler given at build time must be asked for by a button; the fields and member
  // actions find their owners now that every component of the page exists.
  void Finish() {
    // Without actions this check is left to Connect.
    if (_actions) _out.CheckUsed(*_actions);
    for (const Pending& p : _pending) {
      Node* n = p.node.Get();
      // A setup function run by an earlier bind can have removed the node.
      if (!n) continue;
      const std::string error = (*p.bind)(*n);
      if (!error.empty()) _out.Error(PathOf(*n) + ": " + error);
    }
    // Runs after the binds, so member clicks are already on the buttons when the parts are added.
    // Named actions given later through Connect come after the parts.
    if (const auto& parts = ButtonParts()) {
      for (const Ref<Node>& button : _decorate) {
        if (Node* n = button.Get()) parts(*n);
      }
    }
    // Last, because the binds above are what fill the fields.
    CheckFieldsFilled();
  }

 private:
  struct Pending {
    Ref<Node> node;
    const std::function<std::string(Node&)>* bind;
  };
  // Every page field of the page's owners (on its nodes, and on the node it was built under:
  // the panel whose content it is) is filled once the page is built.
  void CheckFieldsFilled() {
    auto check = [this](Node& n) {
      for (const auto& component : n.Components()) {
        const auto* owner = dynamic_cast<const PageFieldOwner*>(component.get());
        if (!owner) continue;
        const auto& fields = owner->PageFields();
        for (size_t i = 0; i < fields.size(); ++i) {
          if (fields[i]->Filled()) continue;
          _out.Error(PathOf(n) + ": " + PageTypeName(typeid(*owner)) + "::" + fields[i]->Name() +
                     " is filled by nothing");
        }
      }
      return true;
    };
    // The parent is checked alone and not walked, since its other children do not belong to this
    // page.
    if (_parent) check(*_parent);
    for (Node* root : _out._roots) root->Walk(true, check);
  }

  // The node's path from the page's root ("Frame/Resume").
  std::string PathOf(const Node& n) const {
    // Climbs until it meets one of the page's roots: Resume inside the root Frame gives
    // "Frame/Resume", whatever Frame was built under. A root gives just its own name. The node the
    // page was built under is above the roots, so its path runs to the top of the tree.
    std::string path = n.name;
    for (const Node* up = n.Parent(); up; up = up->Parent()) {
      if (std::find(_out._roots.begin(), _out._roots.end(), &n) != _out._roots.end()) break;
      path = up->name + "/" + path;
      if (std::find(_out._roots.begin(), _out._roots.end(), up) != _out._roots.end()) break;
    }
    return path;
  }
  BuiltPage& _out;
  // Null when the handlers come later through Connect, which is different from an empty map: that
  // one makes every named button an error.
  const PageActions* _actions;
  Node* _parent;  // the node the page is built under (none: the roots of a scene)
  std::vector<Pending> _pending;
  std::vector<Ref<Node>> _decorate;
};

namespace {
// The shared body of the four BuildPage overloads; makeRoot is how a top node is created, under a
// parent or in a scene.
template <typename MakeRoot>
BuiltPage Build(const std::vector<PageNode>& page, const PageActions* actions, Node* parent,
                MakeRoot makeRoot) {
  BuiltPage out;
  PageBuilder builder(out, actions, parent);
  for (const PageNode& d : page) builder.Root(*makeRoot(d.Name()), d);
  builder.Finish();
  return out;
}
}  // namespace

BuiltPage BuildPage(Node& parent, const std::vector<PageNode>& page, const PageActions& actions) {
  return Build(page, &actions, &parent,
               [&](const std::string& name) { return parent.CreateChild(name); });
}

// No parent is passed, so only the owners on the page's own nodes have their fields checked.
BuiltPage BuildPage(Scene& scene, const std::vector<PageNode>& page, const PageActions& actions) {
  return Build(page, &actions, nullptr,
               [&](const std::string& name) { return scene.CreateNode(name); });
}

BuiltPage BuildPage(Node& parent, const std::vector<PageNode>& page) {
  return Build(page, nullptr, &parent,
               [&](const std::string& name) { return parent.CreateChild(name); });
}

BuiltPage BuildPage(Scene& scene, const std::vector<PageNode>& page) {
  return Build(page, nullptr, nullptr,
               [&](const std::string& name) { return scene.CreateNode(name); });
}

}  // namespace engine
