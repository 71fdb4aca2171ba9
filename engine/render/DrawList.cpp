// Builds the frame's draw list from the scene tree: one depth-first walk per root in draw
// order, carrying the world transform and the group alpha down so each node costs O(1).
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Particles.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// World transform: p' = (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The local transform applies first, then this one: a parent at x 10 with scale 2 puts a child
  // at local x 3 at 2 * 3 + 10 = 16.
  Affine Then(const Affine& local) const {  // this * local
    return {a * local.a + c * local.b,        b * local.a + d * local.b,
            a * local.c + c * local.d,        b * local.c + d * local.d,
            a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
  }
  // Scales first, then rotates, then moves. A rotation of 90 degrees at scale 1 gives a = 0, b =
  // 1, c = -1, d = 0, taking (1, 0) to (0, 1).
  static Affine Local(const Node& n) {
    float r = n.localRotation * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * n.localScale.x, sn * n.localScale.x, -sn * n.localScale.y,
            cs * n.localScale.y, n.localPosition.x,   n.localPosition.y};
  }
};

Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color WithAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

// Walk appends to out and keeps clips in step with the PushClip and PopClip commands it emits;
// Visible reads the top of that stack.
struct Builder {
  DrawList& out;
  std::vector<Rect> clips;  // the clip boxes in force, innermost last

