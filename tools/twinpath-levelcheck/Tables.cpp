/*
 * Loads the background and reward tables through the game's own readers, then checks their rows
 * against each other, the picture folders and the level catalogue. LoadTables asks for one table
 * after another through Await, which steps the App until the reader calls back and turns logged
 * warnings into errors. CheckTables takes the resulting LoadedTables, starts from the errors
 * already in it and appends its own, so loading has to come first. Problems are gathered as text
 * rather than ending the run, so one pass can report many. The log sink is global state that Await
 * borrows and puts back for each table.
 */
#include "Tables.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"
#include "session/SessionServices.h"

namespace fs = std::filesystem;

namespace levelcheck {
namespace {

// Spelled as the pet table's month titles must be: CheckTables builds "August 2021" from these and
// looks for exactly that text.
const char* const MONTHS[] = {"January",   "February", "March",    "April",
                              "May",       "June",     "July",     "August",
                              "September", "October",  "November", "December"};

// The time each App step is told has passed. It does not measure the wait, which Await takes from
// the steady clock.
constexpr float kFrame = 1.0f / 60.0f;

// A whole number written in decimal digits only ("5"), or nothing.
std::optional<int> Digits(const std::string& text) {
  // Six digits at most, so the value stays at or below 999999 and the sum cannot overflow an int.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    // The cast matters because isdigit is undefined for negative values, which a plain char may
    // hold for bytes outside ASCII.
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The level number a text names after the word "level" ("Finish level 6 to unlock": 6).
std::optional<int> LevelNamed(const std::string& text) {
  // Lower-casing goes byte by byte into a copy of equal length, so a position found in the copy
  // also holds in the original text.
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only the first "level " is looked at. In "Finish level 6 to unlock" it is found at 7, the
  // digits run from 13 to 14, and Digits gets "6".
  const size_t at = lower.find("level ");
  if (at == std::string::npos) return std::nullopt;
  size_t end = at + 6;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  // When no digit follows the word, the piece is empty and Digits returns nothing.
  return Digits(text.substr(at + 6, end - at - 6));
}

// A reader's log line as a checker error naming the file (the grid readers name it already).
std::string NamingFile(const std::string& file, const engine::LogLine& line) {
  const std::string text = line.Full();
  // A search held to position 0 is a prefix test; a line that already begins with the file name is
  // kept as it is, so the name does not appear twice.
  if (text.rfind(file + ":", 0) == 0) return text;
  return file + ": " + text;
}

// Asks one getter for its table, as the game does at start-up (both names the file name, which
// reads the packaged copy), and steps the App until the callback comes or the wait runs out.
// Every warning or error logged meanwhile becomes an error naming the file.
template <typename List, typename Getter>
std::optional<List> Await(engine::App& app, const char* file, double waitSeconds, Getter get,
                          std::vector<std::string>& errors) {
  // A missing file is noted but the reader is still asked, so whatever it logs about the file is
  // reported too.
  if (!fs::exists(engine::Paths::StreamingAssetsDir() / file))
    errors.push_back(std::string(file) + ": missing");
  // Shared, so a callback that comes after the wait has run out still has somewhere to go.
  auto delivered = std::make_shared<std::optional<List>>();
  std::vector<engine::LogLine> lines;
  // The sink holds a reference to the local lines, so it must be taken out again before this
  // function returns.
  engine::Log::Sink previous = engine::Log::SetSink([&lines](const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Info) lines.push_back(line);
  });
  get(std::string(file), std::string(file),
      [delivered](List list) { *delivered = std::move(list); });
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  // A reader that calls back at once skips the loop. Otherwise each turn steps the App, and the
  // steady clock keeps changes of the system time from stretching or cutting the wait.
  while (!delivered->has_value() && std::chrono::steady_clock::now() < until) {
    app.Step(kFrame);
    // The packaged copy is read on a worker thread: give it time between frames.
    if (!delivered->has_value()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Put back before the collected lines are read, so nothing more is added to them while they
  // become errors.
  engine::Log::SetSink(std::move(previous));
  for (const engine::LogLine& line : lines) errors.push_back(NamingFile(file, line));
  if (!delivered->has_value())
    errors.push_back(engine::Format("{0}: the reader did not call back within {1} s", file,
                                    static_cast<int>(waitSeconds)));
  // Empty when the wait ran out; LoadTables then leaves that table at its default, with the
  // timeout already among the errors.
  return std::move(*delivered);
}

// Looks for the word anywhere and in any case, so "Rocket x2" passes. The parameter is a copy
// because it is lower-cased in place.
bool NamesBooster(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("search") != std::string::npos || text.find("shuffle") != std::string::npos ||
         text.find("rocket") != std::string::npos;
}

// Tests only that a file with one of the three extensions exists, not that it can be decoded. The
// empty name is refused first, as it would otherwise look for a file called just ".png".
bool Picture(const fs::path& dir, const std::string& name) {
  if (name.empty()) return false;
  for (const char* ext : {".png", ".jpg", ".jpeg"})
    if (fs::exists(dir / (name + ext))) return true;
  return false;
}

}  // namespace

// The waits run one after another and each gets the full waitSeconds, so five silent readers take
// about five times that long.
LoadedTables LoadTables(engine::App& app, double waitSeconds) {
  LoadedTables t;
  auto& errors = t.errors;
  if (auto list = Await<std::vector<BackgroundData>>(
          app, BackgroundConfig::FILE_NAME, waitSeconds,
          [](auto local, auto online, auto cb) {
            BackgroundConfig::GetBackgroundConfig(local, online, cb, session::LoaderTexts());
          },
          errors))
    t.backgrounds = std::move(*list);
  if (auto list = Await<std::vector<StickerCollectionData>>(
          app, StickerRewardConfig::FILE_NAME, waitSeconds,
          [](auto local, auto online, auto cb) {
            StickerRewardConfig::GetStickerRewardConfig(local, online, cb, session::LoaderTexts());
          },
          errors))
    t.stickers = std::move(*list);
  if (auto list = Await<LevelUpRewardConfig::List>(
          app, LevelUpRewardConfig::FILE_NAME, waitSeconds,
          [](auto local, auto online, auto cb) {
            LevelUpRewardConfig::GetLevelUpRewardConfig(local, online, cb, session::LoaderTexts());
          },
          errors)) {
    // Two questions are nested here: the outer optional says that the reader called back, the
    // inner value whether it had any rewards to give.
    if (*list) {
      t.levelUps = std::move(**list);
      // Lets CheckTables tell a table that was read from one that failed, so a failed one does not
      // also bring an error about where its rows end.
      t.levelUpsRead = true;
    } else {
      errors.push_back(std::string(LevelUpRewardConfig::FILE_NAME) +
                       ": the game reads no rewards from it (fewer than three lines, or a line "
                       "with too few fields)");
    }
  }
  if (auto list = Await<ChapterRewardConfig::List>(
          app, ChapterRewardConfig::FILE_NAME, waitSeconds,
          [](auto local, auto online, auto cb) {
            ChapterRewardConfig::GetChapterRewardConfig(local, online, cb, session::LoaderTexts());
          },
          errors)) {
    if (*list) {
      t.chapters = std::move(**list);
      // Without this flag a failed read would add a missing-row error for each full chapter on top
      // of the one below.
      t.chaptersRead = true;
    } else {
      errors.push_back(std::string(ChapterRewardConfig::FILE_NAME) +
                       ": the game reads no rewards from it (fewer than three lines, or a line "
                       "with too few fields)");
    }
  }
  if (auto list = Await<std::vector<PetData>>(
          app, PetRewardConfig::FILE_NAME, waitSeconds,
          [](auto local, auto online, auto cb) {
            PetRewardConfig::GetPetRewardConfig(local, online, cb, session::LoaderTexts());
          },
          errors))
    t.pets = std::move(*list);
  return t;
}

std::vector<std::string> CheckTables(const TableFacts& facts, const LoadedTables& tables) {
  std::vector<std::string> errors = tables.errors;
  // Sticker ids count from 1 to tileKinds. Zero stands for no sticker and passes only where the
  // caller allows it.
  auto stickerPicture = [&](const std::string& where, int id, bool noneAllowed) {
    if (noneAllowed && id == 0) return;
    if (id < 1 || id > facts.tileKinds)
      errors.push_back(engine::Format("{0}: sticker {1} has no picture", where, id));
  };

  // Backgrounds: id, order, url (the picture in Images/ and its preview in Images/Previews/).
  const char* const bgFile = BackgroundConfig::FILE_NAME;
  std::set<int> bgIds, bgOrders;
  for (const BackgroundData& bg : tables.backgrounds) {
    const std::string where = engine::Format("{0} id {1}", bgFile, bg.backgroundId);
    if (!bgIds.insert(bg.backgroundId).second) errors.push_back(where + ": id used twice");
    if (!bgOrders.insert(bg.order).second)
      errors.push_back(engine::Format("{0}: order {1} used twice", where, bg.order));
    // A locked item tells the player which level opens it: its text, its condition and the
    // level-up row that unlocks it (the theme of that id) name the same level, as the player
    // counts levels (the tables' numbers).
    if (bg.condition_1 == "level") {
      const std::optional<int> level = Digits(bg.value_1);
      const std::optional<int> named = LevelNamed(bg.unlock);
      // Compared only when both numbers could be read. A text of "Finish level 6" with a condition
      // value of "5" is an error; a text that names no level is passed over.
      if (level && named && *named != *level)
        errors.push_back(engine::Format("{0}: \"{1}\" names level {2}, its condition level {3}",
                                        where, bg.unlock, *named, *level));
      // Goes through all level-up rows rather than stopping at the first match, so each row that
      // opens this background at another level gets its own error.
      for (const LevelUpData& lu : tables.levelUps)
        if (level && lu.themeID_Unlock == bg.backgroundId && lu.level != *level)
          errors.push_back(
              engine::Format("{0}: unlocked at level {1} ({2}), its condition says level {3}",
                             where, lu.level, LevelUpRewardConfig::FILE_NAME, *level));
    }
    if (bg.backgroundUrl.empty()) {
      errors.push_back(where + ": no url");
      // Without a name both picture checks would fail as well and repeat the same problem.
      continue;
    }
    if (!Picture(facts.dataDir / "Images", bg.backgroundUrl))
      errors.push_back(where + ": no picture Images/" + bg.backgroundUrl);
    if (!Picture(facts.dataDir / "Images" / "Previews", bg.backgroundUrl))
      errors.push_back(where + ": no preview Images/Previews/" + bg.backgroundUrl);
  }
  if (tables.backgrounds.size() < 8)
    errors.push_back(engine::Format("{0}: {1} backgrounds, at least 8 wanted", bgFile,
                                    tables.backgrounds.size()));

  // Sticker collections of four.
  const char* const stFile = StickerRewardConfig::FILE_NAME;
  std::set<int> collectionIds;
  for (const StickerCollectionData& c : tables.stickers) {
    const std::string where = engine::Format("{0} collection {1}", stFile, c.collectionId);
    if (!collectionIds.insert(c.collectionId).second) errors.push_back(where + ": id used twice");
    if (c.collectionName.empty()) errors.push_back(where + ": no collection_name");
    if (c.stickersId.size() != 4)
      errors.push_back(
          engine::Format("{0}: {1} stickers, a collection holds 4", where, c.stickersId.size()));
    // Made anew for each collection: a sticker may appear in several collections, but not twice in
    // one.
    std::set<int> seen;
    for (int id : c.stickersId) {
      stickerPicture(where, id, false);
      if (!seen.insert(id).second)
        errors.push_back(engine::Format("{0}: sticker {1} twice", where, id));
    }
    stickerPicture(where + " reward", c.rewardStickerId, true);
    // An empty type is accepted here, while a chapter's toolReward below must always name a
    // booster.
    if (!c.type.empty() && !NamesBooster(c.type))
      errors.push_back(where + ": \"" + c.type + "\" names no booster");
  }
  if (tables.stickers.size() < 6)
    errors.push_back(
        engine::Format("{0}: {1} collections, at least 6 wanted", stFile, tables.stickers.size()));

  // Level-up rewards: through the last CLASSIC level; 30-minute infinite lives only; themes
  // are positions of background rows.
  const char* const luFile = LevelUpRewardConfig::FILE_NAME;
  int lastLevel = 0;
  std::set<int> levels;
  for (const LevelUpData& lu : tables.levelUps) {
    const std::string where = engine::Format("{0} level {1}", luFile, lu.level);
    if (!levels.insert(lu.level).second) errors.push_back(where + ": level used twice");
    // The highest level rather than the last row's, so the order of the rows does not matter.
    lastLevel = std::max(lastLevel, lu.level);
    if (lu.stickerID_Unlock > 0) stickerPicture(where, lu.stickerID_Unlock, true);
    if (lu.timeInfiniteLives != 0 && lu.timeInfiniteLives != 30)
      errors.push_back(
          engine::Format("{0}: infinite lives of {1} minutes are never granted (30 only)", where,
                         lu.timeInfiniteLives));
    // Positions count from 0: with 8 backgrounds, 7 is the last one accepted and 8 is an error.
    // Zero and below are not checked.
    if (lu.themeID_Unlock > 0 &&
        static_cast<size_t>(lu.themeID_Unlock) >= tables.backgrounds.size())
      errors.push_back(
          engine::Format("{0}: theme {1} is not a background row", where, lu.themeID_Unlock));
  }
  // Skipped when the table was not read or the catalogue has no levels, since there is then no end
  // to compare.
  if (tables.levelUpsRead && facts.classicLevels > 0 && lastLevel < facts.classicLevels)
    errors.push_back(engine::Format("{0}: rows end at level {1}, the catalogue at {2}", luFile,
                                    lastLevel, facts.classicLevels));

  // Chapter rewards: one for every chapter of ten CLASSIC levels.
  const char* const chFile = ChapterRewardConfig::FILE_NAME;
  std::set<int> chapters;
  for (const ChapterRewardData& ch : tables.chapters) {
    const std::string where = engine::Format("{0} chapter {1}", chFile, ch.chapterID);
    if (!chapters.insert(ch.chapterID).second) errors.push_back(where + ": chapter used twice");
    stickerPicture(where, ch.stickerID_Unlock, true);
    if (!NamesBooster(ch.toolReward))
      errors.push_back(where + ": \"" + ch.toolReward + "\" names no booster");
  }
  if (tables.chaptersRead)
    for (int c = 1; c * 10 <= facts.classicLevels; ++c)
      if (!chapters.count(c))
        errors.push_back(engine::Format("{0}: no row for chapter {1}", chFile, c));

  // Pets: three pictures each in Pets/, a name, and a pet for every month from August 2021 to
  // December 2027.
  const char* const petFile = PetRewardConfig::FILE_NAME;
  std::set<std::string> months;
  for (const PetData& pet : tables.pets) {
    const std::string where = engine::Format("{0} id {1}", petFile, pet.id);
    if (pet.monthTitle.empty()) errors.push_back(where + ": no month_title");
    // Empty titles enter the set too, but a second one is not called a duplicate, as the line
    // above has already reported it.
    if (!months.insert(pet.monthTitle).second && !pet.monthTitle.empty())
      errors.push_back(where + ": a second pet for " + pet.monthTitle);
    if (pet.petName.empty()) errors.push_back(where + ": no name");
    for (const std::string* name : {&pet.level1Pet, &pet.level2Pet, &pet.level3Pet})
      if (!Picture(facts.dataDir / "Pets", *name))
        errors.push_back(where + ": no picture Pets/" + *name);
  }
  // With no pets at all, the single error below replaces 77 missing months: 5 in 2021 and 12 in
  // each of the six years after it.
  if (!tables.pets.empty()) {
    for (int year = 2021; year <= 2027; ++year)
      for (int month = year == 2021 ? 8 : 1; month <= 12; ++month) {
        const std::string title = std::string(MONTHS[month - 1]) + " " + std::to_string(year);
        if (!months.count(title)) errors.push_back(std::string(petFile) + ": no pet for " + title);
      }
  } else {
    errors.push_back(std::string(petFile) + ": no pets");
  }
  return errors;
}

}  // namespace levelcheck
