// Web requests in the browser (the web build's WebRequest.cpp): http and https through
// emscripten's fetch (an XMLHttpRequest), files from the in-memory file system (the packaged
// data). There is no worker thread: the browser calls back on the main thread between frames,
// so a routine polling IsDone sees the result in a later frame, as with libcurl. File paths are
// read inside Get. Outcomes match the native back end ("HTTP error 404" with the body, "request
// aborted" after Release), except that the browser tells no cause for a failed connection:
// "network error: <url>".
#include "engine/io/WebRequest.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/WebRequestParts.h"

namespace engine {
namespace {
// Stops the browser's request behind a fetch, so no event of it touches the fetch once closed
// (emscripten_fetch_close frees the fetch but leaves the XMLHttpRequest running).
// clang-format off
EM_JS(void, twinpath_abort_xhr, (unsigned id), {
  var xhr = (typeof Fetch !== 'undefined' && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;
  if (xhr) xhr.abort();
});
// clang-format on

}  // namespace

// The request's state and its running fetch. The fetch's user data points here; the request
// closes the fetch before it goes (Release), so a fetch never outlives its state. Closing a
// running fetch calls its error handler at once: `closing` keeps that call from closing again.
struct WebRequest::State {
  State(std::string u, Options o) : url(std::move(u)), options(o) {}
  const std::string url;
  const Options options;
  std::atomic<bool> done{false};
  webrequest::UnfinishedMark unfinished;  // until Finish
  std::atomic<float> progress{0};
  std::atomic<size_t> receivedBytes{0};
  std::string body;
  std::string error;
  long code = 0;
  bool released = false;
  emscripten_fetch_t* fetch = nullptr;
  bool closing = false;

  void Finish(std::string why, long status, std::string received = {}) {
    error = std::move(why);
    code = status;
    if (!released) body = std::move(received);
    progress.store(1, std::memory_order_relaxed);
    done.store(true, std::memory_order_release);
    unfinished.Finished();
  }

  void Start() {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // REPLACE: straight to the network. Without it the fetch first looks in its IndexedDB
    // cache, asynchronously, and reads the fetch's memory when that answers, even after the
    // request was released (the build also leaves that cache out: FETCH_SUPPORT_INDEXEDDB=0).
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, options.timeoutSeconds)) * 1000;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    attr.userData = this;
    fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) Finish("cannot start a transfer", 0);
  }

  // Ends the fetch, running or not; its callbacks do nothing from here on.
  void Close() {
    closing = true;
    if (!fetch) return;
    emscripten_fetch_t* f = fetch;
    fetch = nullptr;
    twinpath_abort_xhr(f->id);
    emscripten_fetch_close(f);
  }

  void Take(emscripten_fetch_t* f, std::string why, long status) {
    size_t n = static_cast<size_t>(f->numBytes);
    std::string received;
    if (n > options.maxBytes) {
      why = "response larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (f->data && n > 0) {
      received.assign(f->data, n);
    }
    Finish(std::move(why), status, std::move(received));
    Close();
  }

  static State* Of(emscripten_fetch_t* f) {
    auto* s = static_cast<State*>(f->userData);
    return s->closing ? nullptr : s;
  }

  static void OnSuccess(emscripten_fetch_t* f) {
    if (State* s = Of(f)) s->Take(f, {}, f->status);
  }

  static void OnError(emscripten_fetch_t* f) {
    State* s = Of(f);
    if (!s) return;  // our own close of a running fetch
    long status = f->status;
    if (status >= 400) {
      s->Take(f, "HTTP error " + std::to_string(status), status);
    } else {
      // The browser tells no more than that (refused, unreachable, timed out, blocked).
      s->Take(f, "network error: " + s->url, 0);
    }
  }

  static void OnProgress(emscripten_fetch_t* f) {
    State* s = Of(f);
    if (!s) return;
    uint64_t got = f->dataOffset + f->numBytes;
    if (f->totalBytes > s->options.maxBytes || got > s->options.maxBytes) {
      // Stop the download now; the fetch itself is closed when the request lets go.
      s->closing = true;
      twinpath_abort_xhr(f->id);
      s->Finish("response larger than " + std::to_string(s->options.maxBytes) + " bytes", 0);
      return;
    }
    s->receivedBytes.store(static_cast<size_t>(got), std::memory_order_relaxed);
    if (f->totalBytes > 0) {
      s->progress.store(
          std::min(0.999f, static_cast<float>(got) / static_cast<float>(f->totalBytes)));
    }
  }
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
  auto state = std::make_shared<State>(std::move(url), options);
  std::shared_ptr<WebRequest> r(new WebRequest(state));
  Run(state);
  return r;
}

