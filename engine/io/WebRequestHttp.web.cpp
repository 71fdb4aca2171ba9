// Web requests in the browser: http and https through emscripten's fetch (an XMLHttpRequest).
// There is no worker thread: the browser calls back on the main thread between frames, so a
// routine polling IsDone sees the result in a later frame, as with the native back end. File
// paths (the packaged data is in the in-memory file system) are read inside Get.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/WebRequest.h"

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

// One running transfer. The fetch's user data points here, not at the request: the request may
// let go first, and then the transfer is marked closing before the fetch is closed (closing a
// running fetch calls its error handler at once; that call must not close it again).
struct WebFetch {
  WebRequest* owner = nullptr;
  emscripten_fetch_t* fetch = nullptr;
  bool closing = false;

  static std::unordered_map<const WebRequest*, WebFetch*>& Running() {
    static std::unordered_map<const WebRequest*, WebFetch*> running;
    return running;
  }

  static void Start(WebRequest* r) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // REPLACE: straight to the network. Without it the fetch first looks in its IndexedDB
    // cache, asynchronously, and reads the fetch's memory when that answers, even after the
    // request was released (the build also leaves that cache out: FETCH_SUPPORT_INDEXEDDB=0).
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, r->_options.timeoutSeconds)) * 1000;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    auto* t = new WebFetch;
    t->owner = r;
    attr.userData = t;
    Running()[r] = t;
    t->fetch = emscripten_fetch(&attr, r->_url.c_str());
    if (!t->fetch) {
      Running().erase(r);
      delete t;
      r->Finish("cannot start a transfer", 0);
    }
  }

  // Ends the transfer (after its result was taken, or to abort it) and frees it.
  void Close() {
    if (owner) Running().erase(owner);
    owner = nullptr;
    closing = true;
    if (fetch) {
      twinpath_abort_xhr(fetch->id);
      emscripten_fetch_close(fetch);
      fetch = nullptr;
    }
    delete this;
  }

  static void Take(emscripten_fetch_t* f, std::string error, long code) {
    auto* t = static_cast<WebFetch*>(f->userData);
    if (t->closing) return;
    WebRequest* r = t->owner;
    if (!r) return;
    size_t n = static_cast<size_t>(f->numBytes);
    if (n > r->_options.maxBytes) {
      error = "response larger than " + std::to_string(r->_options.maxBytes) + " bytes";
    } else if (f->data && n > 0) {
      std::lock_guard lock(r->_mutex);
      r->_body.assign(f->data, n);
    }
    r->Finish(std::move(error), code);
    t->Close();
  }

  static void OnSuccess(emscripten_fetch_t* f) { Take(f, {}, f->status); }

  static void OnError(emscripten_fetch_t* f) {
    auto* t = static_cast<WebFetch*>(f->userData);
    if (t->closing) return;  // our own close of a running fetch
    long code = f->status;
    if (code >= 400) {
      Take(f, "HTTP error " + std::to_string(code), code);
    } else {
      // The browser tells no more than that (refused, unreachable, timed out, blocked).
      Take(f, "network error: " + (t->owner ? t->owner->_url : std::string()), 0);
    }
  }

  static void OnProgress(emscripten_fetch_t* f) {
    auto* t = static_cast<WebFetch*>(f->userData);
    WebRequest* r = t->closing ? nullptr : t->owner;
    if (!r) return;
    uint64_t got = f->dataOffset + f->numBytes;
    if (f->totalBytes > r->_options.maxBytes || got > r->_options.maxBytes) {
      // Stop the download now; the fetch is closed when the request lets go.
      t->closing = true;
      twinpath_abort_xhr(f->id);
      r->Finish("response larger than " + std::to_string(r->_options.maxBytes) + " bytes", 0);
      return;
    }
    if (f->totalBytes > 0) {
      r->_progress.store(
          std::min(0.999f, static_cast<float>(got) / static_cast<float>(f->totalBytes)));
    }
  }
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
  std::shared_ptr<WebRequest> r(new WebRequest(std::move(url), options));
  r->Run();
  return r;
}

void WebRequest::RunHttp() {
  WebFetch::Start(this);
}

void WebRequest::Release() {
  auto& running = WebFetch::Running();
  if (auto it = running.find(this); it != running.end()) {
    WebFetch* t = it->second;
    t->Close();
    if (!IsDone()) Finish("request aborted", 0);
  }
  std::lock_guard lock(_mutex);
  std::string().swap(_body);
}

void WebRequest::Wait() {
  // The browser delivers the result only once control returns to it: a page cannot block here.
  if (!IsDone()) Log::WarningTag("Web", "WebRequest::Wait in the browser returns before " + _url);
}

}  // namespace engine
