// Reduced motion in the engine's widgets: a page clip that slides becomes a fade out and in
// over the clip's own length (the renderer draws the node faded), a loop holds its first pose,
// and a particle burst becomes one still glow that fades quickly.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/render/DrawList.h"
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

}  // namespace
