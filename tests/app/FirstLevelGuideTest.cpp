// A new player's first level: the guided board, its steps moved on by taps, the clock that waits
// for the first pair, the how-to-play offer after it; and a profile that has played before,
// which never meets the guide. Played through the real game headless (tests/data/app) by clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "GameFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "levels/GuidedLevel.h"
#include "levels/MissionManager.h"
#include "profile/GameDataMgr.h"
#include "screens/EndScreens.h"
#include "screens/GameScreens.h"
#include "session/FirstLevelGuide.h"
#include "tests/support/PageShots.h"
#include "ui/DialogMessage.h"

namespace {

using session::GuideStep;

class GuidedFirstLevel : public gametest::GameRun {
 protected:
  const session::FirstLevelGuide& Guide() const { return GM()->Guide(); }
  CellItem* TileAt(CellPos cell) const {
    for (CellItem* item : Board()->cellItems)
      if (item->posX == cell.posX && item->posY == cell.posY) return item;
    return nullptr;
  }
  void Tap(CellPos cell) {
    CellItem* item = TileAt(cell);
    ASSERT_NE(item, nullptr) << cell.posX << "," << cell.posY;
    Click(item->GetNode());
  }
  GuideOverlay* Overlay() const { return app->FindAnyComponent<GuideOverlay>(); }
  // The guide's ring stands round the tile to tap (its centre on the tile's, as drawn).
  void ExpectRingOn(CellPos cell) {
    engine::Node* ring = Overlay()->ring;
    ASSERT_TRUE(ring->ActiveInHierarchy());
    const engine::Vec2 at = ring->WorldPosition();
    const engine::Rect tile = engine::WorldBounds(TileAt(cell)->GetNode());
    EXPECT_NEAR(at.x, (tile.minX + tile.maxX) / 2, 1.0f);
    EXPECT_NEAR(at.y, (tile.minY + tile.maxY) / 2, 1.0f);
  }
  // A tile that is neither end of the pointed pair.
  CellPos Elsewhere() const {
    for (CellItem* item : Board()->cellItems) {
      const CellPos cell{item->posX, item->posY};
      bool pointed = false;
      for (const CellPos& end : Guide().Pair()) pointed = pointed || end == cell;
      if (!pointed) return cell;
    }
    return {};
  }
  void Shot(const std::string& name) {
    testsupport::SavePageShot(*app, "flow-Guide" + name + ".png");
  }
};

TEST_F(GuidedFirstLevel, TapsMoveTheGuideOnAndTheClockWaitsForTheFirstPair) {
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->IsGuidedLevel());
  EXPECT_EQ(GM()->levelID, 0);
  EXPECT_EQ(Board()->cellItems.size(), 2u * std::size(guided::KINDS));
  EXPECT_EQ(GM()->timePlay, static_cast<float>(guided::SECONDS));
  ASSERT_EQ(Guide().Step(), GuideStep::TapATile);
  ASSERT_EQ(Guide().Pair().size(), 2u);
  const CellPos first = Guide().Pair()[0];
  const CellPos twin = Guide().Pair()[1];

  // No clock before the first pair, however long the player looks.
  EXPECT_TRUE(GM()->IsClockHeld());
  const float full = GM()->timeCurrent;
  Frames(10 * 60);
  EXPECT_EQ(GM()->timeCurrent, full);
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_EQ(Overlay()->line->text, session::FirstLevelGuide::LINE_TAP_A_TILE);
  ExpectRingOn(first);
  Shot("TapATile");

  // A tile the guide does not point at moves nothing on.
  Tap(Elsewhere());
  EXPECT_EQ(Guide().Step(), GuideStep::TapATile);
  ExpectRingOn(first);
  // The pointed tile: now its twin.
  Tap(first);
  ASSERT_EQ(Guide().Step(), GuideStep::TapItsTwin);
  Frames(1);
  EXPECT_EQ(Overlay()->line->text, session::FirstLevelGuide::LINE_TAP_ITS_TWIN);
  ExpectRingOn(twin);
  Shot("TapItsTwin");
  // Letting the choice go points at the first tile again; choosing it again, at the twin.
  Tap(first);
  EXPECT_EQ(Guide().Step(), GuideStep::TapATile);
  Tap(first);
  ASSERT_EQ(Guide().Step(), GuideStep::TapItsTwin);
  EXPECT_EQ(GM()->timeCurrent, full);

  // The first pair: the clock runs from here.
  Tap(twin);
  EXPECT_EQ(Board()->cellItems.size(), 2u * std::size(guided::KINDS) - 2);
  EXPECT_EQ(Guide().Step(), GuideStep::PathMayTurnTwice);
  EXPECT_FALSE(GM()->IsClockHeld());
  Frames(60);
  EXPECT_NEAR(GM()->timeCurrent, full - 1.0f, 0.05f);

