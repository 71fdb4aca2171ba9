// The daily puzzle page (`UIDailyPuzzle`, page "UIDailyPuzzle"): a month of 42 date cells
// (`CalendarDateItem`), the availability rules (today free, an earlier day needs a rewarded
// video, future days not selectable), month navigation from August 2021, and the month's pet.
// The calendar rules are in rewards/DailyCalendar.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PageField.h"
#include "profile/DateTime.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

struct DailyPuzzleData;

class CalendarDateItem : public engine::Component, public engine::PageFieldOwner {
 public:
  DailyPuzzleData* dailyPuzzleData = nullptr;  // not filled
  DateTime dayOfThisItem;
  std::function<void(DateTime)> onClickThisItem;
  bool finishedDailyPuzzleOnThisDay = false;
  bool isSelecting = false;
  engine::PageField<engine::Image> iconSelecting{this, "iconSelecting"};
  engine::PageField<engine::Image> iconCompleted{this, "iconCompleted"};
  engine::PageField<engine::Text> dateText{this, "dateText"};
  // 0 solved day, 1 playable day (today included), 2 selected day, 3 future day.
  std::vector<engine::Color> listColorDateText = {
      {0.45f, 0.75f, 0.45f, 1}, {1, 1, 1, 1}, {1, 0.85f, 0.3f, 1}, {0.55f, 0.58f, 0.66f, 1}};

  void InitData(DateTime day, std::function<void(DateTime)> onClick, bool isSelectingThisDay);
  void InitUI();
  void OnClickDateItem();
  void UnSelect();
  // The colour index InitUI chose.
  int ColorIndex() const { return _colorIndex; }

 private:
  int _colorIndex = 1;
};

class UIDailyPuzzle : public UIPanel {
 public:
  static constexpr int _totalDateNum = 42;

  engine::PageField<engine::Node> _calendarPanel{this, "_calendarPanel"};
  engine::PageField<engine::Text> _TitleYearMonthText{this, "_TitleYearMonthText"};
  engine::PageField<engine::Text> _dateOfButtonPlay{this, "_dateOfButtonPlay"};
  engine::PageField<engine::Button> buttonPlay{this, "buttonPlay"};
  engine::PageField<engine::Node> iconAD{this, "iconAD"};
  engine::PageField<engine::Slider> progressOfMonth{this, "progressOfMonth"};
  engine::PageField<engine::Text> lastDateOfMonth{this, "lastDateOfMonth"};
  engine::PageField<engine::Node> go_CompleteCount{this, "go_CompleteCount"};
  engine::PageField<engine::Text> text_CompleteCount{this, "text_CompleteCount"};
  std::function<engine::Node*(engine::Node* parent)> dateItem;  // builds one cell
  engine::PageField<engine::Node> dateItemContainer{this,
                                                    "dateItemContainer"};  // has the grid layout
  std::vector<engine::Node*> _dateItems;
  std::vector<CalendarDateItem*> _dateItemDatas;
  DateTime today;
  DateTime daySelecting;
  std::vector<engine::Color> listColorDateText;
  engine::PageField<engine::Image> pet_level1{this, "pet_level1"}, pet_level2{this, "pet_level2"},
      pet_level3{this, "pet_level3"};
  engine::PageField<engine::Image> hide_pet_level1{this, "hide_pet_level1"},
      hide_pet_level2{this, "hide_pet_level2"}, hide_pet_level3{this, "hide_pet_level3"};
  engine::PageField<engine::Text> petName{this, "petName"};
  engine::PageField<engine::Button> buttonNextMonth{this, "buttonNextMonth"};
  engine::PageField<engine::Button> buttonPreviousMonth{this, "buttonPreviousMonth"};

  DateTime GetNearestAvailableDay(bool* success, DateTime inputDay);
  bool isDayAvailable(DateTime day);
  void CreateCalendar(DateTime dayInitData, bool isMonthHaveAvailableDay);
  void UpdatePetPanel();
  void LoadPet(const std::string& petUrl, engine::Image* petImage, engine::Image* hide_PetImage);
  // One month back (not before August 2021) or on (not past the current month).
  void MonthPrev();
  void MonthNext();
  static constexpr const char* NOTHING_TO_PLAY = "All played";
  void OnDateItemClick(DateTime dateSelecting);
  void ButtonPlayDailyPuzzle();
  void ButtonClose();
  static int GetDays(int day);
  static int GetMonths(const std::string& input);

 protected:
  void OnEnable() override;

 private:
  void SetPlayLabel();
  // Shows the month of that day, selecting its latest day still to play (false: none).
  bool ShowMonth(DateTime dayInMonth);
  void SetShown(engine::Component* c, bool shown);
  int _coversOff = 0;  // stages uncovered in the month shown (set before pictures arrive)
};
