// Where the remote settings announce a newer version of the game: the page manager listens for
// as long as it is enabled. The list is the remote settings' own
// (GameRemoteSettings::UpdateVersionCallBack); this is its name on the pages' side.
#pragma once

#include "remote/GameRemoteSettings.h"

using UpdateVersionNotice = GameRemoteSettings::UpdateVersionCallBack;