  // The next pair the guide shows is one whose path turns twice.
  ASSERT_EQ(Guide().Pair().size(), 2u);
  const CellPos a = Guide().Pair()[0];
  const CellPos b = Guide().Pair()[1];
  const auto turns = session::GuideBoard::Of(*Board()).turns(a, b);
  ASSERT_TRUE(turns.has_value());
  EXPECT_EQ(*turns, 2);
  EXPECT_EQ(Overlay()->line->text, session::FirstLevelGuide::LINE_PATH_TURNS);
  ExpectRingOn(a);
  EXPECT_TRUE(Overlay()->mate->ActiveInHierarchy());
  Shot("PathMayTurnTwice");
  Tap(a);
  Frames(1);
  ExpectRingOn(b);  // the ring moves to the other end once the first is chosen
  Tap(b);
  Frames(30);

  // Then the boosters, until the board is cleared.
  ASSERT_EQ(Guide().Step(), GuideStep::Boosters);
  EXPECT_EQ(Overlay()->line->text, session::FirstLevelGuide::LINE_BOOSTERS);
  // The hand points down at the Hint button, above it.
  const engine::Rect hint = engine::WorldBounds(Overlay()->boosters);
  const engine::Vec2 hand = Overlay()->hand->GetNode()->WorldPosition();
  EXPECT_NEAR(hand.x, (hint.minX + hint.maxX) / 2, 1.0f);
  EXPECT_GT(hand.y, hint.maxY);
  EXPECT_EQ(Overlay()->hand->sprite, GuideOverlay::HAND_DOWN);
  Shot("Boosters");
  // Paused, the guide is not drawn (nothing moves on a page at rest).
  Click(UIManager::Instance()->GetNode()->Find("PlayPanel/Header/Pause"));
  ASSERT_EQ(Page(), "PausePage");
  Frames(2);
  EXPECT_FALSE(Overlay()->ring->ActiveInHierarchy());
  EXPECT_FALSE(Overlay()->panel->ActiveInHierarchy());
  Click(ButtonNode("PausePanel", "Resume"));
  ASSERT_EQ(Page(), "GamePage");
  ClearBoard();
  EXPECT_FALSE(Guide().Active());
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  ASSERT_EQ(Page(), "LevelCompleted");
  EXPECT_EQ(Data().UserProgress.currentLevel, 1);  // level 1 done
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(0, MISSION_ID::CLASSIC),
            LevelState::IsThreeStar);
}

// Every new player gets the same guided board, whatever the run's randomness, and it is never
// shuffled: the first level takes no shuffle booster.
TEST_F(GuidedFirstLevel, TheGuidedBoardIsTheFixedDealAndTakesNoShuffle) {
  for (uint64_t seed : {1u, 5u, 9u, 23u}) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Boot();
    engine::Random::Seed(seed);
    StepUntil([this] { return Page() == "GamePage"; }, 1200);
    ASSERT_EQ(Page(), "GamePage") << seed;
    ASSERT_TRUE(GM()->IsGuidedLevel());
    ASSERT_EQ(Board()->cellItems.size(), std::size(guided::DEAL));
    for (const CellItem* item : Board()->cellItems)
      EXPECT_EQ(item->cellType, guided::DEAL[(item->posY - 1) * guided::WIDTH + (item->posX - 1)])
          << "seed " << seed << " at " << item->posX << "," << item->posY;
    EXPECT_EQ(GameDataMgr::BoosterShuffle(), 2) << seed;
    EXPECT_EQ(GM()->AutomaticShufflesMade().count, 0) << seed;
  }
}

