// The mission buttons and the level grid (see LevelScreens.h).
#include "screens/LevelScreens.h"

#include <algorithm>

#include "core/PageNames.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Widgets.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/UserData.h"
#include "screens/ScreenSupport.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"

// [Section] Mission button -----------------------------------------------------------------------

void MissionItem::OnEnable() {
  // The states are read once the frame's changes are in (the end of the frame).
  engine::Ref<MissionItem> self(this);
  engine::App::Current().DelayedCalls().After(0, [self] {
    if (MissionItem* item = self.Get()) item->Refresh();
  });
}

void MissionItem::Refresh() {
  MissionManager* missions = MissionManager::Instance();
  missionState = missions->GetMissionState(MissionID);
  if (lockObject) lockObject->SetActive(missionState == MissionState::IsLock);
  if (animalObject) animalObject->SetActive(missionState == MissionState::IsOpen);
  if (starText) starText->text = missions->GetStarMission(MissionID);
}

void MissionItem::OnPressMissionItem() {
  if (MissionManager::Instance()->GetMissionState(MissionID) == MissionState::IsLock) return;
  // Must be set before the page is shown, because LevelPanel::InitLevelGrid reads it when the page
  // is enabled.
  MissionManager::Instance()->MissionCurrentID = MissionID;
  UIManager::Instance()->ShowPage(pagename::LEVELS);
}

// [Section] Level button -------------------------------------------------------------------------

std::string LevelItem::LevelNumberText(int id) {
  // Shown number 7 gives "07", 12 stays "12" and 105 stays "105". The size test also keeps the
  // unsigned 2 - size from wrapping round.
  std::string text = std::to_string(ShownLevelNumber(id));
  if (text.size() < 2) text.insert(text.begin(), 2 - text.size(), '0');
  return text;
}

// An item with a negative ID or no text is left alone; one that has its level looks its state up
// again whenever it is enabled.
void LevelItem::OnEnable() {
  if (level.ID >= 0 && levelText) UpdateState();
}

void LevelItem::SetData(const LevelData& data) {
  if (levelText) levelText->text = LevelNumberText(data.ID);
  // Has to precede UpdateState, which looks the state up by level.ID and level.MissionID.
  // InitLevelGrid reads the resulting levelState straight after SetData.
  level = data;
  UpdateState();
}

void LevelItem::UpdateState() {
  levelState = MissionManager::Instance()->GetLevelState(level.ID, level.MissionID);
  // The level to play next is where the keys start on the page.
  if (auto* button = GetNode()->GetComponent<engine::Button>())
    button->firstFocus = levelState == LevelState::IsOpen;
  // Stars and text colour go back to a base first: the locked and open cases do not touch the
  // stars, and the passed cases rely on passColor being set here.
  for (engine::Node* star : std::initializer_list<engine::Node*>{star1, star2, star3})
    if (star) star->SetActive(false);
  if (levelText) levelText->color = passColor;
  switch (levelState) {
    case LevelState::IsLock:
      if (imageBG) imageBG->sprite = lockImage;
      if (levelText) levelText->color = lockColor;
      break;
    case LevelState::IsOpen:
      if (imageBG) imageBG->sprite = currentImage;
      if (levelText) levelText->color = currentColor;
      break;
    case LevelState::IsOneStar:
    case LevelState::IsTwoStar:
    case LevelState::IsThreeStar:
      if (imageBG) imageBG->sprite = passImage;
      if (star1) star1->SetActive(true);
      // Relies on the enum rising from one star to three: IsTwoStar lights star1 and star2 and
      // leaves star3 off.
      if (star2) star2->SetActive(levelState >= LevelState::IsTwoStar);
      if (star3) star3->SetActive(levelState == LevelState::IsThreeStar);
      break;
  }
}

void LevelItem::OnClick() {
  if (MissionManager::Instance()->GetLevelState(level.ID, level.MissionID) == LevelState::IsLock)
    return;
  GameMaster* gm = GameMaster::Instance();
  // Without lives a level cannot start: the lives page, as from the home screen's Play.
  if (!gm->HasLivesToPlay()) return;
  MissionManager::Instance()->LevelCurrentID = level.ID;
  gm->PlayLevelFromList(level.MissionID, level.ID);
}

// [Section] Level grid ---------------------------------------------------------------------------

