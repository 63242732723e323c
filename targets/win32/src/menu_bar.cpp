// The device's menu bar over a desktop toolbar control. SHCreateMenuBar reads the bar's
// description (an RCDATA resource of 16-bit words: the menu id, the button count, then seven
// words per button: image, command, state, style, string id, 0, submenu index) and makes a
// toolbar with those buttons, a window of its own along the bottom of the screen owned by the
// program's window as a device's bar is, so that the TB_* messages the program sends work
// natively. A subclass of the toolbar answers the device-only
// messages; a subclass of the owner drops the drop-down menus, gives the tips and keeps the
// toolbar's other notifications from the owner, which on a device hears nothing from its bar.
#include <windows.h>

#include <aygshell.h>
#include <commctrl.h>

// The layer makes its own windows with the desktop's call.
#undef CreateWindowExW

namespace {

constexpr UINT kWordsPerButton = 7;
constexpr WORD kNoMenu = 0xFFFF;  // NOMENU: the button drops nothing down
constexpr int kBarHeight = 26;    // a Pocket PC's menu bar, which its programs lay out around

struct BarState {
  HWND bar = NULL;
  HWND owner = NULL;
  COLORREF background = 0;   // the system's button face, or the caller's with SHCMBF_COLORBK
  HMENU menu = NULL;         // the loaded menu whose popups the drop-downs open; the bar's
  HIMAGELIST images = NULL;  // the button images; the bar's (a toolbar never frees its list)
  // TB_SETTOOLTIPS: the program's tip texts, one per button in order; the program keeps them.
  const LPCWSTR* tips = NULL;
  UINT tipCount = 0;
};

LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                         DWORD_PTR data);
LRESULT CALLBACK OwnerProc(HWND owner, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data);

// The error the failed step left, or the fallback when it left none.
DWORD StepError(DWORD fallback) {
  DWORD error = GetLastError();
  return error != 0 ? error : fallback;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The description's words, checked to hold as many buttons as its count says.
const WORD* LoadDescription(HINSTANCE instance, UINT id) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(instance, found) : NULL;
  const WORD* words = loaded ? static_cast<const WORD*>(LockResource(loaded)) : NULL;
  if (words == NULL) return NULL;
  DWORD size = SizeofResource(instance, found) / sizeof(WORD);
  if (size < 2 || size < 2 + words[1] * kWordsPerButton) {
    SetLastError(ERROR_BAD_FORMAT);
    return NULL;
  }
  return words;
}

