// What every build of WebRequest shares: addresses, the file reads and the results. The transfer
// itself lives in WebRequestHttp.cpp (libcurl on a worker thread) or WebRequestHttp.web.cpp
// (the browser's fetch).
#include "engine/io/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///a/b%20c" -> "/a/b c"; also "file://localhost/a" and "file:/a". Empty when malformed.
std::string FileUrlToPath(std::string_view url) {
  std::string_view rest = url.substr(5);  // after "file:"
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return {};
    if (slash == std::string_view::npos) return {};
    rest.remove_prefix(slash);
  }
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size()) {
      int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
      if (hi < 0 || lo < 0) return {};
      char c = static_cast<char>(hi * 16 + lo);
      if (c == '\0') return {};
      out += c;
      i += 2;
    } else if (rest[i] == '%') {
      return {};
    } else {
      out += rest[i];
    }
  }
  return out;
}

}  // namespace

WebRequest::WebRequest(std::string url, Options options)
    : _url(std::move(url)), _options(options) {}

WebRequest::~WebRequest() {
  Release();
}

std::string WebRequest::Error() const {
  if (!IsDone()) return {};
  std::lock_guard lock(_mutex);
  return _error;
}

long WebRequest::ResponseCode() const {
  if (!IsDone()) return 0;
  std::lock_guard lock(_mutex);
  return _code;
}

std::string WebRequest::Text() const {
  if (!IsDone()) return {};
  std::lock_guard lock(_mutex);
  return _body;
}

std::vector<uint8_t> WebRequest::Bytes() const {
  if (!IsDone()) return {};
  std::lock_guard lock(_mutex);
  return std::vector<uint8_t>(_body.begin(), _body.end());
}

size_t WebRequest::ByteCount() const {
  if (!IsDone()) return 0;
  std::lock_guard lock(_mutex);
  return _body.size();
}

std::string WebRequest::FileUrl(const std::filesystem::path& path) {
  std::string p = std::filesystem::absolute(path).generic_string();
  std::string out = "file://";
  for (unsigned char c : p) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void WebRequest::Finish(std::string error, long code) {
  {
    std::lock_guard lock(_mutex);
    _error = std::move(error);
    _code = code;
  }
  _progress.store(1, std::memory_order_relaxed);
  _done.store(true, std::memory_order_release);
}

void WebRequest::Run() {
  if (StartsWithNoCase(_url, "http://") || StartsWithNoCase(_url, "https://")) {
    RunHttp();
  } else if (StartsWithNoCase(_url, "file:")) {
    std::string path = FileUrlToPath(_url);
    if (path.empty()) {
      Finish("malformed file address: " + _url, 0);
    } else {
      RunFile(path);
    }
  } else if (_url.find("://") != std::string::npos) {
    Finish("unsupported address: " + _url, 0);
  } else if (_url.empty()) {
    Finish("empty address", 0);
  } else {
    RunFile(_url);
  }
}

void WebRequest::RunFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Finish("file not found: " + path.string(), 0);
    return;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec) size = 0;
  if (size > _options.maxBytes) {
    Finish("file larger than " + std::to_string(_options.maxBytes) + " bytes: " + path.string(), 0);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Finish("cannot read file: " + path.string(), 0);
    return;
  }
  std::string body;
  body.reserve(static_cast<size_t>(size));
  char chunk[64 * 1024];
  while (in && !_abort) {
    in.read(chunk, sizeof chunk);
    std::streamsize got = in.gcount();
    if (got <= 0) break;
    if (body.size() + static_cast<size_t>(got) > _options.maxBytes) {
      Finish("file larger than " + std::to_string(_options.maxBytes) + " bytes: " + path.string(),
             0);
      return;
    }
    body.append(chunk, static_cast<size_t>(got));
    if (size > 0) _progress.store(std::min(1.0f, static_cast<float>(body.size()) / size));
  }
  if (_abort) {
    Finish("request aborted", 0);
    return;
  }
  if (in.bad()) {
    Finish("cannot read file: " + path.string(), 0);
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _body = std::move(body);
  }
  Finish({}, 200);
}

}  // namespace engine