std::vector<int> LevelPanel::PageSizes(int n, int perPage) {
  // For n = 20 and perPage = 9 the pages are 9, 9 and 2; n = 0 gives none. A perPage of 0 must be
  // refused, as start would then never reach n.
  std::vector<int> pages;
  if (perPage <= 0) return pages;
  for (int start = 0; start < n; start += perPage) pages.push_back(std::min(perPage, n - start));
  return pages;
}

void LevelPanel::OnEnable() {
  UIPanel::OnEnable();
  InitLevelGrid();
}

void LevelPanel::InitLevelGrid() {
  if (picker) picker->GetNode()->SetActive(false);
  MissionManager* missions = MissionManager::Instance();
  currentMission = missions->MissionCurrentID;
  if (titleText) {
    const MissionData* mission = ResourcesManager::Instance()->GetMissionByID(currentMission);
    titleText->text =
        mission && !mission->missionName.empty() ? mission->missionName : ToString(currentMission);
  }
  if (pickerContent) {
    // Counting forward works because Destroy() removes the page at the end of the frame, so the
    // children keep their indexes during the loop.
    for (size_t i = 0; i < pickerContent->ChildCount(); ++i) {
      engine::Node* page = pickerContent->Child(i);
      page->SetActive(false);  // out of the list at once; gone at the end of the frame
      page->Destroy();
    }
  }
  if (picker) picker->GoToPage(0, true);

  std::vector<LevelData>* levels = missions->GetLevelFromCurrentMission();
  const int n = levels ? static_cast<int>(levels->size()) : 0;
  // A mission without levels: an empty grid and one line, no pages.
  if (emptyText) emptyText->GetNode()->SetActive(n == 0);
  int openPage = 0;  // the page of the level to play next
  if (n > 0 && pickerContent && pageLevel && levelItem) {
    // j counts through the whole mission and k through one page; with nine to a page, the second
    // page starts at j = 9.
    int j = 0;
    for (int size : PageSizes(n, itemInPage)) {
      engine::Node* page = pageLevel(pickerContent);
      page->localScale = {1, 1};
      page->localPosition = {0, 0};
      for (int k = 0; k < size; ++k, ++j) {
        engine::Node* button = levelItem(page);
        button->localScale = {1, 1};
        button->localPosition = {0, 0};
        auto* item = button->GetComponent<LevelItem>();
        // The loop header still advances j, so the following buttons get their right levels.
        if (!item) continue;
        item->SetData((*levels)[static_cast<size_t>(j)]);
        // With nine to a page, an open level at j = 13 gives page 1, the second. If several are
        // open, the last one decides.
        if (item->levelState == LevelState::IsOpen) openPage = j / std::max(itemInPage, 1);
      }
    }
  }
  if (picker) picker->GetNode()->SetActive(true);
  // The list opens where the player goes on: the page of the level to play next.
  if (picker && openPage > 0) picker->GoToPage(openPage, true);
  _pages = static_cast<int>(PageSizes(n, itemInPage).size());
  ShowPageNumber();
}

void LevelPanel::ShowPageNumber() {
  if (!pageText) return;
  // CurrentPage() counts from 0, so the first of three pages reads "1 / 3"; without pages or a
  // picker the text is emptied.
  pageText->text = _pages > 0 && picker
                       ? std::to_string(picker->CurrentPage() + 1) + " / " + std::to_string(_pages)
                       : std::string();
}

void LevelPanel::ButtonBack() {
  UIManager::Instance()->ShowPage(pagename::START);
}

void LevelPanel::PreviousPage() {
  if (picker) picker->GoToPage(picker->CurrentPage() - 1);
}

void LevelPanel::NextPage() {
  if (picker) picker->GoToPage(picker->CurrentPage() + 1);
}

void MissionItem::OnPressOnLevelPage() {
  // Tested here as well because OnPressMissionItem returns nothing, so its refusal could not stop
  // the rebuild below.
  if (MissionManager::Instance()->GetMissionState(MissionID) == MissionState::IsLock) return;
  OnPressMissionItem();
  // A button inside the level page is pressed while that page is already open, so the grid is
  // rebuilt directly for the new mission rather than left to OnEnable.
  if (LevelPanel* panel = GetNode()->GetComponentInParent<LevelPanel>()) panel->InitLevelGrid();
}
