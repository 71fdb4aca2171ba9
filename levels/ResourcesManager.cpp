// Catalogue loading, level file reading and the by-name look-ups.
//
// Level files are outside input (designers edit them by hand, and a build could ship a broken
// one): every read is bounds-checked, and the grid is only allocated once every row has been
// seen to hold at least W cells, so the memory taken is bounded by the file's own size.
#include "levels/ResourcesManager.h"

#include "core/BoardLimits.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "levels/TextParse.h"

void ResourcesManager::Awake() {
  SingletonComponent<ResourcesManager>::Awake();
  if (IsDestroyPending()) return;
  if (_missionData._listMissions.empty()) LoadMissionData();
}

bool ResourcesManager::LoadMissionData(std::string_view resourcePath) {
  _missionData = MissionDataSO{};
  std::optional<TextAsset> asset = FileUtils::GetTextAsset(resourcePath);
  if (!asset) {
    engine::Log::Error(engine::Format("Cant Find file {0}", resourcePath));
    return false;
  }
  std::vector<std::string> problems;
  std::optional<MissionDataSO> catalogue = MissionDataSO::FromJson(asset->text, &problems);
  for (const std::string& line : problems) {
    if (catalogue) {
      engine::Log::Warning(line);
    } else {
      engine::Log::Error(line);
    }
  }
  if (!catalogue) return false;
  _missionData = std::move(*catalogue);
  return true;
}

MissionData* ResourcesManager::GetMissionByID(MISSION_ID id) {
  return _missionData.FindMission(id);
}

std::string ResourcesManager::GetLevelFileName(MISSION_ID mission, int levelID) {
  return engine::Format("w_{0}_lvl_{1}", static_cast<int>(mission) + 1, levelID);
}

std::optional<MoveMatrix> ResourcesManager::ParseLevelDesign(const TextAsset& asset, int& w, int& h,
                                                             bool& isLoop, bool& isMagnet) {
  auto fail = [&](const std::string& why) {
    engine::Log::Error(
        engine::Format("Sth went wrong with design file {0} ex{1}", asset.name, why));
    return std::nullopt;
  };
  if (asset.tooLarge) {
    return fail(engine::Format("the file is larger than {0} bytes", board::MAX_LEVEL_FILE_BYTES));
  }
  // Lines are cut one at a time, at each line feed, so only the lines the size asks for are
  // looked at. A text ending in a line feed has an empty last line after it.
  std::string_view rest = asset.text;
  bool more = true;
  auto nextLine = [&](std::string_view& line) {
    if (!more) return false;
    const size_t feed = rest.find('\n');
    line = rest.substr(0, feed);
    if (feed == std::string_view::npos) {
      more = false;
    } else {
      rest.remove_prefix(feed + 1);
    }
    return true;
  };
  std::string_view header[4];
  for (std::string_view& line : header) {
    if (!nextLine(line)) return std::nullopt;  // fewer than 4 lines: ignored without a message
  }
  w = LevelText::ParseInt(header[0]).value_or(0);
  h = LevelText::ParseInt(header[1]).value_or(0);
  isLoop = LevelText::ToLower(LevelText::Trim(header[2])).find("true") != std::string::npos;
  isMagnet = LevelText::ToLower(LevelText::Trim(header[3])).find("true") != std::string::npos;
  if (w <= 0 || h <= 0) {
    engine::Log::Error("Sth went wrong with design file " + asset.name);
    return std::nullopt;
  }
  if (w > board::MAX_BOARD_SIDE || h > board::MAX_BOARD_SIDE) {
    return fail(engine::Format("size {0} x {1} is over the largest board, {2} x {2}", w, h,
                               board::MAX_BOARD_SIDE));
  }

  const size_t firstRow = 4;
  MoveMatrix grid(w, h, MoveMode::Empty);
  std::vector<std::string_view> cells;
  for (int r = 0; r < h; ++r) {
    std::string_view line;
    if (!nextLine(line)) {
      // Line numbers in messages count from 1, as editors show them.
      return fail(engine::Format("grid line {0} missing (height {1})", firstRow + r + 1, h));
    }
    // Only the first w cells matter; the rest of the line is not split.
    cells.clear();
    std::string_view cellsLeft = line;
    while (static_cast<int>(cells.size()) < w) {
      const size_t tab = cellsLeft.find('\t');
      cells.push_back(cellsLeft.substr(0, tab));
      if (tab == std::string_view::npos) break;
      cellsLeft.remove_prefix(tab + 1);
    }
    if (cells.size() < static_cast<size_t>(w)) {
      return fail(engine::Format("line {0} has {1} cells, width is {2}", firstRow + r + 1,
                                 cells.size(), w));
    }
    for (int k = 0; k < w; ++k) {
      std::optional<int> mode = LevelText::ParseInt(cells[static_cast<size_t>(k)]);
      // Anything that is not a known mode (text, or a number outside 0..9) is a hole: the board
      // only knows these ten modes.
      int value = mode && *mode >= 0 && *mode <= 9 ? *mode : 0;
      grid(k, h - 1 - r) = static_cast<MoveMode>(value);
    }
  }
  return grid;
}

std::optional<std::string> ResourcesManager::GetEffect(FX_ENUM _fxEnum) const {
  for (const EffectDefine& effect : _ListEffects) {
    if (effect._fxEnum == _fxEnum) return effect._fxPrefab;
  }
  return std::nullopt;
}

const SpriteDefine* ResourcesManager::GetSpriteResource(std::string_view name) const {
  for (const SpriteDefine& sprite : _listSprites) {
    if (sprite._name == name) return &sprite;
  }
  return nullptr;
}

std::string ResourcesManager::GetBoosterName(int id) {
  switch (id) {
    case 1:
      return "Search";
    case 2:
      return "Shuffle";
    case 3:
      return "Rocket";
    default:
      return "";
  }
}
