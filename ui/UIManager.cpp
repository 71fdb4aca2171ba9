// Page changes, the panel table, the store link and the version prompt.
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Node.h"
#include "ui/DialogMessage.h"
#include "ui/GameLinks.h"
#include "ui/UpdateVersionNotice.h"
#include "ui/Utilities.h"

namespace {
bool Holds(const std::vector<engine::Ref<UIPanel>>& list, const UIPanel* panel) {
  return std::any_of(list.begin(), list.end(),
                     [panel](const engine::Ref<UIPanel>& r) { return r.Get() == panel; });
}
}  // namespace

void UIManager::ShowPage(std::string_view page_name, bool immediate) {
  for (const Page& page : pages) {
    if (page.name == page_name) {
      Show(page, immediate);
      return;
    }
  }
  // Nothing changes, but a name that is not in the page table is a fault of the caller.
  engine::Log::ErrorTag("UIManager", "no page named \"" + std::string(page_name) + "\"");
  // The list is static, so it outlives this manager, and a name asked for twice is listed twice.
  unknownPages.emplace_back(page_name);
}

void UIManager::Show(const Page& page, bool immediate) {
  // Asking for the current page again does nothing: its panels are not shown afresh and its time
  // scale is not applied again.
  if (page.name == currentPage) return;
  previousPage = currentPage;
  currentPage = page.name;
  // The page record is copied: a panel's show may change the page table.
  Page shown = page;
  // The panel list is copied too, since a panel's show or hide can run code that calls
  // RebuildPanels and would invalidate this loop.
  std::vector<engine::Ref<UIPanel>> list = panels;
  for (const auto& ref : list) {
    UIPanel* panel = ref.Get();
    if (!panel || panel->IsDestroyPending()) continue;
    // Being listed in panels wins over ignoring_panels, and freeze only protects from hiding, so a
    // frozen panel can still be shown.
    if (Holds(shown.panels, panel)) {
      panel->SetVisible(true, immediate);
    } else if (!Holds(shown.ignoring_panels, panel) && !panel->freeze) {
      panel->SetVisible(false, immediate);
    }
  }
  // A page without setTimeScale keeps the clock as it stands: after a page that set 0, time stays
  // stopped until something sets it again.
  if (shown.setTimeScale) engine::Time::SetTimeScale(shown.timeScale);
}

const UIManager::Page* UIManager::GetDefaultPage() const {
  for (const Page& page : pages) {
    if (page.default_page) return &page;
  }
  return nullptr;
}

UIPanel* UIManager::FindPanel(const std::string& panel_name) const {
  for (const auto& ref : panels) {
    UIPanel* p = ref.Get();
    // Panels are known by their node's name. With duplicates the first live one in list order is
    // taken, and the others cannot be reached by name.
    if (p && !p->IsDestroyPending() && p->GetNode()->name == panel_name) return p;
  }
  return nullptr;
}

void UIManager::FreezePanel(const std::string& panel_name, bool value) {
  // Freeze a panel after showing it: becoming active clears the flag, so freezing an inactive
  // panel is lost when it is shown.
  if (UIPanel* p = FindPanel(panel_name)) p->freeze = value;
}

void UIManager::SetPanelVisible(const std::string& panel_name, bool visible, bool immediate) {
  if (UIPanel* p = FindPanel(panel_name)) p->SetVisible(visible, immediate);
}

// Ignores freeze and leaves currentPage unchanged, so a ShowPage for that same page afterwards
// returns early and brings nothing back.
void UIManager::HideAll() {
  std::vector<engine::Ref<UIPanel>> list = panels;
  for (const auto& ref : list) {
    UIPanel* p = ref.Get();
    if (p && !p->IsDestroyPending()) p->SetVisible(false, false);
  }
}

void UIManager::OpenStore() {
  if (url.empty()) {
    engine::Log::Warning("Unable to open URL, invalid OS");
    return;
  }
  engine::Application::OpenURL(url);
}

void UIManager::UpdateVersion(const std::string& version, const std::string&) {
  // A notice that comes on another page or while offline is dropped, not kept for later.
  if (currentPage != "StartPage" || !Utilities::IsInternetAvailable()) return;
  DialogMessage::Instance()->OpenDialog(
      "Version Update",
      engine::Format("Version {0} is available.Would you like to update your game?", version), "",
      "",
      [self = engine::Ref<UIManager>(this)] {
        if (self) self->OpenStore();
      },
      nullptr);
}

void UIManager::RebuildPanels() {
  panels.clear();
  for (UIPanel* p : GetNode()->GetComponentsInChildren<UIPanel>(true)) panels.push_back(p);
  for (const auto& module : UImodules) {
    engine::Node* n = module.Get();
    if (!n) continue;
    for (UIPanel* p : n->GetComponentsInChildren<UIPanel>(true)) panels.push_back(p);
  }
}

void UIManager::Start() {
  engine::Application::SetTargetFrameRate(60);
  url = GameLinks::StoreUrl();
  RebuildPanels();
}

void UIManager::OnEnable() {
  // A duplicate manager removes itself; it must not answer version notices meanwhile.
  if (_versionSubscription == 0 && !IsDestroyPending()) {
    // Zero means not subscribed. The callback captures a bare this, so OnDisable has to
    // unsubscribe before the manager goes away.
    _versionSubscription =
        UpdateVersionNotice::Subscribe([this](const std::string& version, const std::string& des) {
          UpdateVersion(version, des);
        });
  }
}

void UIManager::OnDisable() {
  if (_versionSubscription != 0) UpdateVersionNotice::Unsubscribe(_versionSubscription);
  _versionSubscription = 0;
}
