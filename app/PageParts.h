// What every page of the game is made of, in one place: the palette, the UI pictures' names, and
// the parts (picture, plate, caption, action button, switch row, bar, coin and heart chips,
// dialog frame, page header), and the one panel builder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Page.h"
#include "engine/ui/Widgets.h"
#include "ui/BackKeyButton.h"
#include "ui/effects/Switch.h"

namespace pageparts {

using engine::Color;
using engine::PageNode;
using engine::Vec2;

inline const Color WHITE{1, 1, 1, 1};
inline const Color SOFT{0.82f, 0.88f, 1, 1};
inline const Color GOLD{1, 0.84f, 0.25f, 1};
inline const Color FRAME{0.14f, 0.22f, 0.45f, 1};
inline const Color WELL{0.08f, 0.13f, 0.3f, 1};
inline const Color CARD{0.11f, 0.18f, 0.38f, 0.96f};
inline const Color CHIP{0.08f, 0.13f, 0.3f, 0.9f};
inline const Color GO{0.3f, 0.72f, 0.35f, 1};
inline const Color STOP{0.86f, 0.36f, 0.3f, 1};
inline const Color NEUTRAL{0.3f, 0.47f, 0.85f, 1};
inline const Color VIDEO{0.95f, 0.6f, 0.15f, 1};
inline const Color SHADE{0.03f, 0.05f, 0.14f, 0.7f};  // the dim backdrop behind a dialog
inline const Color CLEAR_HIT{0, 0, 0,
                             0.001f};  // takes presses and drags, draws nothing to speak of

inline const char* const PANEL = "Images/UI/panel";
inline const char* const HEART = "Images/UI/heart";
inline const char* const COIN = "Images/UI/coin";
inline const char* const STAR = "Images/UI/star";
inline const char* const STAR_EMPTY = "Images/UI/star_empty";
inline const char* const LOCK = "Images/UI/lock";
inline const char* const VIDEO_ICON = "emoji:\U0001F3AC";

// How far a button's face stands up from its picture; pressing sinks it
// (ButtonAnimationController).
inline constexpr float FACE_RAISE = 6;

// A picture stretched over its box that takes no presses.
inline PageNode Pic(std::string name, Vec2 at, Vec2 size, std::string sprite, Color color = WHITE) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Picture(std::move(sprite), color)
      .NoHits();
}

// A picture in its own shape (an icon, a sticker) that takes no presses.
inline PageNode Icon(std::string name, Vec2 at, Vec2 size, std::string sprite,
                     Color color = WHITE) {
  return Pic(std::move(name), at, size, std::move(sprite), color).KeepAspect();
}

// A rounded plate (a well inside a frame, a chip, a card).
inline PageNode Plate(std::string name, Vec2 at, Vec2 size, Color color,
                      std::string sprite = PANEL) {
  return Pic(std::move(name), at, size, std::move(sprite), color);
}

// A line of shadowed text, centred in its box.
inline PageNode Caption(std::string name, Vec2 at, Vec2 size, std::string text, float fontSize,
                        Color color = WHITE, engine::TextAlign align = engine::TextAlign::Center) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Label(std::move(text), fontSize, align, color)
      .Shadow();
}

// A button: the button picture (the green and orange buttons have pictures of their own, others
// tint the plain one or the sprite given) and its face, raised a little, with the caption and an
// optional icon at its left. The caller places it and gives its click (OnClick).
inline PageNode ActionButton(std::string name, std::string caption, Color color,
                             Vec2 size = {560, 150}, const char* icon = nullptr,
                             float fontSize = 58, const char* sprite = nullptr) {
  PageNode button = PageNode(std::move(name)).Size(size.x, size.y);
  if (sprite) {
    button.Picture(sprite, color);
  } else if (color == GO) {
    button.Picture("Images/UI/button_green");
  } else if (color == VIDEO) {
    button.Picture("Images/UI/button_orange");
  } else {
    button.Picture("Images/UI/button", color);
  }
  PageNode face = PageNode("Face").At(0, FACE_RAISE).Size(size.x, size.y);
  float textX = 0;
  float textW = size.x - 30;
  if (icon) {
    const float side = size.y * 0.6f;
    face.Child(Pic("Icon", {-size.x / 2 + side / 2 + 30, 0}, {side, side}, icon));
    textX = side / 2 + 10;
    textW = size.x - side - 70;
  }
  if (!caption.empty())
    face.Child(Caption("Label", {textX, 0}, {textW, size.y - 20}, std::move(caption), fontSize)
                   .ShrinkToFit(fontSize * 0.6f));
  return button.Child(std::move(face));
}