// The strip of count images side by side as an image list. A device draws them opaque, so the
// list has no mask.
HIMAGELIST LoadImages(HINSTANCE instance, int bitmapId, int count) {
  HBITMAP strip = static_cast<HBITMAP>(
      LoadImageW(instance, MAKEINTRESOURCEW(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (strip == NULL) return NULL;
  BITMAP size = {};
  GetObjectW(strip, sizeof(size), &size);
  HIMAGELIST images = ImageList_Create(size.bmWidth / count, size.bmHeight, ILC_COLOR24, count, 0);
  if (images != NULL && ImageList_Add(images, strip, NULL) < 0) {
    ImageList_Destroy(images);
    images = NULL;
  }
  DeleteObject(strip);
  return images;
}

// Adds the button of one description entry: its image when the strip has one, its text when
// the string table has it, and its drop-down menu kept as the button's lParam.
bool AddButton(const BarState& state, HINSTANCE instance, const WORD* entry, int imageCount) {
  TBBUTTON button = {};
  SHORT image = static_cast<SHORT>(entry[0]);
  button.iBitmap = image >= 0 && image < imageCount ? image : I_IMAGENONE;
  button.idCommand = entry[1];
  button.fsState = static_cast<BYTE>(entry[2]);
  button.fsStyle = static_cast<BYTE>(entry[3]);
  button.iString = -1;
  WCHAR text[64] = {};
  if (entry[4] != 0 && LoadStringW(instance, entry[4], text, ARRAYSIZE(text)) > 0)
    button.iString = reinterpret_cast<INT_PTR>(text);
  if (entry[6] != kNoMenu) {
    HMENU popup = state.menu ? GetSubMenu(state.menu, entry[6]) : NULL;
    if (popup == NULL) {
      SetLastError(ERROR_BAD_FORMAT);
      return false;
    }
    button.dwData = reinterpret_cast<DWORD_PTR>(popup);
  }
  return SendMessageW(state.bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)) != 0;
}

// Loads the bar's menu and images and adds the described buttons.
bool FillBar(BarState& state, const SHMENUBARINFO& info, const WORD* words) {
  if (words[0] != 0) {
    state.menu = LoadMenuW(info.hInstRes, MAKEINTRESOURCEW(words[0]));
    if (state.menu == NULL) return false;
  }
  int imageCount = 0;
  if (info.nBmpId != 0 && info.cBmpImages > 0) {
    state.images = LoadImages(info.hInstRes, info.nBmpId, info.cBmpImages);
    if (state.images == NULL) return false;
    SendMessageW(state.bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(state.images));
    imageCount = info.cBmpImages;
  }
  for (UINT i = 0; i < words[1]; ++i) {
    if (!AddButton(state, info.hInstRes, words + 2 + i * kWordsPerButton, imageCount)) return false;
  }
  return true;
}

// A device's bar is a window of its own across the bottom of the screen, owned by the program's
// window: it comes forward and goes with it, and the program lays its windows out above it. A
// toolbar made a pop-up keeps its owner as the window it notifies.
BarState* CreateBar(const SHMENUBARINFO& info) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  DWORD style = WS_POPUP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT |
                TBSTYLE_LIST | TBSTYLE_TOOLTIPS | ((info.dwFlags & SHCMBF_HIDDEN) ? 0 : WS_VISIBLE);
  int width = GetSystemMetrics(SM_CXSCREEN), top = GetSystemMetrics(SM_CYSCREEN) - kBarHeight;
  HWND bar = CreateWindowExW(WS_EX_TOOLWINDOW, TOOLBARCLASSNAMEW, NULL, style, 0, top, width,
                             kBarHeight, info.hwndParent, NULL, info.hInstRes, NULL);
  if (bar == NULL) return NULL;
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  COLORREF background = (info.dwFlags & SHCMBF_COLORBK) ? info.clrBk : GetSysColor(COLOR_BTNFACE);
  BarState* state = new BarState{.bar = bar, .owner = info.hwndParent, .background = background};
  SetWindowSubclass(bar, BarProc, 0, reinterpret_cast<DWORD_PTR>(state));
  SetWindowSubclass(info.hwndParent, OwnerProc, reinterpret_cast<UINT_PTR>(bar),
                    reinterpret_cast<DWORD_PTR>(state));
  return state;
}

HMENU SubMenuOf(HWND bar, UINT command) {
  TBBUTTONINFOW button = {};
  button.cbSize = sizeof(button);
  button.dwMask = TBIF_LPARAM;
  if (SendMessageW(bar, TB_GETBUTTONINFOW, command, reinterpret_cast<LPARAM>(&button)) < 0)
    return NULL;
  return reinterpret_cast<HMENU>(button.lParam);
}

// The program's tip for a button, found by the button's place in the bar; empty when none.
LPCWSTR TipFor(const BarState& state, UINT command) {
  LRESULT index = SendMessageW(state.bar, TB_COMMANDTOINDEX, command, 0);
  if (state.tips == NULL || index < 0 || static_cast<UINT>(index) >= state.tipCount ||
      state.tips[index] == NULL)
    return L"";
  return state.tips[index];
}

// A drop-down button opens its menu above the button; the choice is posted to the owner as
// WM_COMMAND, as the device does.
void DropDown(const BarState& state, UINT command) {
  HWND owner = state.owner;
  HMENU popup = SubMenuOf(state.bar, command);
  RECT button;
  if (popup == NULL ||
      !SendMessageW(state.bar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&button)))
    return;
  MapWindowPoints(state.bar, NULL, reinterpret_cast<POINT*>(&button), 2);
  UINT chosen =
      static_cast<UINT>(TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD,
                                         button.left, button.top, state.bar, NULL));
  if (chosen != 0) PostMessageW(owner, WM_COMMAND, chosen, 0);
}

