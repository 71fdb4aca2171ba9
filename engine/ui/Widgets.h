// The state of the basic widgets. They hold what a renderer needs to draw them and what input
// needs to hit them; the renderer draws them in node order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A picture, tinted by colour. sprite is a packaged path without extension ("Images/bg_1"),
// or "emoji:<utf-8>" for an emoji drawn from the colour emoji font.
class Image : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer hits (for buttons under or on it)
  bool preserveAspect = false;
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;  // reference units
  Color color = Color::Black();
  TextAlign align = TextAlign::Center;
  bool shadow = false;
};

// A clickable widget. Click() runs the handlers in the order they were added (only when
// interactable and active).
class Button : public Component {
 public:
  bool interactable = true;
  bool pressed = false;  // held down right now (drawn darker)

  // Returns an id for RemoveOnClick.
  int AddOnClick(std::function<void()> handler);
  void RemoveOnClick(int id);
  void RemoveAllOnClick() { _handlers.clear(); }
  size_t OnClickCount() const { return _handlers.size(); }
  // A click from input or a test; false when it was ignored.
  bool Click();

 private:
  std::vector<std::pair<int, std::function<void()>>> _handlers;
  int _nextId = 1;
};

// Transparency for a whole subtree; multiplies with ancestors' groups.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The product of every group's alpha from this node up (1 without groups).
float EffectiveAlpha(const class Node* node);
// False when a group on the way up is not interactable or does not block raycasts.
bool GroupsAllowInput(const class Node* node);

}  // namespace engine
