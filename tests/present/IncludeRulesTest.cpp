// Keeps the layering: SDL (and Dear ImGui, which sits on it) only in engine/render,
// engine/platform and app/, libcurl only in engine/io, no header that pulls SDL in included from
// elsewhere, and no game header included from the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SourceFile {
  std::string rel;  // path from the source root, '/' separated
  std::vector<std::string> includes;
};

// Walks the tree once and reads each C++ file line by line. The pattern is anchored to the line's
// start, so an include behind // is not collected, while one inside an inactive #if is.
std::vector<SourceFile> ScanTree(const fs::path& root) {
  std::vector<SourceFile> out;
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name.starts_with(".") || name == "data")) {
      // This has to come before the loop's ++it, which would otherwise step into the folder.
      // Folders with these names are pruned at any depth.
      it.disable_recursion_pending();
      continue;
    }
    auto ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc")) {
      continue;
    }
    // Forward slashes from the root give the same spelling as an include such as
    // "engine/ui/Focus.h", which lets the test look includes up among these paths.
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

// Plain prefix matching: the folders passed in end with a slash so that "app/" does not also
// accept "apple/x.h".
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
  for (const char* folder : {"core/", "levels/", "profile/", "board/", "rewards/", "remote/",
                             "audio/", "ads/", "analytics/", "session/", "ui/", "screens/"}) {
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
        EXPECT_TRUE(Under(f.rel, {"engine/render/", "engine/platform/", "app/", "tests/present/"}))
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
        EXPECT_TRUE(Under(f.rel, {"engine/render/", "engine/platform/", "app/", "tests/present/"}))
            << f.rel << " includes " << inc << ", which pulls SDL in";
      }
    }
  }
}

// The board asks and tells the game only through the host it is handed (board/BoardHost.h): of
// the session it includes the event bus and the singleton base alone, and nothing of the pages,
// audio, advertising, analytics, rewards or remote settings.
TEST(IncludeRules, TheBoardReachesTheGameOnlyThroughItsHost) {
  fs::path root = fs::path(TWINPATH_TEST_DATA).parent_path().parent_path();
  ASSERT_TRUE(fs::exists(root / "board")) << root;
  const std::set<std::string> sessionFloor = {"core/EventDispatcher.h", "core/EventID.h",
                                              "core/SingletonComponent.h"};
  int boardFiles = 0;
  for (const auto& f : ScanTree(root)) {
    if (!f.rel.starts_with("board/")) continue;
    ++boardFiles;
    for (const auto& inc : f.includes) {
      if (inc.starts_with("session/")) {
        EXPECT_TRUE(sessionFloor.count(inc)) << f.rel << " includes " << inc;
      } else if (IsGameHeader(inc)) {
        EXPECT_TRUE(Under(inc, {"board/", "core/", "levels/", "profile/"}))
            << f.rel << " includes " << inc;
      }
    }
  }
  EXPECT_GT(boardFiles, 20);
}

// A std::function at namespace scope or held by a static (a member, a variable, a local) is a
// hook every caller shares: whoever fills it last wins, and tests must put it back. The game's
// parts are handed what they call when they are made instead.
TEST(IncludeRules, NoGlobalFunctionHookInTheGameFolders) {
  const fs::path root = fs::path(TWINPATH_TEST_DATA).parent_path().parent_path();
  // A declaration or definition of a variable, not a function returning one: the name is
  // followed by "=", ";" or "{".
  const std::regex hook(
      R"((^|\bstatic\s+)(inline\s+|extern\s+)*std::function<.*>\s+[\w:]+\s*(=|;|\{))");
  int scanned = 0;
  for (const char* folder : {"core", "board", "levels", "profile", "rewards", "remote", "audio",
                             "ads", "analytics", "session", "ui", "screens", "app"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      ++scanned;
      // Statements, not lines: a declaration may run over several lines.
      std::ifstream in(entry.path());
      std::string line, statement;
      int first = 0;
      for (int number = 1; std::getline(in, line); ++number) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        if (statement.empty()) {
          first = number;
          statement = line;
        } else {
          statement += " " + line;
        }
        const size_t end = statement.find_last_not_of(" \t");
        if (end != std::string::npos && !std::strchr(";{}", statement[end])) continue;
        EXPECT_FALSE(std::regex_search(statement, hook))
            << rel << ":" << first << " holds a global std::function hook: " << statement;
        statement.clear();
      }
    }
  }
  EXPECT_GT(scanned, 0) << "no game folder under " << root;
}

