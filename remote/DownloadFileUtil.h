// One web request with a stall limit and a bounded number of retries, stepped once per frame.
//
// An attempt polls its request at once and then every frame. A poll that sees no progress (the
// share of the body, or for a body of unknown length the bytes received) counts as stalled; more
// than secondTimeout x 10 stalled polls in a row fail the attempt (so a limit of 30 fails on the
// 301st). After every 21 stalled polls the attempt pauses 0.05 s of unscaled time. A failed attempt
// is retried up to maxRetry times; after the last one the result callback receives null. A request
// that finishes, even with an error, is handed to the result callback as it is: the caller reads
// its error text.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "remote/ResourceLoaderManager.h"

namespace kit {

class DownloadFileUtil : public SingletonComponent<DownloadFileUtil> {
 public:
  using ResultCallback = std::function<void(WebRequestPtr)>;
  using ProcessCallback = std::function<void(float)>;

  // A body larger than this fails the request (bytes). Tests lower it.
  static inline size_t MAX_DOWNLOAD_BYTES = size_t{64} * 1024 * 1024;

  void OnDownloadFile(const std::string& url, ResultCallback resultCallback,
                      ProcessCallback processCallback, float secondTimeout, bool isCacheWWW,
                      int maxRetry, float wait);

  // Requests made since the component was created (first attempts and retries).
  int RequestsStarted() const { return _requestsStarted; }

 private:
  struct DownloadAttempt {
    float wait = 0;  // seconds before the request is made
    std::string url;
    ResultCallback resultCallback;
    ProcessCallback processCallback;  // may be empty
    float secondTimeout = 30;         // stall limit: secondTimeout x 10 polls
    bool isCacheWWW = false;
    int maxRetry = 3;
    int retryCount = 0;  // 0 for the first attempt
    WebRequestPtr w;
    float cachePercent = 0;  // last progress seen
    size_t cacheBytes = 0;   // bytes received at the last poll
    int unDownLoadStep = 0;  // stalled polls in a row
    bool isFailDownload = false;
    int freezeTime = 0;  // stalled polls since the last short pause
  };

  engine::Routine AttemptDownloadFile(std::shared_ptr<DownloadAttempt> attempt);
  void RetryAttemptDownloadFile(std::shared_ptr<DownloadAttempt> attempt);
  int _requestsStarted = 0;
};

}  // namespace kit
