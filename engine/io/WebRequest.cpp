// libcurl transfers and file reads on a worker thread per request.
#include "engine/io/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "engine/io/WebRequestParts.h"

namespace engine {
namespace {

// Get runs this before it starts a worker, so libcurl's global state is set up once, ahead of any
// transfer.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Shared by the request and its worker, each holding a shared_ptr, so it outlives whichever lets
// go first. The atomics can be polled without the mutex while the transfer runs.
struct WebRequest::State {
  State(std::string u, Options o) : url(std::move(u)), options(o) {}
  const std::string url;
  const Options options;
  std::atomic<bool> done{false};
  webrequest::UnfinishedMark unfinished;  // until Finish
  std::atomic<bool> abort{false};
  std::atomic<float> progress{0};
  std::atomic<size_t> received{0};
  mutable std::mutex mutex;  // guards the fields below
  std::string body;
  std::string error;
  long code = 0;
  bool released = false;   // the request let go: the body is not kept
  CURLM* multi = nullptr;  // the running transfer, to wake it when released

  // Stores the outcome before setting done, so a reader that sees done also finds the error, code
  // and body in place. An empty why means success. Progress becomes 1 on failure too. Inside,
  // received is the parameter, which hides the byte counter of the same name.
  void Finish(std::string why, long status, std::string received = {}) {
    {
      std::lock_guard lock(mutex);
      error = std::move(why);
      code = status;
      if (!released) body = std::move(received);
    }
    progress.store(1, std::memory_order_relaxed);
    done.store(true, std::memory_order_release);
    unfinished.Finished();
  }
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
  GlobalInit();
  auto state = std::make_shared<State>(std::move(url), options);
  std::shared_ptr<WebRequest> r(new WebRequest(state));
  try {
    // The lambda captures the state and not the request, so a running worker does not keep the
    // request alive and its destructor can still run.
    r->_worker = std::thread([state] { Run(state); });
  } catch (const std::system_error& e) {
    // No thread exists to report the failure, so the request is finished here. _worker stays
    // unjoinable, and Wait and Release pass over it.
    state->Finish(std::string("cannot start a worker thread: ") + e.what(), 0);
  }
  return r;
}

WebRequest::WebRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

int WebRequest::Unfinished() {
  return webrequest::UnfinishedMark::Count();
}

WebRequest::~WebRequest() {
  // Release also leaves _worker unjoinable; destroying a joinable std::thread would terminate the
  // program.
  Release();
}

const std::string& WebRequest::Url() const {
  return _state->url;
}

bool WebRequest::IsDone() const {
  // Pairs with the release store in Finish.
  return _state->done.load(std::memory_order_acquire);
}

float WebRequest::Progress() const {
  return _state->progress.load(std::memory_order_relaxed);
}

size_t WebRequest::BytesReceived() const {
  return _state->received.load(std::memory_order_relaxed);
}

std::string WebRequest::Error() const {
  // An empty result also means "still running", so check IsDone before taking it for success.
  if (!IsDone()) return {};
  std::lock_guard lock(_state->mutex);
  return _state->error;
}

long WebRequest::ResponseCode() const {
  // 0 stands both for a running request and for one that ended without a response; a file read to
  // its end gives 200.
  if (!IsDone()) return 0;
  std::lock_guard lock(_state->mutex);
  return _state->code;
}

std::string WebRequest::Text() const {
  if (!IsDone()) return {};
  std::lock_guard lock(_state->mutex);
  return _state->body;
}

std::string WebRequest::TakeText() {
  if (!IsDone()) return {};
  std::lock_guard lock(_state->mutex);
  // Moves the body out instead of copying it, so a second call, or Text afterwards, finds it
  // empty. BytesReceived keeps its count.
  std::string body = std::move(_state->body);
  _state->body.clear();
  return body;
}

std::vector<uint8_t> WebRequest::Bytes() const {
  if (!IsDone()) return {};
  std::lock_guard lock(_state->mutex);
  return std::vector<uint8_t>(_state->body.begin(), _state->body.end());
}

size_t WebRequest::ByteCount() const {
  if (!IsDone()) return 0;
  std::lock_guard lock(_state->mutex);
  return _state->body.size();
}

void WebRequest::Release() {
  // Set before the wake-up below, so that the woken worker finds it when it tests its loop
  // condition.
  _state->abort = true;
  {
    std::lock_guard lock(_state->mutex);
    _state->released = true;
    // Swapping with a temporary gives the memory back, where clear could keep the capacity. A body
    // that arrives later is dropped by Finish, because released is set.
    std::string().swap(_state->body);
    // Wakes the worker out of its wait on the sockets; it sees the abort and ends.
    if (_state->multi) curl_multi_wakeup(_state->multi);
  }
  // The worker holds its own share of the state: it may finish whenever it likes.
  std::lock_guard join(_joinMutex);
  // A Wait on another thread holds _joinMutex during its join, so this line is then reached after
  // the worker has ended and there is nothing to detach.
  if (_worker.joinable()) _worker.detach();
}

void WebRequest::Wait() {
  std::lock_guard join(_joinMutex);
  // After Release the thread is detached, so this returns at once even if the worker is still
  // ending.
  if (_worker.joinable()) _worker.join();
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

void WebRequest::RunFile(State& st, const std::filesystem::path& path) {
  const size_t maxBytes = st.options.maxBytes;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    st.Finish("file not found: " + path.string(), 0);
    return;
  }
  auto size = std::filesystem::file_size(path, ec);
  // With an unknown size the early limit check passes and no progress is reported; the loop still
  // enforces the limit.
  if (ec) size = 0;
  if (size > maxBytes) {
    st.Finish("file larger than " + std::to_string(maxBytes) + " bytes: " + path.string(), 0);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    st.Finish("cannot read file: " + path.string(), 0);
    return;
  }
  std::string body;
  body.reserve(static_cast<size_t>(size));
  char chunk[64 * 1024];
  while (in && !st.abort) {
    in.read(chunk, sizeof chunk);
    std::streamsize got = in.gcount();
    // The last read usually hits the end of the file and fails the stream, yet still delivers
    // bytes, so the count decides and not the stream's state.
    if (got <= 0) break;
    // Checked again while reading, since the file may have grown since its size was taken.
    if (body.size() + static_cast<size_t>(got) > maxBytes) {
      st.Finish("file larger than " + std::to_string(maxBytes) + " bytes: " + path.string(), 0);
      return;
    }
    body.append(chunk, static_cast<size_t>(got));
    st.received.store(body.size(), std::memory_order_relaxed);
    if (size > 0) st.progress.store(std::min(1.0f, static_cast<float>(body.size()) / size));
  }
  if (st.abort) {
    st.Finish("request aborted", 0);
    return;
  }
  if (in.bad()) {
    st.Finish("cannot read file: " + path.string(), 0);
    return;
  }
  // A file has no HTTP status; 200 lets callers test both kinds of request alike.
  st.Finish({}, 200, std::move(body));
}

namespace {
// Lives on RunHttp's stack and is used by curl's callbacks on that same thread, so body needs no
// lock. The pointers lead to the atomics in State that other threads see.
struct Transfer {
  size_t maxBytes;
  std::string body;
  bool tooLarge = false;
  std::atomic<bool>* abort;
  std::atomic<float>* progress;
  std::atomic<size_t>* received;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // With a limit of 100 and 90 bytes held, a block of 20 would make 110, so it is refused whole.
  // tooLarge lets RunHttp name the cause instead of curl's general write error.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  t->body.append(data, n);
  t->received->store(t->body.size(), std::memory_order_relaxed);
  return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK.
  if (t->abort->load()) return 1;
  if (total > 0) {
    // Capped below 1, which is left for Finish to set. When the total is unknown, curl passes 0
    // and progress stays as it was.
    t->progress->store(std::min(0.999f, static_cast<float>(now) / static_cast<float>(total)));
  }
  return 0;
}
}  // namespace

void WebRequest::RunHttp(State& st) {
  CURL* curl = curl_easy_init();
  CURLM* multi = curl ? curl_multi_init() : nullptr;
  if (!curl || !multi) {
    if (curl) curl_easy_cleanup(curl);
    st.Finish("cannot start a transfer", 0);
    return;
  }
  const Options& o = st.options;
  Transfer t{o.maxBytes, {}, false, &st.abort, &st.progress, &st.received};
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, st.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two protocols, so a server cannot send the request on to a file
  // address.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for timeouts, which do not suit a process with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, o.timeoutSeconds);
  if (o.lowSpeedBytesPerSecond > 0 && o.lowSpeedSeconds > 0) {
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
  }
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Twinpath/" TWINPATH_VERSION);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_multi_add_handle(multi, curl);
  {
    std::lock_guard lock(st.mutex);
    // Published under the mutex for Release to wake. If Release came earlier, abort is already set
    // and the loop below does not start.
    st.multi = multi;
  }

  // The multi interface waits on the sockets and on a wake-up, so Release stops a quiet
  // transfer at once instead of at curl's next progress call (up to a second later).
  CURLMcode mc = CURLM_OK;
  int running = 1;
  while (!st.abort) {
    mc = curl_multi_perform(multi, &running);
    if (mc != CURLM_OK || running == 0) break;
    // Sleeps until a socket is ready, a wake-up comes or a second passes. A wake-up sent just
    // before the call is not lost: it makes this poll return at once.
    mc = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    if (mc != CURLM_OK) break;
  }
  CURLcode rc = CURLE_OK;
  bool finished = false;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg == CURLMSG_DONE) {
      // curl_multi_perform reports only trouble with the multi handle; the transfer's own result
      // comes in this message. An aborted loop may leave none, and finished stays false.
      rc = msg->data.result;
      finished = true;
    }
  }
  {
    std::lock_guard lock(st.mutex);
    st.multi = nullptr;  // no wake-up may reach it from here on
  }
  long code = 0;
  // Must be read before the handle is freed; it stays 0 when no response arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  curl_multi_remove_handle(multi, curl);
  curl_easy_cleanup(curl);
  curl_multi_cleanup(multi);

  std::string error;
  // The order matters: an oversized response also leaves a write error in rc, and an abort can
  // leave no result at all, so the specific causes are tested before the general ones.
  if (t.tooLarge) {
    error = "response larger than " + std::to_string(o.maxBytes) + " bytes";
  } else if (st.abort || rc == CURLE_ABORTED_BY_CALLBACK) {
    error = "request aborted";
  } else if (mc != CURLM_OK) {
    error = curl_multi_strerror(mc);
  } else if (!finished) {
    error = "transfer ended without a result";
  } else if (rc != CURLE_OK) {
    error = curl_easy_strerror(rc);
    if (errbuf[0]) error += std::string(": ") + errbuf;
  } else if (code >= 400) {
    error = "HTTP error " + std::to_string(code);
  }
  // The body goes along with an error too: a 404 gives "HTTP error 404", code 404 and the text the
  // server sent.
  st.Finish(std::move(error), code, std::move(t.body));
}

}  // namespace engine
