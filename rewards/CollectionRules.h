// The rules behind the collection page, the daily-puzzle calendar and the chapter reward, as
// plain functions over the tables and the profile, so they run and are tested without a window.
// The pages in screens/ call these and only draw the answers.
//
// Index:
//   [Sections]      sizes of the three scrolling sections
//   [Backgrounds]   select and apply (the statuses live on GameMaster's table rows)
//   [Stickers]      what a collection item shows, booster pictures
//   [Pets]          the stage a pet item shows
//   [Chapter]       the chapter reward grant
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rewards/ConfigRecords.h"

struct UserData;

namespace collections {

// [Sections]
struct CellSize {
  float width = 0, height = 0;
};
// Background grid cell: the section's width less the inner margins and columns + 1 spacings,
// shared by the columns; the height keeps the template cell's proportions.
CellSize BackgroundCell(float sectionWidth, float paddingLeft, float paddingRight, float spacingX,
                        int columns, CellSize templateCell);
// Height of a grid section of count items: (spacing + cell height) x (count div columns +
// count mod columns).
float GridSectionHeight(int count, int columns, float spacingY, float cellHeight);
// Height of the sticker list: (item height + spacing) x (count + 1).
float ListSectionHeight(int count, float itemHeight, float spacing);
// Pet grid: the spacing between columns that spreads them over the section.
float PetSpacingX(float sectionWidth, float cellWidth, int columns);

// [Backgrounds]
// A click on background i: only an Unlocked one becomes Selected, every other Selected one
// goes back to Unlocked. False (nothing changed) for any other status or index.
bool SelectBackground(std::vector<BackgroundData>& rows, size_t i);
// The apply button of background i: every other Applied one becomes Unlocked, this one
// Applied, and the profile's currentBackgroundId its id (saved with the next save). False
// (nothing changed) unless it was Selected.
bool ApplyBackground(std::vector<BackgroundData>& rows, size_t i, UserData& data);
// The picture of the last row with that id; empty when none.
std::string BackgroundUrlOf(const std::vector<BackgroundData>& rows, int id);
// The background a theme level unlocks (the level-up table's themeID_Unlock): the row whose id
// is the theme number, not the row at that position, so a row the reader left out (a bad whole
// number) never hands its theme to the next background. Null when no row has that id.
const BackgroundData* BackgroundOfTheme(const std::vector<BackgroundData>& rows, int theme);

// [Stickers]
// Booster named in a reward text, lower-cased: "search" 0, "shuffle" 1, "rocket" 2, else -1.
int BoosterPictureIndex(const std::string& type);
struct StickerSlot {
  int id = 0;
  int number = 0;         // how many the player holds (0 without an entry)
  bool hasEntry = false;  // the profile has an entry for it, even at 0
};
std::vector<StickerSlot> CollectionSlots(const StickerCollectionData& row, const UserData& data);
// Every slot held at least once (a collection without stickers is never complete).
bool IsComplete(const std::vector<StickerSlot>& slots);

// [Pets]
// The profile's copy of a won pet, or null when the pet is not won.
const PetData* OwnedPet(const UserData& data, int petId);
// The picture a won pet at level L shows: level 0 the first stage, 1 and 2 the second,
// 3 (every day of its month) the third.
std::string PetPictureForLevel(const PetData& pet, int level);

// [Chapter]
// The chapter row for a completed level (level div 10): the last row with that chapterID, or
// null when the table has none.
const ChapterRewardData* ChapterRowFor(const std::vector<ChapterRewardData>& rows, int level);
// Grants the chapter row's rewards to SaveManager's profile: its coins, its sticker, its
// infinite-lives minutes (a running period lengthened, else one started), one booster of the
// kind its toolReward names; then saves. Returns the booster picture index (-1: none).
int GrantChapterReward(const ChapterRewardData& row);

}  // namespace collections
