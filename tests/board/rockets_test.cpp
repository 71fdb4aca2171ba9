// Where rockets go: the target choice of a rocket pair and of the rocket booster, and the rocket
// object's own flight.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "board/RocketObject.h"
#include "board/RocketTargets.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace {

using Table = std::vector<std::pair<int, int>>;  // (kind, count) in insertion order
constexpr float kDt = 1.0f / 60.0f;

std::vector<board::BoosterTile> TilesOfKinds(const std::vector<int>& kinds) {
  std::vector<board::BoosterTile> tiles;
  int x = 1;
  for (int k : kinds) tiles.push_back(board::BoosterTile{board::TileRecord{x++, 1, k}});
  return tiles;
}

}  // namespace

TEST(RocketTargets, KindChosenByARocketPair) {
  struct Case {
    Table table;
    std::optional<int> kind;
  };
  const Case cases[] = {
      {{{3, 4}, {7, 2}, {10, 2}, {12, 6}}, 12},  // the last with 2 or more that is not 10
      {{{12, 6}, {10, 2}, {7, 2}, {3, 0}}, 7},
      {{{10, 2}, {1, 0}}, 10},  // 10 only when nothing else qualifies
      {{{5, 1}, {10, 1}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(board::RocketPairTargetKind(c.table), c.kind);
}

TEST(RocketTargets, KindChosenByTheRocketBooster) {
  struct Case {
    Table table;
    std::optional<int> kind;
  };
  const Case cases[] = {
      {{{2, 4}, {6, 2}, {9, 2}}, 6},  // the largest count of 1 to 3, the first on a tie
      {{{2, 4}, {6, 4}}, std::nullopt},
      {{{4, 1}, {5, 3}, {6, 3}, {7, 2}}, 5},
      {{{8, 0}, {7, 1}}, 7},  // a single tile left is a choice too
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(board::RandomRocketKind(c.table), c.kind);
}

TEST(RocketTargets, TargetTilesAreTakenFromTheEndOfTheList) {
  const Table table{{4, 3}, {6, 2}};
  auto tiles = TilesOfKinds({6, 4, 6, 4, 4, 6});
  // kind 6, from the last tile backwards: indices 5 then 2
  EXPECT_EQ(board::FindTargetRocketTile(table, std::span<const board::BoosterTile>(tiles)),
            (board::RocketTargets{5, 2}));
  // a tile already promised to another rocket is passed over
  tiles[2].isTargetOfRocket = true;
  EXPECT_EQ(board::FindTargetRocketTile(table, std::span<const board::BoosterTile>(tiles)),
            (board::RocketTargets{5, 0}));
  // one tile of the kind: the second target is none
  const auto lone = TilesOfKinds({4, 6});
  EXPECT_EQ(board::FindTargetRocketTile(table, std::span<const board::BoosterTile>(lone)),
            (board::RocketTargets{1, -1}));
  // no tiles, or no kind: none at all
  EXPECT_FALSE(board::FindTargetRocketTile(table, std::span<const board::BoosterTile>()));
  EXPECT_FALSE(
      board::FindTargetRocketTile(Table{{6, 1}}, std::span<const board::BoosterTile>(tiles)));
}

TEST(RocketObject, AimsFadesInThenFliesAndReturnsToThePool) {
  engine::App app;
  engine::Node* grid = app.CreateNode("grid");
  engine::Node* target = grid->CreateChild("target");
  target->localPosition = {300, 300};
  RocketObject* rocket = board::SpawnRocket({0, 0}, grid);
  ASSERT_NE(rocket, nullptr);
  engine::Node* node = rocket->GetNode();
  ASSERT_NE(rocket->_canvasGroup, nullptr);

  rocket->Initialize(target);
  EXPECT_NEAR(node->localRotation, 45.0f, 1e-4);
  EXPECT_FLOAT_EQ(node->localScale.x, 0.3f);
  EXPECT_FLOAT_EQ(rocket->_canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(rocket->_isLaunched);
  app.StepFrames(31, kDt);
  EXPECT_FLOAT_EQ(rocket->_canvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(node->localScale.x, 1.0f);

  // The target moves with a shift before the launch: the rocket flies to where it is now.
  target->localPosition = {300, 0};
  int arrived = 0;
  rocket->Launch(0.7f, [&] { ++arrived; });
  EXPECT_TRUE(rocket->_isLaunched);
  app.StepFrames(6, kDt);  // 0.1 s: still on the pad
  EXPECT_NEAR(node->WorldPosition().x, 0, 1e-3);
  app.StepFrames(36, kDt);  // 0.7 s
  EXPECT_NEAR(node->WorldPosition().x, 300, 1e-3);
  EXPECT_NEAR(node->WorldPosition().y, 0, 1e-3);
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(node->ActiveSelf());
  app.StepFrames(13, kDt);  // faded out over 0.2 s, back in the pool
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(app.Pool().FreeCount(RocketObject::TEMPLATE_NAME), 1u);
  EXPECT_EQ(arrived, 1);

  // The pooled rocket comes back clean for the next flight.
  RocketObject* again = board::SpawnRocket({10, 10}, grid);
  EXPECT_EQ(again, rocket);
  again->Initialize(target);
  EXPECT_FLOAT_EQ(again->_canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(again->_isLaunched);
}

TEST(RocketObject, AShortFlightOutrunsTheFadeInAndATargetThatVanishedKeepsItsPlace) {
  engine::App app;
  engine::Node* grid = app.CreateNode("grid");
  engine::Node* target = grid->CreateChild("target");
  target->localPosition = {-200, 0};
  RocketObject* rocket = board::SpawnRocket({0, 0}, grid);
  rocket->Initialize(target);
  EXPECT_NEAR(std::fabs(rocket->GetNode()->localRotation), 180.0f, 1e-3);
  target->Destroy();
  app.StepFrames(1, kDt);
  int arrived = 0;
  rocket->Launch(0.3f, [&] { ++arrived; });
  app.StepFrames(19, kDt);  // 0.3 s after the launch, 0.33 s after the fade-in began
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(rocket->GetNode()->WorldPosition().x, -200, 1e-3);
  app.StepFrames(13, kDt);
  EXPECT_FLOAT_EQ(rocket->_canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(rocket->GetNode()->ActiveSelf());
}
