// Catalogue loading, level file reading and the by-name look-ups.
//
// Level files are outside input (designers edit them by hand, and a build could ship a broken
// one): every read is bounds-checked, and the grid is only allocated once every row has been
// seen to hold at least W cells, so the memory taken is bounded by the file's own size.
#include "levels/ResourcesManager.h"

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
  std::vector<std::string_view> lines = LevelText::Split(asset.text, '\n');
  // A final line feed ends the last line; it does not start another.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  if (lines.size() < 4) return std::nullopt;

  w = LevelText::ParseInt(lines[0]).value_or(0);
  h = LevelText::ParseInt(lines[1]).value_or(0);
  isLoop = LevelText::ToLower(LevelText::Trim(lines[2])).find("true") != std::string::npos;
  isMagnet = LevelText::ToLower(LevelText::Trim(lines[3])).find("true") != std::string::npos;
  if (w <= 0 || h <= 0) {
    engine::Log::Error("Sth went wrong with design file " + asset.name);
    return std::nullopt;
  }

  auto fail = [&](const std::string& why) {
    engine::Log::Error(
        engine::Format("Sth went wrong with design file {0} ex{1}", asset.name, why));
    return std::nullopt;
  };
  const size_t firstRow = 4;
  if (lines.size() - firstRow < static_cast<size_t>(h)) {
    // Line numbers in messages count from 1, as editors show them.
    return fail(engine::Format("grid line {0} missing (height {1})", lines.size() + 1, h));
  }
  std::vector<std::vector<std::string_view>> rows;
  rows.reserve(static_cast<size_t>(h));
  for (int r = 0; r < h; ++r) {
    std::vector<std::string_view> cells = LevelText::Split(lines[firstRow + r], '\t');
    if (cells.size() < static_cast<size_t>(w)) {
      return fail(engine::Format("line {0} has {1} cells, width is {2}", firstRow + r + 1,
                                 cells.size(), w));
    }
    cells.resize(static_cast<size_t>(w));
    rows.push_back(std::move(cells));
  }

  MoveMatrix grid(w, h, MoveMode::Empty);
  for (int r = 0; r < h; ++r) {
    for (int k = 0; k < w; ++k) {
      std::optional<int> mode = LevelText::ParseInt(rows[r][k]);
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
