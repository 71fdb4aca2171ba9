// The privacy-policy button's address: the page shipped with the game unless a setting names
// another.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/platform/Application.h"
#include "tests/ui/UiFixture.h"
#include "ui/GameLinks.h"

namespace {

using Links = UiFixture;

TEST_F(Links, ThePrivacyPolicyIsTheShippedPageUnlessASettingNamesAnAddress) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  std::vector<std::string> opened;
  engine::Application::SetOpenUrlHandler([&](const std::string& u) { opened.push_back(u); });
  EXPECT_TRUE(GameLinks::OpenPrivacyPolicy());
  engine::Settings::SetString(GameLinks::KEY_PRIVACY_URL, "https://policy.example/twinpath");
  EXPECT_TRUE(GameLinks::OpenPrivacyPolicy());
  ASSERT_EQ(opened.size(), 2u);
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(opened[0], "privacy.html");  // the copy beside the game's page
#else
  EXPECT_EQ(opened[0].rfind("file://", 0), 0u) << opened[0];
  EXPECT_NE(opened[0].find("/data/privacy.html"), std::string::npos) << opened[0];
#endif
  EXPECT_EQ(opened[1], "https://policy.example/twinpath");
}

}  // namespace
