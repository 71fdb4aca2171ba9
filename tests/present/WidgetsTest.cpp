// Widget state and the draw list: group transparency, layouts, clips, particles, lines.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Returns the first matching picture in draw order, or null. The pointer leads into the list's own
// storage, so it must not be used after the list is rebuilt.
const DrawCommand* FindPicture(const DrawList& list, const std::string& sprite) {
  for (const auto& c : list.commands) {
    if (c.kind == DrawKind::Picture && c.resource == sprite) return &c;
  }
  return nullptr;
}

TEST(Widgets, GroupTransparencyMultipliesDownTheTree) {
  App app;
  Node* page = app.CreateNode("Page");
  page->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* panel = page->CreateChild("Panel");
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* icon = panel->CreateChild("Icon");
  auto* img = icon->AddComponent<Image>();
  img->sprite = "icon";
  img->color = {1, 0, 0, 0.8f};
  Node* own = page->CreateChild("Own");
  auto* ownGroup = own->AddComponent<CanvasGroup>();
  ownGroup->alpha = 0.9f;
  ownGroup->ignoreParentGroups = true;
  own->AddComponent<Image>()->sprite = "own";

  // The groups on the way up multiply: 0.5 * 0.5 = 0.25. The image's own alpha of 0.8 is not part
  // of this value.
  EXPECT_FLOAT_EQ(EffectiveAlpha(icon), 0.25f);
  // ignoreParentGroups cuts off the page's 0.5, so the node's own 0.9 stands alone.
  EXPECT_FLOAT_EQ(EffectiveAlpha(own), 0.9f);
  DrawList list;
  BuildDrawList(app, list);
  ASSERT_NE(FindPicture(list, "icon"), nullptr);
  // Here the image's alpha joins in: 0.25 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(FindPicture(list, "icon")->color.a, 0.2f);
  EXPECT_FLOAT_EQ(FindPicture(list, "own")->color.a, 0.9f);

  // A fully transparent page draws nothing at all.
  page->GetComponent<CanvasGroup>()->alpha = 0;
  // Assigning {} empties the list first, so the icon command from the earlier build cannot be
  // found again.
  BuildDrawList(app, list = {});
  EXPECT_EQ(FindPicture(list, "icon"), nullptr);
}

TEST(Widgets, DrawListFollowsTreeOrderTransformsAndCanvasSorting) {
  App app;
  Node* top = app.CreateNode("Overlay");
  // The overlay is created first, so tree order alone would draw it first. The sorting order of 10
  // moves it behind Base in the list.
  top->AddComponent<Canvas>()->sortingOrder = 10;
  top->AddComponent<Image>()->sprite = "overlay";
  Node* base = app.CreateNode("Base");
  base->localPosition = {100, 50};
  base->localScale = {2, 2};
  Node* child = base->CreateChild("Child");
  child->localPosition = {10, 0};
  child->AddComponent<Image>()->sprite = "child";
  Node* hidden = base->CreateChild("Hidden");
  hidden->AddComponent<Image>()->sprite = "hidden";
  hidden->SetActive(false);
  auto* pressedButton = child->AddComponent<Button>();
  pressedButton->pressed = true;

  DrawList list;
  BuildDrawList(app, list);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].resource, "child");
  EXPECT_EQ(list.commands[1].resource, "overlay");  // higher sorting order: drawn last
  // The parent's scale applies to the child's offset: 100 + 10 * 2 = 120, while y stays at 50.
  EXPECT_EQ(list.commands[0].center, Vec2(120, 50));
  EXPECT_EQ(list.commands[0].scale, Vec2(2, 2));
  // The button sits on the same node as the image, and its pressed state decides the colour of
  // that picture.
  EXPECT_EQ(list.commands[0].color, pressedButton->pressedTint);
}

