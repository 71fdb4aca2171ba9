#include "Tables.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Format.h"

namespace fs = std::filesystem;

namespace levelcheck {
namespace {

const char* const MONTHS[] = {"January",   "February", "March",    "April",
                              "May",       "June",     "July",     "August",
                              "September", "October",  "November", "December"};

struct Table {
  bool read = false;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // data lines, in order
  std::vector<int> lineNumbers;                // 1-based file line of each row
};

Table Read(const fs::path& path) {
  Table t;
  std::ifstream in(path, std::ios::binary);
  if (!in) return t;
  t.read = true;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 2) continue;
    if (t.header.empty()) {
      t.header = SplitCsvLine(line);
      continue;
    }
    t.rows.push_back(SplitCsvLine(line));
    t.lineNumbers.push_back(number);
  }
  return t;
}

bool Int(const std::string& s, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(s, &used);
    while (used < s.size() && (s[used] == ' ' || s[used] == '\t')) ++used;
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool NamesBooster(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("search") != std::string::npos || text.find("shuffle") != std::string::npos ||
         text.find("rocket") != std::string::npos;
}

bool Picture(const fs::path& dir, const std::string& name) {
  for (const char* ext : {".png", ".jpg", ".jpeg"})
    if (fs::exists(dir / (name + ext))) return true;
  return false;
}

}  // namespace

std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  out.push_back(field);
  return out;
}

