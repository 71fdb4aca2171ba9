// How a tile leaves with FADE_SCALE, and the path line's frame animation.
#include <gtest/gtest.h>

#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "fake_host.h"
#include "tests/support/Managers.h"

namespace {

TEST(TileLooks, FadeScaleShrinksFadesAndReturnsToThePool) {
  engine::App app;
  // An empty board, for the host the tile's sound goes to.
  auto host = std::make_shared<boardtest::FakeHost>();
  GameController* board =
      testsupport::Managers<ContentMgr, GameController>(app)->GetComponent<GameController>();
  board->InitMap(host, LevelData{}, MoveMode::Idle);
  const std::vector<std::string>& sounds = host->sounds;
  engine::Node* node = ContentMgr::Instance()->GetItem("Cell");
  ASSERT_NE(node, nullptr);
  CellItem* tile = node->GetComponent<CellItem>();
  tile->Init(board, 1, 1, 3, nullptr);
  tile->DeSpawnCell(0.5f, EFFECT_DESPAWN::FADE_SCALE);
  app.StepFrames(11, 1 / 60.f);  // before delay - 0.3 s nothing happens
  EXPECT_FLOAT_EQ(node->localScale.x, 1);
  EXPECT_TRUE(sounds.empty());
  app.StepFrames(30, 1 / 60.f);  // past the 0.3 s effect
  EXPECT_EQ(sounds, std::vector<std::string>{"special"});
  EXPECT_NEAR(node->localScale.x, 0.1f, 1e-3);
  EXPECT_FLOAT_EQ(tile->_canvasGroup->alpha, 0);
  EXPECT_FALSE(node->ActiveSelf());  // back in the pool
}

TEST(TileLooks, LineAnimatorStepsThroughItsTextures) {
  engine::App app;
  engine::Node* node = app.CreateNode("Line");
  auto* line = node->AddComponent<engine::LineRenderer>();
  auto* animator = node->AddComponent<LineAnimator>();
  animator->textures = {"a", "b", "c"};
  animator->fps = 10;
  app.StepFrames(7, 1 / 60.f);  // 0.117 s: one step
  EXPECT_EQ(animator->animationStep, 1);
  EXPECT_EQ(line->texture, "b");
  app.StepFrames(14, 1 / 60.f);  // two more: back to the first
  EXPECT_EQ(animator->animationStep, 0);
  EXPECT_EQ(line->texture, "a");
  animator->fps = 0;  // no animation rather than a division by zero
  app.StepFrames(30, 1 / 60.f);
  EXPECT_EQ(animator->animationStep, 0);
}

}  // namespace
