// The page manager: every screen panel under it (and under its extra modules) is shown or
// hidden by named pages. One page is current; only the one before it is remembered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/scene/Object.h"
#include "ui/UIPanel.h"

namespace engine {
class Node;
}
class UICollection;  // the collections screen, in its own header

class UIManager : public SingletonComponent<UIManager, Lifetime::Scene> {
 public:
  // One page of the page table (designer data).
  struct Page {
    std::string name;                                   // the key for ShowPage
    std::vector<engine::Ref<UIPanel>> panels;           // shown by this page
    std::vector<engine::Ref<UIPanel>> ignoring_panels;  // neither shown nor hidden by it
    std::string soundtrack;                             // carried, no behaviour
    bool show_ads = false;                              // carried, no behaviour
    bool default_page = false;
    bool setTimeScale = false;
    float timeScale = 1;
  };

  std::vector<engine::Ref<engine::Node>> UImodules;  // extra branches whose panels are managed
  // The names asked for that no page has (each also logged as an error); the game's tests fail
  // on any.
  static inline std::vector<std::string> unknownPages;
  std::vector<engine::Ref<UIPanel>> panels;  // every managed panel; rebuilt when the manager starts
  std::vector<Page> pages;
  std::string currentPage;
  std::string previousPage;
  std::string url;  // this application's store page

  // The one way to show a page: by its name in the page table (the constants of
  // core/PageNames.h), with or without the panels' clips. A name the table does not have changes
  // nothing and is an error (logged, and listed in unknownPages).
  void ShowPage(std::string_view page_name, bool immediate = false);
  const std::string& GetCurrentPage() const { return currentPage; }
  const Page* GetDefaultPage() const;
  // The managed panel that is the collections screen (needs ui/UICollection.h where called).
  template <typename Collection = UICollection>
  Collection* GetUICollection() const {
    for (const auto& p : panels) {
      if (auto* c = dynamic_cast<Collection*>(p.Get())) return c;
    }
    return nullptr;
  }
  void FreezePanel(const std::string& panel_name, bool value);
  void SetPanelVisible(const std::string& panel_name, bool visible, bool immediate);
  void HideAll();
  void OpenStore();
  // The remote settings' version notice.
  void UpdateVersion(const std::string& version, const std::string& des);

  // Builds the panel list again (the manager's start does this).
  void RebuildPanels();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(const Page& page, bool immediate);
  UIPanel* FindPanel(const std::string& panel_name) const;
  int _versionSubscription = 0;
};
