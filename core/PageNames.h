// The names of the game's pages, in one table: the page manager's keys, the names --goto and
// --until-page take, the names the pages check walks. A page is shown by its constant.
#pragma once

#include <array>
#include <string_view>

namespace pagename {

inline constexpr const char* START = "StartPage";  // the default page
inline constexpr const char* GAME = "GamePage";
inline constexpr const char* PAUSE = "PausePage";
inline constexpr const char* HOW_TO_PLAY = "HowToPlayPage";
inline constexpr const char* QUIT = "UIQuit";
inline constexpr const char* REVIVE = "UIContinue";
inline constexpr const char* ARE_YOU_SURE = "UIAreYouSure";
inline constexpr const char* LEVEL_COMPLETED = "LevelCompleted";
inline constexpr const char* WIN = "WinPage";
inline constexpr const char* RATING = "UIRating";
inline constexpr const char* LEVEL_FAILED = "LevelFailed";
inline constexpr const char* MORE_LIVES = "UIMoreLives";
inline constexpr const char* OUT_OF_LIVES = "UIOutOfLives";
inline constexpr const char* SETTING = "UISetting";
inline constexpr const char* COLLECTION = "UICollection";
inline constexpr const char* DAILY_PUZZLE = "UIDailyPuzzle";
inline constexpr const char* LEVELS = "LevelPage";
inline constexpr const char* CHAPTER_REWARD = "UIChapterReward";
inline constexpr const char* BACKGROUND_BONUS = "UIBackgroundBonus";

// Every page, in the page table's order.
inline constexpr std::array<const char*, 19> ALL = {
    START,
    GAME,
    PAUSE,
    HOW_TO_PLAY,
    QUIT,
    REVIVE,
    ARE_YOU_SURE,
    LEVEL_COMPLETED,
    WIN,
    RATING,
    LEVEL_FAILED,
    MORE_LIVES,
    OUT_OF_LIVES,
    SETTING,
    COLLECTION,
    DAILY_PUZZLE,
    LEVELS,
    CHAPTER_REWARD,
    BACKGROUND_BONUS,
};

inline bool IsPage(std::string_view name) {
  for (const char* page : ALL)
    if (name == page) return true;
  return false;
}

}  // namespace pagename
