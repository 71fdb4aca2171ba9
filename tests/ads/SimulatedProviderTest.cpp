// The simulated provider: always ready, its overlay for 2 s (interstitial) or 3 s (rewarded),
// success afterwards, and the top layer's placeholder banner.
#include <stdexcept>

#include "AdsFixture.h"
#include "ads/SimulateAdsController.h"
#include "engine/ui/Widgets.h"
#include "ui/SimulateAdsPanel.h"

namespace {

// Runs the advertising manager with SimulateAdsController as its provider and steps time by hand
// to see when its overlay comes and goes. The constructor builds by hand the top layer, panel and
// banner node that the provider works on, then installs the provider. A request goes from the
// manager to the provider, and the tests read back the log, the overlay and the callback results.
class Simulated : public AdsFixture {
 protected:
  Simulated() {
    engine::Node* top = app.CreateNode("TopLayer");
    layer = top->AddComponent<TopLayerCanvas>();
    panel = SimulateAdsPanel::CreateDefault(top);
    // The layer is given its panel table and banner by hand, before the provider is installed, so
    // both are in place for the first request.
    layer->_listPanels = {{EnumHUD::HUD_SIMULATE_ADS, panel}};
    engine::Node* banner = top->CreateChild("bannerAds");
    banner->SetActive(false);
    layer->bannerAds = banner;
    simulated = std::make_shared<SimulateAdsController>();
    manager->InstallProvider(simulated);
  }
  bool OverlayShown() const { return panel->GetNode()->ActiveSelf(); }
  std::string OverlayText() const { return panel->txtAdstype->text; }

  TopLayerCanvas* layer = nullptr;
  SimulateAdsPanel* panel = nullptr;
  std::shared_ptr<SimulateAdsController> simulated;
};

TEST_F(Simulated, AnInterstitialShowsItsOverlayForTwoSecondsThenSucceeds) {
  EXPECT_TRUE(simulated->IsInterstitialReady());
  std::vector<bool> results;
  manager->ShowAdsInterstitial([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(log.Contains("[SimulateAds] ShowInterstitial"));
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(OverlayText(), "ADS_INTERSTITIAL");
  // 1.95 s and then 0.1 s more put one check on each side of the 2 s mark: no result before it,
  // exactly one at 2.05 s.
  Seconds(1.95f);
  EXPECT_TRUE(results.empty());
  Seconds(0.1f);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(simulated->IsInterstitialReady());
}

TEST_F(Simulated, ARewardedVideoShowsItsOverlayForThreeSecondsThenPaysOneHundred) {
  std::vector<std::pair<bool, float>> results;
  manager->ShowAdsReward([&](bool ok, float amount) { results.emplace_back(ok, amount); });
  EXPECT_TRUE(log.Contains("[SimulateAds] ShowRewardVideo"));
  EXPECT_EQ(OverlayText(), "ADS_REWARD");
  Seconds(2.95f);
  EXPECT_TRUE(results.empty());
  Seconds(0.1f);
  EXPECT_EQ(results, (std::vector<std::pair<bool, float>>{{true, 100}}));
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(simulated->IsRewardVideoReady());
}

TEST_F(Simulated, LoadsAndTheBannerAnswerAtOnce) {
  std::vector<bool> results;
  manager->LoadAdsInterstitial([&](bool ok) { results.push_back(ok); });
  manager->LoadAdsReward([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(log.Contains("[SimulateAds] LoadInterstitial"));
  EXPECT_TRUE(log.Contains("[SimulateAds] LoadRewardVideo"));
  manager->ShowAdsBanner([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(layer->bannerAds->ActiveSelf());
  simulated->HideAdsBanner([&](bool ok) { results.push_back(ok); });
  EXPECT_FALSE(layer->bannerAds->ActiveSelf());
  simulated->RequestAdsBanner([&](bool ok) { results.push_back(ok); });
  // Five calls took a callback: two loads, then show, hide and request for the banner. Each
  // answered inside its own call, as no time is stepped here.
  EXPECT_EQ(results, (std::vector<bool>(5, true)));
  EXPECT_THROW((void)simulated->IsBannerAdsReady(), std::logic_error);
}

}  // namespace
