/*
 * Serves objects by name from the engine's pool, using the first entry in contents that has that
 * name and a factory.
 */
#include "board/ContentMgr.h"

#include "board/CellItem.h"
#include "engine/core/App.h"

ContentMgr::ContentMgr() {
  contents.push_back(Content{"Cell", &CellItem::BuildTemplate});
}

engine::Node* ContentMgr::GetItem(const std::string& itemType) {
  for (const Content& c : contents) {
    if (c.itemType != itemType || !c.prefab) continue;
    engine::ObjectPool& pool = engine::App::Current().Pool();
    const std::string name = PoolName(itemType);
    // Registered once, on first request; changing the entry's prefab afterwards does not replace
    // the registered template.
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, c.prefab);
    return pool.Get(name);
  }
  return nullptr;
}

void ContentMgr::Despawn(engine::Node* object, float delay, EFFECT_DESPAWN /*effect*/) {
  if (!object) return;
  engine::App::Current().Pool().Return(object, delay);
}
