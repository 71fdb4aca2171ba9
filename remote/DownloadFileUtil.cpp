#include "remote/DownloadFileUtil.h"

#include <cmath>

#include "engine/io/BackgroundTasks.h"

namespace kit {

namespace {

// Stopping a transfer waits until libcurl looks at its abort flag, which an idle connection
// does about once a second: that wait belongs on the worker, not in a frame.
void ReleaseOffMainThread(WebRequestPtr w) {
  if (!w) return;
  if (w->IsDone()) {
    w->Release();
    return;
  }
  engine::BackgroundTasks::Run([w] { w->Release(); });
}

}  // namespace

void DownloadFileUtil::OnDownloadFile(const std::string& url, ResultCallback resultCallback,
                                      ProcessCallback processCallback, float secondTimeout,
                                      bool isCacheWWW, int maxRetry, float wait) {
  if (url.empty()) {
    if (resultCallback) resultCallback(nullptr);
    return;
  }
  if (secondTimeout < 0) secondTimeout = 1;
  auto attempt = std::make_shared<DownloadAttempt>();
  attempt->wait = wait;
  attempt->url = url;
  attempt->resultCallback = std::move(resultCallback);
  attempt->processCallback = std::move(processCallback);
  attempt->secondTimeout = secondTimeout;
  attempt->isCacheWWW = isCacheWWW;
  attempt->maxRetry = maxRetry;
  attempt->retryCount = 0;
  StartRoutine(AttemptDownloadFile(std::move(attempt)));
}

engine::Routine DownloadFileUtil::AttemptDownloadFile(std::shared_ptr<DownloadAttempt> a) {
  if (a->wait > 0) co_await engine::Seconds{a->wait};
  if (WebRequestPtr remembered = ResourceLoaderManager::Instance()->GetWWW(a->url)) {
    if (a->resultCallback) a->resultCallback(remembered);
    if (a->processCallback) a->processCallback(1.0f);
    co_return;
  }
  engine::WebRequest::Options options;
  options.maxBytes = MAX_DOWNLOAD_BYTES;
  a->w = engine::WebRequest::Get(a->url, options);
  ++_requestsStarted;
  a->cachePercent = 0;
  a->cacheBytes = 0;
  a->unDownLoadStep = 0;
  a->freezeTime = 0;
  a->isFailDownload = false;
  for (;;) {
    if (a->w->IsDone()) {
      if (a->isFailDownload) {
        ReleaseOffMainThread(std::exchange(a->w, nullptr));
        RetryAttemptDownloadFile(a);
        co_return;
      }
      if (a->isCacheWWW) ResourceLoaderManager::Instance()->AddWWW(a->url, a->w);
      WebRequestPtr result = std::exchange(a->w, nullptr);
      if (a->resultCallback) a->resultCallback(std::move(result));
      co_return;
    }
    // A body of unknown length keeps its share at 0: new bytes count as progress too.
    float progress = a->w->Progress();
    const size_t received = a->w->BytesReceived();
    const bool newBytes = received != a->cacheBytes;
    a->cacheBytes = received;
    if ((progress == a->cachePercent || std::isnan(progress)) && !newBytes) {
      ++a->unDownLoadStep;
      if (static_cast<float>(a->unDownLoadStep) > a->secondTimeout * 10) {
        a->isFailDownload = true;
        ReleaseOffMainThread(std::exchange(a->w, nullptr));
        RetryAttemptDownloadFile(a);
        co_return;
      }
      if (a->processCallback) a->processCallback(a->cachePercent);
      if (++a->freezeTime >= 21) {
        a->freezeTime = 0;
        co_await engine::RealSeconds{0.05f};
      }
    } else {
      a->cachePercent = progress;
      a->unDownLoadStep = 0;
      if (a->processCallback) a->processCallback(progress);
    }
    // A request that shows an error while still running would count as failed here. Ours show
    // their error text only once done, and a request that finished during this poll (between
    // the done check above and now) is left to the next poll, which hands it to the caller as
    // a finished request, error and all: looking at its error now would retry a 404.
    co_await engine::NextFrame{};
  }
}

void DownloadFileUtil::RetryAttemptDownloadFile(std::shared_ptr<DownloadAttempt> a) {
  if (a->retryCount < a->maxRetry) {
    auto next = std::make_shared<DownloadAttempt>(*a);
    next->retryCount = a->retryCount + 1;
    next->wait = 0;
    next->w = nullptr;
    StartRoutine(AttemptDownloadFile(std::move(next)));
    return;
  }
  if (a->resultCallback) a->resultCallback(nullptr);
}

}  // namespace kit
