/*
 * Draws and runs the Add Icon dialog's two drop-down buttons, keeping their labels, the browsed
 * folder and the filter in AppState. Each handler first sets its button's label to "Show" and
 * repaints it, then tracks a popup menu under the button. It then writes the chosen folder level
 * or filter back into AppState, relabels and repaints the button, and refills the file list only
 * when an item was chosen. Each popup menu is built for one showing and destroyed as soon as
 * tracking returns.
 */
#include "launcher/menu_buttons.h"

#include "app/app_state.h"
#include "launcher/browse_path.h"
#include "launcher/file_list.h"
#include "resources/resource.h"

namespace {

constexpr int MenuIconSize = 16;
constexpr int FolderTextIndent = 17;  // past the device icon
constexpr int ArrowOverlap = 2;       // the arrow starts this far inside the text's right edge
constexpr UINT MeasureFlags = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
constexpr UINT LabelFlags = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

// Any id other than IDC_FOLDER_BUTTON reads the filter label.
const WCHAR* LabelOf(int id) {
  return id == IDC_FOLDER_BUTTON ? AppState.BrowseFolderLabel : AppState.BrowseFilterLabel;
}

// The current pen and brush outline the whole client area, and the face brush fills it inset one
// pixel at top and bottom; only the folder button gets the device icon, and its text starts 17
// pixels in.
void DrawButtonFace(HDC dc, HWND button, int id) {
  RECT area;
  GetClientRect(button, &area);
  Rectangle(dc, area.left, area.top, area.right, area.bottom);
  RECT face = area;
  face.top += 1;
  face.bottom -= 1;
  FillRect(dc, &face, AppState.ButtonFaceBrush);
  if (id == IDC_FOLDER_BUTTON) {
    DrawIconEx(dc, face.left + 1, face.top + 1, AppState.DeviceIcon, MenuIconSize, MenuIconSize, 0,
               NULL, DI_NORMAL);
    face.left = area.left + FolderTextIndent;
  }
  // The rectangle shrinks to the label, so the arrow follows the text.
  DrawTextW(dc, LabelOf(id), -1, &face, MeasureFlags);
  // This second call draws into the rectangle the measuring call just shrank to the label's
  // extent.
  DrawTextW(dc, LabelOf(id), -1, &face, LabelFlags);
  // The arrow sits 2 pixels inside the text's right edge: a label ending at x=60 puts the 16-pixel
  // arrow at 58..74.
  DrawIconEx(dc, face.right - ArrowOverlap, face.top, AppState.DropDownIcon, MenuIconSize,
             MenuIconSize, 0, NULL, DI_NORMAL);
}

// The menu's own identifier, or 0 when nothing was chosen.
UINT ShowMenu(HWND dialog, HMENU menu, UINT flags, int x, int y) {
  // With TPM_RETURNCMD the chosen item's id comes back here instead of being posted as WM_COMMAND;
  // the menu is destroyed before returning, so callers must not touch it afterwards.
  UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu, flags, x, y, dialog, NULL));
  DestroyMenu(menu);
  return chosen;
}

// "My Device", then each component of the folder indented by its depth in blanks.
HMENU BuildFolderMenu(int depth) {
  // Item ids run from IDM_FOLDER_ROOT for the root to IDM_FOLDER_ROOT + depth, so a chosen id
  // minus IDM_FOLDER_ROOT is the level that ClimbTo takes.
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, IDM_FOLDER_ROOT, TEXT("My Device"));
  for (int k = 1; k <= depth; k++) {
    WCHAR text[MAX_PATH];
    // Level k is indented by k blanks, capped so that at least one WCHAR of the buffer is left for
    // the component.
    int blanks = k < MAX_PATH - 1 ? k : MAX_PATH - 1;
    for (int i = 0; i < blanks; i++) text[i] = ' ';
    PathComponent(AppState.BrowseFolder, k, text + blanks, MAX_PATH - blanks);
    AppendMenuW(menu, MF_STRING, IDM_FOLDER_ROOT + k, text);
  }
  // Position 0 is the root, so position `depth` is the current folder, which gets the radio mark.
  CheckMenuRadioItem(menu, 0, depth, depth, MF_BYPOSITION);
  return menu;
}

