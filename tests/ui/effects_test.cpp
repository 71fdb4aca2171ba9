// The small feedback components: pooled effects, board fitting, the background fit, pressed
// buttons, the sound toggle, the on/off button, the gradient blend, and the feel of a pair and a
// finished level (score pop-up, stars one by one, celebrations).
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/platform/AudioDevice.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"
#include "ui/effects/AutoDespawnParticles.h"
#include "ui/effects/ButtonAnimationController.h"
#include "ui/effects/Feel.h"
#include "ui/effects/GradientBlend.h"
#include "ui/effects/ResolutionManager.h"
#include "ui/effects/SizeFitter.h"
#include "ui/effects/ToggleButton.h"

namespace {

// Tests small components that react to time, layout or clicks, mostly by building a few nodes,
// stepping frames and reading the result back. Pooled effects come from Spawn, which takes a node
// from the App's pool and starts it; going back to the pool shows as an inactive node and a free
// count. The audio tests point AudioManager's global switches at local variables and put the
// profile's switches back before they return.
class EffectsTest : public UiFixture {
 protected:
  AutoDespawnParticles* Spawn(DESPAWN_TYPE type) {
    // The template is registered once per App and captures the type of that first call. A later
    // Spawn with another type in the same test would still build the first one.
    if (!app.Pool().HasTemplate("fx")) {
      app.Pool().RegisterTemplate("fx", [type](engine::Node* parent) {
        engine::Node* n = parent->CreateChild("fx");
        auto* e = n->AddComponent<engine::ParticleEmitter>();
        e->bursts = {{0, 5}};
        e->lifetime = {0.5f, 0.5f};
        // With the lifetime of 0.5 s the last particle is gone by 0.6 s, about 36 frames. The
        // finish test looks at frame 20, when some are alive, and at frame 50, when none are.
        e->duration = 0.1f;
        n->AddComponent<AutoDespawnParticles>()->type = type;
        return n;
      });
    }
    engine::Node* n = app.Pool().Get("fx", canvas);
    auto* fx = n->GetComponent<AutoDespawnParticles>();
    // Taking a node from the pool is not enough; the effect is started here for new and reused
    // nodes alike.
    fx->PlayEffect();
    return fx;
  }
};

TEST_F(EffectsTest, TimerEffectGoesBackToThePoolAfterThreeSecondsCountedFromItsLastStart) {
  AutoDespawnParticles* fx = Spawn(DESPAWN_TYPE::TIMER);
  engine::Node* node = fx->GetNode();
  Frames(120);
  fx->PlayEffect();  // started again at 2 s: counts from here
  // 178 frames after the restart are 2.97 s, so the effect is still out; 3 more make 3.02 s and it
  // is back. Counted from the first start it would have gone after 180 frames, only 60 after the
  // restart.
  Frames(178);
  EXPECT_TRUE(node->ActiveSelf());
  Frames(3);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(app.Pool().FreeCount("fx"), 1u);
  // Handed out again, it starts from zero.
  EXPECT_EQ(app.Pool().Get("fx", canvas), node);
  // PlayEffect has not been called since Get, so the timer must be reset by the trip through the
  // pool itself.
  EXPECT_FLOAT_EQ(fx->timerDespawn, 0.0f);
}

TEST_F(EffectsTest, FinishEffectGoesBackOnceItsParticlesAreGone) {
  AutoDespawnParticles* fx = Spawn(DESPAWN_TYPE::WHEN_FINISH);
  Frames(20);
  EXPECT_TRUE(fx->GetNode()->ActiveSelf());
  Frames(30);  // 0.1 s of emission + 0.5 s of life
  EXPECT_FALSE(fx->GetNode()->ActiveSelf());
  EXPECT_EQ(app.Pool().FreeCount("fx"), 1u);
}

// After two frames the timer has nearly 3 s left, so the return can only come from CleanUp. No
// frame is stepped in between, and the particles must be gone as well.
TEST_F(EffectsTest, CleanUpStopsAndReturnsAtOnce) {
  AutoDespawnParticles* fx = Spawn(DESPAWN_TYPE::TIMER);
  Frames(2);
  fx->CleanUp();
  EXPECT_FALSE(fx->GetNode()->ActiveSelf());
  EXPECT_EQ(fx->ps->ParticleCount(), 0u);
}

// [Board fit]

TEST_F(EffectsTest, FittingTheBoardCentresTheGridAndSetsTheLineFromTheTighterDirection) {
  struct Case {
    float shiftX;   // all cells moved right by this much
    float gridX;    // expected grid x
    float frameW;   // expected frame width
    float canvasW;  // width of the canvas above
    float line;     // expected line thickness
  } cases[] = {
      // 6 x 4 cells of 100 centred on the origin: 600 x 400; across (980/600) is tighter.
      {0, 0, 600, 1080, 5 * (1080 - 100) / 600.0f},
      // Shifted right, the box still holds the frame's own origin: -250..350, grid back 50.
      {50, -50, 600, 1080, 5 * (1080 - 100) / 600.0f},
      // A tall narrow canvas makes across tighter still.
      {0, 0, 600, 700, 5 * (700 - 100) / 600.0f},
  };
  // Each case builds its own Canvas node with frame, grid and line, and destroys it at the end, so
  // no cells carry over into the next one.
  for (const Case& c : cases) {
    engine::Node* root = canvas->CreateChild("Canvas");
    root->AddComponent<engine::Canvas>();
    root->size = {c.canvasW, 1920};
    engine::Node* frame = root->CreateChild("Frame");
    engine::Node* grid = root->CreateChild("Grid");
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 4; ++y) {
        engine::Node* cell = frame->CreateChild("Cell");
        cell->size = {100, 100};
        // Positions are cell centres. Unshifted, x runs from -250 to 250, and half a cell on each
        // side gives -300 to 300, 600 wide; y gives -200 to 200, 400 high. The shift of 50 moves
        // the centre to 50, and the grid moves to -50 to make up for it.
        cell->localPosition = {-250 + 100.0f * x + c.shiftX, -150 + 100.0f * y};
      }
    }
    auto* line = root->CreateChild("Line")->AddComponent<engine::LineRenderer>();
    auto* fitter = frame->AddComponent<SizeFitter>();
    fitter->lineRenderer = line;
    fitter->gridParent = grid;
    fitter->CheckForChanges();
    EXPECT_FLOAT_EQ(frame->size.x, c.frameW);
    EXPECT_FLOAT_EQ(frame->size.y, 400);
    EXPECT_FLOAT_EQ(grid->localPosition.x, c.gridX);
    EXPECT_FLOAT_EQ(grid->localPosition.y, 0);
    // The first case gives 5 * 980 / 600, about 8.17; the canvas 700 wide gives 5 * 600 / 600 = 5.
    EXPECT_NEAR(line->width, c.line, 1e-4);
    root->Destroy();
  }
}