TEST_F(GuidedFirstLevel, HowToPlayIsOfferedOnceAfterTheGuidedLevel) {
  StartAndSettle();
  ASSERT_TRUE(GM()->IsGuidedLevel());
  EXPECT_EQ(Data().firstLevelGuide, FirstLevelGuide::GuideDue);
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  EXPECT_EQ(Stored().firstLevelGuide, FirstLevelGuide::OfferDue);
  EXPECT_FALSE(DialogMessage::Instance()->IsOpen());  // not over the stars and rewards
  StepUntil([this] { return Page() == "WinPage"; }, 200);
  Frames(1);
  ASSERT_TRUE(DialogMessage::Instance()->IsOpen());
  EXPECT_EQ(DialogMessage::Instance()->tileText->text, GameMaster::HOW_TO_PLAY_OFFER_TITLE);
  EXPECT_EQ(Stored().firstLevelGuide, FirstLevelGuide::Offered);
  Frames(20);
  Shot("HowToPlayOffer");
  DialogMessage::Instance()->OnPressOkButton();
  EXPECT_EQ(Page(), "HowToPlayPage");
  Click(ButtonNode("HowToPlayPanel", "Back"));
  EXPECT_EQ(Page(), "WinPage");

  // Not again: the next level, home, the next run.
  Click(ButtonNode("LevelCompletedPanel", "Next"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_FALSE(GM()->IsGuidedLevel());
  EXPECT_FALSE(Guide().Active());
  ClearBoard();
  StepUntil([this] { return Page() == "WinPage"; }, 400);
  Click(ButtonNode("LevelCompletedPanel", "Home"));
  Frames(60);
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_FALSE(DialogMessage::Instance()->IsOpen());
  Stop();
  StartAndSettle();
  Frames(60);
  EXPECT_FALSE(DialogMessage::Instance()->IsOpen());
}

TEST_F(GuidedFirstLevel, TheOffersOkOpensHowToPlayWithNoAdInFront) {
  // A tutorial interstitial would be allowed, and would stay up until closed.
  std::function<void(bool)> adShowing;
  fake.ads->allowInterstitial = [](FLOW_ADS p) { return p == FLOW_ADS::INTER_TUTORIAL; };
  fake.ads->interstitial = [&adShowing](std::function<void(bool)> done) {
    adShowing = std::move(done);
  };
  StartAndSettle();
  ClearBoard();
  StepUntil([this] { return Page() == "WinPage"; }, 400);
  Frames(1);
  ASSERT_TRUE(DialogMessage::Instance()->IsOpen());
  ASSERT_EQ(DialogMessage::Instance()->tileText->text, GameMaster::HOW_TO_PLAY_OFFER_TITLE);
  Click(DialogMessage::Instance()->yesObj.Get());
  EXPECT_EQ(Page(), "HowToPlayPage");
  EXPECT_FALSE(adShowing);
  EXPECT_EQ(std::count(fake.ads->asked.begin(), fake.ads->asked.end(), FLOW_ADS::INTER_TUTORIAL),
            0);
}

TEST_F(GuidedFirstLevel, APlayerWhoLeftBeforeTheWinPageIsOfferedItAtHome) {
  StartAndSettle();
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  Click(ButtonNode("LevelCompletedPanel", "Home"));
  ASSERT_EQ(Page(), "StartPage");
  Frames(1);
  EXPECT_TRUE(DialogMessage::Instance()->IsOpen());
  DialogMessage::Instance()->OnPressCancelButton();
  EXPECT_EQ(Page(), "StartPage");
  EXPECT_EQ(Data().firstLevelGuide, FirstLevelGuide::Offered);
}

TEST_F(GuidedFirstLevel, AGuidedLevelLeftUnfinishedIsGuidedAgainNextTime) {
  StartAndSettle();
  ASSERT_TRUE(GM()->IsGuidedLevel());
  Click(UIManager::Instance()->GetNode()->Find("PlayPanel/Header/Pause"));
  Click(ButtonNode("PausePanel", "Home"));
  Click(ButtonNode("QuitPanel", "Quit"));
  ASSERT_EQ(Page(), "StartPage");
  Stop();
  StartAndSettle();
  Click(ButtonNode("StartPanel", "Play"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->IsGuidedLevel());
  EXPECT_EQ(Guide().Step(), GuideStep::TapATile);
}

TEST_F(GuidedFirstLevel, AProfileThatHasPlayedBeforeNeverMeetsTheGuide) {
  // Stored by a build before the guide: the key is absent, the player has been home before.
  UserData old = SaveGameHelper::DefaultData();
  old.MetaData.IsFirstTimePlay = false;
  std::string text = profile::ToJson(old);
  const std::string key =
      ",\"firstLevelGuide\":" + std::to_string(static_cast<int>(FirstLevelGuide::GuideDue));
  ASSERT_NE(text.find(key), std::string::npos);
  text.erase(text.find(key), key.size());
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "Profile.bin",
                                      profile::EncodeSaveStore({{"USER_DATA", text}})));
  StartAndSettle();
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_EQ(Data().firstLevelGuide, FirstLevelGuide::Nothing);
  Click(ButtonNode("StartPanel", "Play"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_FALSE(GM()->IsGuidedLevel());
  EXPECT_FALSE(Guide().Active());
  EXPECT_EQ(Board()->cellItems.size(), 2u);  // the catalogue's own first level
  const float full = GM()->timeCurrent;
  Frames(60);
  EXPECT_LT(GM()->timeCurrent, full);
  Frames(2);
  EXPECT_FALSE(Overlay()->panel->ActiveInHierarchy());
}

}  // namespace