  // False when the node's rectangle lies wholly outside the clip in force: a long scrolled
  // list then costs nothing for the items out of view.
  bool Visible(const Node& n, const Affine& m) const {
    if (clips.empty()) return true;
    // The rectangle is centred on the node's origin. All four corners are transformed because a
    // rotated node's extent can come from any of them; the box around them may be too large, never
    // too small, so nothing in view is dropped.
    Vec2 h = n.size / 2;
    Vec2 c[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}),
                 m.Apply({-h.x, h.y})};
    Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vec2 p : c) {
      r.minX = std::min(r.minX, p.x);
      r.minY = std::min(r.minY, p.y);
      r.maxX = std::max(r.maxX, p.x);
      r.maxY = std::max(r.maxY, p.y);
    }
    const Rect& k = clips.back();
    // Boxes that only touch count as visible.
    return r.maxX >= k.minX && r.minX <= k.maxX && r.maxY >= k.minY && r.minY <= k.maxY;
  }

  void Fill(DrawCommand& cmd, const Node& n, const Affine& m, Vec2 scale, float rotation) {
    cmd.center = m.Apply({0, 0});
    cmd.size = n.size;
    cmd.scale = scale;
    cmd.rotation = rotation;
  }

  void Walk(Node& n, const Affine& parent, Vec2 parentScale, float parentRotation,
            float parentAlpha) {
    if (!n.ActiveSelf()) return;
    Affine m = parent.Then(Affine::Local(n));
    // Scale and rotation are carried beside the matrix because the draw commands store them as
    // separate values.
    Vec2 scale{parentScale.x * n.localScale.x, parentScale.y * n.localScale.y};
    float rotation = parentRotation + n.localRotation;
    float alpha = parentAlpha;
    bool masked = false;
    const Selectable* control = nullptr;
    // A first pass gathers alpha, control and mask before anything is drawn, so an Image is tinted
    // by its Selectable whichever of the two comes first on the node.
    for (const auto& comp : n.Components()) {
      Component* c = comp.get();
      if (c->IsDestroyPending() || !c->Enabled()) continue;
      if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
        // Under an inherited alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its
        // parents.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      } else if (auto* s = dynamic_cast<Selectable*>(c)) {
        control = s;
      } else if (dynamic_cast<RectMask*>(c)) {
        masked = true;
      } else if (auto* clip = dynamic_cast<ClipAnimation*>(c)) {
        alpha *= clip->FadeAlpha();  // a clip's movement shown as a fade (reduced motion)
      }
    }
    if (alpha <= 0) return;  // nothing below can show
    // Applied only to Image and Text, whose extent is the node's rectangle. Curved text, lines and
    // particles can reach beyond it, and so can children, which are walked in any case.
    const bool visible = Visible(n, m);
    for (const auto& comp : n.Components()) {
      Component* c = comp.get();
      if (c->IsDestroyPending() || !c->Enabled()) continue;
      if (auto* img = dynamic_cast<Image*>(c)) {
        if (!visible) continue;
        DrawCommand& cmd = out.commands.emplace_back();
        cmd.kind = DrawKind::Picture;
        cmd.resource = img->sprite;
        Fill(cmd, n, m, scale, rotation);
        Color tint = control ? control->CurrentTint() : Color::White();
        cmd.color = WithAlpha(Mul(img->color, tint), alpha);
        // Until the picture is ready the placeholder replaces both resource and colour, with the
        // control's tint and the alpha still applied.
        if (!img->PictureReady()) {
          cmd.resource = img->placeholder;
          cmd.color = WithAlpha(Mul(img->placeholderColor, tint), alpha);
        }
        cmd.fill = img->type == ImageType::Filled ? std::clamp(img->fillAmount, 0.0f, 1.0f) : 1;
        cmd.preserveAspect = img->preserveAspect;
      } else if (auto* text = dynamic_cast<Text*>(c)) {
        if (text->text.empty() || !visible) continue;
        DrawCommand& cmd = out.commands.emplace_back();
        cmd.kind = DrawKind::Text;
        cmd.resource = text->text;
        Fill(cmd, n, m, scale, rotation);
        cmd.color = WithAlpha(text->color, alpha);
        cmd.fontSize = text->DrawnFontSize();
        cmd.align = text->align;
        cmd.outlineWidth = std::max(0.0f, text->outlineWidth);
        cmd.outlineColor = WithAlpha(text->outlineColor, alpha);
        cmd.shadow = text->shadow;
        cmd.shadowColor = WithAlpha(text->shadowColor, alpha);
        cmd.shadowOffset = text->shadowOffset;
      } else if (auto* curved = dynamic_cast<CurvedText*>(c)) {
        if (curved->text.empty()) continue;
        DrawCommand& cmd = out.commands.emplace_back();
        cmd.kind = DrawKind::CurvedText;
        cmd.resource = curved->text;
        Fill(cmd, n, m, scale, rotation);
        cmd.color = WithAlpha(curved->color, alpha);
        // A scale of zero or less is treated as 1.
        cmd.fontSize = curved->fontSize * (Text::sizeScale > 0 ? Text::sizeScale : 1);
        cmd.arcDegrees = curved->arcDegrees;
        cmd.shadow = curved->shadow;
        cmd.shadowColor = WithAlpha(curved->shadowColor, alpha);
        cmd.shadowOffset = curved->shadowOffset;
      } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
        if (line->points.size() < 2) continue;
        DrawCommand& cmd = out.commands.emplace_back();
        cmd.kind = DrawKind::Geometry;
        cmd.resource = line->texture;
        Fill(cmd, n, m, scale, rotation);
        cmd.color = WithAlpha(line->color, alpha);
        std::vector<Vec2> world;
        world.reserve(line->points.size());
        for (Vec2 p : line->points) world.push_back(m.Apply(p));
        // The points go to world space through the matrix, so the width needs a factor of its own,
        // the mean of both scales: scale (2, 1) turns a width of 4 into 6.
        float s = (std::abs(scale.x) + std::abs(scale.y)) / 2;
        AppendLineGeometry(world, line->width * s, cmd.color, line->loop,
                           line->textureMode == LineTextureMode::Tile && !line->texture.empty(),
                           line->tileLength * s, cmd.vertices);
      } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(c)) {
        if (emitter->ParticleCount() == 0) continue;
        DrawCommand& cmd = out.commands.emplace_back();
        cmd.kind = DrawKind::Geometry;
        cmd.resource = emitter->sprite;
        Fill(cmd, n, m, scale, rotation);
        cmd.color = WithAlpha(emitter->color, alpha);
        AppendParticles(*emitter, m, cmd);
      }
    }
    // Pushed after the node's own components, so the mask cuts its children and not itself.
    if (masked) {
      DrawCommand& cmd = out.commands.emplace_back();
      cmd.kind = DrawKind::PushClip;
      cmd.clip = WorldBounds(&n);
      // The command carries this node's box alone, while the stack keeps its overlap with the
      // outer clips for Visible to test against.
      clips.push_back(clips.empty() ? cmd.clip : clips.back().Intersect(cmd.clip));
    }
    for (size_t i = 0; i < n.ChildCount(); ++i) {
      Walk(*n.Child(i), m, scale, rotation, alpha);
    }
    // There is no return between push and pop, so the commands stay paired.
    if (masked) {
      out.commands.emplace_back().kind = DrawKind::PopClip;
      clips.pop_back();
    }
  }

  void AppendParticles(const ParticleEmitter& e, const Affine& m, DrawCommand& cmd) {
    cmd.vertices.reserve(e.ParticleCount() * 6);
    // The square root of the area factor gives one size for both axes: scale (4, 1) gives 2. The
    // absolute value covers mirrored nodes.
    float s = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    for (const Particle& p : e.Particles()) {
      // Runs from 0 at birth to 1 at the end of life. A lifetime of zero counts as ended, which
      // avoids dividing by it.
      float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
      // Half the side of the square: sizes 10 to 20 at t = 0.5 give 15, so 7.5 at scale 1.
      float half = Lerp(p.startSize, p.endSize, t) * s / 2;
      Color col = cmd.color;
      if (e.fade) col.a *= 1 - t;
      Vec2 c = m.Apply(p.position);
      // Only the particle's own rotation turns the square; the node's transform places its centre
      // and sets its size.
      float r = p.rotation * kDegToRad;
      Vec2 ux{std::cos(r) * half, std::sin(r) * half};
      Vec2 uy{-ux.y, ux.x};
      Vec2 q[4] = {c - ux - uy, c + ux - uy, c + ux + uy, c - ux + uy};
      Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      // Two triangles share the diagonal from corner 0 to corner 2; the vertices are written out
      // six per particle, as reserved above.
      for (int idx : {0, 1, 2, 0, 2, 3}) cmd.vertices.push_back({q[idx], col, uv[idx]});
    }
  }
};

