/*
 * Keeps default, fetched and active values apart and answers reads from the active ones first,
 * then from the defaults. FetchAsync fills the fetched set, but GetValue does not see it until
 * ActivateAsync copies it over. A fetch that goes to the server returns a running task, which
 * FetchRoutine finishes; the other operations return tasks that are already complete.
 */
#include "remote/RemoteConfigClient.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/Settings.h"

namespace kit {

namespace {

constexpr size_t kMaxBytes = 1024 * 1024;

RemoteConfigTaskPtr Finished(TaskStatus status, std::string error = {}) {
  auto task = std::make_shared<RemoteConfigTask>();
  task->status = status;
  task->error = std::move(error);
  return task;
}

}  // namespace

// A finished task keeps its result. FetchRoutine also waits on the task's status, so a cancelled
// task ends its wait before the answer is in.
void RemoteConfigTask::Cancel() {
  if (status != TaskStatus::Running) return;
  status = TaskStatus::Cancelled;
}

int64_t ConfigValue::LongValue() const {
  int64_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && *begin == ' ') ++begin;
  // Parsing stops at the first character that is not a digit, so "12.7" gives 12. A leading "+" is
  // not accepted here, so "+7" goes through DoubleValue and still gives 7.
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec == std::errc() && ptr != begin) return value;
  double d = DoubleValue();
  // The bounds lie just inside the 64-bit range, because casting a double beyond it is undefined.
  // "9300000000000000000" overflows above, fails this test and gives 0.
  if (std::isfinite(d) && d >= -9.2e18 && d <= 9.2e18) return static_cast<int64_t>(d);
  return 0;
}

double ConfigValue::DoubleValue() const {
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? 0 : d;
}

bool ConfigValue::BooleanValue() const {
  std::string lower;
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

RemoteConfigTaskPtr RemoteConfigClient::SetDefaultsAsync(
    const std::map<std::string, ConfigValue>& defaults) {
  _defaults = defaults;
  // Whatever source the caller set is overwritten, so GetValue reports these values as defaults.
  for (auto& [key, value] : _defaults) value.source = ValueSource::Default;
  return Finished(TaskStatus::Succeeded);
}

RemoteConfigTaskPtr RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiration) {
  // The comparison is strict, so an expiration of 0 asks the server every time.
  if (_fetched && _fetchedAt && std::chrono::steady_clock::now() - *_fetchedAt < cacheExpiration) {
    _lastFetch = LastFetchStatus::Success;
    return Finished(TaskStatus::Succeeded);
  }
  std::string address = engine::Settings::GetString(KEY_ADDRESS);
  if (address.empty()) {
    _lastFetch = LastFetchStatus::Failure;
    return Finished(TaskStatus::Failed, "no remote-config address");
  }
  auto task = std::make_shared<RemoteConfigTask>();
  engine::WebRequest::Options options;
  options.maxBytes = kMaxBytes;
  task->_request = engine::WebRequest::Get(address, options);
  // Pending is set before the routine starts, so it cannot overwrite a result the routine records.
  _lastFetch = LastFetchStatus::Pending;
  StartRoutine(FetchRoutine(task));
  return task;
}

engine::Routine RemoteConfigClient::FetchRoutine(RemoteConfigTaskPtr task) {
  RemoteConfigTask* raw = task.get();
  // The raw pointer stays valid during the wait because the routine's own task parameter holds the
  // object.
  co_await engine::Until{[raw] { return raw->_request->IsDone() || raw->IsCompleted(); }};
  auto request = std::exchange(task->_request, nullptr);
  if (task->IsCanceled()) {
    _lastFetch = LastFetchStatus::Failure;
    co_return;  // the request stops when its last holder lets go
  }
  std::string error = request->Error();
  std::string body = request->TakeText();
  request->Release();
  // With exceptions turned off, bad JSON gives a discarded value that is not an object, so the
  // test below catches it together with arrays and plain values. A failure leaves the earlier
  // fetched values and their time in place.
  nlohmann::json values =
      error.empty() ? nlohmann::json::parse(body, nullptr, false) : nlohmann::json();
  if (!error.empty() || !values.is_object()) {
    task->error = error.empty() ? "the answer is not a JSON object" : error;
    task->status = TaskStatus::Failed;
    _lastFetch = LastFetchStatus::Failure;
    co_return;
  }
  std::map<std::string, std::string> fetched;
  for (auto& [key, value] : values.items()) {
    // Strings are stored without quotes and other values in their JSON spelling: 90 becomes "90",
    // true becomes "true".
    fetched[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  _fetched = std::move(fetched);
  _fetchedAt = std::chrono::steady_clock::now();
  _lastFetch = LastFetchStatus::Success;
  // The status changes last, because pollers take it as the sign that the fetched values are ready
  // to activate.
  task->status = TaskStatus::Succeeded;
}

RemoteConfigTaskPtr RemoteConfigClient::ActivateAsync() {
  // The values are copied, not moved, so a later fetch within the expiration can still rely on
  // them. With nothing fetched, the active values stay as they are and the task still succeeds.
  if (_fetched) _active = *_fetched;
  return Finished(TaskStatus::Succeeded);
}

ConfigValue RemoteConfigClient::GetValue(std::string_view key) const {
  std::string k(key);
  if (auto it = _active.find(k); it != _active.end()) return {it->second, ValueSource::Remote};
  if (auto it = _defaults.find(k); it != _defaults.end()) return it->second;
  return {};
}

}  // namespace kit
