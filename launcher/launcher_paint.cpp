// Painting of the launcher window: the gauge strip and the current pane's icon area. Both draw
// the whole window through their own device context, so a WM_PAINT that was sent rather than
// caused by an invalid region redraws everything.
#include "app/app_ids.h"
#include "app/app_state.h"
#include "launcher/launcher_window.h"

namespace {

constexpr int IconSize = 16;
constexpr int ShortcutIconX = 108;
constexpr int ShortcutIconStep = 19;
constexpr int ShortcutIconY = 2;
constexpr RECT BatteryFrame = {1, 2, 105, 18};
constexpr int BarLeft = 3;
constexpr int BarTop = 4;
constexpr int BarBottom = 16;
constexpr RECT BatteryTextRect = {3, 2, 105, 16};
constexpr int PaneTitleHeight = 15;
constexpr int PaneTitleMargin = 2;
constexpr int TextUnits = 16;

struct BatteryReading {
  BatteryShown source;  // what the device reported
  int percent;          // 0..100; an unknown level reads 0
  WCHAR text[TextUnits];
};

BatteryReading ReadBattery() {
  SYSTEM_POWER_STATUS_EX2 status;
  memset(&status, 0, sizeof(status));
  BOOL known = GetSystemPowerStatusEx2(&status, sizeof(status), FALSE) != 0;
  int percent = known ? status.BatteryLifePercent : BATTERY_PERCENTAGE_UNKNOWN;
  BatteryReading reading;
  reading.source.Painted = 1;
  reading.source.Percent = static_cast<BYTE>(percent);
  reading.source.Flag = known ? status.BatteryFlag : BATTERY_FLAG_UNKNOWN;
  if (percent > 100) {
    wcscpy(reading.text, TEXT("Unknown"));
    percent = 0;
  } else {
    wsprintfW(reading.text, TEXT("%d%%"), percent);
  }
  // Charging and nothing else: a battery that also reports its level shows the level.
  if (known && status.BatteryFlag == BATTERY_FLAG_CHARGING) wcscpy(reading.text, TEXT("Charging"));
  reading.percent = percent;
  return reading;
}

BOOL IsWide(const RECT& client) {
  return client.right - client.left > NarrowScreenWidth;
}

void DrawBatteryGauge(HDC dc, const BatteryReading& battery) {
  AppState.GaugeShown = battery.source;
  SelectObject(dc, AppState.WhiteBrush);
  Rectangle(dc, BatteryFrame.left, BatteryFrame.top, BatteryFrame.right, BatteryFrame.bottom);
  HBRUSH barBrush = CreateSolidBrush(BatteryBarColour(battery.percent));
  RECT bar = {BarLeft, BarTop, BarLeft + battery.percent, BarBottom};
  FillRect(dc, &bar, barBrush);
  SetTextColor(dc, 0);
  SetBkMode(dc, TRANSPARENT);
  RECT textRect = BatteryTextRect;
  DrawTextW(dc, battery.text, -1, &textRect, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
  // The bar brush goes only once the DC no longer holds it.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(barBrush);
}

void DrawGaugeStrip(HWND window, const BatteryReading& battery) {
  HDC dc = GetDC(window);
  RECT client;
  GetClientRect(window, &client);
  RECT strip = client;
  strip.bottom = GaugeStripHeight;
  FillRect(dc, &strip, IsWide(client) ? AppState.StripBrushWide : AppState.StripBrushNarrow);
  DrawBatteryGauge(dc, battery);
  for (int i = 0; i < ControlPanelIconCount; i++) {
    DrawIconEx(dc, ShortcutIconX + ShortcutIconStep * i, ShortcutIconY,
               AppState.ControlPanelIcons[i], IconSize, IconSize, 0, NULL, DI_NORMAL);
  }
  ReleaseDC(window, dc);
}

}  // namespace

COLORREF BatteryBarColour(int percent) {
  if (percent > 70) return 0xFF9E39;
  if (percent > 40) return 0x31BA63;
  if (percent > 10) return 0x00AAF7;
  return 0x9C00F7;
}

void PaintGaugeStrip(HWND window) {
  DrawGaugeStrip(window, ReadBattery());
}

void RefreshBatteryGauge(HWND window) {
  if (window == NULL || !IsWindowVisible(window)) return;
  BatteryReading battery = ReadBattery();
  const BatteryShown& shown = AppState.GaugeShown;
  if (shown.Painted && shown.Percent == battery.source.Percent && shown.Flag == battery.source.Flag)
    return;
  DrawGaugeStrip(window, battery);
}

void PaintPaneIcons(HWND window) {
  int columns = GetSystemMetrics(SM_CXSCREEN) / IconCellWidth;
  if (columns < 1) columns = 1;
  HDC dc = GetDC(window);
  RECT client;
  GetClientRect(window, &client);
  RECT area = client;
  area.top = IconAreaTop;
  FillRect(dc, &area, IsWide(client) ? AppState.IconAreaBrushWide : AppState.IconAreaBrushNarrow);
  DWORD pane = AppState.Settings.CurrentPane;
  const ItemList* items = pane < MaxPanes ? AppState.PaneLists[pane] : NULL;
  UINT count = items != NULL ? ItemCount(items) : 0;
  for (UINT i = 0; i < count; i++) {
    int column = static_cast<int>(i) % columns;
    int row = static_cast<int>(i) / columns;
    DrawIconEx(dc, 2 + IconCellWidth * column, IconAreaTop + 1 + IconLineHeight * row,
               ItemAt(items, i)->Icon, IconSize, IconSize, 0, NULL, DI_NORMAL);
  }
  // A black line along the top edge and a 2-pixel one under the gauge strip.
  Rectangle(dc, 0, 0, client.right, 1);
  Rectangle(dc, 0, GaugeStripHeight - 1, client.right, IconAreaTop);
  if (CurrentPaneLines() > 0 && pane < MaxPanes) {
    SetTextColor(dc, PaneTitleColour);
    SetBkMode(dc, TRANSPARENT);
    RECT title = {client.left, client.bottom - PaneTitleHeight, client.right - PaneTitleMargin,
                  client.bottom};
    DrawTextW(dc, AppState.Settings.PaneTitles[pane], -1, &title,
              DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
  }
  ReleaseDC(window, dc);
}
