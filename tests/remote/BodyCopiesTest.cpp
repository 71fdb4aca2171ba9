// A large download goes from the request to the cache write and on to the caller without a copy
// on the main thread (a copy of 60 MB there held a frame for over 40 ms). This binary's operator
// new counts the large blocks the main thread asks for while a test watches.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "remote/FileLoader.h"
#include "tests/remote/RemoteFixture.h"

namespace {

constexpr size_t kLarge = size_t{32} << 20;
std::atomic<bool> watching{false};
std::atomic<int> largeOnMain{0};
std::thread::id mainThread;

void* Allocate(size_t size) {
  if (size >= kLarge && watching.load(std::memory_order_relaxed) &&
      std::this_thread::get_id() == mainThread) {
    largeOnMain.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) {
  return Allocate(size);
}
void* operator new[](size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}

namespace {

using kit::FileLoader;
using remote_test::LoopbackServer;

class BodyCopies : public remote_test::RemoteTest {};

TEST_F(BodyCopies, ADownloadReachesTheCacheAndTheCallerWithoutAMainThreadCopy) {
  const size_t size = size_t{60} << 20;
  LoopbackServer server;
  server.Serve("big.bin", std::string(size, 'b'));
  size_t got = 0;
  bool failed = false;
  mainThread = std::this_thread::get_id();
  largeOnMain = 0;
  watching = true;
  FileLoader::Instance()->GetNewConfig(
      server.Url("/files/big.bin"), [&got](const std::string& text) { got = text.size(); },
      [&failed](const std::string&) { failed = true; });
  const bool done = StepUntil([&] { return got > 0 || failed; });
  watching = false;
  ASSERT_TRUE(done);
  ASSERT_FALSE(failed);
  EXPECT_EQ(got, size);
  EXPECT_EQ(std::filesystem::file_size(dir / "DownloadSongCache" / "big.bin"), size);
  EXPECT_EQ(largeOnMain.load(), 0) << "blocks of 32 MiB or more the main thread asked for";
}

}  // namespace
