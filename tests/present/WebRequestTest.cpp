// Web requests against a loopback server and local files.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Routine.h"
#include "engine/io/Files.h"
#include "engine/io/WebRequest.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Answers fixed routes from its own thread on 127.0.0.1. The constructor returns once the server
// is running, so a test can send requests straight away. Declare it before the requests, so that
// they are destroyed first.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello, twin", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // 300000 bytes is far above the 1000-byte limit set in OversizedBodiesFail and is also the
      // exact count checked in the body test.
      res.set_content(std::string(300000, 'x'), "application/octet-stream");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // Binding comes before the thread starts, so the port is known before Url can be called. The
    // system picks a free port, which keeps parallel test runs from colliding.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // stop makes listen_after_bind return. Without it join would wait forever, and destroying a
    // thread that is still joinable ends the program.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// A port that nothing listens on: bound once, then closed.
int RefusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port; getsockname then reads back which one it chose.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // sin_port is kept in network byte order, so it is converted before it goes into a URL.
  return ntohs(addr.sin_port);
}

TEST(WebRequest, LoopbackBodyErrorsAndRedirects) {
  LoopbackServer server;
  auto ok = WebRequest::Get(server.Url("/hello"));
  auto big = WebRequest::Get(server.Url("/big"));
  auto missing = WebRequest::Get(server.Url("/missing"));
  auto moved = WebRequest::Get(server.Url("/moved"));
  auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x");
  // The list holds pointers to the five handles, so *r is the handle and (*r)-> reaches the
  // request. No handle is copied.
  for (auto* r : {&ok, &big, &missing, &moved, &refused}) (*r)->Wait();

  EXPECT_TRUE(ok->IsDone());
  EXPECT_EQ(ok->Error(), "");
  EXPECT_EQ(ok->Text(), "hello, twin");
  EXPECT_EQ(ok->ResponseCode(), 200);
  EXPECT_FLOAT_EQ(ok->Progress(), 1);
  EXPECT_EQ(big->ByteCount(), 300000u);
  EXPECT_EQ(big->Bytes().size(), 300000u);

  // A 404 counts as an error, yet the response code and the body the server sent stay readable.
  EXPECT_EQ(missing->Error(), "HTTP error 404");
  EXPECT_EQ(missing->ResponseCode(), 404);
  EXPECT_EQ(missing->Text(), "no such page");

  // The redirect is followed: /moved yields the text of /hello.
  EXPECT_EQ(moved->Text(), "hello, twin");

  // With no connection there is no HTTP answer, so the code stays 0. The message is only checked
  // for being there, not for its wording.
  EXPECT_FALSE(refused->Error().empty());
  EXPECT_EQ(refused->ResponseCode(), 0);
  EXPECT_EQ(refused->Text(), "");

  // Release drops the body, but the handle stays valid and Text then gives an empty string.
  ok->Release();
  EXPECT_EQ(ok->Text(), "");
}

TEST(WebRequest, OversizedBodiesFail) {
  LoopbackServer server;
  WebRequest::Options small;
  small.maxBytes = 1000;
  auto r = WebRequest::Get(server.Url("/big"), small);
  r->Wait();
  // The message quotes the limit that was set, not the size of the body.
  EXPECT_EQ(r->Error(), "response larger than 1000 bytes");
}

