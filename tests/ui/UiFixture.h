// Shared set-up for the page and dialog tests: a headless App with input, a temporary
// persistent folder, and panels with fade clips built the way a screen would be.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Widgets.h"
#include "ui/UIPanel.h"

// Runs an App without a window, holding one scene with a Canvas node, and gives each test an empty
// settings folder and reset input. A test builds panels with MakePanel, moves time on with Frames,
// and reads the outcome through Alpha and Active. Settings, input and the Application overrides
// are static, so the constructor clears settings and input before use, and the destructor clears
// them again together with the overrides, so that one test cannot leak into the next.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    std::random_device rd;
    // The random suffix keeps test processes running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("twinpath_ui_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDir(dir);
    engine::Settings::Unload();
    engine::Input::Reset();
    engine::Input::Attach(app);
    app.Scenes().Register("Main", [](engine::Scene& s) { s.CreateNode("Canvas"); });
    app.Scenes().LoadScene("Main");
    canvas = app.Scenes().ActiveScene()->FindRoot("Canvas");
  }
  ~UiFixture() override {
    engine::Application::OverrideReachability(std::nullopt);
    engine::Application::SetOpenUrlHandler(nullptr);
    engine::Input::Reset();
    engine::Settings::Unload();
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A panel node; with clipSeconds > 0 it has "show" and "hide" clips that fade its image.
  UIPanel* MakePanel(engine::Node* parent, const std::string& name, float clipSeconds = 0) {
    engine::Node* n = parent->CreateChild(name);
    n->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 1};
    if (clipSeconds > 0) {
      auto* a = n->AddComponent<engine::ClipAnimation>();
      engine::AnimationClip in{"show", clipSeconds, engine::ClipWrap::Once, {}};
      // Keys are time and value, so a 0.5 s clip passes alpha 0.5 at 0.25 s.
      in.Add(engine::ClipProperty::Alpha, {{0, 0}, {clipSeconds, 1}});
      engine::AnimationClip out{"hide", clipSeconds, engine::ClipWrap::Once, {}};
      out.Add(engine::ClipProperty::Alpha, {{0, 1}, {clipSeconds, 0}});
      a->AddClip(in);
      a->AddClip(out);
    }
    auto* p = n->AddComponent<UIPanel>();
    // Without clips the two names keep their defaults, and a hide then ends at once.
    if (clipSeconds > 0) {
      p->show = "show";
      p->hide = "hide";
    }
    return p;
  }

  static float Alpha(UIPanel* p) { return p->GetNode()->GetComponent<engine::Image>()->color.a; }
  static bool Active(UIPanel* p) { return p->GetNode()->ActiveSelf(); }

  void Frames(int n) { app.StepFrames(n, 1 / 60.f); }

  engine::App app;
  std::filesystem::path dir;
  engine::Node* canvas = nullptr;
};