WebRequest::WebRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

int WebRequest::Unfinished() {
  return webrequest::UnfinishedMark::Count();
}

WebRequest::~WebRequest() {
  Release();
}

const std::string& WebRequest::Url() const {
  return _state->url;
}

bool WebRequest::IsDone() const {
  return _state->done.load(std::memory_order_acquire);
}

float WebRequest::Progress() const {
  return _state->progress.load(std::memory_order_relaxed);
}

size_t WebRequest::BytesReceived() const {
  return IsDone() ? _state->body.size() : _state->receivedBytes.load(std::memory_order_relaxed);
}

std::string WebRequest::Error() const {
  return IsDone() ? _state->error : std::string();
}

long WebRequest::ResponseCode() const {
  return IsDone() ? _state->code : 0;
}

std::string WebRequest::Text() const {
  return IsDone() ? _state->body : std::string();
}

std::string WebRequest::TakeText() {
  if (!IsDone()) return {};
  std::string body = std::move(_state->body);
  _state->body.clear();
  return body;
}

std::vector<uint8_t> WebRequest::Bytes() const {
  if (!IsDone()) return {};
  return std::vector<uint8_t>(_state->body.begin(), _state->body.end());
}

size_t WebRequest::ByteCount() const {
  return IsDone() ? _state->body.size() : 0;
}

void WebRequest::Release() {
  State& s = *_state;
  bool running = s.fetch && !s.done;
  s.Close();
  if (running) s.Finish("request aborted", 0);
  s.released = true;
  std::string().swap(s.body);
}

void WebRequest::Wait() {
  // The browser delivers the result only once control returns to it: a page cannot block here.
  if (!IsDone()) Log::WarningTag("Web", "WebRequest::Wait in the browser returns before " + Url());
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

void WebRequest::Run(const std::shared_ptr<State>& state) {
  State& st = *state;
  const std::string& url = st.url;
  if (webrequest::StartsWithNoCase(url, "http://") ||
      webrequest::StartsWithNoCase(url, "https://")) {
    RunHttp(st);
  } else if (webrequest::StartsWithNoCase(url, "file:")) {
    std::string path = webrequest::FileUrlToPath(url);
    if (path.empty()) {
      st.Finish("malformed file address: " + url, 0);
    } else {
      RunFile(st, path);
    }
  } else if (url.find("://") != std::string::npos) {
    st.Finish("unsupported address: " + url, 0);
  } else if (url.empty()) {
    st.Finish("empty address", 0);
  } else {
    RunFile(st, url);
  }
}

void WebRequest::RunHttp(State& st) {
  st.Start();
}

void WebRequest::RunFile(State& st, const std::filesystem::path& path) {
  const size_t maxBytes = st.options.maxBytes;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    st.Finish("file not found: " + path.string(), 0);
    return;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec) size = 0;
  if (size > maxBytes) {
    st.Finish("file larger than " + std::to_string(maxBytes) + " bytes: " + path.string(), 0);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::string body;
  if (in) {
    body.reserve(static_cast<size_t>(size));
    body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!in && !in.eof()) {
    st.Finish("cannot read file: " + path.string(), 0);
    return;
  }
  if (body.size() > maxBytes) {
    st.Finish("file larger than " + std::to_string(maxBytes) + " bytes: " + path.string(), 0);
    return;
  }
  st.Finish({}, 200, std::move(body));
}

}  // namespace engine
