// One way to build a screen: a page is described as a short tree of PageNode values, read top
// to bottom like a scene file, and BuildPage turns it into nodes and widgets. Each line says
// where a node goes, what it shows and what its parts are called:
//
//   PageNode("Header").Pin(Pin::Top, AnchorTarget::SafeArea).At(0, -35).Size(1040, 150)
//       .Picture("Images/UI/panel", {0.12f, 0.2f, 0.38f, 0.85f}).NoHits()
//       .Children({
//           PageNode("Level").At(-330, 0).Size(340, 100)
//               .Label("LEVEL", 56, TextAlign::Left, Color::White()).Shadow()
//               .Field(&GamePanel::levelText),
//       }),
//
// Moving a button is changing its At(); the code behind the page never places anything: the
// description fills the panel's page fields (PageField.h) and gives its clicks by member, and
// the builder reports a click or field with no owner and a page field left empty. The format is
// written up in engine/ui/README.md.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

namespace engine {

class Scene;

// Where a node is pinned on its anchor target (see Anchor).
enum class Pin {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  TopWide,
  MiddleWide,
  BottomWide,  // full width, at the top, middle or bottom
  LeftTall,
  CenterTall,
  RightTall,  // full height, at the left, centre or right
  Fill,       // the whole target
};

enum class LayoutKind { None, Column, Row, Grid };

// What a PageNode holds for its widgets (outside the class: its members' defaults must be
// complete before std::optional looks at them).
namespace page_detail {
struct PictureSpec {
  std::string sprite;
  Color color = Color::White();
  bool preserveAspect = false, async = false, filled = false;
  float fillAmount = 1;
  std::string placeholder;
  Color placeholderColor{0.5f, 0.5f, 0.5f, 0.35f};
};
struct LabelSpec {
  std::string text;
  float fontSize = 48;
  TextAlign align = TextAlign::Center;
  Color color = Color::Black();
  bool shadow = false;
  Color shadowColor;
  Vec2 shadowOffset;
  float outlineWidth = 0;
  Color outlineColor;
  bool shrink = false;
  float minFontSize = 16;
};
struct LayoutSpec {
  LayoutKind kind = LayoutKind::None;
  float spacing = 0;
  Vec2 cellSize, gridSpacing;
  int columns = 0;
  Padding padding;
  bool fit = true;
  GridAlign gridAlign = GridAlign::UpperLeft;
  HorizontalAlign columnAlign = HorizontalAlign::Center;
  VerticalAlign rowAlign = VerticalAlign::Middle;
};
struct ScrollSpec {
  bool vertical = true, horizontal = false, snap = false;
  SnapAlign align = SnapAlign::Start;
};
struct GroupSpec {
  float alpha = 1;
  bool interactable = true;
};
}  // namespace page_detail

// The name of a type for error lines ("GamePanel", not its mangled form).
std::string PageTypeName(const std::type_info& type);

// A part of a built page handed to whoever asked for it: the node itself or its T.
template <typename T>
T* PagePart(Node& n) {
  if constexpr (std::is_same_v<T, Node>) {
    return &n;
  } else {
    return n.GetComponent<T>();
  }
}

class PageNode {
 public:
  explicit PageNode(std::string name);

  // [Place] Without a pin, At() is the position in the parent; with one, the offset from the
  // pinned place.
  PageNode& At(float x, float y);
  PageNode& Size(float width, float height);
  PageNode& Scale(float scale);
  PageNode& Rotation(float degrees);
  PageNode& Hidden();  // built inactive
  PageNode& Pin(engine::Pin where, AnchorTarget target = AnchorTarget::Parent);
  PageNode& Margins(Padding margins);  // for the stretched sides of a pin
  // On a landscape screen, pinned this way instead, and scaled (with Pin(); see
  // Anchor::landscape).
  PageNode& Landscape(engine::Pin where, AnchorTarget target, Vec2 offset = {},
                      Padding margins = {}, float scale = 1);

  // [Show]
  PageNode& Picture(std::string sprite, Color color = Color::White());
  PageNode& Solid(Color color);  // a plain rectangle
  PageNode& NoHits();            // the picture and text take no pointer hits
  PageNode& KeepAspect();
  PageNode& Async(std::string placeholder = {}, Color placeholderColor = {0.5f, 0.5f, 0.5f, 0.35f});
  PageNode& Label(std::string text, float fontSize, TextAlign align = TextAlign::Center,
                  Color color = Color::Black());
  PageNode& Shadow(Color color = {0, 0, 0, 0.5f}, Vec2 offset = {3, -3});
  PageNode& Outline(float width, Color color = Color::Black());
  PageNode& ShrinkToFit(float minFontSize = 16);
  PageNode& Filled(float amount = 1);  // the picture drawn from the left up to amount (0..1)

