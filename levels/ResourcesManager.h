// The catalogue and the packaged resources the game looks up by name: the missions with their
// levels, the level files ("LevelDesigns/w_{mission+1}_lvl_{level}"), the particle effect
// templates and the named images.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Math.h"
#include "levels/FileUtils.h"
#include "levels/LevelData.h"
#include "levels/MissionDataSO.h"

enum class FX_ENUM : int {
  NONE = 0,
  STAR_EXPLODE = 1,
  SCORE_POP = 2,  // the score a pair earns, over its tiles
};

// A particle effect template: _fxPrefab names a template of the engine's object pool.
struct EffectDefine {
  FX_ENUM _fxEnum = FX_ENUM::NONE;
  std::string _fxPrefab;
};

// A named image: _sprite is the packaged picture path (as engine::Image::sprite takes it) and
// _size its own size in layout units (used when a view asks for the native size).
struct SpriteDefine {
  std::string _name;
  std::string _sprite;
  engine::Vec2 _size{120, 120};
};

class ResourcesManager : public SingletonComponent<ResourcesManager> {
 public:
  MissionDataSO _missionData;  // the catalogue
  static inline const std::string PathLevelDesign = "LevelDesigns";
  std::vector<EffectDefine> _ListEffects;  // designer-set
  std::vector<SpriteDefine> _listSprites;  // designer-set

  // Replaces the catalogue with the packaged resource at the path. On a missing or unreadable
  // catalogue the error is logged and the catalogue is left empty; false then.
  bool LoadMissionData(std::string_view resourcePath = "Missions");

  // The first mission of the catalogue with that ID, or null.
  MissionData* GetMissionByID(MISSION_ID id);

  // "w_{0}_lvl_{1}": {0} = the mission's number plus 1, {1} = the level's ID.
  static std::string GetLevelFileName(MISSION_ID mission, int levelID);

  // Reads a level file. Fewer than 4 lines: none, silently. Width or height not above 0, a grid
  // line missing or short: the error line, none. The size and flags are written to the out
  // arguments before the grid is read, so they are set whenever the file has 4 lines.
  static std::optional<MoveMatrix> ParseLevelDesign(const TextAsset& asset, int& w, int& h,
                                                    bool& isLoop, bool& isMagnet);

  // The first effect template with that value, or none.
  std::optional<std::string> GetEffect(FX_ENUM _fxEnum) const;
  // The first named image with that name, or null.
  const SpriteDefine* GetSpriteResource(std::string_view name) const;

  // "Search", "Shuffle", "Rocket" for 1, 2, 3; "" otherwise. Takes BOOSTER_ID or its number.
  static std::string GetBoosterName(int id);
  template <typename E>
  requires std::is_enum_v<E>
  static std::string GetBoosterName(E id) { return GetBoosterName(static_cast<int>(id)); }

 protected:
  // Reads the packaged catalogue unless one was put in place before.
  void Awake() override;
};
