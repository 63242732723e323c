#include "launcher/launcher_input.h"

#include "app/app_ids.h"
#include "app/app_state.h"
#include "app/shell_services.h"
#include "config/popup_menu.h"
#include "launcher/launch.h"
#include "launcher/launcher_edit.h"
#include "launcher/launcher_window.h"
#include "resources/resource.h"

namespace {

// The gauge strip: the battery gauge, 105 pixels wide, then seven icons 19 pixels apart.
constexpr int GaugeWidth = 105;
constexpr int StripIconWidth = 19;
constexpr int StripEntryCount = 8;

// A strip entry's page is found by a word of its name, or falls back to a fixed number.
struct StripEntry {
  LPCWSTR SearchWord;
  int FallbackNumber;
};

const StripEntry StripEntries[StripEntryCount] = {
    {TEXT("Battery"), 3}, {TEXT("Screen"), 7}, {TEXT("Memory"), 4},   {TEXT("ight"), 6},
    {TEXT("Sounds"), 9},  {TEXT("Menus"), 11}, {TEXT("Buttons"), 12}, {TEXT("Today"), 13},
};

void OnStripTap(HWND window, int x, int y) {
  int entry = x < GaugeWidth ? 0 : (x - GaugeWidth) / StripIconWidth + 1;
  if (entry >= StripEntryCount) return;
  ControlPanelPage page =
      LookUpControlPanelPage(StripEntries[entry].SearchWord, StripEntries[entry].FallbackNumber);
  if (IsTapAndHold(window, x, y)) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, IDM_ITEM_TITLE, page.Label);
    // Just above the top of the launcher.
    int menuY = GetSystemMetrics(SM_CYSCREEN) - IconLineHeight * (CurrentPaneLines() + 1) -
                GetSystemMetrics(SM_CYMENU);
    if (ChooseFromMenu(menu, x, menuY, window) == 0) return;
  }
  OpenControlPanelPage(page.Number);
}

// The cell under (x, y) of the icon area, counted across the rows of the screen's width.
UINT CellIndexAt(int x, int y) {
  int column = x > 0 ? (x - 1) / IconCellWidth : 0;
  int row = y / IconLineHeight - 1;
  return static_cast<UINT>((GetSystemMetrics(SM_CXSCREEN) / IconCellWidth) * row + column);
}

void OnIconAreaTap(HWND window, int x, int y) {
  UINT index = CellIndexAt(x, y);
  ItemList* list = CurrentPaneList();
  IconItem* item = list != NULL ? ItemAt(list, index) : NULL;
  if (!IsTapAndHold(window, x, y)) {
    if (item != NULL) LaunchItem(item);
    return;
  }
  int menuY = GetSystemMetrics(SM_CYSCREEN) - IconLineHeight * CurrentPaneLines() -
              GetSystemMetrics(SM_CYMENU) + y - 59;
  UINT chosen = ChooseFromMenu(BuildCellMenu(item), x, menuY, window);
  ActOnCellChoice(window, chosen, index);
}

}  // namespace

LRESULT OnLauncherTap(HWND window, UINT, WPARAM, LPARAM lParam) {
  int x = LOWORD(lParam);
  int y = HIWORD(lParam);
  if (y < GaugeStripHeight) {
    OnStripTap(window, x, y);
  } else {
    OnIconAreaTap(window, x, y);
  }
  return 0;
}

LRESULT OnLauncherHelp(HWND) {
  OpenHelpTopic(TEXT("Main_Contents"));
  return 0;
}
