// Application facts and OpenURL.
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/NetworkInterfaces.h"

namespace engine {
namespace {
// Holds process-wide application facts (focus, language, reachability, frame pacing) and opens
// addresses outside the program. Except for the two pacing numbers, the mutable state sits in one
// State reached through S(), with no lock around it. An override set there wins over what the
// system reports. OpenURL and OpenPackagedPage each apply their own checks, then meet in Launch,
// which picks the handler, the log or SDL. Headless starts out true, so without a handler
// addresses are only logged until SetHeadless(false) is called.
struct State {
  bool headless = true;
  std::optional<std::string> language;
  std::optional<NetworkReachability> reachability;
  std::function<void(const std::string&)> openUrl;
  bool focus = true;
  int nextFocusId = 1;
  std::vector<std::pair<int, std::function<void(bool)>>> focusListeners;
};
// Built on first call, so it can be used even while other files' statics are still being
// initialised.
State& S() {
  static State s;
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

int Application::AddFocusListener(std::function<void(bool)> listener) {
  // Ids only count up and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  int id = S().nextFocusId++;
  S().focusListeners.emplace_back(id, std::move(listener));
  return id;
}

void Application::RemoveFocusListener(int id) {
  std::erase_if(S().focusListeners, [id](const auto& entry) { return entry.first == id; });
}

void Application::SetFocus(bool hasFocus) {
  if (S().focus == hasFocus) return;
  // Stored before the calls below, so a listener that asks HasFocus() sees the new value.
  S().focus = hasFocus;
  // A copy: a listener may add or remove listeners.
  auto listeners = S().focusListeners;
  for (auto& [id, listener] : listeners) {
    // Looks the id up in the live list: if listener 1 removes listener 2, the copy still holds 2
    // but it is skipped. One added during the round is not in the copy and first hears the next
    // change.
    const bool stillThere = std::any_of(S().focusListeners.begin(), S().focusListeners.end(),
                                        [id = id](const auto& e) { return e.first == id; });
    if (stillThere && listener) listener(hasFocus);
  }
}

bool Application::HasFocus() {
  return S().focus;
}

std::string Application::Version() {
  return TWINPATH_VERSION;
}

std::string Application::Platform() {
  return SDL_GetPlatform();
}

std::string Application::SystemLanguage() {
  if (S().language) return *S().language;
  std::string code = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // Lower makes its own copy of the text before SDL_free releases the list. An empty or missing
    // language leaves "en".
    if (locales[0].language && *locales[0].language) code = Lower(locales[0].language);
    SDL_free(locales);
  }
  return code;
}

NetworkReachability Application::InternetReachability() {
  if (S().reachability) return *S().reachability;
  bool up = AnyNetworkInterfaceUp();
  return up ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

namespace {
// Hands a checked address to the test handler, the log (headless) or the desktop.
bool Launch(const std::string& url) {
  // The handler comes first, so it receives addresses even when headless, and its call counts as
  // success.
  if (S().openUrl) {
    S().openUrl(url);
    return true;
  }
  if (S().headless) {
    Log::InfoTag("Platform", "OpenURL (headless): " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::WarningTag("Platform", std::string("OpenURL failed: ") + SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace

bool Application::OpenURL(const std::string& url) {
  std::string lower =
      Lower(url.substr(0, url.find(':') == std::string::npos ? 0 : url.find(':') + 1));
  bool allowed = lower == "http:" || lower == "https:" || lower == std::string(kStoreScheme) + ":";
  // A control character could smuggle a second command past a desktop launcher.
  bool clean =
      std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
  if (!allowed || !clean) {
    Log::WarningTag("Platform",
                    "OpenURL refused: " + (clean ? url : std::string("(control characters)")));
    return false;
  }
  return Launch(url);
}

bool Application::OpenPackagedPage(const std::string& fileName) {
  // No slash, backslash or leading dot passes, so the name can only mean an entry directly inside
  // the data directory.
  const bool plainName = !fileName.empty() && fileName.size() <= 64 && fileName.front() != '.' &&
                         std::all_of(fileName.begin(), fileName.end(), [](unsigned char c) {
                           return std::isalnum(c) || c == '.' || c == '_' || c == '-';
                         });
  const std::string suffix = ".html";
  // The length test must precede compare, since the unsigned subtraction would wrap for a name
  // shorter than the suffix.
  if (!plainName || fileName.size() <= suffix.size() ||
      fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
    Log::WarningTag("Platform", "OpenPackagedPage refused: " + fileName);
    return false;
  }
  const std::filesystem::path path = Paths::DataDir() / fileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::WarningTag("Platform", "OpenPackagedPage: no such page: " + path.string());
    return false;
  }
#ifdef __EMSCRIPTEN__
  const std::string url = fileName;  // the page's copy beside index.html
#else
  const std::string url = WebRequest::FileUrl(std::filesystem::absolute(path, ec));
#endif
  // Goes straight to Launch because OpenURL would refuse both a "file:" address and a bare file
  // name.
  return Launch(url);
}

namespace {
int g_targetFrameRate = 60;
int g_vSyncCount = 0;
}  // namespace

void Application::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates fall back to 60, so TargetFrameRate() is always positive.
  g_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

int Application::TargetFrameRate() {
  return g_targetFrameRate;
}

void Application::SetVSyncCount(int count) {
  g_vSyncCount = count < 0 ? 0 : count;
}

int Application::VSyncCount() {
  return g_vSyncCount;
}

void Application::SetHeadless(bool headless) {
  S().headless = headless;
}
bool Application::Headless() {
  return S().headless;
}
void Application::OverrideLanguage(std::optional<std::string> language) {
  S().language = std::move(language);
}
void Application::OverrideReachability(std::optional<NetworkReachability> reachability) {
  S().reachability = reachability;
}
void Application::SetOpenUrlHandler(std::function<void(const std::string&)> handler) {
  S().openUrl = std::move(handler);
}

}  // namespace engine
