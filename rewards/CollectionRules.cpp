// The collection, calendar and chapter rules (see CollectionRules.h).
#include "rewards/CollectionRules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "profile/ProfileRules.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "profile/UserData.h"

namespace collections {

// [Section] Sections -----------------------------------------------------------------------------

CellSize BackgroundCell(float sectionWidth, float paddingLeft, float paddingRight, float spacingX,
                        int columns, CellSize templateCell) {
  // Returned as 0 x 0 when there are no columns, which also avoids a division by zero.
  CellSize cell;
  if (columns <= 0) return cell;
  // A section 400 wide with paddings 10 and 10, spacing 20 and 3 columns leaves 400 - 20 - 80 =
  // 300, so each cell is 100 wide.
  cell.width = (sectionWidth - paddingLeft - paddingRight - spacingX * (columns + 1)) /
               static_cast<float>(columns);
  cell.width = std::max(cell.width, 0.0f);
  // A 50 x 80 template turns a width of 100 into a height of 160. A template without width gives a
  // square cell instead of a division by zero.
  cell.height =
      templateCell.width > 0 ? cell.width * (templateCell.height / templateCell.width) : cell.width;
  return cell;
}

float GridSectionHeight(int count, int columns, float spacingY, float cellHeight) {
  if (columns <= 0 || count <= 0) return 0;
  return (spacingY + cellHeight) * static_cast<float>(count / columns + count % columns);
}

float ListSectionHeight(int count, float itemHeight, float spacing) {
  // With 3 items of height 100 and spacing 10 this is 110 x 4 = 440; a negative count is treated
  // as 0 and gives 110.
  return (itemHeight + spacing) * static_cast<float>(std::max(count, 0) + 1);
}

float PetSpacingX(float sectionWidth, float cellWidth, int columns) {
  if (columns <= 0) return 0;
  // The free width is split into columns + 1 gaps, so the outer edges get one too: 400 wide with 3
  // cells of 100 leaves gaps of 25. The result is negative when the cells are wider than the
  // section.
  return (sectionWidth - cellWidth * static_cast<float>(columns)) / static_cast<float>(columns + 1);
}

// [Section] Backgrounds --------------------------------------------------------------------------

bool SelectBackground(std::vector<BackgroundData>& rows, size_t i) {
  // Checked before any row is touched, so a refused click leaves the old selection alone. An
  // Applied row is refused here as well and keeps its status.
  if (i >= rows.size() || rows[i].backgroundStatus != BackgroundStatus::Unlocked) return false;
  for (BackgroundData& row : rows)
    if (row.backgroundStatus == BackgroundStatus::Selected)
      row.backgroundStatus = BackgroundStatus::Unlocked;
  rows[i].backgroundStatus = BackgroundStatus::Selected;
  return true;
}

bool ApplyBackground(std::vector<BackgroundData>& rows, size_t i, UserData& data) {
  // Only a Selected row passes, so SelectBackground has to succeed on this row first.
  if (i >= rows.size() || rows[i].backgroundStatus != BackgroundStatus::Selected) return false;
  for (BackgroundData& row : rows)
    if (row.backgroundStatus == BackgroundStatus::Applied)
      row.backgroundStatus = BackgroundStatus::Unlocked;
  rows[i].backgroundStatus = BackgroundStatus::Applied;
  // Changes the profile in memory only; nothing here writes it out.
  data.UserProgress.currentBackgroundId = rows[i].backgroundId;
  return true;
}

std::string BackgroundUrlOf(const std::vector<BackgroundData>& rows, int id) {
  std::string url;
  // No early exit, so a later row with the same id overrides an earlier one, unlike
  // BackgroundOfTheme, which returns the first.
  for (const BackgroundData& row : rows)
    if (row.backgroundId == id) url = row.backgroundUrl;
  return url;
}

const BackgroundData* BackgroundOfTheme(const std::vector<BackgroundData>& rows, int theme) {
  // The result points into rows and is valid only as long as that vector is not resized or
  // destroyed.
  for (const BackgroundData& row : rows)
    if (row.backgroundId == theme) return &row;
  return nullptr;
}

// [Section] Stickers -----------------------------------------------------------------------------

int BoosterPictureIndex(const std::string& type) {
  std::string lower = type;
  // The cast matters because std::tolower is undefined for negative char values, which non-ASCII
  // bytes can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The order of the tests decides when a text names several boosters: "Rocket+Search" gives 0,
  // not 2.
  if (lower.find("search") != std::string::npos) return 0;
  if (lower.find("shuffle") != std::string::npos) return 1;
  if (lower.find("rocket") != std::string::npos) return 2;
  return -1;
}

std::vector<StickerSlot> CollectionSlots(const StickerCollectionData& row, const UserData& data) {
  std::vector<StickerSlot> slots;
  // One slot per listed id, in the row's order, so an id listed twice gives two slots. An id the
  // profile lacks keeps number 0 and hasEntry false.
  for (int id : row.stickersId) {
    StickerSlot slot;
    slot.id = id;
    for (const StickerData& owned : data.stickerDatas) {
      if (owned.id == id) {
        slot.number = owned.number;
        slot.hasEntry = true;
        // The first profile entry with the id counts; later duplicates are not added to it.
        break;
      }
    }
    slots.push_back(slot);
  }
  return slots;
}

bool IsComplete(const std::vector<StickerSlot>& slots) {
  // Needed because std::all_of is true for an empty range.
  if (slots.empty()) return false;
  return std::all_of(slots.begin(), slots.end(), [](const StickerSlot& s) { return s.number > 0; });
}

// [Section] Pets ---------------------------------------------------------------------------------

const PetData* OwnedPet(const UserData& data, int petId) {
  // The pointer refers into the profile's own list, so it must not be kept across changes to
  // petDatasUnlocked.
  for (const PetData& pet : data.petDatasUnlocked)
    if (pet.id == petId) return &pet;
  return nullptr;
}

std::string PetPictureForLevel(const PetData& pet, int level) {
  if (level <= 0) return pet.level1Pet;
  if (level <= 2) return pet.level2Pet;
  return pet.level3Pet;
}

// [Section] Chapter ------------------------------------------------------------------------------

const ChapterRewardData* ChapterRowFor(const std::vector<ChapterRewardData>& rows, int level) {
  // Integer division: levels 20 to 29 look for chapter 2, and levels 1 to 9 for chapter 0.
  const int chapter = level / 10;
  const ChapterRewardData* found = nullptr;
  for (const ChapterRewardData& row : rows)
    if (row.chapterID == chapter) found = &row;
  return found;
}

// Each call grants everything again, so the caller has to make sure a chapter is rewarded once.
int GrantChapterReward(const ChapterRewardData& row) {
  SaveManager* save = SaveManager::Instance();
  UserData& data = save->Data;
  // Added in 64 bits, since the int sum could overflow; the clamp then holds the balance at the
  // int limits.
  const int64_t coins = int64_t{data.MetaData.coin()} + row.coinReward;
  data.MetaData.coin(static_cast<int>(std::clamp<int64_t>(coins, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max())));
  ProfileRules::AddStickerToCollections(row.stickerID_Unlock);
  if (row.timeInfiniteLives > 0) ProfileRules::GrantInfinityLife(row.timeInfiniteLives);
  const int booster = BoosterPictureIndex(row.toolReward);
  // Indexed by the result of BoosterPictureIndex, so the order here must match its 0, 1, 2.
  static constexpr BOOSTER_ID KINDS[] = {BOOSTER_ID::SEARCH, BOOSTER_ID::SHUFFLE,
                                         BOOSTER_ID::ROCKET};
  if (booster >= 0) SaveGameHelper::AddBooster(data, KINDS[booster], 1);
  // Comes after all the grants so that a single save covers them together.
  save->SaveData();
  return booster;
}

}  // namespace collections
