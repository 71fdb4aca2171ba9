// The page's view of the game (see BrowserProbe.h).
#include "app/BrowserProbe.h"

#include <emscripten.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdNetworkViews.h"
#include "board/CellItem.h"
#include "board/GameController.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "screens/HomeScreens.h"
#include "ui/UIManager.h"
#include "ui/effects/Switch.h"

namespace {
// clang-format off
EM_JS(void, twinpath_probe_answer, (const char* json), {
  Module.twinpathProbe = JSON.parse(UTF8ToString(json));
});
// clang-format on

nlohmann::json Point(engine::Vec2 p) {
  // An x, y pair becomes a two-element array, so every position or size in the answer reads as [x,
  // y] on the page.
  return nlohmann::json::array({p.x, p.y});
}
}  // namespace

// The page calls twinpath_probe itself; nothing to set up beyond being linked.
void InstallBrowserProbe() {}

// Each call builds a fresh snapshot and hands it over before returning, so the page can read
// Module.twinpathProbe right after the call. The singletons are tested first, which lets the page
// call this before the game has finished starting.
extern "C" EMSCRIPTEN_KEEPALIVE void twinpath_probe() {
  using nlohmann::json;
  json out;
  const engine::Rect visible = engine::Screen::Visible();
  out["visible"] = json::array({visible.minX, visible.minY, visible.maxX, visible.maxY});
  out["frames"] = engine::Time::FrameCount();
  out["page"] = UIManager::HasInstance() ? UIManager::Instance()->GetCurrentPage() : "";
  out["tiles"] = 0;
  out["pair"] = nullptr;
  out["tileSize"] = nullptr;
  if (GameController::HasInstance()) {
    const GameController* board = GameController::Instance();
    out["tiles"] = board->cellItems.size();
    // Width and height are reduced separately from the largest float, so the result may belong to
    // no single tile: 90 x 120 and 100 x 110 give 90 x 110.
    engine::Vec2 smallest{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const CellItem* item : board->cellItems) {
      if (!item || !item->GetNode()) continue;
      const engine::Rect r = engine::WorldBounds(item->GetNode());
      smallest.x = std::min(smallest.x, r.maxX - r.minX);
      smallest.y = std::min(smallest.y, r.maxY - r.minY);
    }
    if (!board->cellItems.empty()) out["tileSize"] = Point(smallest);
    // The pair holds two indices into cellItems, not two items. Without a pair the null set above
    // stays.
    if (auto pair = board->FindFirstPair()) {
      const CellItem* a = board->cellItems[pair->first];
      const CellItem* b = board->cellItems[pair->second];
      out["pair"] =
          json::array({Point(a->GetNode()->WorldPosition()), Point(b->GetNode()->WorldPosition())});
    }
  }
  if (SaveManager::HasInstance()) {
    const UserData& data = SaveManager::Instance()->Data;
    out["settings"] = {{"music", data.SettingData.onBGM},
                       {"sound", data.SettingData.onSFX},
                       {"vibration", data.SettingData.onVibration}};
    out["coins"] = data.MetaData.coin();
    out["lives"] = data.MetaData.life();
  }
  // A full-screen advertisement over the game, and its close button once it can be closed.
  out["ad"] = nullptr;
  if (auto* app = engine::App::TryCurrent()) {
    for (const adnet::FullScreenAdView* view : app->FindAllComponents<adnet::FullScreenAdView>()) {
      if (!view->GetNode()->ActiveInHierarchy()) continue;
      const engine::Node* close = view->GetNode()->Find("Close");
      // A showing ad gives an object even while it can't be closed: {"close": null} means wait,
      // while a null "ad" means none is showing. With several showing, the last one visited wins.
      out["ad"] = {{"close", close && view->CanClose() ? Point(close->WorldPosition()) : json()}};
    }
  }
  // The settings page's music switch, when it shows.
  out["music"] = nullptr;
  if (auto* app = engine::App::TryCurrent()) {
    const HomeSettingPanel* settings = app->FindAnyComponent<HomeSettingPanel>();
    const engine::Node* music = settings && settings->music ? settings->music->GetNode() : nullptr;
    if (music && music->ActiveInHierarchy()) out["music"] = Point(music->WorldPosition());
  }
  // A node under the pages' root, by path (Module.twinpathProbeNode), when it shows.
  out["node"] = nullptr;
  // The typeof test keeps a missing or non-string value from arriving as text such as "undefined".
  // The result is copied into a std::string at once, because Emscripten reuses the buffer behind
  // the returned pointer.
  const std::string path = emscripten_run_script_string(
      "typeof Module.twinpathProbeNode === 'string' ? Module.twinpathProbeNode : ''");
  if (!path.empty() && UIManager::HasInstance()) {
    const engine::Node* node = UIManager::Instance()->GetNode()->Find(path);
    if (node && node->ActiveInHierarchy()) out["node"] = Point(node->WorldPosition());
  }
  // The string made by dump() lives until this statement ends, and the script parses it within the
  // call, so the pointer stays valid long enough.
  twinpath_probe_answer(out.dump().c_str());
}
