// The debug panel's game-play entries that go through the session controller: win or lose the
// level at once, jump to the panel's level, add one of each booster.
#pragma once

class DebugOptions;
class DebugPanelModel;

// Adds WinLevel (1), LoseLevel (2), JumpToLevel (4) and AddBooster (5) under "[GamePlay]".
// Each does nothing until start-up has finished.
void AddSessionDebugEntries(DebugPanelModel& panel, DebugOptions& options);
