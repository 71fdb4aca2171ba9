// The player's play-for-everyone switches (the profile's SettingData.reducedMotion and
// .largerText) handed to the engine's widgets. Run after the profile loads and whenever a
// switch changes.
#pragma once

struct SettingData;

void ApplyAccessSettings(const SettingData& settings);
