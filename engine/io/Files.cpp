/*
 * Reads files whole or up to a limit, replaces them by way of a temporary neighbour, and renames
 * unreadable ones out of the way. WriteFileAtomic and MoveAside tell PersistentSync which paths
 * changed, and only once their rename has succeeded. Failure comes back in the return value: no
 * text, false, or an empty path.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/io/PersistentSync.h"

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  // An empty file sets the fail bit on buffer, not on in, so it comes back as an empty string and
  // not as nullopt.
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

BoundedRead ReadFileUpTo(const std::filesystem::path& path, size_t maxBytes) {
  BoundedRead result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  std::string text;
  char chunk[64 * 1024];
  while (in) {
    // Never more than one byte past the limit: that byte is what tells "too large".
    const size_t room = maxBytes - text.size() + 1;
    // With maxBytes 10, the first read asks for 11 bytes: a 10-byte file ends the loop with its
    // text, while a 12-byte one yields 11 and counts as too large.
    in.read(chunk, static_cast<std::streamsize>(room < sizeof chunk ? room : sizeof chunk));
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      result.tooLarge = true;
      return result;
    }
  }
  if (in.bad()) return result;
  result.text = std::move(text);
  return result;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  std::error_code ec;
  // A failure here is not reported by itself; if the folder is still missing, the open below fails
  // and gives the reason.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ATOMIC_TEMP_SUFFIX;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + temp.string());
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close and unlink may set errno themselves, so the write's own error is put back for fail
      // to read.
      int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      return fail("cannot write " + temp.string());
    }
    done += static_cast<size_t>(n);
  }
  // The bytes must be on disk before the rename, or a power cut could leave the new name on
  // incomplete content.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot flush " + temp.string());
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("cannot close " + temp.string());
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot replace " + path.string());
  }
  // Make the rename itself durable.
  if (path.has_parent_path()) {
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  PersistentSync::Changed(path);
  return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
  std::time_t t = std::chrono::system_clock::to_time_t(Clock::UtcNow());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::filesystem::path target = path;
  target += std::string(".unreadable-") + stamp;
  // A name that cannot even be looked at (too long, say) is a move that fails, not a throw.
  std::error_code ec;
  // The stamp counts whole seconds, so a second move within one gets "-1", then "-2". rename would
  // replace an existing target.
  for (int i = 1; std::filesystem::exists(target, ec); ++i) {
    target = path;
    target += std::string(".unreadable-") + stamp + "-" + std::to_string(i);
  }
  if (ec) return {};
  std::filesystem::rename(path, target, ec);
  if (!ec) {
    PersistentSync::Changed(path);
    PersistentSync::Changed(target);
  }
  return ec ? std::filesystem::path{} : target;
}

}  // namespace engine
