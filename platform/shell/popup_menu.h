// Popup menus as TrackPopupMenuEx and the menu bar's drop-down buttons show them: a topmost
// window of the caller's drawn as a menu, modal for the caller until an item is chosen or the
// menu is dismissed. An item with a submenu opens it beside itself when tapped; an item chosen
// there is the menu's choice. Every key the user presses goes to the open menu (input routes
// it there); TrackPopupMenuEx's menu also answers keys posted to its caller's queue. The shell's
// own Start menu is one too, but waits for nobody.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/menu.h"
#include <windows.h>

namespace shell {

class Shell;

inline constexpr char16_t kPopupMenuClass[] = u"#32768";
// A popup menu window's messages (its class's procedure hands them here).
LRESULT PopupMenuMessage(Shell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the state dump keeps of every popup shown: its items and the command chosen.
struct PopupRecord {
  std::vector<MenuItem> items;
  std::optional<UINT> chosen;
};

// One window of an open popup menu: the menu itself, or a submenu opened from it.
struct PopupLevel {
  HWND window = nullptr;
  RECT rect{};                     // screen coordinates
  std::vector<MenuItem> items;     // as they were when it opened
  std::vector<RECT> item_rects;    // screen coordinates
  std::optional<size_t> selected;  // the item the keys have highlighted

  // The item at a screen point, if any.
  std::optional<size_t> ItemAt(POINT screen) const;
};

// The popup menu that is open now. Its own fields are the top level's.
struct OpenPopup : PopupLevel {
  explicit OpenPopup(Shell& owner) : shell(owner) {}
  Shell& shell;                    // the shell that shows it
  DWORD pid = 0;                   // the process its windows belong to
  std::vector<PopupLevel> opened;  // the submenus open now, outermost first
  std::optional<UINT> chosen;      // the command chosen, at any level
  bool done = false;
  std::shared_ptr<PopupRecord> record;
  // Told once the menu is chosen or dismissed (the Start menu, which nobody waits for).
  std::function<void()> on_done;

  // Level 0 is the menu itself, level 1 the first submenu opened from it, and so on.
  size_t levels() const { return 1 + opened.size(); }
  PopupLevel& level(size_t depth) { return depth == 0 ? *this : opened[depth - 1]; }
  const PopupLevel& level(size_t depth) const { return depth == 0 ? *this : opened[depth - 1]; }

  // A tap at a screen point: a choosable item chooses, an item with a submenu opens it (closing
  // any opened from a sibling), a separator or grey item does nothing, anywhere else dismisses.
  // The deepest level under the point takes it. Returns the window tapped (the menu's own when
  // the tap fell beside it).
  HWND Tap(POINT screen);
  // A key pressed while the menu is open, in its deepest level: up and down move the highlight
  // over every item but separators, round the ends; Enter chooses the highlighted item (or opens
  // its submenu, as right does); Escape and left close the deepest submenu or, at the top,
  // dismiss the menu. False for the keys a menu does not use.
  bool Key(UINT vk);
  // Opens the submenu of an item of a level; false when the item holds no submenu with items.
  bool OpenSubmenu(size_t depth, size_t index);
  void CloseSubmenusBelow(size_t depth);  // closes every level deeper than `depth`
  void Choose(UINT command);
  void Dismiss();
};

// Shows `menu` at (x, y) for the calling process (TPM_RIGHTALIGN / TPM_BOTTOMALIGN put it left
// of or above the point; it is kept on screen) and waits. Returns the chosen command; nullopt
// when the menu was dismissed or could not open (another popup is open). The rcExclude
// rectangle of TrackPopupMenuEx is not looked at.
std::optional<UINT> TrackPopup(Shell& shell, const Menu& menu, UINT flags, int x, int y);

// Opens `menu` as `popup` (it becomes the shell's open popup, its windows the process
// `pid`'s) without waiting; false when another popup is open. CloseOpenPopup takes it away.
bool ShowPopup(OpenPopup& popup, const Menu& menu, UINT flags, int x, int y, DWORD pid);
void CloseOpenPopup(OpenPopup& popup);

// The text an item shows: "&&" is one ampersand, a single '&' marks the next letter.
std::u16string MenuDisplayText(const std::u16string& text);

}  // namespace shell
