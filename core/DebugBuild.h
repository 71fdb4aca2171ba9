// Whether this build carries the debug tools (the options panel, debug keys). Release builds
// leave them out; the build sets TWINPATH_DEBUG_PANEL for the others.
#pragma once

#ifdef TWINPATH_DEBUG_PANEL
inline constexpr bool kDebugBuild = true;
#else
inline constexpr bool kDebugBuild = false;
#endif
