// Shared set-up for the advertising tests: a headless App with a scene holding the manager and
// the policy, a temporary persistent folder, a fresh profile, captured log lines, and our
// network client with fixed timings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/AdNetworkClient.h"
#include "ads/AdNetworkViews.h"
#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "ui/TopLayerCanvas.h"

// A provider the test steers: readiness is set by hand, shows hand their completion to the test.
class FakeProvider : public AdsProvider {
 public:
  bool interstitialReady = false;
  bool rewardReady = false;
  bool readyOnRewardLoad = false;  // a reward load makes it ready at once
  int interstitialLoads = 0, rewardLoads = 0, interstitialShows = 0, rewardShows = 0;
  int bannerShows = 0, bannerDestroys = 0;
  AdsBoolCallback heldInterstitial;
  AdsRewardCallback heldReward;

  void Init() override {}
  void LoadInterstitial(AdsBoolCallback) override { ++interstitialLoads; }
  void ShowInterstitial(AdsBoolCallback done) override {
    ++interstitialShows;
    interstitialReady = false;
    heldInterstitial = std::move(done);
  }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void LoadRewardVideo(AdsBoolCallback) override {
    ++rewardLoads;
    if (readyOnRewardLoad) rewardReady = true;
  }
  void ShowRewardVideo(AdsRewardCallback done) override {
    ++rewardShows;
    rewardReady = false;
    heldReward = std::move(done);
  }
  bool IsRewardVideoReady() const override { return rewardReady; }
  void RequestAdsBanner(AdsBoolCallback) override {}
  bool IsBannerAdsReady() const override { return false; }
  void ShowAdsBanner(AdsBoolCallback) override { ++bannerShows; }
  void DestroyAdsBanner(AdsBoolCallback done) override {
    ++bannerDestroys;
    if (done) done(true);
  }
};

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1 / 60.f;

  AdsFixture() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("twinpath_ads_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDir(dir);
    engine::Settings::Unload();
    adnet::Settings() = adnet::ClientSettings{};
    adnet::MobileAds::Reset();
    app.Scenes().Register("Main", [](engine::Scene& s) {
      engine::Node* managers = s.CreateNode("Managers");
      managers->AddComponent<SaveManager>();
      managers->AddComponent<AdsManager>();
      managers->AddComponent<AdsLogicController>();
    });
    app.Scenes().LoadScene("Main");
    SaveManager::Instance()->Data = SaveGameHelper::DefaultData();
    manager = AdsManager::instance.Get();
    policy = AdsLogicController::Instance();
    policy->Initialize();
  }
  ~AdsFixture() override {
    engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
    adnet::Settings() = adnet::ClientSettings{};
    engine::Settings::Unload();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Moves the game clock to t seconds in one frame.
  void AdvanceTo(double t) {
    const double step = t - engine::Time::TimeSinceStart();
    if (step <= 0) return;
    engine::Time::SetMaximumDeltaTime(static_cast<float>(step) + 1);
    app.Step(static_cast<float>(step));
    engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
  }
  void Seconds(float s) { app.StepFrames(static_cast<int>(s * 60 + 0.5f), DT); }

  std::shared_ptr<FakeProvider> InstallFake() {
    auto fake = std::make_shared<FakeProvider>();
    manager->InstallProvider(fake);
    return fake;
  }

  // The overlay our network client shows, if one is up.
  static adnet::FullScreenAdView* ShowingAd() {
    auto views = engine::App::Current().FindAllComponents<adnet::FullScreenAdView>();
    return views.empty() ? nullptr : views.back();
  }

  engine::LogCapture log;
  engine::App app;
  std::filesystem::path dir;
  AdsManager* manager = nullptr;
  AdsLogicController* policy = nullptr;
};
