// A read-only view of the running game for the browser page's smoke test: the page calls
// Module._twinpath_probe() and reads Module.twinpathProbe (the current page, the board's tiles,
// a pair the game itself would connect, the stored switches, a node's place on the screen).
// Positions are canvas units with the screen's visible rectangle, so the page maps them onto
// the canvas element. Nothing here changes the game. Natively there is no page: it does nothing.
#pragma once

void InstallBrowserProbe();