void ClimbTo(int level) {
  // Level 0 empties the folder and labels it "My Device"; any other level goes to CutPathAfter,
  // which also fills the folder label within MAX_PATH characters.
  if (level == 0) {
    AppState.BrowseFolder[0] = 0;
    CopyInto(AppState.BrowseFolderLabel, TEXT("My Device"));
  } else {
    CutPathAfter(AppState.BrowseFolder, level, AppState.BrowseFolderLabel, MAX_PATH);
  }
}

}  // namespace

// Draws through GetDC rather than WM_PAINT, so a changed label shows at once, even while a menu is
// being tracked; with no DC nothing is drawn, and the previous font is put back before the DC is
// released.
void DrawMenuButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  HDC dc = GetDC(button);
  if (dc == NULL) return;
  HGDIOBJ oldFont = SelectObject(dc, AppState.ListFont);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawButtonFace(dc, button, id);
  SelectObject(dc, oldFont);
  ReleaseDC(button, dc);
}

void OnFolderMenu(HWND dialog) {
  CopyInto(AppState.BrowseFolderLabel, TEXT("Show"));
  DrawMenuButton(dialog, IDC_FOLDER_BUTTON);
  int depth = PathDepth(AppState.BrowseFolder);
  RECT button;
  GetWindowRect(GetDlgItem(dialog, IDC_FOLDER_BUTTON), &button);
  // The menu opens at the button's bottom-left corner in screen coordinates.
  UINT chosen = ShowMenu(dialog, BuildFolderMenu(depth), TPM_RETURNCMD, button.left, button.bottom);
  // A dismissed menu (0) re-applies the current depth, which restores the label "Show" replaced;
  // choosing the second item (id IDM_FOLDER_ROOT + 1) climbs to level 1.
  ClimbTo(chosen ? static_cast<int>(chosen - IDM_FOLDER_ROOT) : depth);
  DrawMenuButton(dialog, IDC_FOLDER_BUTTON);
  // Any choice refills the list, even the level already shown.
  if (chosen) FillFileList(dialog);
}

void OnFilterMenu(HWND dialog) {
  CopyInto(AppState.BrowseFilterLabel, TEXT("Show"));
  DrawMenuButton(dialog, IDC_FILTER_BUTTON);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, IDM_FILTER_EXECUTABLES, TEXT("Executables (*.Exe)"));
  AppendMenuW(menu, MF_STRING, IDM_FILTER_SHORTCUTS, TEXT("Shortcuts (*.Lnk)"));
  AppendMenuW(menu, MF_STRING, IDM_FILTER_ALL, TEXT("All Files (*.*)"));
  RECT button;
  GetWindowRect(GetDlgItem(dialog, IDC_FILTER_BUTTON), &button);
  // TPM_RIGHTALIGN lines the menu's right edge up with the button's right edge.
  UINT chosen = ShowMenu(dialog, menu, TPM_RETURNCMD | TPM_RIGHTALIGN, button.right, button.bottom);
  switch (chosen) {
    case IDM_FILTER_EXECUTABLES: CopyInto(AppState.BrowseFilter, TEXT("*.Exe")); break;
    case IDM_FILTER_SHORTCUTS: CopyInto(AppState.BrowseFilter, TEXT("*.Lnk")); break;
    case IDM_FILTER_ALL: CopyInto(AppState.BrowseFilter, TEXT("*.*")); break;
    default: break;
  }
  // This runs whether or not a filter was chosen, so a dismissed menu puts the previous filter's
  // text back in place of "Show".
  CopyInto(AppState.BrowseFilterLabel, AppState.BrowseFilter);
  DrawMenuButton(dialog, IDC_FILTER_BUTTON);
  if (chosen) FillFileList(dialog);
}
