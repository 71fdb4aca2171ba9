// The play-for-everyone switches in the engine's widgets. Reduced motion: a page clip that
// slides becomes a fade out and in over the clip's own length (the renderer draws the node
// faded), a loop holds its first pose, and a particle burst becomes one still glow that fades
// quickly. Larger text: one size step up, shrunk back to fit where it would overflow.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class ReducedMotion : public ::testing::Test {
 protected:
  void SetUp() override { Motion::reduced = true; }
  void TearDown() override { Motion::reduced = false; }
  App app;
};

TEST_F(ReducedMotion, ASlidingClipFadesOutAtItsStartAndInAtItsEndOverItsOwnLength) {
  Node* page = app.CreateNode("Page");
  page->AddComponent<Image>();
  auto* anim = page->AddComponent<ClipAnimation>();
  AnimationClip show;
  show.name = "show";
  show.length = 0.5f;
  show.Add(ClipProperty::PositionX, {{0, 1000}, {0.5f, 0}});
  anim->AddClip(show);
  ASSERT_TRUE(anim->Play("show"));

  struct Sample {
    int frame;
    float x;
    float drawnAlpha;
  };
  std::vector<Sample> samples;
  for (int frame = 1; frame <= 35; ++frame) {
    app.StepFrames(1, 1 / 60.f);
    DrawList list;
    BuildDrawList(app, list);
    // Nothing drawn: faded all the way out.
    float drawn = list.commands.empty() ? 0 : list.commands.front().color.a;
    samples.push_back({frame, page->localPosition.x, drawn});
  }
  EXPECT_FALSE(anim->IsPlaying("show"));  // done after its 30 frames, as with motion
  for (const Sample& s : samples) {
    EXPECT_TRUE(s.x == 1000 || s.x == 0) << "frame " << s.frame << " at " << s.x;
    if (s.frame < 15) {
      EXPECT_EQ(s.x, 1000) << s.frame;
    } else if (s.frame > 15) {
      EXPECT_EQ(s.x, 0) << s.frame;
    }
  }
  EXPECT_NEAR(samples[14].drawnAlpha, 0, 0.05f);    // the half: faded out
  EXPECT_NEAR(samples[7].drawnAlpha, 0.5f, 0.05f);  // a quarter
  EXPECT_EQ(samples.back().drawnAlpha, 1);          // the end: fully there
  EXPECT_EQ(anim->FadeAlpha(), 1);

  // A looping clip (a bobbing button) holds its first pose.
  AnimationClip bob;
  bob.name = "bob";
  bob.length = 1;
  bob.wrap = ClipWrap::Loop;
  bob.Add(ClipProperty::ScaleX, {{0, 1}, {0.5f, 1.2f}, {1, 1}});
  anim->AddClip(bob);
  anim->Play("bob");
  for (int i = 0; i < 40; ++i) {
    app.StepFrames(1, 1 / 60.f);
    EXPECT_EQ(page->localScale.x, 1);
    EXPECT_EQ(anim->FadeAlpha(), 1);
  }
}

TEST_F(ReducedMotion, ABurstIsOneStillGlowThatFadesQuickly) {
  Node* n = app.CreateNode("Burst");
  auto* e = n->AddComponent<ParticleEmitter>();
  e->bursts = {{0, 20}, {0.1f, 5}};
  e->lifetime = {0.8f, 1.2f};
  e->gravity = {0, -500};
  e->rate = 30;
  e->duration = 0.2f;
  e->Play();
  app.StepFrames(1, 1 / 60.f);
  ASSERT_EQ(e->ParticleCount(), 1u);
  app.StepFrames(10, 1 / 60.f);
  EXPECT_EQ(e->ParticleCount(), 2u);  // the second burst: one more, no rate
  for (const Particle& p : e->Particles()) {
    EXPECT_EQ(p.position, (Vec2{0, 0}));
    EXPECT_LE(p.lifetime, Motion::BURST_FADE_SECONDS);
  }
  app.StepFrames(20, 1 / 60.f);
  EXPECT_EQ(e->ParticleCount(), 0u);
  EXPECT_FALSE(e->IsAlive());
}

class LargerText : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetDataDir(TWINPATH_DATA_DIR);
    Text::sizeScale = Text::LARGER_TEXT_SCALE;
  }
  void TearDown() override { Text::sizeScale = 1; }
  Text* Label(Vec2 box, std::string words, float size, bool shrink = false) {
    Node* n = app.CreateNode("Label");
    n->size = box;
    auto* t = n->AddComponent<Text>();
    t->text = std::move(words);
    t->fontSize = size;
    t->shrinkToFit = shrink;
    return t;
  }
  static bool Fits(const Text* t) {
    Vec2 box = t->GetNode()->size;
    TextMeasure m = MeasureText(t->text, t->DrawnFontSize(), box.x);
    return !m.brokeWord && m.size.x <= box.x + 0.5f && m.size.y <= box.y + 0.5f;
  }
  App app;
};