// A framed dialog's content node with its title on top (and, drawn behind the title, the
// dialog's own art).
inline PageNode DialogFrame(Vec2 size, const std::string& title, Vec2 at = {0, 40},
                            std::vector<PageNode> behind = {}) {
  PageNode frame =
      PageNode("Frame").At(at.x, at.y).Size(size.x, size.y).Picture(PANEL, FRAME).NoHits();
  frame.Children(std::move(behind));
  if (!title.empty())
    frame.Child(Caption("Title", {0, size.y / 2 - 100}, {size.x - 240, 130}, title, 84, GOLD)
                    .ShrinkToFit(56));
  return frame;
}

// A full page's content node, unframed.
inline PageNode PageFrame() {
  return PageNode("Frame").Size(1080, 1920);
}

// One switch: the lit track, the grey track over it while off, a knob that slides; the whole is
// an on/off button (Switch, ui/effects/ToggleButton.h). The caller adds its Field.
PageNode SwitchPart(std::string name);

// A row of a settings list: an optional icon, the label, the switch at the right (into the
// panel's field).
PageNode SwitchRow(std::string name, const char* icon, std::string label, float width,
                   PageNode switchPart);
template <typename P>
PageNode SwitchRow(std::string name, const char* icon, std::string label, float width,
                   engine::PageField<Switch> P::*field) {
  PageNode part = SwitchPart(name).Field(field);
  return SwitchRow(std::move(name), icon, std::move(label), width, std::move(part));
}

// A horizontal bar with a filled part (a progress or countdown slider); BarText is a caption on
// it (a child of the bar).
PageNode Bar(std::string name, Vec2 size, Color fillColor);
PageNode BarText(Vec2 barSize, float fontSize = 40);

// The lives display: a heart with the count, the time to the next life (or "Full"), a plus.
PageNode LivesChip();
// The coins display: a coin and the balance.
PageNode CoinsChip();

// One icon of a burst (a coin or a heart), built under parent.
engine::Node* BuildCoinIcon(engine::Node* parent);
engine::Node* BuildLifeIcon(engine::Node* parent);

// A full page's content node with its header kept to the safe area's top on any screen: the
// title, a close button at the top right that calls close on the page's panel, and whatever else
// the page keeps in its header (placed from the header's centre).
template <typename P>
PageNode PageWithHeader(const std::string& title, void (P::*close)(),
                        std::vector<PageNode> extras = {}) {
  PageNode header =
      PageNode("Header")
          .Pin(engine::Pin::Top, engine::AnchorTarget::SafeArea)
          .Size(1080, 200)
          .Children({
              Plate("HeaderBack", {0, 0}, {1080, 200}, {0.07f, 0.11f, 0.26f, 0.92f}),
              // Between the coin and heart counts some pages show at the left and right.
              Caption("Title", {-20, 0}, {520, 130}, title, 84, GOLD).ShrinkToFit(56),
              // The back key presses it too.
              ActionButton("Close", "X", STOP, {120, 120}, nullptr, 60)
                  .At(440, 0)
                  .OnClick(close)
                  .template Add<BackKeyButton>(),
          });
  header.Children(std::move(extras));
  return PageNode("Frame").Size(1080, 1920).Child(std::move(header));
}

// What every built button of the game gets: the "button" click sound and, when it has a face,
// the pressed motion.
void InstallButtonParts();

// How a panel's node looks: the canvas-sized node named name, a dim backdrop that takes every
// press (or none), stretched over a tall screen's edges too when fillScreen.
struct PanelShell {
  std::string name;
  std::optional<Color> backdrop;
  bool fillScreen = true;
};

// Builds a panel in two steps: its shell first (the node with the Panel component, which wakes
// now, then hidden), then the content beneath it, whose fields and clicks find the panel (and
// whose build reports the panel's fields it leaves unfilled).
template <typename Panel>
Panel* BuildPanel(engine::Node& root, const PanelShell& shell, const std::vector<PageNode>& content,
                  const engine::PageActions& actions = {}) {
  PageNode node = PageNode(shell.name).Size(1080, 1920);
  if (shell.fillScreen) node.Pin(engine::Pin::Fill, engine::AnchorTarget::Screen);
  if (shell.backdrop) node.Solid(*shell.backdrop);
  engine::BuiltPage built = engine::BuildPage(root, {node}, {});
  engine::Node* panelNode = built.Roots()[0];
  auto* panel = panelNode->AddComponent<Panel>();
  panelNode->SetActive(false);
  engine::BuildPage(*panelNode, content, actions);
  return panel;
}

// Builds a row item (its root carries the item's component) under parent.
inline engine::Node* BuildItem(engine::Node* parent, const PageNode& item) {
  return engine::BuildPage(*parent, {item}, {}).Roots()[0];
}

}  // namespace pageparts
