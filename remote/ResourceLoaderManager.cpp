/*
 * Keeps finished web requests by address and hands back the shared request itself.
 */
#include "remote/ResourceLoaderManager.h"

namespace kit {

WebRequestPtr ResourceLoaderManager::GetWWW(const std::string& url) const {
  if (url.empty()) return nullptr;
  auto it = dicResourceLoader.find(url);
  // The error is tested on reading too, because the table is public and can be filled without
  // AddWWW.
  if (it == dicResourceLoader.end() || !it->second || !it->second->Error().empty()) return nullptr;
  return it->second;
}

void ResourceLoaderManager::AddWWW(const std::string& key, WebRequestPtr w) {
  if (!w || !w->Error().empty()) return;
  dicResourceLoader[key] = std::move(w);
}

}  // namespace kit
