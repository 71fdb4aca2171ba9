// The daily puzzle page and its date cells (see DailyPuzzleScreens.h).
#include "screens/DailyPuzzleScreens.h"

#include "core/PageNames.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "profile/UserData.h"
#include "remote/ImageLoader.h"
#include "rewards/DailyCalendar.h"
#include "screens/ScreenSupport.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"

namespace {

// Runs the daily puzzle calendar, from drawing a month to starting the chosen day's game. Opening
// the page builds the cells once, then ShowMonth picks a day, CreateCalendar fills the cells for
// its month, and UpdatePetPanel counts the solved ones to set the month's pet. A cell reports a
// click through a callback to OnDateItemClick, which moves daySelecting, the date that the labels,
// month arrows, pet panel and play button work from. _dateItems and _dateItemDatas must stay the
// same length and order, since one index reads both.
bool Solved(int year, int month, int day) {
  return ProfileRules::IsFinishDailyPuzzle(year, month, day);
}

std::string PlayLabel(DateTime day) {
  const LocalDate d = ToLocalDate(day);
  return "Play " + daily::ShortMonthName(d.month) + " " + std::to_string(d.day);
}

void SetNodeActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// [Section] Date cell ----------------------------------------------------------------------------

void CalendarDateItem::InitData(DateTime day, std::function<void(DateTime)> onClick,
                                bool selecting) {
  // The day and the callback are stored first because the selecting branch below uses both at
  // once.
  dayOfThisItem = day;
  onClickThisItem = std::move(onClick);
  isSelecting = selecting;
  // Selecting goes through the click path, so the page hears of it as if the player had tapped the
  // cell. That path draws the cell before the solved flag is refreshed; the InitUI at the end
  // draws it again with the right flag.
  if (selecting) OnClickDateItem();
  const LocalDate d = ToLocalDate(day);
  finishedDailyPuzzleOnThisDay = Solved(d.year, d.month, d.day);
  InitUI();
}

void CalendarDateItem::OnClickDateItem() {
  if (dayOfThisItem > DateTime::UtcNow()) return;  // a future day cannot be chosen
  // The page answers by unselecting all its cells, this one included, so the callback has to run
  // before isSelecting is set. The other way round the cell would lose its highlight at once.
  if (onClickThisItem) onClickThisItem(dayOfThisItem);
  isSelecting = true;
  InitUI();
}

void CalendarDateItem::UnSelect() {
  isSelecting = false;
  InitUI();
}

void CalendarDateItem::InitUI() {
  if (iconSelecting) iconSelecting->GetNode()->SetActive(isSelecting);
  if (dateText) dateText->text = std::to_string(ToLocalDate(dayOfThisItem).day);
  if (iconCompleted) iconCompleted->GetNode()->SetActive(finishedDailyPuzzleOnThisDay);
  // The first match wins: selected, then solved, then future, then playable. A solved day that is
  // selected therefore takes colour 2 and hides its completed icon.
  if (isSelecting) {
    _colorIndex = 2;
    if (iconCompleted) iconCompleted->GetNode()->SetActive(false);
  } else if (finishedDailyPuzzleOnThisDay) {
    _colorIndex = 0;
  } else if (daily::CompareDates(dayOfThisItem, DateTime::UtcNow()) > 0) {
    _colorIndex = 3;
  } else {
    _colorIndex = 1;
  }
  // A colour list shorter than the index leaves the text colour as it was: with three entries, a
  // future day (index 3) is not recoloured.
  if (dateText && static_cast<size_t>(_colorIndex) < listColorDateText.size())
    dateText->color = listColorDateText[static_cast<size_t>(_colorIndex)];
}

// [Section] The page -----------------------------------------------------------------------------

void UIDailyPuzzle::SetShown(engine::Component* c, bool shown) {
  if (c && c->GetNode()) c->GetNode()->SetActive(shown);
}

void UIDailyPuzzle::SetPlayLabel() {
  if (_dateOfButtonPlay) _dateOfButtonPlay->text = PlayLabel(daySelecting);
}

void UIDailyPuzzle::OnEnable() {
  UIPanel::OnEnable();
  if (dateItemContainer) {
    // Seven columns share the container's width: 700 wide gives cells of 100.
    if (auto* grid = dateItemContainer->GetComponent<engine::GridLayout>())
      grid->cellSize = {dateItemContainer->size.x / 7, 100};
  }
  today = daySelecting = DateTime::UtcNow();
  SetPlayLabel();

  // Cells from an earlier opening are destroyed and both lists emptied together, so no stale
  // pointer is left for the loops that follow.
  for (engine::Node* node : _dateItems)
    if (node) node->Destroy();
  _dateItems.clear();
  _dateItemDatas.clear();
  for (int k = 0; k < _totalDateNum && dateItem && dateItemContainer; ++k) {
    engine::Node* node = dateItem(dateItemContainer);
    // A cell that could not be built is left out of both lists. A node without a CalendarDateItem
    // still gets a null entry, which keeps the indexes matched.
    if (!node) continue;
    node->name = "DateItem" + std::to_string(k + 1);
    node->localScale = {1, 1};
    node->localRotation = 0;
    auto* cell = node->GetComponent<CalendarDateItem>();
    if (cell && !listColorDateText.empty()) cell->listColorDateText = listColorDateText;
    _dateItems.push_back(node);
    _dateItemDatas.push_back(cell);
  }

  if (!ShowMonth(DateTime::UtcNow())) engine::Log::Error("Not available in this Month");
}

bool UIDailyPuzzle::isDayAvailable(DateTime day) {
  return daily::IsDayAvailable(day, DateTime::UtcNow());
}

DateTime UIDailyPuzzle::GetNearestAvailableDay(bool* success, DateTime inputDay) {
  return daily::NearestAvailableDay(inputDay, DateTime::UtcNow(), &Solved, success);
}

void UIDailyPuzzle::CreateCalendar(DateTime dayInitData, bool found) {
  const LocalDate init = ToLocalDate(dayInitData);
  // One entry for each grid position: the day number, or 0 for a position outside the month.
  const std::vector<int> cells = daily::MonthCells(init.year, init.month);
  // The cells keep this callback, so it holds a weak reference and does nothing once the page is
  // gone.
  engine::Ref<UIDailyPuzzle> self(this);
  auto onClick = [self](DateTime date) {
    if (UIDailyPuzzle* page = self.Get()) page->OnDateItemClick(date);
  };
  for (size_t k = 0; k < _dateItems.size() && k < cells.size(); ++k) {
    engine::Node* node = _dateItems[k];
    node->SetActive(true);
    auto* group = node->GetComponent<engine::CanvasGroup>();
    if (!group) group = node->AddComponent<engine::CanvasGroup>();
    // Alpha also serves as data: UpdatePetPanel counts only cells with alpha above 0, so a blank
    // cell's solved flag, left from another month, is not counted.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    if (cells[k] == 0) continue;
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
    if (CalendarDateItem* cell = _dateItemDatas[k])
      cell->InitData(daily::WithDay(dayInitData, cells[k]), onClick, found && cells[k] == init.day);
  }
  if (_TitleYearMonthText)
    _TitleYearMonthText->text = daily::FullMonthName(init.month) + " " + std::to_string(init.year);

  // This comes after the loop because filling the selected cell has already run OnDateItemClick,
  // which sets the same icon and button.
  SetNodeActive(iconAD, false);
  if (buttonPlay) {
    buttonPlay->interactable = found;
    if (found) SetNodeActive(iconAD, daySelecting < today);
    SetShown(buttonPlay, daily::CompareMonths(dayInitData, DateTime::UtcNow()) <= 0);
  }
  SetShown(buttonPreviousMonth, daily::ShowPreviousMonth(init.year, init.month));
  SetShown(buttonNextMonth, daily::ShowNextMonth(dayInitData, DateTime::UtcNow()));
  // Last, since it counts the solved flags the loop has just refreshed.
  UpdatePetPanel();
}

void UIDailyPuzzle::MonthPrev() {
  const LocalDate shown = ToLocalDate(daySelecting);
  if (!daily::ShowPreviousMonth(shown.year, shown.month)) return;  // August 2021 is the first
  ShowMonth(daily::AddMonths(daySelecting, -1));
}

void UIDailyPuzzle::MonthNext() {
  if (!daily::ShowNextMonth(daySelecting, DateTime::UtcNow())) return;  // never past this month
  ShowMonth(daily::AddMonths(daySelecting, 1));
}

bool UIDailyPuzzle::ShowMonth(DateTime dayInMonth) {
  bool found = false;
  // daySelecting must hold the new month before CreateCalendar runs, because UpdatePetPanel takes
  // its year and month from it. This holds even when no playable day was found.
  daySelecting = GetNearestAvailableDay(&found, dayInMonth);
  CreateCalendar(daySelecting, found);
  // The play button follows the month shown: its day, or nothing left to play there.
  if (found) {
    SetPlayLabel();
  } else if (_dateOfButtonPlay) {
    _dateOfButtonPlay->text = NOTHING_TO_PLAY;
  }
  return found;
}

void UIDailyPuzzle::OnDateItemClick(DateTime date) {
  daySelecting = date;
  SetNodeActive(iconAD, false);
  // Every cell is cleared without looking for the old selection; the clicked cell marks itself
  // again after this callback returns.
  for (CalendarDateItem* cell : _dateItemDatas)
    if (cell) cell->UnSelect();
  SetPlayLabel();
  const LocalDate d = ToLocalDate(date);
  // A solved day can still be selected and looked at, but its play button is disabled.
  const bool playable = isDayAvailable(date) && !Solved(d.year, d.month, d.day);
  if (buttonPlay) buttonPlay->interactable = playable;
  if (playable) SetNodeActive(iconAD, daily::CompareDates(date, today) < 0);
}

void UIDailyPuzzle::ButtonPlayDailyPuzzle() {
  const LocalDate d = ToLocalDate(daySelecting);
  // The date is tested again here, so starting a game does not depend on the button's state being
  // up to date.
  if (Solved(d.year, d.month, d.day)) return;
  if (!isDayAvailable(daySelecting)) return;  // the button is not clickable for future days
  // Asked before any video: a player without lives is not shown one for nothing.
  if (!GameMaster::Instance()->HasLivesToPlay()) return;
  // Copied because the video's result arrives later, when daySelecting may have moved or the page
  // may be gone.
  const DateTime date = daySelecting;
  if (daily::CompareDates(date, today) < 0) {
    screens::ShowAdsReward([date](bool success, float) {
      engine::Log::Error(std::string("a: ") + (success ? "True" : "False"));
      if (success && GameMaster::HasInstance()) GameMaster::Instance()->StartGameDailyPuzzle(date);
    });
    return;
  }
  GameMaster::Instance()->StartGameDailyPuzzle(date);
}

void UIDailyPuzzle::ButtonClose() {
  UIManager::Instance()->ShowPage(pagename::START);
}

int UIDailyPuzzle::GetDays(int day) {
  // Values outside 0 to 6 become 0, so 7 gives 0.
  return day >= 0 && day <= 6 ? day : 0;
}

int UIDailyPuzzle::GetMonths(const std::string& input) {
  return daily::GetMonths(input);
}

// [Section] Pet panel ----------------------------------------------------------------------------

void UIDailyPuzzle::UpdatePetPanel() {
  engine::Image* pets[3] = {pet_level1, pet_level2, pet_level3};
  engine::Image* covers[3] = {hide_pet_level1, hide_pet_level2, hide_pet_level3};
  auto showPictures = [&](bool shown) {
    SetShown(progressOfMonth, shown);
    for (engine::Image* pet : pets) SetShown(pet, shown);
  };
  // Shown again first, because a month without a pet row hides these and the next month may have
  // one.
  showPictures(true);
  const LocalDate shown = ToLocalDate(daySelecting);
  const int n = daily::DaysInMonth(shown.year, shown.month);
  int count = 0;
  for (size_t k = 0; k < _dateItemDatas.size(); ++k) {
    CalendarDateItem* cell = _dateItemDatas[k];
    auto* group = _dateItems[k]->GetComponent<engine::CanvasGroup>();
    if (cell && group && group->alpha > 0 && cell->finishedDailyPuzzleOnThisDay) ++count;
  }
  if (progressOfMonth) progressOfMonth->SetValueWithoutNotify(daily::ProgressValue(count, n));
  if (text_CompleteCount) text_CompleteCount->text = std::to_string(count);
  if (lastDateOfMonth) lastDateOfMonth->text = std::to_string(n) + "\nWIN";

  // The images stay off until their own picture arrives, so the pet of the month shown before is
  // not seen meanwhile.
  for (engine::Image* pet : pets)
    if (pet) pet->SetEnabled(false);
  if (petName) petName->SetEnabled(false);

  const std::vector<PetData>& table = GameMaster::Instance()->petDatas();
  const PetData* row = daily::PetRowForMonth(table, shown.year, shown.month);
  if (!row) {
    showPictures(false);
    return;
  }
  const PetData pet = *row;
  const daily::PetStage stage = daily::StageFor(count, n);
  // Stored before the pictures are requested, because their callbacks read it to decide about the
  // covers.
  _coversOff = stage.coversOff;
  const std::string urls[3] = {pet.level1Pet, pet.level2Pet, pet.level3Pet};
  for (int i = 0; i < 3; ++i) LoadPet(urls[i], pets[i], covers[i]);
  if (petName) {
    petName->SetEnabled(true);
    petName->text = pet.petName;
  }
  // Covers from index coversOff upward stay on: with 1, the first stage is revealed and the second
  // and third remain covered.
  for (int i = 0; i < 3; ++i)
    if (covers[i]) covers[i]->SetEnabled(i >= stage.coversOff);
  GameMaster* gm = GameMaster::Instance();
  // Drawing the panel also updates the player's pets: the unlock and the level are passed on each
  // time a month with a pet row is shown.
  if (stage.granted) gm->UnlockPetById(pet.id);
  gm->UpdatePetLevelById(pet.id, stage.level);
  showPictures(true);
}

void UIDailyPuzzle::LoadPet(const std::string& petUrl, engine::Image* petImage,
                            engine::Image* cover) {
  if (!petImage) return;
  // The stage comes from which image was passed; an image that is neither of the first two counts
  // as the third.
  const int stage = petImage == pet_level1 ? 0 : petImage == pet_level2 ? 1 : 2;
  engine::Ref<UIDailyPuzzle> self(this);
  engine::Ref<engine::Image> imageRef(petImage), coverRef(cover);
  kit::ImageLoader::Instance()->GetImage(
      petUrl, "Pets",
      [self, imageRef, coverRef, stage](kit::TexturePtr texture) {
        engine::Image* image = imageRef.Get();
        if (!image) return;
        // An empty result hides the whole pet node, and the cover is left as it is.
        if (!texture || texture->sprite.empty()) {
          image->GetNode()->SetActive(false);
          return;
        }
        image->sprite = texture->sprite;
        image->SetEnabled(true);
        image->GetNode()->SetActive(true);
        if (engine::Image* c = coverRef.Get()) {
          // The cover shows the same picture as the pet, so it has the same outline.
          c->sprite = texture->sprite;
          // The cover stays as the solved days decided, however late the picture comes.
          const UIDailyPuzzle* page = self.Get();
          c->SetEnabled(!page || stage >= page->_coversOff);
        }
      },
      [imageRef, coverRef](const std::string&) {
        // On a failed load the cover is switched off as well, so it does not stand there without
        // its pet.
        if (engine::Image* image = imageRef.Get()) {
          image->SetEnabled(false);
          image->GetNode()->SetActive(false);
        }
        if (engine::Image* c = coverRef.Get()) c->SetEnabled(false);
      });
}
