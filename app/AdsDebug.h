// The debug panel's advertising entries: a rewarded video, an interstitial, and the banner
// hidden or shown, each through AdsManager.
#pragma once

class DebugPanelModel;

void AddAdsDebugEntries(DebugPanelModel& panel);
