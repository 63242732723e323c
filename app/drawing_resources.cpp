// Brushes, fonts and icons: created once at start-up, borrowed by the painters, released at
// shutdown. Failures to load are not fatal; a member then holds what the platform returned.
#include "app/app_state.h"
#include "app/startup.h"
#include "resources/resource.h"
#include "tasks/task_paint.h"

namespace {

HBRUSH PatternBrushFromBitmap(WORD id) {
  HBITMAP bitmap = LoadBitmapW(AppState.Instance, MAKEINTRESOURCE(id));
  HBRUSH brush = CreatePatternBrush(bitmap);
  DeleteObject(bitmap);
  return brush;
}

HICON LoadIcon16(WORD id) {
  return static_cast<HICON>(
      LoadImageW(AppState.Instance, MAKEINTRESOURCE(id), IMAGE_ICON, 16, 16, 0));
}

HICON LoadDefaultSizeIcon(WORD id) {
  return LoadIconW(AppState.Instance, MAKEINTRESOURCE(id));
}

// The system colour of button faces, given as an index with the system-colour flag.
constexpr int ButtonFaceColour = COLOR_BTNFACE | SYS_COLOR_INDEX_FLAG;

}  // namespace

void CreateBrushes() {
  AppState.IconAreaBrushNarrow = PatternBrushFromBitmap(IDB_ICON_AREA_NARROW);
  AppState.IconAreaBrushWide = PatternBrushFromBitmap(IDB_ICON_AREA_WIDE);
  AppState.StripBrushNarrow = PatternBrushFromBitmap(IDB_STRIP_NARROW);
  AppState.StripBrushWide = PatternBrushFromBitmap(IDB_STRIP_WIDE);
  AppState.WhiteBrush = CreateSolidBrush(0xFFFFFF);
  AppState.PaleBrush = CreateSolidBrush(PaleRowColour);
  AppState.ButtonFaceBrush = CreateSolidBrush(GetSysColor(ButtonFaceColour));
}

void LoadAppIcons() {
  AppState.AppIcon = LoadIcon16(IDI_APP);
  AppState.HeaderIcon = LoadDefaultSizeIcon(IDI_HEADER);
  AppState.DropDownIcon = LoadDefaultSizeIcon(IDI_DROPDOWN);
  AppState.DeviceIcon = LoadDefaultSizeIcon(IDI_DEVICE);
  AppState.FolderIcon = LoadDefaultSizeIcon(IDI_FOLDER);
  for (int i = 0; i < ControlPanelIconCount; i++) {
    AppState.ControlPanelIcons[i] = LoadIcon16(static_cast<WORD>(IDI_CPL_FIRST + i));
  }
}

void CreateFonts() {
  LOGFONTW font;
  memset(&font, 0, sizeof(font));
  font.lfHeight = 16;
  font.lfWeight = FW_BOLD;
  AppState.ListFont = CreateFontIndirectW(&font);
  font.lfHeight = 18;
  AppState.HeadingFont = CreateFontIndirectW(&font);
  font.lfPitchAndFamily = FF_SWISS;
  font.lfHeight = 14;
  AppState.MarkerFont = CreateFontIndirectW(&font);
}

void ReleaseDrawingResources() {
  HGDIOBJ objects[] = {
      AppState.HeadingFont,         AppState.MarkerFont,        AppState.ListFont,
      AppState.WhiteBrush,          AppState.PaleBrush,         AppState.ButtonFaceBrush,
      AppState.IconAreaBrushNarrow, AppState.IconAreaBrushWide, AppState.StripBrushNarrow,
      AppState.StripBrushWide};
  for (HGDIOBJ object : objects) DeleteObject(object);
  HICON icons[] = {AppState.AppIcon,    AppState.HeaderIcon, AppState.DropDownIcon,
                   AppState.DeviceIcon, AppState.FolderIcon, AppState.NotificationIcon};
  for (HICON icon : icons) DestroyIcon(icon);
  for (HICON icon : AppState.ControlPanelIcons) DestroyIcon(icon);
}
