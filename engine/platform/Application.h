// Facts about the running application and the device, and the calls that leave the game:
// opening an address in the browser or store. Plain C++; SDL stays in Application.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application {
 public:
  static constexpr const char* kIdentifier = "com.twinpath.puzzle";
  // The store's scheme, besides http and https the only one OpenURL opens.
  static constexpr const char* kStoreScheme = "market";

  static std::string Identifier() { return kIdentifier; }
  static std::string Version();   // the build's version, "0.1.0"
  static std::string Platform();  // SDL's name: "Linux", "Windows", "Mac OS X", "Android", "iOS"
  // The user's preferred language as a lower-case code ("en", "vi"; "en" when unknown).
  static std::string SystemLanguage();
  // A desktop reports a local-area network when any interface other than loopback is up.
  static NetworkReachability InternetReachability();

  // Opens http, https and store addresses; others are refused (logged, false). When headless
  // the address is only logged.
  static bool OpenURL(const std::string& url);
  // Opens a page shipped in the packaged data folder (a plain file name ending in ".html"): on
  // the desktop its file:// address, in the browser build the copy served beside the game's
  // page. False (logged) for another name or a page that is not there.
  static bool OpenPackagedPage(const std::string& fileName);

  // Headless runs never touch the desktop (no browser, no haptics, no sound).
  static void SetHeadless(bool headless);
  static bool Headless();

  // Frame pacing the game asks for: frames a second the loop aims at (default 60) and the
  // vertical-sync interval (0 = off, the window's default). The frame loop reads them.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  static void SetVSyncCount(int count);
  static int VSyncCount();

  // [Focus] The front end reports when the game loses and regains focus (another window, a
  // phone call, the home button); listeners hear each change once, in the order they were
  // added. The session pauses the game on a loss and the profile is saved. A listener that
  // captures a component is removed when the component is disabled.
  static int AddFocusListener(std::function<void(bool hasFocus)> listener);
  static void RemoveFocusListener(int id);
  static void SetFocus(bool hasFocus);
  static bool HasFocus();

  // [Tests] fixed answers in place of the device's, and a catcher for opened addresses.
  static void OverrideLanguage(std::optional<std::string> language);
  static void OverrideReachability(std::optional<NetworkReachability> reachability);
  static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
};

}  // namespace engine