// [SECTION] the layer order
//
// The game folders stand in one order, each including only the folders below it:
//
//   app  >  screens  >  ui  >  session  >  rewards remote audio ads analytics  >  board
//        >  profile  >  levels  >  core  >  engine
//
// Folders of one rank are peers and never include each other. Files that still include each
// other in a circle are listed below, each with its reason; the list only shrinks (an entry that
// is in no circle any more fails too, so it is taken out).

struct LayerRank {
  const char* folder;
  int rank;
};
constexpr LayerRank kLayerRanks[] = {
    {"engine", 0},  {"core", 1},   {"levels", 2},  {"profile", 3}, {"board", 4},
    {"rewards", 5}, {"remote", 5}, {"audio", 5},   {"ads", 5},     {"analytics", 5},
    {"session", 6}, {"ui", 7},     {"screens", 8}, {"app", 9},
};

int RankOf(const std::string& path) {
  const std::string folder = path.substr(0, path.find('/'));
  for (const LayerRank& layer : kLayerRanks) {
    if (folder == layer.folder) return layer.rank;
  }
  return -1;
}

std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find('/'));
}

std::string UnitOf(const std::string& path) {
  for (const char* ext : {".web.cpp", ".cpp", ".cc", ".hpp", ".h"}) {
    if (path.ends_with(ext)) return path.substr(0, path.size() - std::strlen(ext));
  }
  return path;
}

std::vector<SourceFile> GameFiles() {
  const fs::path root = fs::path(TWINPATH_TEST_DATA).parent_path().parent_path();
  std::vector<SourceFile> out;
  for (auto& f : ScanTree(root)) {
    if (RankOf(f.rel) > 0) out.push_back(std::move(f));
  }
  return out;
}

TEST(IncludeRules, EachGameFolderIncludesOnlyTheFoldersBelowIt) {
  const auto files = GameFiles();
  ASSERT_GT(files.size(), 100u);
  for (const auto& f : files) {
    for (const auto& inc : f.includes) {
      const int rank = RankOf(inc);
      if (rank < 0 || FolderOf(inc) == FolderOf(f.rel) || rank < RankOf(f.rel)) continue;
      ADD_FAILURE() << f.rel << " includes " << inc << ": " << FolderOf(inc) << "/ is not below "
                    << FolderOf(f.rel) << "/";
    }
  }
}

TEST(IncludeRules, NoGameFilesIncludeEachOtherInACircle) {
  const auto files = GameFiles();
  std::map<std::string, std::set<std::string>> graph;
  for (const auto& f : files) graph[UnitOf(f.rel)];
  for (const auto& f : files) {
    for (const auto& inc : f.includes) {
      const std::string to = UnitOf(inc);
      if (graph.count(to) && to != UnitOf(f.rel)) graph[UnitOf(f.rel)].insert(to);
    }
  }
  // Tarjan's strongly connected components, without recursion.
  std::map<std::string, int> index, low;
  std::set<std::string> onStack, inCircle;
  std::vector<std::string> stack;
  int next = 0;
  for (const auto& [start, unused] : graph) {
    if (index.count(start)) continue;
    std::vector<std::pair<std::string, std::set<std::string>::const_iterator>> work;
    auto open = [&](const std::string& v) {
      index[v] = low[v] = next++;
      stack.push_back(v);
      onStack.insert(v);
      work.push_back({v, graph[v].cbegin()});
    };
    open(start);
    while (!work.empty()) {
      auto& [v, it] = work.back();
      if (it != graph[v].cend()) {
        const std::string w = *it++;
        if (!index.count(w)) {
          open(w);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      const std::string done = v;
      work.pop_back();
      if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
      if (low[done] != index[done]) continue;
      std::vector<std::string> component;
      std::string w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack.erase(w);
        component.push_back(w);
      } while (w != done);
      if (component.size() > 1) inCircle.insert(component.begin(), component.end());
    }
  }
  for (const auto& u : inCircle) {
    ADD_FAILURE() << u << " includes files that include it back";
  }
}

// [SECTION] end of the layer order

}  // namespace
