// Engine input/output: how long dropping a request takes when its server never answers (the
// frame that drops it waits this long).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/io/WebRequest.h"

namespace {

// A loopback listener that accepts connections and never answers.
class SilentServer {
 public:
  SilentServer() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(_fd, 64);
    socklen_t len = sizeof addr;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(_fd); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/silent"; }

 private:
  int _fd = -1;
  int _port = 0;
};

void BM_WebRequestReleaseStalled(benchmark::State& state) {
  SilentServer server;
  for (auto _ : state) {
    state.PauseTiming();
    auto r = engine::WebRequest::Get(server.Url());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker waits on curl
    state.ResumeTiming();
    r->Release();
    r.reset();
  }
}
BENCHMARK(BM_WebRequestReleaseStalled)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
