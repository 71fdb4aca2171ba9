// Keeps the layering: SDL (and Dear ImGui, which sits on it) only in engine/render,
// engine/platform and app/, libcurl only in engine/io, no header that pulls SDL in included from
// elsewhere, and no game header included from the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SourceFile {
  std::string rel;  // path from the source root, '/' separated
  std::vector<std::string> includes;
};

std::vector<SourceFile> ScanTree(const fs::path& root) {
  std::vector<SourceFile> out;
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name.starts_with(".") || name == "data")) {
      it.disable_recursion_pending();
      continue;
    }
    auto ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc")) {
      continue;
    }
    SourceFile f{fs::relative(it->path(), root).generic_string(), {}};
    std::ifstream in(it->path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, include)) f.includes.push_back(m[1]);
    }
    out.push_back(std::move(f));
  }
  return out;
}

bool Under(const std::string& rel, std::initializer_list<const char*> folders) {
  for (const char* f : folders) {
    if (rel.starts_with(f)) return true;
  }
  return false;
}

bool IsSdl(const std::string& inc) {
  return inc.starts_with(std::string("SD") + "L") || inc.starts_with("imgui");
}
bool IsGameHeader(const std::string& inc) {
  for (const char* folder : {"board/", "levels/", "session/", "ui/", "profile/", "rewards/",
                             "remote/", "ads/", "analytics/", "audio/"}) {
    if (inc.starts_with(folder)) return true;
  }
  return false;
}
bool IsCurl(const std::string& inc) {
  return inc.starts_with(std::string("cu") + "rl/");
}

TEST(IncludeRules, SdlAndCurlStayInTheirFolders) {
  fs::path root = fs::path(TWINPATH_TEST_DATA).parent_path().parent_path();
  ASSERT_TRUE(fs::exists(root / "engine")) << root;
  auto files = ScanTree(root);
  ASSERT_GT(files.size(), 20u);

  std::set<std::string> sdlHeaders;  // headers of ours that include SDL
  for (const auto& f : files) {
    for (const auto& inc : f.includes) {
      if (IsSdl(inc)) {
        EXPECT_TRUE(Under(f.rel, {"engine/render/", "engine/platform/", "app/"}))
            << f.rel << " includes " << inc;
        if (f.rel.ends_with(".h")) sdlHeaders.insert(f.rel);
      }
      if (f.rel.starts_with("engine/")) {
        EXPECT_FALSE(IsGameHeader(inc)) << f.rel << " (engine) includes game header " << inc;
      }
      if (IsCurl(inc)) {
        EXPECT_TRUE(Under(f.rel, {"engine/io/"})) << f.rel << " includes " << inc;
      }
    }
  }
  for (const auto& f : files) {
    for (const auto& inc : f.includes) {
      if (sdlHeaders.count(inc)) {
        EXPECT_TRUE(Under(f.rel, {"engine/render/", "engine/platform/", "app/"}))
            << f.rel << " includes " << inc << ", which pulls SDL in";
      }
    }
  }
}

// The board asks and tells the game only through the host it is handed (board/BoardHost.h): of
// the session it includes the event bus and the singleton base alone, nothing of the pages,
// audio, advertising, analytics, rewards or remote settings, and it keeps no hook of its own for
// other parts to fill in.
TEST(IncludeRules, TheBoardReachesTheGameOnlyThroughItsHost) {
  fs::path root = fs::path(TWINPATH_TEST_DATA).parent_path().parent_path();
  ASSERT_TRUE(fs::exists(root / "board")) << root;
  const std::set<std::string> sessionFloor = {"session/EventDispatcher.h", "session/EventID.h",
                                              "session/SingletonComponent.h"};
  const std::regex hook(R"(static\s+(inline\s+)?std::function|^std::function<|Seams)");
  int boardFiles = 0;
  for (const auto& f : ScanTree(root)) {
    if (!f.rel.starts_with("board/")) continue;
    ++boardFiles;
    for (const auto& inc : f.includes) {
      if (inc.starts_with("session/")) {
        EXPECT_TRUE(sessionFloor.count(inc)) << f.rel << " includes " << inc;
      } else if (IsGameHeader(inc)) {
        EXPECT_TRUE(Under(inc, {"board/", "levels/", "profile/"})) << f.rel << " includes " << inc;
      }
    }
    std::ifstream in(root / f.rel);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_FALSE(std::regex_search(line, hook)) << f.rel << ":" << n << ": " << line;
  }
  EXPECT_GT(boardFiles, 20);
}

}  // namespace