TEST_F(LargerText, EveryTextGoesUpOneStepAndGivesWayToItsBoxButNotBelowItsOwnSize) {
  struct Case {
    const char* name;
    Vec2 box;
    const char* words;
    float size;
    bool shrink;
  };
  const Case cases[] = {
      {"room to grow", {900, 200}, "Play", 60, false},
      {"tight box", {330, 70}, "Settings", 60, false},
      {"shrink to fit", {330, 70}, "Congratulations", 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = Label(c.box, c.words, c.size, c.shrink);
    Text::sizeScale = 1;
    const float normal = t->DrawnFontSize();
    const bool fitsNormally = Fits(t);
    Text::sizeScale = Text::LARGER_TEXT_SCALE;
    const float larger = t->DrawnFontSize();
    EXPECT_GE(larger, normal);
    EXPECT_LE(larger, c.size * Text::LARGER_TEXT_SCALE);
    if (fitsNormally) {
      EXPECT_TRUE(Fits(t)) << larger;  // nothing cut off by the larger size
    }
  }
  // With room, the whole step.
  EXPECT_FLOAT_EQ(Label({900, 200}, "Play", 60)->DrawnFontSize(), 75);
  // A box the larger size would overflow: the largest size between that fits.
  const Vec2 at60 = MeasureText("Settings", 60).size;
  Text* tight = Label({at60.x * 1.1f, at60.y * 2}, "Settings", 60);
  const float size = tight->DrawnFontSize();
  EXPECT_GT(size, 60);
  EXPECT_LT(size, 75);
  // A curved title goes up the same step.
  Node* title = app.CreateNode("Title");
  auto* curved = title->AddComponent<CurvedText>();
  curved->text = "Level Complete";
  curved->fontSize = 80;
  DrawList list;
  BuildDrawList(app, list);
  bool found = false;
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.kind != DrawKind::CurvedText) continue;
    found = true;
    EXPECT_FLOAT_EQ(cmd.fontSize, 100);
  }
  EXPECT_TRUE(found);
}

// A text is measured as the canvas draws it: at the window's whole pixel size and wrapped at the
// box's whole pixel width. In a half-size window a text fits (or not) as it will be drawn there,
// and a text laid out for one window is laid out again for another.
TEST_F(LargerText, TextIsMeasuredAtThePixelsItIsDrawnAt) {
  const float scales[] = {1, 0.5f, 1170.f / 1080};
  for (float k : scales) {
    SCOPED_TRACE(k);
    SetTextPixelScale(k);
    const int px = static_cast<int>(std::lround(45 * k));
    SetTextPixelScale(1);
    const Vec2 atPixels = MeasureText("Backgrounds", static_cast<float>(px)).size;
    SetTextPixelScale(k);
    const Vec2 measured = MeasureText("Backgrounds", 45).size;
    EXPECT_NEAR(measured.x, atPixels.x / k, 0.01f);
    EXPECT_NEAR(measured.y, atPixels.y / k, 0.01f);
    // Wrapped where the drawn line would wrap: a pixel narrower than the text breaks it.
    const float exact = atPixels.x / k;
    EXPECT_FALSE(MeasureText("Backgrounds", 45, exact + 0.5f / k).brokeWord);
    EXPECT_TRUE(MeasureText("Backgrounds", 45, exact - 1.5f / k).brokeWord);
  }
  SetTextPixelScale(1);
  // The fitted size follows the scale it is drawn at.
  Text::sizeScale = Text::LARGER_TEXT_SCALE;
  const Vec2 at60 = MeasureText("Settings", 60).size;
  Text* t = Label({at60.x * 1.1f, at60.y * 2}, "Settings", 60);
  const float atOne = t->DrawnFontSize();
  SetTextPixelScale(0.5f);
  const float atHalf = t->DrawnFontSize();
  const Vec2 box = t->GetNode()->size;
  const TextMeasure drawn = MeasureText(t->text, atHalf, box.x);
  EXPECT_FALSE(drawn.brokeWord);
  EXPECT_LE(drawn.size.x, box.x + 0.01f) << "fits as drawn at half size (" << atOne << " at 1)";
  SetTextPixelScale(1);
  EXPECT_FLOAT_EQ(t->DrawnFontSize(), atOne);
}

}  // namespace