// With no cells there is no width to divide by, and a line computed from a zero box would be
// useless. The fitter must leave the thickness of 7 as it was, even with no grid set.
TEST_F(EffectsTest, FittingAnEmptyFrameLeavesTheLineAlone) {
  auto* line = canvas->CreateChild("Line")->AddComponent<engine::LineRenderer>();
  line->width = 7;
  auto* fitter = canvas->CreateChild("Frame")->AddComponent<SizeFitter>();
  fitter->lineRenderer = line;
  fitter->CheckForChanges();
  EXPECT_FLOAT_EQ(line->width, 7);
}

TEST_F(EffectsTest, BackgroundIsScaledToFillTheCanvasWidth) {
  engine::Node* bg = canvas->CreateChild("Background");
  bg->size = {540, 1200};
  auto* res = canvas->CreateChild("Resolution")->AddComponent<ResolutionManager>();
  res->go = bg->AddComponent<engine::Image>();
  Frames(1);
  EXPECT_FLOAT_EQ(res->orthographicSize, 480);
  // The picture is 540 wide and has to cover 1080, so its scale is 1080 / 540 = 2. The size itself
  // stays as it was.
  EXPECT_FLOAT_EQ(bg->localScale.x, 2);
  EXPECT_FLOAT_EQ(bg->size.x * bg->localScale.x, 1080);
}

// [Buttons]

TEST_F(EffectsTest, PressedPictureSinksAndRises) {
  engine::Node* b = canvas->CreateChild("Button");
  auto* button = b->AddComponent<engine::Button>();
  engine::Node* img = b->CreateChild("Picture");
  img->localPosition = {0, 20};
  auto* anim = b->AddComponent<ButtonAnimationController>();
  anim->buttonImg = img;
  // Equal to the picture's resting y, so sinking by the full height ends at 0 and rising ends at
  // 20 again.
  anim->imgHeight = 20;
  Frames(1);
  button->pressed = true;
  // 13 frames are about 0.217 s, just past the 0.2 s of the movement, so the end position is
  // reached and not a point on the way.
  Frames(13);  // past 0.2 s
  EXPECT_NEAR(img->localPosition.y, 0, 1e-3);
  button->pressed = false;
  Frames(13);
  EXPECT_NEAR(img->localPosition.y, 20, 1e-3);
}

