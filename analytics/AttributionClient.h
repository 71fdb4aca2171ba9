// Our stand-in for the install-attribution client (the real one is not on these machines).
// In-app events go to the analytics journal with route "attribution" (module 3). Started with a
// conversion listener, it reports the install a frame later on the main thread: an organic
// install with a developer key, a failure without one. Its log lines carry the tag "AppsFlyer"
// and never the developer key.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

class AttributionListener {
 public:
  virtual ~AttributionListener() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionClient {
 public:
  static constexpr int MODULE = 3;  // ANALYTIC_MODULE::APPSFLYER

  static void setIsDebug(bool debug);
  // listener may be null (no conversion callbacks); listenerLife ends the callbacks with it.
  static void initSDK(const std::string& devKey, const std::string& appId,
                      AttributionListener* listener, std::weak_ptr<char> listenerLife);
  static void startSDK();
  static bool IsStarted();
  static void sendEvent(const std::string& eventName,
                        const std::optional<std::map<std::string, std::string>>& eventValues);
  // One line of the client's log: "[AppsFlyer] <tag> <text>".
  static void ClientLog(const std::string& tag, const std::string& text);
  // The client's parser for callback texts: a flat JSON object to text pairs (other values
  // as their JSON text); anything else gives an empty map.
  static std::map<std::string, std::string> CallbackStringToDictionary(const std::string& text);

  static void Reset();  // tests
};