  // [Act] A button whose click runs the named action given to BuildPage or BuiltPage::Connect.
  PageNode& OnClick(std::string action);
  // A button whose click calls the method (with these arguments) on the nearest P at or above
  // the node once the page is built: the page's panel, or a row item's own component.
  template <typename P, typename R, typename... A>
  PageNode& OnClick(R (P::*method)(A...), std::type_identity_t<A>... args) {
    _button = true;
    _binds.push_back([method, args...](Node& n) -> std::string {
      P* owner = n.GetComponentInParent<P>();
      auto* button = n.GetComponent<Button>();
      if (!owner || !button) return "no " + PageTypeName(typeid(P)) + " above for its click";
      Ref<P> ref(owner);
      button->AddOnClick([ref, method, args...] {
        if (P* p = ref.Get()) (p->*method)(args...);
      });
      button->interactable = true;
      return {};
    });
    return *this;
  }
  // A button whose click a component of the node gives (an on/off button): built interactable.
  PageNode& Pressable();
  // The built page's buttons get the game's button parts (a click sound, the pressed motion;
  // see SetPageButtonParts) unless told not to.
  PageNode& PlainButton();

  // [Arrange] The children in a column, a row or a grid; a scroll view; a clip; a group.
  PageNode& Column(float spacing = 0, Padding padding = {}, bool fitHeight = true,
                   HorizontalAlign align = HorizontalAlign::Center);
  PageNode& Row(float spacing = 0, Padding padding = {}, bool fitWidth = true,
                VerticalAlign align = VerticalAlign::Middle);
  PageNode& Grid(Vec2 cellSize, int columns = 0, Vec2 spacing = {}, Padding padding = {},
                 GridAlign align = GridAlign::UpperLeft);
  PageNode& Scroll(bool vertical = true, bool horizontal = false, bool snap = false,
                   SnapAlign snapAlign = SnapAlign::Start);
  PageNode& Mask();
  PageNode& Group(float alpha = 1, bool interactable = true);
  PageNode& SortingOrder(int order);  // on a root: drawn above roots with lower orders
  // The page's main control (its button, toggle or slider): the focus ring lands here when the
  // page comes, rather than on the first control in reading order.
  PageNode& FirstFocus();

  // [Parts] Any other component (a game's own), made when the node is built, then set up.
  template <typename T, typename... Args>
  PageNode& Add(Args... args) {
    _steps.push_back([=](Node& n) { n.AddComponent<T>(args...); });
    return *this;
  }
  template <typename T>
  PageNode& Configure(std::function<void(T&)> setup) {
    _steps.push_back([setup = std::move(setup)](Node& n) {
      if (T* t = n.GetComponent<T>()) setup(*t);
    });
    return *this;
  }
  // [Fields] Once the whole page is built (row items and panels included), the node (Node) or
  // its T goes into the page field of the nearest P at or above the node; a list gets it
  // appended, in the page's order. A missing T or P is an error, as a dead button is, and so is
  // a page field of the page's owners that nothing fills (PageField.h).
  template <typename P, typename T>
  PageNode& Field(PageField<T> P::*member) {
    _binds.push_back([member](Node& n) -> std::string {
      P* owner = n.GetComponentInParent<P>();
      T* part = PagePart<T>(n);
      if (!owner) return "no " + PageTypeName(typeid(P)) + " above for its field";
      if (!part) return "no " + PageTypeName(typeid(T)) + " for its field";
      owner->*member = part;
      return {};
    });
    return *this;
  }
  template <typename P, typename T>
  PageNode& Field(PageFieldList<T> P::*member) {
    _binds.push_back([member](Node& n) -> std::string {
      P* owner = n.GetComponentInParent<P>();
      T* part = PagePart<T>(n);
      if (!owner) return "no " + PageTypeName(typeid(P)) + " above for its field";
      if (!part) return "no " + PageTypeName(typeid(T)) + " for its field";
      (owner->*member).push_back(part);
      return {};
    });
    return *this;
  }
  // Runs once the whole page is built, with the nearest P at or above the node (for a part
  // that needs more than a field: a template, a callback).
  template <typename P>
  PageNode& With(std::function<void(P&, Node&)> setup) {
    _binds.push_back([setup = std::move(setup)](Node& n) -> std::string {
      P* owner = n.GetComponentInParent<P>();
      if (!owner) return "no " + PageTypeName(typeid(P)) + " above";
      setup(*owner, n);
      return {};
    });
    return *this;
  }
  // Tests and tools find this node (and its widgets) by the key.
  PageNode& Bind(std::string key);
  PageNode& Children(std::vector<PageNode> children);
  PageNode& Child(PageNode child);