// A vector too short to have a direction becomes zero instead of being divided by almost nothing;
// the mitre test in AppendLineGeometry relies on this.
Vec2 Normalized(Vec2 v) {
  float len = v.Length();
  return len > 1e-6f ? v / len : Vec2{0, 0};
}
Vec2 Perp(Vec2 v) {
  return {-v.y, v.x};
}

}  // namespace

// Builds one quad per segment, with neighbouring quads sharing the offset at their common point so
// that bends leave no gap. Vertices are added to out, which is not cleared.
void AppendLineGeometry(const std::vector<Vec2>& input, float width, Color color, bool loop,
                        bool tile, float tileLength, std::vector<DrawVertex>& out) {
  // Drop repeated points: they have no direction.
  std::vector<Vec2> pts;
  for (Vec2 p : input) {
    if (pts.empty() || (p - pts.back()).Length() > 1e-4f) pts.push_back(p);
  }
  // A loop is closed by repeating its first point, unless the input already ends there. Two points
  // stay a plain line.
  if (loop && pts.size() > 2 && (pts.front() - pts.back()).Length() > 1e-4f) {
    pts.push_back(pts.front());
  }
  if (pts.size() < 2 || width <= 0) return;
  // The repeated point counts, so the smallest closed shape, a triangle, has 4 points.
  bool closed = loop && pts.size() > 3;
  size_t n = pts.size();
  float half = width / 2;
  // Mitred offsets at each point, capped so a sharp corner does not spike.
  std::vector<Vec2> offset(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 dirIn, dirOut;
    if (i > 0) dirIn = Normalized(pts[i] - pts[i - 1]);
    if (i + 1 < n) dirOut = Normalized(pts[i + 1] - pts[i]);
    // The first and last points coincide, so each takes its missing direction from across the
    // seam. Both then get matching offsets and the loop closes cleanly.
    if (closed && i == 0) dirIn = Normalized(pts[n - 1] - pts[n - 2]);
    if (closed && i == n - 1) dirOut = Normalized(pts[1] - pts[0]);
    // An open end has one direction only; using it for both sides cuts the line off square.
    if (i == 0 && !closed) dirIn = dirOut;
    if (i == n - 1 && !closed) dirOut = dirIn;
    Vec2 nIn = Perp(dirIn), nOut = Perp(dirOut);
    Vec2 miter = Normalized(nIn + nOut);
    // The cosine of half the turn. Dividing by it keeps the width constant through the bend: for a
    // right angle it is about 0.707, so a half width of 2 gives an offset of about 2.83.
    float dot = miter.x * nOut.x + miter.y * nOut.y;
    // A line folding straight back has no mitre, and below 0.25 the offset would exceed four half
    // widths. Both cases fall back to the outgoing segment's normal.
    if (miter.Length() < 0.5f || dot < 0.25f) {
      miter = nOut;
      dot = 1;
    }
    offset[i] = miter * (half / dot);
  }
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += (pts[i] - pts[i - 1]).Length();
  // v is 0 on the side the offset points to and 1 on the other; u runs along the line from ua to
  // ub.
  auto quad = [&](Vec2 a, Vec2 oa, float ua, Vec2 b, Vec2 ob, float ub) {
    DrawVertex v[4] = {{a + oa, color, {ua, 0}},
                       {a - oa, color, {ua, 1}},
                       {b - ob, color, {ub, 1}},
                       {b + ob, color, {ub, 0}}};
    for (int idx : {0, 1, 2, 0, 2, 3}) out.push_back(v[idx]);
  };
  float dist = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    Vec2 a = pts[i], b = pts[i + 1];
    float len = (b - a).Length();
    // Stretches the texture once over the whole line: segments of 30 and 10 get u from 0 to 0.75
    // and from 0.75 to 1. A tile length of zero or less also comes here, as it cannot be divided
    // by.
    if (!tile || tileLength <= 0) {
      float ua = total > 0 ? dist / total : 0, ub = total > 0 ? (dist + len) / total : 1;
      quad(a, offset[i], ua, b, offset[i + 1], ub);
    } else {
      // Split at tile boundaries so each piece maps inside one repeat of the texture.
      float s = 0;
      while (s < len - 1e-4f) {
        float d0 = dist + s;
        // The small nudge counts a point just short of a boundary as past it; otherwise rounding
        // could give pieces of almost no length and the loop would hardly advance.
        float tileStart = std::floor(d0 / tileLength + 1e-5f) * tileLength;
        // With tiles of 10, a segment of 8 starting at distance 7 splits at 3: the first piece has
        // u from 0.7 to 1, the second from 0 to 0.5.
        float e = std::min(len, tileStart + tileLength - dist);
        float t0 = s / len, t1 = e / len;
        Vec2 p0 = Lerp(a, b, t0), p1 = Lerp(a, b, t1);
        // Offsets are interpolated like the points, so the cut pieces keep the outline of the
        // whole segment.
        Vec2 o0 = Lerp(offset[i], offset[i + 1], t0), o1 = Lerp(offset[i], offset[i + 1], t1);
        quad(p0, o0, (d0 - tileStart) / tileLength, p1, o1, (dist + e - tileStart) / tileLength);
        s = e;
      }
    }
    dist += len;
  }
}

