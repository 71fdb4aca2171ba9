// What the native and browser back ends of WebRequest share: reading a request's address, and
// the count of requests not yet done (WebRequest::Unfinished).
#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace engine::webrequest {

// Whether s starts with prefix, ignoring the case of s (prefix in lower case).
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

// "file:///a/b%20c" -> "/a/b c"; also "file://localhost/a" and "file:/a". Empty when malformed.
std::string FileUrlToPath(std::string_view url);

// One request on the unfinished count, from construction until Finished() (or destruction),
// taken off once however often it is called.
class UnfinishedMark {
 public:
  UnfinishedMark();
  ~UnfinishedMark() { Finished(); }
  UnfinishedMark(const UnfinishedMark&) = delete;
  UnfinishedMark& operator=(const UnfinishedMark&) = delete;
  void Finished();
  static int Count();

 private:
  std::atomic<bool> _counted{false};
};

}  // namespace engine::webrequest