TEST(Widgets, GridLayoutPlacesCellsRowByRow) {
  App app;
  Node* grid = app.CreateNode("Grid");
  grid->size = {500, 400};
  auto* layout = grid->AddComponent<GridLayout>();
  // The order is left, right, top, bottom.
  layout->padding = {10, 10, 20, 0};
  layout->spacing = {5, 8};
  layout->cellSize = {100, 50};
  layout->columns = 3;
  std::vector<Node*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(grid->CreateChild("Cell"));
  cells[1]->SetActive(false);  // inactive cells take no place
  layout->Rebuild();
  // Left edge -250 + 10 padding; top edge 200 - 20 padding.
  EXPECT_EQ(cells[0]->localPosition, Vec2(-190, 155));
  // Positions are cell centres measured from the grid's centre, with y pointing up. The first is
  // at -240 + 50 = -190 and 180 - 25 = 155. With cell 1 inactive, cell 2 takes the second place,
  // 100 + 5 further right.
  EXPECT_EQ(cells[2]->localPosition, Vec2(-85, 155));
  EXPECT_EQ(cells[3]->localPosition, Vec2(20, 155));
  // The fourth active cell starts the second row: 155 - 50 - 8 = 97.
  EXPECT_EQ(cells[4]->localPosition, Vec2(-190, 97));
  EXPECT_EQ(cells[4]->size, Vec2(100, 50));

  // Centred, and with the column count worked out from the width: (480 + 5) / 105 -> 4.
  layout->columns = 0;
  layout->alignment = GridAlign::UpperCenter;
  layout->Rebuild();
  EXPECT_EQ(layout->ColumnCount(), 4);
  // The block is 415 wide, so the first centre lies at -207.5 + 50 = -157.5.
  float blockW = 4 * 100 + 3 * 5;
  EXPECT_FLOAT_EQ(cells[0]->localPosition.x, -blockW / 2 + 50);
}

TEST(Widgets, VerticalLayoutStacksFromTheTop) {
  App app;
  Node* column = app.CreateNode("Column");
  // The height starts at 0, so the 180 checked below can only come from fitHeight.
  column->size = {300, 0};
  auto* layout = column->AddComponent<VerticalLayout>();
  layout->padding = {0, 0, 10, 10};
  layout->spacing = 20;
  layout->fitHeight = true;
  layout->controlChildWidth = true;
  Node* a = column->CreateChild("A");
  a->size = {50, 100};
  Node* b = column->CreateChild("B");
  b->size = {50, 40};
  layout->Rebuild();
  // Padding, children and the gap add up: 10 + 100 + 20 + 40 + 10 = 180.
  EXPECT_FLOAT_EQ(column->size.y, 180);
  // The top edge is at 90 and the padding takes 10, so the centre of A is at 80 - 50 = 30. B
  // follows at 80 - 100 - 20 - 20 = -60.
  EXPECT_EQ(a->localPosition, Vec2(0, 30));
  EXPECT_EQ(b->localPosition, Vec2(0, -60));
  EXPECT_FLOAT_EQ(b->size.x, 300);
}

TEST(Widgets, ClipSampledAtItsEndAndPlayedThrough) {
  App app;
  Node* panel = app.CreateNode("Panel");
  panel->AddComponent<CanvasGroup>();
  Node* title = panel->CreateChild("Title");
  title->AddComponent<Image>();
  auto* anim = panel->AddComponent<ClipAnimation>();
  AnimationClip show{"show", 0.5f, ClipWrap::Once, {}};
  show.Add(ClipProperty::ScaleX, {{0, 0}, {0.5f, 1}});
  show.Add(ClipProperty::Alpha, {{0, 0}, {0.25f, 1}});
  // The last argument names the child to animate; tracks without it act on the node that holds the
  // animation.
  show.Add(ClipProperty::PositionY, {{0, -200}, {0.5f, 0}}, "Title");
  show.Add(ClipProperty::ColorG, {{0, 1}, {0.5f, 0.2f}}, "Title");
  anim->AddClip(show);

  // Sampling needs no Play. Alpha has its last key at 0.25 s and holds that value up to the clip's
  // end at 0.5 s.
  anim->SampleAt("show", anim->Length("show"));
  EXPECT_FLOAT_EQ(panel->localScale.x, 1);
  EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(title->localPosition.y, 0);
  EXPECT_FLOAT_EQ(title->GetComponent<Image>()->color.g, 0.2f);

  ASSERT_TRUE(anim->Play("show"));
  EXPECT_FLOAT_EQ(panel->localScale.x, 0);  // sampled at 0 at once
  app.StepFrames(15, 1 / 60.f);
  // 15 frames make 0.25 s, half of the clip, so the scale is halfway. The tolerance allows for
  // rounding in the summed frame times.
  EXPECT_NEAR(panel->localScale.x, 0.5f, 1e-4);
  EXPECT_TRUE(anim->IsPlaying("show"));
  app.StepFrames(20, 1 / 60.f);
  // 35 frames are about 0.58 s, past the end. A clip played once stops there, keeps its last
  // values and leaves its time at 0.5, not beyond.
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(panel->localScale.x, 1);
  EXPECT_FLOAT_EQ(anim->State("show")->time, 0.5f);
  EXPECT_FALSE(anim->Play("missing"));
}

