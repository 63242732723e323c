// The launcher window: below the task list, above the menu bar, across the whole screen. A
// 20-pixel gauge strip (battery gauge, seven control-panel icons) over the current pane's icons
// in a grid of 20 x 19 cells, with the pane's title at the bottom right.
#pragma once
#include <windows.h>

// Geometry, in pixels.
constexpr int GaugeStripHeight = 20;
constexpr int IconCellWidth = 20;
constexpr int IconAreaTop = 21;
// The wide pattern brushes are for screens wider than this.
constexpr int NarrowScreenWidth = 240;
constexpr COLORREF PaneTitleColour = 0x500000;

// The dialog procedure of LauncherWindow.
INT_PTR CALLBACK LauncherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Moves the launcher to the bottom of the screen, 19 pixels per line of the current pane plus
// the fixed 21, ending above the menu bar.
void PlaceLauncherWindow(HWND window);
void PaintGaugeStrip(HWND window);
// Repaints the gauge strip of a shown launcher when the battery's level or state differs from
// what its gauge shows; nothing else is painted.
void RefreshBatteryGauge(HWND window);
void PaintPaneIcons(HWND window);
// The battery gauge's bar colour for a percentage (0..100).
COLORREF BatteryBarColour(int percent);
