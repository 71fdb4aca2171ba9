// What every page of the game shares: one palette, the UI pictures' names, the shadowed caption
// line of a page description, the one panel builder, and weak button actions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Page.h"
#include "engine/ui/Widgets.h"

namespace pageparts {

using engine::Color;
using engine::PageNode;
using engine::Vec2;

inline const Color WHITE{1, 1, 1, 1};
inline const Color SOFT{0.82f, 0.88f, 1, 1};
inline const Color GOLD{1, 0.84f, 0.25f, 1};
inline const Color FRAME{0.14f, 0.22f, 0.45f, 1};
inline const Color WELL{0.08f, 0.13f, 0.3f, 1};
inline const Color GO{0.3f, 0.72f, 0.35f, 1};
inline const Color STOP{0.86f, 0.36f, 0.3f, 1};
inline const Color NEUTRAL{0.3f, 0.47f, 0.85f, 1};

inline const char* const HEART = "Images/UI/heart";
inline const char* const COIN = "Images/UI/coin";
inline const char* const STAR = "Images/UI/star";
inline const char* const STAR_EMPTY = "Images/UI/star_empty";
inline const char* const VIDEO_ICON = "emoji:\U0001F3AC";

// A line of shadowed text, centred in its box.
inline PageNode Caption(std::string name, Vec2 at, Vec2 size, std::string text, float fontSize,
                        Color color = WHITE, engine::TextAlign align = engine::TextAlign::Center) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Label(std::move(text), fontSize, align, color)
      .Shadow();
}

// A button on a tinted picture (the plain button unless told), with an optional caption.
inline PageNode TintButton(std::string name, const std::string& caption, Vec2 at, Vec2 size,
                           Color color, std::string action, float fontSize = 52,
                           const char* sprite = "Images/UI/button") {
  PageNode button = PageNode(std::move(name))
                        .At(at.x, at.y)
                        .Size(size.x, size.y)
                        .Picture(sprite, color)
                        .OnClick(std::move(action));
  if (!caption.empty())
    button.Child(Caption("Label", {0, 0}, {size.x - 24, size.y - 16}, caption, fontSize));
  return button;
}

// How a panel's node looks: the canvas-sized node named name, a dim backdrop that takes every
// press (or none), stretched over a tall screen's edges too when fillScreen.
struct PanelShell {
  std::string name;
  std::optional<Color> backdrop;
  bool fillScreen = true;
};

template <typename Panel>
struct BuiltPanel {
  Panel* panel = nullptr;
  engine::BuiltPage page;  // the content, its actions still to name (BuiltPage::Connect)
};

// Builds a panel in two steps: its shell first (the node, hidden, with the Panel component, so
// the panel wakes now), then the content beneath it, which wakes when the page first shows.
template <typename Panel>
BuiltPanel<Panel> BuildPanel(engine::Node& root, const PanelShell& shell,
                             const std::vector<PageNode>& content) {
  PageNode node = PageNode(shell.name).Size(1080, 1920);
  if (shell.fillScreen) node.Pin(engine::Pin::Fill, engine::AnchorTarget::Screen);
  if (shell.backdrop) node.Solid(*shell.backdrop);
  node.Add<Panel>().Hidden();
  engine::BuiltPage built = engine::BuildPage(root, {node}, {});
  engine::Node* panelNode = built.Roots()[0];
  BuiltPanel<Panel> out;
  out.panel = panelNode->GetComponent<Panel>();
  out.page = engine::BuildPage(*panelNode, content);
  return out;
}

// A button action on a component that may be gone by the time it is pressed.
template <typename T, typename Base>
std::function<void()> Call(T* target, void (Base::*method)()) {
  engine::Ref<T> ref(target);
  return [ref, method] {
    if (T* t = ref.Get()) (t->*method)();
  };
}

}  // namespace pageparts
