// Menus: HMENU objects holding items (text, command, check and grey state, separators and
// submenus), and the lookups the menu functions share: by command through the submenus, or
// by position.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kernel/handles.h"
#include <windows.h>

namespace kernel {
class Kernel;
}

namespace shell {

// The radio-button check mark that CheckMenuRadioItem sets (the device's MFT_RADIOCHECK).
inline constexpr UINT kMenuRadioCheck = 0x00000200;
// The item state bits a menu keeps; the rest of an insert's flags only choose its kind.
inline constexpr UINT kMenuStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | kMenuRadioCheck;

struct MenuItem {
  UINT flags = 0;  // MF_SEPARATOR, MF_POPUP and the state bits
  UINT id = 0;
  std::u16string text;
  HMENU submenu = nullptr;

  bool separator() const { return (flags & MF_SEPARATOR) != 0; }
  bool checked() const { return (flags & MF_CHECKED) != 0; }
  bool grayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
  bool popup() const { return (flags & MF_POPUP) != 0; }
  // Whether a tap on it in an open menu chooses it.
  bool choosable() const { return !separator() && !grayed() && !popup(); }
};

struct Menu : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Menu;
  explicit Menu(bool is_popup) : Object(kType), popup(is_popup) {}
  bool popup;  // CreatePopupMenu (true) or CreateMenu (false)
  std::vector<MenuItem> items;
};

struct ItemPlace {
  Menu* menu = nullptr;
  size_t index = 0;
  MenuItem& item() const { return menu->items[index]; }
};

// The menus of the device: objects of the kernel's handle table, each its process's.
class Menus {
 public:
  explicit Menus(kernel::Kernel& kernel) : kernel_(kernel) {}

  // A new empty menu of the calling process: one the program never destroyed goes when the
  // process ends.
  HMENU New(bool popup);
  // The menu a handle names, or null for a stale or bad one.
  Menu* Find(HMENU menu) const;
  // Destroys a menu and, depth first, the submenus its items hold; false for a stale handle.
  bool DestroyTree(HMENU menu);
  // Whether `menu` is `other` or holds it somewhere in its submenus (inserting such a menu as a
  // submenu would make a cycle).
  bool Contains(HMENU menu, HMENU other) const;
  // The item that (position, flags) names: MF_BYPOSITION counts in `menu` itself; MF_BYCOMMAND
  // finds the first item with that command, searching submenus depth first.
  std::optional<ItemPlace> FindItem(Menu& menu, UINT position, UINT flags) const;

 private:
  kernel::Kernel& kernel_;
};

// The current device's menu a handle names, or null: for the API side and the tests (the
// shell's own code asks its Menus).
Menu* FindMenu(HMENU menu);

}  // namespace shell
