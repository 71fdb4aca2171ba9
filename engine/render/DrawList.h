// What one frame draws: a flat list of commands in draw order, built from the scene tree by
// BuildDrawList and played by a renderer. Plain data, so tests can read it without a display.
// Positions are canvas units (1080 x 1920, origin at the centre, y up).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine {

class App;

enum class DrawKind { Picture, Text, CurvedText, Geometry, PushClip, PopClip };

struct DrawVertex {
  Vec2 position;  // canvas units
  Color color;
  Vec2 uv;  // 0..1 across the texture
  bool operator==(const DrawVertex&) const = default;
};

struct DrawCommand {
  DrawKind kind = DrawKind::Picture;
  std::string resource;  // Picture/Geometry: sprite name; Text/CurvedText: the text
  Vec2 center;           // the node's centre
  Vec2 size;             // the node's own size (before scale)
  Vec2 scale{1, 1};      // world scale
  float rotation = 0;    // world rotation, degrees counter-clockwise
  Color color;           // final colour, group alpha and control tint included
  // Picture
  float fill = 1;  // drawn from the left up to this part of the width
  bool preserveAspect = false;
  // Text and CurvedText
  float fontSize = 0;
  TextAlign align = TextAlign::Center;
  bool shadow = false;
  Color shadowColor;
  Vec2 shadowOffset;
  float outlineWidth = 0;  // Text: canvas units
  Color outlineColor;
  float arcDegrees = 0;
  // Geometry: triangles, three vertices each
  std::vector<DrawVertex> vertices;
  // PushClip: the clip box (intersected with the enclosing one by the renderer)
  Rect clip;
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  std::vector<DrawCommand> commands;
  void Clear() { commands.clear(); }
  // Two lists that draw the same pixels (the same commands in the same order; the pictures behind
  // the names being the same, see PicturesRevision).
  bool operator==(const DrawList&) const = default;
};

// Walks every loaded scene in draw order and appends its visible widgets, then the focus ring
// (engine/ui/Focus.h) over everything when it shows.
void BuildDrawList(App& app, DrawList& out);
struct FocusState;
void AppendFocusRing(const FocusState& focus, DrawList& out);

// Triangles of a polyline (exposed for tests and the line widget's own users).
void AppendLineGeometry(const std::vector<Vec2>& worldPoints, float width, Color color, bool loop,
                        bool tile, float tileLength, std::vector<DrawVertex>& out);

}  // namespace engine