TEST(Widgets, CurvesHoldOutsideTheirKeysAndInterpolateInside) {
  struct Case {
    CurveInterp interp;
    float time;
    float expected;
  };
  // Between keys 0 and 1 the value runs from 2 to 6. Step holds 2 until the next key. Smooth at
  // 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way, so 2 + 4 * 0.15625 = 2.625.
  const Case cases[] = {
      {CurveInterp::Linear, -1, 2},   {CurveInterp::Linear, 0.5f, 4},
      {CurveInterp::Linear, 9, 10},   {CurveInterp::Step, 0.9f, 2},
      {CurveInterp::Smooth, 0.5f, 4}, {CurveInterp::Smooth, 0.25f, 2.625f},
      {CurveInterp::Linear, 1.5f, 8},
  };
  for (const Case& c : cases) {
    AnimationCurve curve{{{0, 2}, {1, 6}, {2, 10}}, c.interp};
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.expected) << "time " << c.time;
  }
  // A curve without keys gives 0.
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

TEST(Widgets, ParticleBurstIsAliveUntilItsLastParticleDies) {
  App app;
  Node* fx = app.CreateNode("Fx");
  auto* e = fx->AddComponent<ParticleEmitter>();
  // Each burst is a time in seconds and a number of particles.
  e->bursts = {{0, 20}, {0.2f, 5}};
  e->lifetime = {0.5f, 0.5f};
  e->duration = 0.3f;
  Node* childFx = fx->CreateChild("Sparks");
  auto* child = childFx->AddComponent<ParticleEmitter>();
  child->bursts = {{0, 3}};
  child->lifetime = {2, 2};
  child->duration = 0.1f;
  EXPECT_FALSE(e->IsAlive());
  e->Play();
  EXPECT_EQ(e->ParticleCount(), 20u);  // the burst at 0 comes out at once
  app.StepFrames(15, 1 / 60.f);        // 0.25 s: the second burst is out
  EXPECT_EQ(e->ParticleCount(), 25u);
  app.StepFrames(30, 1 / 60.f);  // 0.75 s: all of ours are gone, the child's still fly
  // The first burst dies at 0.5 s and the second at 0.2 + 0.5 = 0.7 s, both before 0.75 s.
  EXPECT_EQ(e->ParticleCount(), 0u);
  EXPECT_FALSE(e->IsAlive(false));
  // Without an argument IsAlive also counts child emitters, whose particles live for 2 s.
  EXPECT_TRUE(e->IsAlive());
  e->Stop();
  EXPECT_FALSE(e->IsAlive());

  // The limit cuts the first burst from 20 particles to 4.
  e->maxParticles = 4;
  e->Play(false);
  EXPECT_EQ(e->ParticleCount(), 4u);
  DrawList list;
  BuildDrawList(app, list);
  // One command means the child draws nothing: Stop removed its particles and Play(false) did not
  // start it again.
  ASSERT_EQ(list.commands.size(), 1u);
  // Each particle is a quad of two triangles, hence six vertices.
  EXPECT_EQ(list.commands[0].vertices.size(), 4u * 6);
}

TEST(Widgets, LineGeometryCoversItsWidthAndTilesItsTexture) {
  std::vector<DrawVertex> v;
  AppendLineGeometry({{0, 0}, {100, 0}, {100, 100}}, 20, Color::White(), false, false, 0, v);
  ASSERT_EQ(v.size(), 12u);  // two quads
  float minY = 1e9f, maxY = -1e9f;
  // The first six vertices are the quad of the horizontal segment, which reaches 10 to each side
  // of the line.
  for (int i = 0; i < 6; ++i) {
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  EXPECT_FLOAT_EQ(maxY - minY, 20);
  // The mitred corner sits at (110, -10) on the outside.
  bool corner = false;
  for (auto& d : v)
    corner |= std::abs(d.position.x - 110) < 1e-3f && std::abs(d.position.y + 10) < 1e-3f;
  EXPECT_TRUE(corner);

  v.clear();
  AppendLineGeometry({{0, 0}, {250, 0}}, 10, Color::White(), false, true, 100, v);
  EXPECT_EQ(v.size(), 3u * 6);  // pieces of 100, 100 and 50
  // The texture coordinate starts again on each piece, so the last one, 50 long with a tile of
  // 100, ends at 0.5.
  EXPECT_FLOAT_EQ(v.back().uv.x, 0.5f);

  v.clear();
  // Two equal points give no direction from which a width could be laid out.
  AppendLineGeometry({{5, 5}, {5, 5}}, 10, Color::White(), false, false, 0, v);
  EXPECT_TRUE(v.empty());  // a line of no length draws nothing
}

}  // namespace
