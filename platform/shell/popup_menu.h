// Popup menus as TrackPopupMenuEx and the menu bar's drop-down buttons show them: a topmost
// window of the caller's drawn as a menu, modal for the caller until an item is chosen or the
// menu is dismissed. Cascading submenus are drawn but do not open.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/menu.h"
#include <windows.h>

namespace shell {

inline constexpr char16_t kPopupMenuClass[] = u"#32768";
LRESULT PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the state dump keeps of every popup shown: its items and the command chosen.
struct PopupRecord {
  std::vector<MenuItem> items;
  std::optional<UINT> chosen;
};

// The popup menu that is open now.
struct OpenPopup {
  HWND window = nullptr;
  RECT rect{};                   // screen coordinates
  std::vector<MenuItem> items;   // as they were when the menu opened
  std::vector<RECT> item_rects;  // screen coordinates
  std::optional<size_t> chosen;  // index into items
  bool done = false;
  std::shared_ptr<PopupRecord> record;

  // The item at a screen point, if any.
  std::optional<size_t> ItemAt(POINT screen) const;
  void Choose(size_t index);
  void Dismiss();
};

// Shows `menu` at (x, y) (TPM_RIGHTALIGN / TPM_BOTTOMALIGN put it left of or above the point;
// it is kept on screen) and waits. Returns the chosen command; nullopt when the menu was
// dismissed or could not open (another popup is open: ERROR_POPUP_ALREADY_ACTIVE). The
// rcExclude rectangle of TrackPopupMenuEx is not looked at.
std::optional<UINT> TrackPopup(const Menu& menu, UINT flags, int x, int y);

// The text an item shows: "&&" is one ampersand, a single '&' marks the next letter.
std::u16string MenuDisplayText(const std::u16string& text);

}  // namespace shell
