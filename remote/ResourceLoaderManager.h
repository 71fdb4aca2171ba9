// An in-memory table of finished web requests by address, kept for the life of the component.
// Only requests that finished without an error go in; main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/io/WebRequest.h"

namespace kit {

using WebRequestPtr = std::shared_ptr<engine::WebRequest>;

class ResourceLoaderManager : public SingletonComponent<ResourceLoaderManager> {
 public:
  std::map<std::string, WebRequestPtr> dicResourceLoader;

  // The remembered request for url, when url is non-empty, present and its error text empty.
  WebRequestPtr GetWWW(const std::string& url) const;
  // Remembers w under key (replacing an earlier entry) when w is present without an error.
  void AddWWW(const std::string& key, WebRequestPtr w);
};

}  // namespace kit
