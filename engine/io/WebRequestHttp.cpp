// libcurl transfers (and file reads) on a worker thread per request.
#include <curl/curl.h>

#include <algorithm>

#include "engine/io/WebRequest.h"

namespace engine {
namespace {

// Get calls this before its worker starts, since libcurl's process-wide setup should not race with
// transfers; call_once covers simultaneous first requests.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
  GlobalInit();
  std::shared_ptr<WebRequest> r(new WebRequest(std::move(url), options));
  try {
    // The worker holds a raw pointer, not a reference of its own, so the request must stay alive
    // until the worker is joined.
    r->_worker = std::thread([raw = r.get()] { raw->Run(); });
  } catch (const std::system_error& e) {
    // Without a worker nothing else would end this request, so it is finished here and a polling
    // caller still gets a reason.
    r->Finish(std::string("cannot start a worker thread: ") + e.what(), 0);
  }
  return r;
}

void WebRequest::Release() {
  // Raised before the lock and the join: OnProgress sees it and stops curl, which also ends a Wait
  // holding _joinMutex. Raised later, the join could last the rest of the transfer.
  _abort = true;
  {
    std::lock_guard join(_joinMutex);
    if (_worker.joinable()) _worker.join();
  }
  std::lock_guard lock(_mutex);
  // The swap gives the memory back, which clear() need not do; the worker is joined by now and
  // cannot refill the body.
  std::string().swap(_body);
}

void WebRequest::Wait() {
  std::lock_guard join(_joinMutex);
  if (_worker.joinable()) _worker.join();
}

namespace {
struct Transfer {
  WebRequest::Options options;
  std::string body;
  bool tooLarge = false;
  std::atomic<bool>* abort;
  std::atomic<float>* progress;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // With a limit of 10 and 8 bytes held, a chunk of 2 still fits and one of 3 is refused whole.
  if (t->body.size() + n > t->options.maxBytes) {
    t->tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  t->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->abort->load()) return 1;
  if (total > 0) {
    // Capped below 1 because 1 is kept for a finished request; 50 of 200 bytes gives 0.25.
    t->progress->store(std::min(0.999f, static_cast<float>(now) / static_cast<float>(total)));
  }
  return 0;
}
}  // namespace

void WebRequest::RunHttp() {
  CURL* curl = curl_easy_init();
  if (!curl) {
    Finish("cannot start a transfer", 0);
    return;
  }
  // Lives on this stack frame while curl holds pointers to it, which works because
  // curl_easy_perform blocks until the transfer ends.
  Transfer t{_options, {}, false, &_abort, &_progress};
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for timeouts, which is not safe with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, _options.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, _options.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Twinpath/" TWINPATH_VERSION);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Curl calls OnProgress only with this at 0; otherwise an abort would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  CURLcode rc = curl_easy_perform(curl);
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  curl_easy_cleanup(curl);
  std::string error;
  // Checked first, since a refusal by OnData reaches rc only as a general write error.
  if (t.tooLarge) {
    error = "response larger than " + std::to_string(_options.maxBytes) + " bytes";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    error = "request aborted";
  } else if (rc != CURLE_OK) {
    error = curl_easy_strerror(rc);
    if (errbuf[0]) error += std::string(": ") + errbuf;
  } else if (code >= 400) {
    error = "HTTP error " + std::to_string(code);
  }
  {
    // Stored before Finish, so whoever sees the request done finds its body, error pages included.
    std::lock_guard lock(_mutex);
    _body = std::move(t.body);
  }
  Finish(std::move(error), code);
}

}  // namespace engine
