// The looks and the smallest node builders that every hand-built page shares: one palette, the
// UI pictures' names, and boxes, labels and weak button actions.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace pageparts {

using engine::Color;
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

inline engine::Node* Box(engine::Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
  engine::Node* n = parent->CreateChild(name);
  n->localPosition = pos;
  n->size = size;
  return n;
}

inline engine::Text* Label(engine::Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                           const std::string& text, float fontSize, Color color = WHITE) {
  auto* t = Box(parent, name, pos, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->shadow = true;
  return t;
}

// A panel's content node (see the pages' MakePanel).
inline engine::Node* Frame(engine::Component* panel) {
  return panel->GetNode()->Find("Frame");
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