  // [Read] for tests and tools.
  const std::string& Name() const { return _name; }
  const std::string& Key() const { return _key; }
  const std::vector<PageNode>& ChildNodes() const { return _children; }
  const std::optional<std::string>& Action() const { return _action; }

 private:
  friend class PageBuilder;
  using PictureSpec = page_detail::PictureSpec;
  using LabelSpec = page_detail::LabelSpec;
  using LayoutSpec = page_detail::LayoutSpec;
  using ScrollSpec = page_detail::ScrollSpec;
  using GroupSpec = page_detail::GroupSpec;

  std::string _name, _key;
  Vec2 _at, _scale{1, 1};
  std::optional<Vec2> _size;
  float _rotation = 0;
  bool _hidden = false, _noHits = false, _mask = false, _button = false, _plainButton = false,
       _pressable = false;
  std::optional<engine::Pin> _pin;
  AnchorTarget _pinTarget = AnchorTarget::Parent;
  Padding _margins;
  std::optional<AnchorPlace> _landscape;
  std::optional<PictureSpec> _picture;
  std::optional<LabelSpec> _label;
  std::optional<std::string> _action;
  LayoutSpec _layout;
  std::optional<ScrollSpec> _scroll;
  std::optional<GroupSpec> _group;
  std::optional<int> _sorting;
  std::vector<std::function<void(Node&)>> _steps;
  std::vector<std::function<std::string(Node&)>> _binds;  // an error line, or empty
  std::vector<PageNode> _children;
};

// What every button built from a description gets besides its click (the game's click sound and
// pressed motion); nothing until set. PlainButton() opts a button out.
void SetPageButtonParts(std::function<void(Node& button)> parts);

using PageActions = std::map<std::string, std::function<void()>, std::less<>>;

// What BuildPage made: the top nodes and every bound node by key.
class BuiltPage {
 public:
  const std::vector<Node*>& Roots() const { return _roots; }
  Node* Find(std::string_view key) const;
  template <typename T>
  T* Get(std::string_view key) const {
    Node* n = Find(key);
    return n ? n->GetComponent<T>() : nullptr;
  }
  // Sets the field to the bound node's T, logging an error (and leaving null) when the key or
  // the component is missing.
  template <typename T>
  bool Bind(std::string_view key, T*& field) const {
    field = Get<T>(key);
    if (!field) Missing(key);
    return field != nullptr;
  }
  template <typename T>
  bool Bind(std::string_view key, Ref<T>& field) const {
    T* found = nullptr;
    const bool ok = Bind(key, found);
    field = Ref<T>(found);
    return ok;
  }
  bool Bind(std::string_view key, Node*& field) const;
  template <typename T>
  bool Bind(std::string_view key, PageField<T>& field) const {
    T* found = nullptr;
    const bool ok = Bind(key, found);
    field = found;
    return ok;
  }
  std::vector<std::string> Keys() const;
  // The actions the page's buttons ask for, each once, in build order.
  std::vector<std::string> Actions() const;

  // Names the actions of a page built without them (the handlers may call the page's own
  // parts, which exist only now). Until then its buttons are not interactable; a button whose
  // action is not given stays so, and both that and a handler no button asks for are errors.
  void Connect(const PageActions& actions);

  // Errors met while building and binding (also logged): unknown or unused actions, repeated
  // keys, keys asked for that are not bound.
  const std::vector<std::string>& Errors() const { return _errors; }

 private:
  friend class PageBuilder;
  struct ActionButton {
    std::string action, name;
    Ref<Button> button;
    bool connected = false;
  };
  void Missing(std::string_view key) const;
  void Error(std::string text) const;
  void Attach(ActionButton& entry, const PageActions& actions);
  void CheckUsed(const PageActions& actions) const;
  std::vector<Node*> _roots;
  std::map<std::string, Ref<Node>, std::less<>> _bound;
  std::vector<ActionButton> _buttons;
  mutable std::vector<std::string> _errors;
};

// Builds the description under a parent node, or as roots of a scene. With actions, each button
// gets its handler now; a button whose action is not among them is built not interactable (and
// the error logged): no dead buttons. Without, the code after building names them (Connect).
BuiltPage BuildPage(Node& parent, const std::vector<PageNode>& page, const PageActions& actions);
BuiltPage BuildPage(Scene& scene, const std::vector<PageNode>& page, const PageActions& actions);
BuiltPage BuildPage(Node& parent, const std::vector<PageNode>& page);
BuiltPage BuildPage(Scene& scene, const std::vector<PageNode>& page);

}  // namespace engine