bool FromBar(const BarState& state, const NMHDR* header) {
  if (header == NULL) return false;
  return header->hwndFrom == state.bar ||
         header->hwndFrom == reinterpret_cast<HWND>(SendMessageW(state.bar, TB_GETTOOLTIPS, 0, 0));
}

// The toolbar's and its tool tips' notifications to the owner.
LRESULT OnBarNotify(const BarState& state, NMHDR* header) {
  switch (header->code) {
    case TBN_DROPDOWN:
      DropDown(state, reinterpret_cast<NMTOOLBARW*>(header)->iItem);
      return TBDDRET_DEFAULT;
    case TBN_GETINFOTIPW: {
      NMTBGETINFOTIPW* tip = reinterpret_cast<NMTBGETINFOTIPW*>(header);
      lstrcpynW(tip->pszText, TipFor(state, tip->iItem), tip->cchTextMax);
      return 0;
    }
    case TTN_GETDISPINFOW:
      reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText =
          const_cast<LPWSTR>(TipFor(state, static_cast<UINT>(header->idFrom)));
      return 0;
    default: return 0;  // a device's bar tells its owner nothing else
  }
}

void Release(BarState* state) {
  RemoveWindowSubclass(state->owner, OwnerProc, reinterpret_cast<UINT_PTR>(state->bar));
  RemoveWindowSubclass(state->bar, BarProc, 0);
  if (state->menu != NULL) DestroyMenu(state->menu);
  if (state->images != NULL) ImageList_Destroy(state->images);
  delete state;
}

// The messages a device's bar takes beyond a toolbar's.
LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                         DWORD_PTR data) {
  BarState* state = reinterpret_cast<BarState*>(data);
  switch (message) {
    case SHCMBM_GETSUBMENU:
      return reinterpret_cast<LRESULT>(SubMenuOf(bar, static_cast<UINT>(lParam)));
    case SHCMBM_GETMENU: return reinterpret_cast<LRESULT>(state->menu);
    case TB_SETTOOLTIPS:  // the device's message, not the desktop's of that name
      state->tips = reinterpret_cast<const LPCWSTR*>(lParam);
      state->tipCount = state->tips != NULL ? static_cast<UINT>(wParam) : 0;
      return 0;
    case WM_ERASEBKGND: {  // filled as the device fills its bar, whatever the owner paints
      RECT client;
      GetClientRect(bar, &client);
      SetDCBrushColor(reinterpret_cast<HDC>(wParam), state->background);
      FillRect(reinterpret_cast<HDC>(wParam), &client,
               static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      return 1;
    }
    case WM_NCDESTROY: Release(state); break;
  }
  return DefSubclassProc(bar, message, wParam, lParam);
}

LRESULT CALLBACK OwnerProc(HWND owner, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
  const BarState& state = *reinterpret_cast<const BarState*>(data);
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (message == WM_NOTIFY && FromBar(state, header)) return OnBarNotify(state, header);
  return DefSubclassProc(owner, message, wParam, lParam);
}

}  // namespace

// SHCMBF_HMENU (a bar made from a menu's top items) is not supported; SHCMBF_HIDESIPBUTTON is
// ignored: a desktop has no input-panel button.
BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info) {
  if (info == NULL || info->cbSize != sizeof(*info)) return Fail(ERROR_INVALID_PARAMETER);
  if (!IsWindow(info->hwndParent)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (info->dwFlags & SHCMBF_HMENU) return Fail(ERROR_NOT_SUPPORTED);
  SetLastError(0);
  bool empty = (info->dwFlags & SHCMBF_EMPTYBAR) != 0;
  const WORD* words = empty ? NULL : LoadDescription(info->hInstRes, info->nToolBarId);
  if (!empty && words == NULL) return Fail(StepError(ERROR_RESOURCE_NAME_NOT_FOUND));
  BarState* state = CreateBar(*info);
  if (state == NULL) return Fail(StepError(ERROR_OUTOFMEMORY));
  HWND bar = state->bar;
  if (!empty && !FillBar(*state, *info, words)) {
    DWORD error = StepError(ERROR_RESOURCE_DATA_NOT_FOUND);
    DestroyWindow(bar);
    return Fail(error);
  }
  info->hwndMB = bar;
  return TRUE;
}
