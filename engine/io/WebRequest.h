// Web requests on a worker thread: http and https through libcurl, and files — plain paths and
// "file://" addresses — for packaged and cached content, all with the same interface. A caller
// starts a request and polls it from its routine once per frame:
//   auto req = WebRequest::Get(url);
//   co_await Until{[req] { return req->IsDone(); }};
//   if (req->Error().empty()) use(req->Text());
//   req->Release();
// The error text is empty on success. An HTTP status of 400 or more is an error ("HTTP error
// 404"), with the body still readable. Release (or dropping the last reference) never waits for
// the worker: it tells the transfer to stop (curl wakes at once) and lets the worker end on its
// own; the worker keeps only state it shares with no one else. A server that accepts and then
// goes quiet ends the transfer after the low-speed limit (Options).
// The web build (WebRequest.web.cpp) fetches through the browser instead: no worker, the
// completion arrives on the main thread between frames, and file reads finish inside Get.
#pragma once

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
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedSeconds fails: a dead server
    // (connected, silent) ends instead of holding the request for the whole timeout.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 30;
  };

  static std::shared_ptr<WebRequest> Get(std::string url) { return Get(std::move(url), Options{}); }
  static std::shared_ptr<WebRequest> Get(std::string url, Options options);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const;
  bool IsDone() const;
  // 0..1 of the body received; stays at 0 while the length is unknown; 1 once done.
  float Progress() const;
  // Bytes of the body received so far (while running too): the sign of life of a transfer
  // whose length is unknown, whose Progress stays at 0.
  size_t BytesReceived() const;
  // Empty on success; the reason otherwise. Empty while running.
  std::string Error() const;
  // The HTTP status (200 for a file read; 0 when nothing answered).
  long ResponseCode() const;
  // The body, once done (empty before, and after Release).
  std::string Text() const;
  // The body moved out, once done: no copy, however large (a download handed on to the cache
  // write). Afterwards the request holds no body (Text() is empty, ByteCount() 0).
  std::string TakeText();
  std::vector<uint8_t> Bytes() const;
  size_t ByteCount() const;

  // Stops the transfer if it still runs and frees the body, without waiting for the worker.
  void Release();
  // Blocks until done (tools and tests; the game polls instead). Returns at once after Release.
  void Wait();

  // How many requests are not done yet, released ones included until their worker ends them
  // (tests wait for this to reach 0 between frames, so a loopback transfer never looks stalled).
  static int Unfinished();

  // "file://" address of a local path (absolute, percent-encoded where needed).
  static std::string FileUrl(const std::filesystem::path& path);

 private:
  // What the worker and the request share; the worker holds its own reference, so it can run
  // on after the request is released.
  struct State;
  explicit WebRequest(std::shared_ptr<State> state);
  static void Run(const std::shared_ptr<State>& state);
  static void RunHttp(State& state);
  static void RunFile(State& state, const std::filesystem::path& path);

  std::shared_ptr<State> _state;
  std::thread _worker;
  std::mutex _joinMutex;  // guards _worker between Wait and Release
};

}  // namespace engine
