// Where the remote settings announce a newer version of the game. The remote settings raise
// it; the page manager listens for as long as it is enabled.
// GameRemoteSettings::UpdateVersionCallBack is this list (remote/GameRemoteSettings.h).
#pragma once

#include <functional>
#include <string>

class UpdateVersionNotice {
 public:
  using Handler = std::function<void(const std::string& version, const std::string& des)>;
  // Returns an id for Unsubscribe.
  static int Subscribe(Handler handler);
  static void Unsubscribe(int id);
  static void Raise(const std::string& version, const std::string& des);
  static size_t Count();
};
