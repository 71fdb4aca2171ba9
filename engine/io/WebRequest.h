// Web requests on a worker thread: http and https through libcurl, and files — plain paths and
// "file://" addresses — for packaged and cached content, all with the same interface. A caller
// starts a request and polls it from its routine once per frame:
//   auto req = WebRequest::Get(url);
//   co_await Until{[req] { return req->IsDone(); }};
//   if (req->Error().empty()) use(req->Text());
//   req->Release();
// The error text is empty on success. An HTTP status of 400 or more is an error ("HTTP error
// 404"), with the body still readable. Dropping the last reference aborts and joins the worker.
// The web build (WebRequestHttp.web.cpp) fetches through the browser instead: no worker, the
// completion arrives on the main thread between frames, and file reads finish inside Get.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WebRequest {
 public:
  struct Options {
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 120;             // the whole transfer
    size_t maxBytes = 256u * 1024 * 1024;  // larger bodies fail rather than fill memory
  };

  static std::shared_ptr<WebRequest> Get(std::string url) { return Get(std::move(url), Options{}); }
  static std::shared_ptr<WebRequest> Get(std::string url, Options options);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return _url; }
  bool IsDone() const { return _done.load(std::memory_order_acquire); }
  // 0..1 of the body received; stays at 0 while the length is unknown; 1 once done.
  float Progress() const { return _progress.load(std::memory_order_relaxed); }
  // Empty on success; the reason otherwise. Empty while running.
  std::string Error() const;
  // The HTTP status (200 for a file read; 0 when nothing answered).
  long ResponseCode() const;
  // The body, once done (empty before, and after Release).
  std::string Text() const;
  std::vector<uint8_t> Bytes() const;
  size_t ByteCount() const;

  // Stops the transfer if it still runs, waits for the worker and frees the body.
  void Release();
  // Blocks until done (tools and tests; the game polls instead).
  void Wait();

  // "file://" address of a local path (absolute, percent-encoded where needed).
  static std::string FileUrl(const std::filesystem::path& path);

 private:
  friend struct WebFetch;  // the browser back end's callbacks (web build)
  WebRequest(std::string url, Options options);
  void Run();
  void RunHttp();
  void RunFile(const std::filesystem::path& path);
  void Finish(std::string error, long code);

  std::string _url;
  Options _options;
  std::thread _worker;
  std::atomic<bool> _done{false};
  std::atomic<bool> _abort{false};
  std::atomic<float> _progress{0};
  mutable std::mutex _mutex;  // guards the fields below until _done
  std::string _body;
  std::string _error;
  long _code = 0;
  std::mutex _joinMutex;
};

}  // namespace engine