TEST(WebRequest, FilesByPathAndByFileAddress) {
  // The process ID keeps parallel runs apart. The spaces in the folder and file names make URL
  // encoding matter in the cases below.
  auto dir = std::filesystem::temp_directory_path() /
             ("twinpath web request " + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "cached song.bytes";
  // The length 4 is needed: the bytes are 'a', zero, 'b' and 0xff, and without it the string would
  // end at the zero and hold one byte.
  std::string bytes("a\0b\xff", 4);
  ASSERT_TRUE(WriteFileAtomic(file, bytes));

  struct Case {
    std::string url;
    std::string body;
    // True when Error must stay empty. The body is compared either way, so a failed request must
    // also give no text.
    bool ok;
  };
  const Case cases[] = {
      {WebRequest::FileUrl(file), bytes, true},
      {"file://" + file.string(), bytes, true},  // an unencoded space is taken as it stands
      {file.string(), bytes, true},
      {"file://localhost" + WebRequest::FileUrl(file).substr(7), bytes, true},
      {WebRequest::FileUrl(dir / "nothing.txt"), "", false},
      {"file://elsewhere/etc/hostname", "", false},
      {"file:///tmp/%zz", "", false},
      {"ftp://example.org/x", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    auto r = WebRequest::Get(c.url);
    r->Wait();
    EXPECT_EQ(r->Error().empty(), c.ok) << c.url << ": " << r->Error();
    EXPECT_EQ(r->Text(), c.body) << c.url;
  }
  auto missing = WebRequest::Get((dir / "nothing.txt").string());
  missing->Wait();
  EXPECT_EQ(missing->Error(), "file not found: " + (dir / "nothing.txt").string());
  std::filesystem::remove_all(dir);
}

TEST(WebRequest, ARoutinePollsItFrameByFrame) {
  LoopbackServer server;
  App app;
  Node* n = app.CreateNode("Loader");
  // An empty component, there only to start the routine on.
  struct Poller : Component {};
  auto* c = n->AddComponent<Poller>();
  std::string got;
  int frames = 0;
  // The URL and the pointers are parameters, not captures. A coroutine copies its parameters into
  // its frame, while captures would die with the temporary lambda at the end of this statement.
  c->StartRoutine([](std::string url, std::string* out, int* count) -> Routine {
    auto req = WebRequest::Get(url);
    while (!req->IsDone()) {
      ++*count;
      co_await NextFrame{};
    }
    *out = req->Text();
    // Release comes after the text is copied out, because it empties the text.
    req->Release();
  }(server.Url("/hello"), &got, &frames));
  // Frames go on until the answer is in, however slow the machine: the bound is only there so a
  // broken request fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (got.empty() && std::chrono::steady_clock::now() < deadline) {
    app.StepFrames(1, 1 / 60.f);
    // The pause gives the server and the request real time between frames and keeps the loop from
    // spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(got, "hello, twin");
}

// A server that answers slowly or not at all, until the test lets it go.
class StalledServer {
 public:
  StalledServer() {
    // Accepts the request and says nothing.
    server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
      // Set before Hold, so the test can tell that the request has reached the handler. It is
      // atomic because the server's thread writes it while the test's thread reads it.
      entered = true;
      Hold();
      res.set_content("late", "text/plain");
    });
    // Sends the headers and a byte, then goes quiet.
    server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        sink.write("x", 1);
        Hold();
        // Returning false ends the chunked answer without completing it.
        return false;
      });
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~StalledServer() {
    {
      // The flag changes under the mutex, so a handler that has just tested it cannot miss the
      // wake-up. This comes before stop and join, which would otherwise wait on a handler still in
      // Hold.
      std::lock_guard lock(mutex);
      letGo = true;
    }
    wake.notify_all();
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  std::atomic<bool> entered{false};

 private:
  void Hold() {
    std::unique_lock lock(mutex);
    // The predicate covers stray wake-ups and lets a call made after letGo return at once. The 60
    // seconds bound the wait if nobody lets go.
    wake.wait_for(lock, std::chrono::seconds(60), [this] { return letGo; });
  }
  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool letGo = false;
};

// Dropping a request whose server never answers: nothing of it is read any more, and Wait no
// longer waits for the worker, while the server still holds its answer. (How long Release takes is
// measured in bench_engine's BM_WebRequestReleaseStalled, against a server that never answers.)
TEST(WebRequest, ReleasingAStalledRequestEndsItWhileTheServerStillHolds) {
  StalledServer server;
  auto r = WebRequest::Get(server.Url("/silent"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!server.entered && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Release is only worth testing on a request in flight, so the test stops here if the handler
  // was never entered.
  ASSERT_TRUE(server.entered);
  r->Release();
  EXPECT_TRUE(r->Text().empty());
  r->Wait();  // returns at once after Release: the worker is no longer joined
  EXPECT_TRUE(r->Text().empty());
  // The handle goes while the handler is still held; the server's destructor lets it go
  // afterwards.
  r.reset();
}

TEST(WebRequest, AServerThatGoesQuietEndsAtTheLowSpeedLimit) {
  StalledServer server;
  WebRequest::Options options;
  // The overall limit is far above the one-second low-speed limit, and both are below the 60
  // seconds of Hold, so the quiet connection must be ended by the low-speed rule.
  options.timeoutSeconds = 30;
  options.lowSpeedSeconds = 1;
  auto r = WebRequest::Get(server.Url("/trickle"), options);
  r->Wait();
  EXPECT_NE(r->Error().find("too slow"), std::string::npos) << r->Error();
}

}  // namespace
