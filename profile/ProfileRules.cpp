// The lives clock, stickers, pets and daily puzzles (see ProfileRules.h).
#include "profile/ProfileRules.h"

#include <cmath>
#include <limits>

namespace {

// Applies the timed and collection rules to the player's profile: regaining lives, unlimited
// lives, stickers, pets and finished daily puzzles. CheckLife compares stored times with the
// clock, updates the lives and saves; the grant, sticker and pet methods change the profile
// without calling SaveData themselves. The count of intervals last worked out is kept in
// amountOfIntervalsPassed, which GetAmountOfLives also reads.
double IntervalSeconds() {
  return std::chrono::duration<double>(ProfileRules::newLifeInterval).count();
}

// A stored moment; a text that names none counts as the earliest moment.
DateTime Moment(const std::string& text) {
  return ParseDateTimeTextOr(text, DateTime::Earliest());
}

}  // namespace

// Counts whole intervals, rounding down: with an interval of 1800 seconds, 4000 seconds gives 2
// and -1 gives -1. On false, *intervals is left untouched.
bool ProfileRules::CountIntervals(double elapsedSeconds, int* intervals) {
  double count = std::floor(elapsedSeconds / IntervalSeconds());
  // Written as a negated range test so that NaN fails too; converting a double outside the int
  // range would be undefined.
  if (!(count >= static_cast<double>(std::numeric_limits<int>::min()) &&
        count <= static_cast<double>(std::numeric_limits<int>::max())))
    return false;
  *intervals = static_cast<int>(count);
  return true;
}

void ProfileRules::CheckLife() {
  MetaData& meta = Data().MetaData;
  DateTime now = DateTime::UtcNow();
  if (meta.IsInfinityLife && now > Moment(meta.timeEndInfinityLife_JsonFormat)) {
    meta.IsInfinityLife = false;
    SaveManager::Instance()->SaveData();
  }
  // A count below zero (a profile saved by an older build) is no life, not a debt.
  if (meta._curlife < 0) meta._curlife = 0;
  if (meta.life() >= MAX_LIVES) return;

  int intervals = amountOfIntervalsPassed;
  int counted = 0;
  if (CountIntervals(now.SecondsSince(Moment(meta.timeLifeChange_JsonFormat)), &counted)) {
    amountOfIntervalsPassed = counted;
    intervals = counted;
  } else {
    // Far beyond any real wait: full lives; the last count decides what follows.
    meta.life(MAX_LIVES);
  }
  if (intervals <= 0) return;  // also a clock set back: nothing is credited

  if (static_cast<int64_t>(meta.life()) + intervals >= MAX_LIVES) {
    meta.life(MAX_LIVES);
  } else {
    meta.life(meta.life() + intervals);
    // The part of an interval already elapsed is dropped.
    meta.timeLifeChange_JsonFormat = ToDateTimeText(now);
  }
  SaveManager::Instance()->SaveData();
}

double ProfileRules::TimeRemainingForNextLife() const {
  const MetaData& meta = Data().MetaData;
  return IntervalSeconds() -
         DateTime::UtcNow().SecondsSince(Moment(meta.timeLifeChange_JsonFormat));
}

int ProfileRules::GetAmountOfLives() const {
  // A clock set back leaves a negative count; it must not hide lives the player holds.
  int64_t lives =
      static_cast<int64_t>(Data().MetaData.life()) + std::max(amountOfIntervalsPassed, 0);
  return static_cast<int>(std::min<int64_t>(lives, MAX_LIVES));
}

double ProfileRules::TimeRemainingForInfinityLife() const {
  return Moment(Data().MetaData.timeEndInfinityLife_JsonFormat).SecondsSince(DateTime::UtcNow());
}

void ProfileRules::GrantInfinityLife(double minutes) {
  MetaData& meta = Data().MetaData;
  if (meta.IsInfinityLife) {
    meta.timeEndInfinityLife_JsonFormat =
        ToDateTimeText(Moment(meta.timeEndInfinityLife_JsonFormat).AddMinutes(minutes));
  } else {
    DateTime now = DateTime::UtcNow();
    meta.timeStartInfinityLife_JsonFormat = ToDateTimeText(now);
    meta.timeEndInfinityLife_JsonFormat = ToDateTimeText(now.AddMinutes(minutes));
    meta.IsInfinityLife = true;
  }
}

void ProfileRules::AddStickerToCollections(int stickerId) {
  if (StickerData* sticker = GetStickerDataWithId(stickerId)) {
    sticker->number += 1;
  } else {
    Data().stickerDatas.emplace_back(stickerId, 1);
  }
}

// The pointer leads into the profile's own list, so adding a sticker may leave it dangling; do not
// keep it.
StickerData* ProfileRules::GetStickerDataWithId(int id) {
  for (StickerData& sticker : Data().stickerDatas) {
    if (sticker.id == id) return &sticker;
  }
  return nullptr;
}

void ProfileRules::UnlockPetById(int id, const std::vector<PetData>& petTable) {
  UserData& data = Data();
  for (const PetData& pet : data.petDatasUnlocked) {
    // An unlocked pet keeps its entry, and with it the level it has reached.
    if (pet.id == id) return;
  }
  for (const PetData& row : petTable) {
    if (row.id == id) data.petDatasUnlocked.push_back(PetData::CopyOf(row));
  }
}

void ProfileRules::UpdatePetLevelById(int id, int level) {
  // Levels run from 0 to 3, so 7 is stored as 3 and -1 as 0.
  level = std::clamp(level, 0, 3);
  for (PetData& pet : Data().petDatasUnlocked) {
    if (pet.id == id) pet.curPetLevel = level;
  }
}

bool ProfileRules::IsFinishDailyPuzzle(int year, int month, int day) {
  for (const DailyPuzzleData& puzzle : Data().dailyPuzzlesCompleted) {
    if (puzzle.day == day && puzzle.month == month && puzzle.year == year) return true;
  }
  return false;
}

bool ProfileRules::IsFinishDailyPuzzle(DateTime date) {
  // The day is the local one: 23:30 UTC at an offset of +2 hours counts as the following day.
  LocalDate local = ToLocalDate(date);
  return IsFinishDailyPuzzle(local.year, local.month, local.day);
}
