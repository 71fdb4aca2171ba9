// The content registry: named templates handed out from the engine's object pool. The board
// asks it for "Cell" objects and gives them back when a tile leaves.
#pragma once

#include <string>
#include <vector>

#include "board/EffectDespawn.h"
#include "core/SingletonComponent.h"
#include "engine/scene/ObjectPool.h"

namespace engine {
class Node;
}

class ContentMgr : public SingletonComponent<ContentMgr> {
 public:
  struct Content {
    std::string itemType;                // the name callers ask for
    engine::ObjectPool::Factory prefab;  // builds one instance under a parent
  };
  // Designer-set. The "Cell" entry is there from the start (the board's tile template).
  std::vector<Content> contents;

  ContentMgr();
  // A fresh or recycled instance of the named template (active, under the pool's root), or
  // null when no entry has that name.
  engine::Node* GetItem(const std::string& itemType);
  // Back to the pool after delay seconds. The effect is the caller's to play (CellItem animates
  // FADE_SCALE itself before it gets here); it is taken so callers can say what they did.
  void Despawn(engine::Node* object, float delay, EFFECT_DESPAWN effect = EFFECT_DESPAWN::NONE);

 private:
  static std::string PoolName(const std::string& itemType) { return "ContentMgr/" + itemType; }
};
