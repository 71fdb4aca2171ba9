// The debug panel's model and host: grouping and order, edits, notifications, F1.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/DebugBuild.h"
#include "core/DebugPanelModel.h"
#include "ui/debug/DebugPanelHost.h"

namespace {

// The game's entries, declared out of panel order on purpose.
struct Options {
  int level = 1;
  bool god = false;
  std::vector<std::string> calls;
  DebugPanelModel model;
  Options() {
    // Each callback holds this and the bare pointer n, so an Options must stay where it was built
    // and the names must be string literals.
    auto call = [this](const char* n) { return [this, n] { calls.push_back(n); }; };
    // Neither ADS entry has a sort number, so those two are expected in the order they were added:
    // reward first, then interstitial.
    model.AddAction("ShowAdsReward", "ADS", std::nullopt, call("ShowAdsReward"));
    model.AddSwitch(
        "GodMod", "[GamePlay]", 6, [this] { return god; }, [this](bool v) { god = v; });
    model.AddAction("WinLevel", "[GamePlay]", 1, call("WinLevel"));
    model.AddAction("ShowAdsInterstitial", "ADS", std::nullopt, call("ShowAdsInterstitial"));
    model.AddNumber(
        "Level", "[GamePlay]", 3, 1, 500, [this] { return level; }, [this](int v) { level = v; });
    model.AddAction("JumpToLevel", "[GamePlay]", 4, call("JumpToLevel"));
    model.AddAction("LoseLevel", "[GamePlay]", 2, call("LoseLevel"));
  }
};

TEST(DebugPanelModel, GroupsByCategoryAndOrdersBySortNumber) {
  Options o;
  // The [GamePlay] entries were added with sort numbers 6, 1, 3, 4, 2 and must come out as 1, 2,
  // 3, 4, 6. The number line also shows the live value and its range.
  EXPECT_EQ(o.model.Describe(), (std::vector<std::string>{
                                    "ADS",
                                    "  ShowAdsReward  (action)",
                                    "  ShowAdsInterstitial  (action)",
                                    "[GamePlay]",
                                    "  WinLevel  (action)",
                                    "  LoseLevel  (action)",
                                    "  Level = 1  [1..500]",
                                    "  JumpToLevel  (action)",
                                    "  GodMod = off",
                                }));
}

TEST(DebugPanelModel, EditsReachTheObjectWithinRange) {
  Options o;
  EXPECT_TRUE(o.model.SetNumber("Level", 7));
  EXPECT_EQ(o.level, 7);
  // Values outside 1..500 are clamped to the nearer end, not refused: 9000 gives 500 and -3 gives
  // 1.
  o.model.SetNumber("Level", 9000);
  EXPECT_EQ(o.level, 500);
  o.model.SetNumber("Level", -3);
  EXPECT_EQ(o.level, 1);
  EXPECT_TRUE(o.model.SetSwitch("GodMod", true));
  EXPECT_TRUE(o.god);
  EXPECT_TRUE(o.model.Invoke("WinLevel"));
  EXPECT_EQ(o.calls, std::vector<std::string>{"WinLevel"});
  // Wrong names and wrong kinds are refused.
  EXPECT_FALSE(o.model.Invoke("Level"));
  EXPECT_FALSE(o.model.SetSwitch("WinLevel", true));
  EXPECT_FALSE(o.model.SetNumber("Nothing", 1));
  // Still one call, from WinLevel above, so the refused edits ran no action on the way.
  EXPECT_EQ(o.calls.size(), 1u);
}

TEST(DebugPanelModel, PropertyChangesAreHeardUntilUnsubscribed) {
  Options o;
  std::vector<std::string> heard;
  int id = o.model.SubscribePropertyChanged([&](const std::string& n) { heard.push_back(n); });
  o.model.OnPropertyChanged("GodMod");
  o.model.UnsubscribePropertyChanged(id);
  // The id was given back just before, so this second change must not reach the list.
  o.model.OnPropertyChanged("Level");
  EXPECT_EQ(heard, std::vector<std::string>{"GodMod"});
}

// Stands in for the drawn panel: it counts draws and can clear the open flag it gets by reference,
// which is how a view asks the host to close.
struct CountingView : DebugPanelView {
  int draws = 0;
  bool closeNext = false;
  void Draw(DebugPanelModel&, bool& open) override {
    ++draws;
    if (closeNext) open = false;
  }
};

class DebugHostTest : public UiFixture {};

TEST_F(DebugHostTest, F1OpensAndClosesThePanelInDebugBuilds) {
  Options o;
  auto* host = canvas->CreateChild("DebugPanel")->AddComponent<DebugPanelHost>();
  host->options = &o.model;
  CountingView view;
  Frames(1);
  host->Draw(view);
  EXPECT_EQ(view.draws, 0) << "closed: nothing drawn";
  engine::Input::QueueKeyDown(engine::Key::F1);
  Frames(1);
  // In a build without debug features F1 must leave the host closed, and the rest of the test has
  // nothing to check there.
  EXPECT_EQ(host->IsOpen(), kDebugBuild);
  if (!kDebugBuild) return;
  host->Draw(view);
  EXPECT_EQ(view.draws, 1);
  view.closeNext = true;  // the panel's own close button
  // The host passes its own open state to the view, so the flag cleared during this draw shows up
  // in IsOpen with no frame in between.
  host->Draw(view);
  EXPECT_FALSE(host->IsOpen());
  // F1 is still down from the first press, so it is released before it can go down again. Both
  // events are handled in the one frame that follows.
  engine::Input::QueueKeyUp(engine::Key::F1);
  engine::Input::QueueKeyDown(engine::Key::F1);
  Frames(1);
  EXPECT_TRUE(host->IsOpen());
}

}  // namespace
