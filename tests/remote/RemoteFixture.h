// Shared set-up for the remote tests: a headless App, a fresh persistent folder, a packaged
// folder with one table, and a loopback HTTP server whose pages stall, fail or answer.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/WebRequest.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileLoader.h"
#include "remote/ImageLoader.h"
#include "remote/ResourceLoaderManager.h"
#include "tests/support/Managers.h"

namespace remote_test {

class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get(R"(/stall/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      // Holds the request without a byte of answer until the test ends.
      for (int i = 0; i < 20000 && !stopping; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      res.status = 503;
    });
    server.Get("/status/404", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      res.status = 404;
      res.set_content("no such table", "text/plain");
    });
    server.Get("/status/500", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server.Get("/truncated.csv", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      // Promises 100 bytes, sends 10 and hangs up.
      res.set_content_provider(100, "text/plain",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;
                                 sink.write("id,url\n1,a", 10);
                                 return false;
                               });
    });
    server.Get("/slow.csv", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      // Twenty lines, one every 50 ms, chunked: the length is never told (and not a text type,
      // which the server would compress whole before sending).
      res.set_chunked_content_provider(
          "application/octet-stream", [this](size_t, httplib::DataSink& sink) {
            for (int line = 0; line < 20 && !stopping; ++line) {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
              const std::string text = "row," + std::to_string(line) + "\n";
              if (!sink.write(text.data(), text.size())) return false;
            }
            sink.done();
            return true;
          });
    });
    server.Get(R"(/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      std::lock_guard lock(mutex);
      auto it = bodies.find(req.matches[1].str());
      if (it == bodies.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() { Stop(); }
  void Stop() {
    stopping = true;
    if (thread.joinable()) {
      server.stop();
      thread.join();
    }
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  void Serve(const std::string& name, std::string body) {
    std::lock_guard lock(mutex);
    bodies[name] = std::move(body);
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits[path];
  }
  int TotalHits() {
    std::lock_guard lock(mutex);
    int total = 0;
    for (auto& [path, count] : hits) total += count;
    return total;
  }

  httplib::Server server;
  int port = 0;

 private:
  void Hit(const std::string& path) {
    std::lock_guard lock(mutex);
    ++hits[path];
  }
  std::thread thread;
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::map<std::string, std::string> bodies;
  std::map<std::string, int> hits;
};

// Accepts connections and closes each at once, before any answer.
class DroppingServer {
 public:
  DroppingServer() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    ::listen(fd, 8);
    thread = std::thread([this] {
      for (;;) {
        int client = ::accept(fd, nullptr, nullptr);
        if (client < 0 || stopping) {
          if (client >= 0) ::close(client);
          return;
        }
        char buffer[512];
        (void)::recv(client, buffer, sizeof buffer, 0);
        ::close(client);
      }
    });
  }
  ~DroppingServer() {
    stopping = true;
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  int fd = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::thread thread;
};

// True once no web request is in flight and the background worker has nothing left (it waits
// for the worker): the point where a test may step the next frame without racing a thread.
inline bool Settled() {
  engine::BackgroundTasks::WaitIdle();
  return engine::WebRequest::Unfinished() == 0;
}

class RemoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-remote-test-" + std::to_string(::getpid())) /
          (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDir(dir);
    engine::Paths::SetDataDir(std::string(TWINPATH_TEST_DATA) + "/remote");
    engine::Settings::Unload();
    // The loaders, made as start-up makes them.
    testsupport::Managers<kit::ResourceLoaderManager, kit::DownloadFileUtil, kit::FileLoader,
                          kit::ImageLoader>(app);
  }
  void TearDown() override {
    engine::BackgroundTasks::WaitIdle();
    engine::Settings::Unload();
    std::filesystem::remove_all(dir);
  }
  // Steps frames until done() or the frame budget is spent. Before each frame it waits for
  // every web request and background step to finish: the download routine counts stalled
  // polls, not seconds, so a loopback transfer on a loaded machine must never be polled while
  // it is still on its way, and the frame budget must not run out while a worker is held up.
  template <typename Pred>
  bool StepUntil(Pred done, int maxFrames = 4000) {
    return StepUntilSettled(
        done, [] { return Settled(); }, maxFrames);
  }
  // The same with the test's own idea of settled (a request meant to stall never finishes):
  // each frame waits until settled() holds. The waits share one generous real-time budget;
  // once it is spent the frames go on unpaced and the test's own checks report what is wrong.
  template <typename Pred, typename Settled>
  bool StepUntilSettled(Pred done, Settled settled, int maxFrames) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      while (!settled() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      app.StepFrames(1, 1 / 60.f);
    }
    return done();
  }
  // Steps frames with a fixed real pause and no waiting, for requests that are meant to stall.
  template <typename Pred>
  bool StepUntilPaced(Pred done, int maxFrames, int sleepMicros) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      app.StepFrames(1, 1 / 60.f);
      if (sleepMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros));
    }
    return done();
  }
  std::filesystem::path CacheFile(const std::string& name) const {
    return dir / "DownloadSongCache" / name;
  }

  std::filesystem::path dir;
  engine::App app;
};

}  // namespace remote_test