// Commands are appended to out without clearing it. The focus ring comes last, outside all clips,
// so it lies over the whole scene.
void BuildDrawList(App& app, DrawList& out) {
  Builder b{out, {}};
  for (Node* root : RootsInDrawOrder(app)) b.Walk(*root, Affine{}, {1, 1}, 0, 1);
  AppendFocusRing(SharedFocus(), out);
}

void AppendFocusRing(const FocusState& focus, DrawList& out) {
  std::optional<Rect> ring = focus.RingRect();
  if (!ring) return;
  std::vector<Vec2> box = {{ring->minX, ring->minY},
                           {ring->maxX, ring->minY},
                           {ring->maxX, ring->maxY},
                           {ring->minX, ring->maxY}};
  // The edge is drawn first and the ring over it, both centred on the same outline.
  for (auto [width, color] : {std::pair{FocusState::RING_EDGE_WIDTH, FocusState::RING_EDGE_COLOR},
                              std::pair{FocusState::RING_WIDTH, FocusState::RING_COLOR}}) {
    DrawCommand& cmd = out.commands.emplace_back();
    cmd.kind = DrawKind::Geometry;
    cmd.center = Centre(*ring);
    cmd.size = {ring->maxX - ring->minX, ring->maxY - ring->minY};
    cmd.color = color;
    // The four corners are passed as a loop, so the function adds the closing side and mitres
    // every corner.
    AppendLineGeometry(box, width, color, true, false, 0, cmd.vertices);
  }
}

}  // namespace engine