std::vector<std::string> CheckTables(const TableFacts& facts) {
  std::vector<std::string> errors;
  const fs::path dir = facts.dataDir / "StreamingAssets";
  auto load = [&](const char* name, const std::vector<std::string>& columns,
                  std::map<std::string, size_t>& index) {
    Table t = Read(dir / name);
    if (!t.read) {
      errors.push_back(std::string(name) + ": missing");
      return t;
    }
    for (size_t c = 0; c < t.header.size(); ++c) index[t.header[c]] = c;
    for (const std::string& col : columns)
      if (!index.count(col)) errors.push_back(std::string(name) + ": no column \"" + col + "\"");
    for (size_t r = 0; r < t.rows.size(); ++r)
      if (t.rows[r].size() < columns.size())
        errors.push_back(engine::Format("{0} line {1}: {2} fields, {3} wanted", name,
                                        t.lineNumbers[r], t.rows[r].size(), columns.size()));
    return t;
  };
  auto cell = [](const Table& t, const std::map<std::string, size_t>& index, size_t r,
                 const std::string& col) -> std::string {
    auto it = index.find(col);
    if (it == index.end() || it->second >= t.rows[r].size()) return "";
    return t.rows[r][it->second];
  };
  auto sticker = [&](const char* name, int line, const std::string& text, bool zeroAllowed) {
    int id = 0;
    if (!Int(text, id)) {
      errors.push_back(
          engine::Format("{0} line {1}: sticker \"{2}\" is not a number", name, line, text));
    } else if ((id != 0 || !zeroAllowed) && (id < 1 || id > facts.tileKinds)) {
      errors.push_back(engine::Format("{0} line {1}: sticker {2} has no picture", name, line, id));
    }
  };

  // Backgrounds: id, order, url, condition_1, value_1, unlock.
  std::map<std::string, size_t> bi;
  const Table bg =
      load("backgroundconfig.csv", {"id", "order", "url", "condition_1", "value_1", "unlock"}, bi);
  std::set<int> bgIds;
  for (size_t r = 0; r < bg.rows.size(); ++r) {
    int id = 0;
    if (!Int(cell(bg, bi, r, "id"), id) || !bgIds.insert(id).second)
      errors.push_back(engine::Format("backgroundconfig.csv line {0}: id missing or used twice",
                                      bg.lineNumbers[r]));
    const std::string url = cell(bg, bi, r, "url");
    if (!Picture(facts.dataDir / "Images", url))
      errors.push_back(engine::Format("backgroundconfig.csv line {0}: no picture Images/{1}",
                                      bg.lineNumbers[r], url));
    if (!Picture(facts.dataDir / "Images" / "Previews", url))
      errors.push_back(engine::Format(
          "backgroundconfig.csv line {0}: no preview Images/Previews/{1}", bg.lineNumbers[r], url));
  }
  if (bg.read && bg.rows.size() < 8)
    errors.push_back(
        engine::Format("backgroundconfig.csv: {0} backgrounds, at least 8 wanted", bg.rows.size()));

  // Sticker collections.
  std::map<std::string, size_t> si;
  const Table st =
      load("stickerrewardconfig.csv",
           {"id", "collection_name", "sticker_id1", "sticker_id2", "sticker_id3", "sticker_id4",
            "reward_coin", "reward_sticker_id", "infinite_lives", "type"},
           si);
  for (size_t r = 0; r < st.rows.size(); ++r) {
    for (const char* col : {"sticker_id1", "sticker_id2", "sticker_id3", "sticker_id4"})
      sticker("stickerrewardconfig.csv", st.lineNumbers[r], cell(st, si, r, col), false);
    sticker("stickerrewardconfig.csv", st.lineNumbers[r], cell(st, si, r, "reward_sticker_id"),
            true);
    const std::string type = cell(st, si, r, "type");
    if (!type.empty() && !NamesBooster(type))
      errors.push_back(engine::Format("stickerrewardconfig.csv line {0}: \"{1}\" names no booster",
                                      st.lineNumbers[r], type));
  }
  if (st.read && st.rows.size() < 6)
    errors.push_back(engine::Format("stickerrewardconfig.csv: {0} collections, at least 6 wanted",
                                    st.rows.size()));

  // Level-up rewards: level, coinBonus, stickerID_Unlock, timeInfiniteLives, themeID_Unlock.
  std::map<std::string, size_t> li;
  const Table lu =
      load("LevelUpReward.csv",
           {"level", "coinBonus", "stickerID_Unlock", "timeInfiniteLives", "themeID_Unlock"}, li);
  int lastLevel = 0;
  for (size_t r = 0; r < lu.rows.size(); ++r) {
    if (lu.rows[r].size() < 5) continue;
    int v[5] = {};
    for (int k = 0; k < 5; ++k)
      if (!Int(lu.rows[r][static_cast<size_t>(k)], v[k]))
        errors.push_back(engine::Format("LevelUpReward.csv line {0}: field {1} is not a number",
                                        lu.lineNumbers[r], k + 1));
    lastLevel = std::max(lastLevel, v[0]);
    if (v[2] > 0 && v[2] > facts.tileKinds)
      errors.push_back(engine::Format("LevelUpReward.csv line {0}: sticker {1} has no picture",
                                      lu.lineNumbers[r], v[2]));
    if (v[3] != 0 && v[3] != 30)
      errors.push_back(engine::Format(
          "LevelUpReward.csv line {0}: infinite lives of {1} minutes are never granted (30 only)",
          lu.lineNumbers[r], v[3]));
    if (v[4] > 0 && static_cast<size_t>(v[4]) >= bg.rows.size())
      errors.push_back(
          engine::Format("LevelUpReward.csv line {0}: theme {1} is not a background row",
                         lu.lineNumbers[r], v[4]));
  }
  if (lu.read && facts.classicLevels > 0 && lastLevel < facts.classicLevels)
    errors.push_back(
        engine::Format("LevelUpReward.csv: rows end at level {0}, the catalogue at {1}", lastLevel,
                       facts.classicLevels));

  // Chapter rewards: chapterID, levels, coinReward, stickerID_Unlock, timeInfiniteLives,
  // toolReward.
  std::map<std::string, size_t> ci;
  const Table ch = load(
      "ChapterReward.csv",
      {"chapterID", "levels", "coinReward", "stickerID_Unlock", "timeInfiniteLives", "toolReward"},
      ci);
  std::set<int> chapters;
  for (size_t r = 0; r < ch.rows.size(); ++r) {
    if (ch.rows[r].size() < 6) continue;
    int id = 0;
    if (Int(ch.rows[r][0], id)) chapters.insert(id);
    sticker("ChapterReward.csv", ch.lineNumbers[r], ch.rows[r][3], true);
    if (!NamesBooster(ch.rows[r][5]))
      errors.push_back(engine::Format("ChapterReward.csv line {0}: \"{1}\" names no booster",
                                      ch.lineNumbers[r], ch.rows[r][5]));
  }
  for (int c = 1; c * 10 <= facts.classicLevels; ++c)
    if (ch.read && !chapters.count(c))
      errors.push_back(engine::Format("ChapterReward.csv: no row for chapter {0}", c));

  // Pets: id, month_title, level_1_pet, level_2_pet, level_3_pet, name; August 2021 on, no gaps.
  std::map<std::string, size_t> pi;
  const Table pet =
      load("petreward.csv",
           {"id", "month_title", "level_1_pet", "level_2_pet", "level_3_pet", "name"}, pi);
  std::set<std::string> months;
  for (size_t r = 0; r < pet.rows.size(); ++r) {
    months.insert(cell(pet, pi, r, "month_title"));
    for (const char* col : {"level_1_pet", "level_2_pet", "level_3_pet"}) {
      const std::string name = cell(pet, pi, r, col);
      if (!Picture(facts.dataDir / "Pets", name))
        errors.push_back(engine::Format("petreward.csv line {0}: no picture Pets/{1}",
                                        pet.lineNumbers[r], name));
    }
  }
  if (pet.read) {
    for (int year = 2021; year <= 2027; ++year)
      for (int month = year == 2021 ? 8 : 1; month <= 12; ++month) {
        const std::string title = std::string(MONTHS[month - 1]) + " " + std::to_string(year);
        if (!months.count(title)) errors.push_back("petreward.csv: no pet for " + title);
      }
  }
  return errors;
}

}  // namespace levelcheck