TEST_F(EffectsTest, SoundToggleFlipsMusicAndEffectsTogether) {
  engine::Audio::SetDevice(nullptr);
  bool bgm = true, sfx = true;
  auto* audio = app.CreateNode("AudioManager")->AddComponent<AudioManager>();
  audio->bgmSwitch = [&]() -> bool& { return bgm; };
  audio->sfxSwitch = [&]() -> bool& { return sfx; };
  engine::Node* t = canvas->CreateChild("SoundToggle");
  t->AddComponent<engine::Button>();
  auto* pic = t->AddComponent<engine::Image>();
  auto* toggle = t->AddComponent<ToggleAnimation>();
  toggle->activeSprite = "on";
  toggle->deactiveSprite = "off";
  toggle->targetImage = pic;
  toggle->Refresh();
  EXPECT_EQ(pic->sprite, "on");
  t->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(bgm);
  EXPECT_FALSE(sfx);
  EXPECT_EQ(pic->sprite, "off");
  EXPECT_FLOAT_EQ(engine::Audio::Device().EffectsVolume(), 0);
  t->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(bgm);
  EXPECT_TRUE(sfx);
  EXPECT_EQ(pic->sprite, "on");
}

TEST_F(EffectsTest, OnOffButtonTakesOverItsButtonAndShowsTheOffPicture) {
  engine::Node* n = canvas->CreateChild("Switch");
  auto* button = n->AddComponent<engine::Button>();
  int stale = 0;
  button->AddOnClick([&] { ++stale; });
  engine::Node* off = n->CreateChild("Off");
  // The node is inactive while the component is added, so its set-up waits until the picture and
  // the callback are assigned and the node is switched on again.
  n->SetActive(false);
  auto* tb = n->AddComponent<ToggleButton>();
  tb->_disableImg = off;
  std::vector<bool> heard;
  tb->_OnToggleChanged = [&](bool v) { heard.push_back(v); };
  n->SetActive(true);  // created: the button's old handlers are gone
  tb->Initialize(false);
  EXPECT_TRUE(off->ActiveSelf());
  button->Click();
  EXPECT_FALSE(off->ActiveSelf());
  EXPECT_EQ(stale, 0);
  // Initialize reports its value as well: the false comes from there, the true from the click.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// Destroying the toggle alone leaves its button: the button must not call into it afterwards.
TEST_F(EffectsTest, TogglesDestroyedWithoutTheirButtonLeaveNoHandlerBehind) {
  engine::Audio::SetDevice(nullptr);
  bool bgm = true, sfx = true;
  auto* audio = app.CreateNode("AudioManager")->AddComponent<AudioManager>();
  audio->bgmSwitch = [&]() -> bool& { return bgm; };
  audio->sfxSwitch = [&]() -> bool& { return sfx; };
  struct Case {
    const char* name;
    std::function<engine::Component*(engine::Node*)> add;
  } cases[] = {
      {"ToggleButton", [](engine::Node* n) { return n->AddComponent<ToggleButton>(); }},
      {"ToggleAnimation", [](engine::Node* n) { return n->AddComponent<ToggleAnimation>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node* n = canvas->CreateChild(c.name);
    auto* button = n->AddComponent<engine::Button>();
    n->AddComponent<engine::Image>();
    int others = 0;
    engine::Component* toggle = c.add(n);
    button->AddOnClick([&] { ++others; });  // added after: kept
    ASSERT_EQ(button->OnClickCount(), 2u);
    toggle->Destroy();
    Frames(1);
    EXPECT_EQ(button->OnClickCount(), 1u);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(others, 1);
  }
  EXPECT_TRUE(bgm);  // no click reached the freed sound toggle
}

// [Gradient]

TEST(GradientBlend, BlendKeepsKeyTimesInFirstAppearanceOrder) {
  using kit::Gradient;
  Gradient a{{{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {1, 1}}};
  Gradient b{{{{0, 1, 0, 1}, 0.5f}}, {{0, 0}, {0, 0.25f}}};
  struct Case {
    bool noAlpha, noColor;
    std::vector<float> times;
  } cases[] = {
      {false, false, {0, 1, 0.5f, 0.25f}},
      {true, false, {0, 1, 0.5f}},
      {false, true, {0, 1, 0.25f}},
  };
  for (const Case& c : cases) {
    Gradient g = kit::GradientBlend::Lerp(a, b, 0.5f, c.noAlpha, c.noColor);
    ASSERT_EQ(g.colorKeys.size(), c.times.size());
    for (size_t i = 0; i < c.times.size(); ++i) {
      EXPECT_FLOAT_EQ(g.colorKeys[i].time, c.times[i]);
      EXPECT_FLOAT_EQ(g.alphaKeys[i].time, c.times[i]);
    }
  }
  Gradient g = kit::GradientBlend::Lerp(a, b, 0.5f);
  // At 0.5: a is purple (0.5, 0, 0.5), b green; alpha 1 and 0.
  engine::Color mid = g.colorKeys[2].color;
  EXPECT_FLOAT_EQ(mid.r, 0.25f);
  EXPECT_FLOAT_EQ(mid.g, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.25f);
  EXPECT_FLOAT_EQ(g.alphaKeys[2].alpha, 0.5f);
}

// [SECTION] the feel of a pair and a finished level

// Both ways: the pop-up shows "+10" where it was put, rises (or, under reduced motion, stays and
// only fades), and goes back to the pool when its time is up.
TEST_F(EffectsTest, ScorePopupRisesOrFadesInPlaceThenGoesBackToThePool) {
  app.Pool().RegisterTemplate(ScorePopup::TEMPLATE_NAME, &BuildScorePopup);
  for (bool reduced : {false, true}) {
    engine::Motion::reduced = reduced;
    engine::Node* node = app.Pool().Get(ScorePopup::TEMPLATE_NAME, canvas);
    node->localPosition = {100, 200};
    auto* popup = node->GetComponent<ScorePopup>();
    popup->Show(10);
    auto* text = node->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "+10");
    Frames(24);  // 0.4 s
    EXPECT_TRUE(node->ActiveSelf()) << reduced;
    if (reduced) {
      EXPECT_FLOAT_EQ(node->localPosition.y, 200) << "it does not move";
      EXPECT_FLOAT_EQ(node->localScale.x, 1);
    } else {
      EXPECT_GT(node->localPosition.y, 240);
    }
    EXPECT_GT(text->color.a, 0.3f) << reduced;
    Frames(26);  // past 0.8 s
    EXPECT_FALSE(node->ActiveSelf()) << reduced;
    EXPECT_FALSE(popup->Running());
  }
  engine::Motion::reduced = false;
}

// Two stars earned of three: empty at first, the first after 0.35 s with its sound, the second
// 0.35 s later, the third never; under reduced motion a star fades in at its own size.
TEST_F(EffectsTest, StarsArriveOneByOneEachWithItsSound) {
  for (bool reduced : {false, true}) {
    engine::Motion::reduced = reduced;
    engine::Node* holder = canvas->CreateChild("Stars");
    auto* reveal = holder->AddComponent<StarReveal>();
    for (int i = 0; i < 3; ++i)
      reveal->stars.push_back(holder->CreateChild("Star")->AddComponent<engine::Image>());
    reveal->on = "on";
    reveal->off = "off";
    std::vector<int> sounds;
    reveal->onStar = [&sounds](int i) { sounds.push_back(i); };
    reveal->Reveal(2);
    auto sprites = [&] {
      std::string s;
      for (engine::Image* star : reveal->stars) s += star->sprite == "on" ? '*' : '.';
      return s;
    };
    EXPECT_EQ(sprites(), "...");
    Frames(18);  // 0.3 s
    EXPECT_EQ(sprites(), "...") << reduced;
    Frames(6);  // 0.4 s
    EXPECT_EQ(sprites(), "*..") << reduced;
    EXPECT_EQ(sounds, std::vector<int>{0});
    const engine::Image* first = reveal->stars[0];
    if (reduced) {
      EXPECT_FLOAT_EQ(first->GetNode()->localScale.x, 1);
      EXPECT_LT(first->color.a, 1);
    } else {
      EXPECT_GT(first->GetNode()->localScale.x, 0);
      EXPECT_FLOAT_EQ(first->color.a, 1);
    }
    Frames(30);  // 0.9 s
    EXPECT_EQ(sprites(), "**.") << reduced;
    EXPECT_EQ(sounds, (std::vector<int>{0, 1}));
    Frames(60);
    EXPECT_EQ(sprites(), "**.");
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_FLOAT_EQ(first->GetNode()->localScale.x, 1) << "settled at its size";
    EXPECT_FLOAT_EQ(first->color.a, 1);
    holder->Destroy();
  }
  engine::Motion::reduced = false;
}

// Every time its node shows, every emitter under it bursts again.
TEST_F(EffectsTest, ACelebrationBurstsEachTimeItShows) {
  engine::Node* banner = canvas->CreateChild("Banner");
  banner->SetActive(false);
  auto* emitter = banner->CreateChild("Confetti")->AddComponent<engine::ParticleEmitter>();
  SetUpCelebrationConfetti(*emitter);
  banner->AddComponent<Celebration>();
  EXPECT_FALSE(emitter->IsPlaying());
  for (int time = 0; time < 2; ++time) {
    banner->SetActive(true);
    Frames(2);
    EXPECT_TRUE(emitter->IsPlaying()) << time;
    EXPECT_TRUE(emitter->IsAlive(true)) << time;
    Frames(120);
    EXPECT_FALSE(emitter->IsAlive(true)) << time;
    banner->SetActive(false);
  }
}

}  // namespace
