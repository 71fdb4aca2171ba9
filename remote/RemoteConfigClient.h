// Our stand-in for the remote-config client library: in-game defaults, a fetch from the address
// in the stored setting "RemoteConfigURL" (a JSON object of key -> value) with a cache
// expiration, activation of the fetched values, and typed reads of the active ones. Every
// operation returns a task that finishes with success, failure or cancellation; callers poll
// it once per frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "engine/io/WebRequest.h"

namespace kit {

enum class TaskStatus { Running, Succeeded, Failed, Cancelled };

class RemoteConfigTask {
 public:
  bool IsCompleted() const { return status != TaskStatus::Running; }
  bool IsFaulted() const { return status == TaskStatus::Failed; }
  bool IsCanceled() const { return status == TaskStatus::Cancelled; }
  // Stops a running task: it finishes as cancelled.
  void Cancel();

  TaskStatus status = TaskStatus::Running;
  std::string error;  // why it failed

 private:
  friend class RemoteConfigClient;
  std::shared_ptr<engine::WebRequest> _request;
};
using RemoteConfigTaskPtr = std::shared_ptr<RemoteConfigTask>;

enum class ValueSource { Static, Default, Remote };

// One value as text, read in the type the caller needs.
struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;  // Static: the key is unknown

  std::string StringValue() const { return text; }
  // A decimal integer (a fraction is cut); 0 when the text is not a number.
  int64_t LongValue() const;
  double DoubleValue() const;
  bool BooleanValue() const;
};

enum class LastFetchStatus { None, Success, Failure, Pending };

class RemoteConfigClient : public SingletonComponent<RemoteConfigClient> {
 public:
  static inline const std::string KEY_ADDRESS = "RemoteConfigURL";

  RemoteConfigTaskPtr SetDefaultsAsync(const std::map<std::string, ConfigValue>& defaults);
  // Asks the server unless values fetched less than cacheExpiration ago are at hand.
  RemoteConfigTaskPtr FetchAsync(std::chrono::seconds cacheExpiration);
  // Makes the fetched values the active ones.
  RemoteConfigTaskPtr ActivateAsync();
  ConfigValue GetValue(std::string_view key) const;
  LastFetchStatus LastFetchStatusValue() const { return _lastFetch; }

 private:
  engine::Routine FetchRoutine(RemoteConfigTaskPtr task);
  std::map<std::string, ConfigValue> _defaults;
  std::map<std::string, std::string> _active;
  std::optional<std::map<std::string, std::string>> _fetched;
  std::optional<std::chrono::steady_clock::time_point> _fetchedAt;
  LastFetchStatus _lastFetch = LastFetchStatus::None;
};

}  // namespace kit
