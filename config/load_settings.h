// Configuration loading at start-up: the Settings record, the hidden list, the pane lists, the
// repair of moved Start-menu shortcuts, and the first-start defaults.
#pragma once

// Runs once, after AppKeyPath, StartMenuPath and the empty lists exist and before the main
// window is created.
void LoadSettings();
// Steps of LoadSettings.
void RepairStartMenuItems();
void ApplyFirstRunDefaults();
