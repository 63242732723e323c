// A popup menu of the shell's own that nobody waits for (the Start menu, the list of hidden tray
// icons): the shell makes its menu tree, each entry's command naming the entry by its place,
// shows it as the open popup menu, and hears from the title bar's window once the user has
// chosen or dismissed it; then it takes the menu away and acts on the entry chosen.
#pragma once
#include <memory>
#include <optional>

#include "shell/popup_menu.h"
#include <windows.h>

namespace shell {

class Shell;

class ShellMenu {
 public:
  // `done_message` is what the title bar's window hears once the menu is answered.
  ShellMenu(Shell& shell, UINT done_message) : shell_(shell), done_message_(done_message) {}
  ShellMenu(const ShellMenu&) = delete;
  ShellMenu& operator=(const ShellMenu&) = delete;

  // The command of the menu's entry at a place, and back.
  static UINT CommandOf(size_t entry) { return kFirstCommand + static_cast<UINT>(entry); }

  // Shows `menu` (the shell menu's from now on) for the shell's process at (x, y) as
  // TrackPopupMenuEx's flags place it, telling `title_bar` when it is answered. False, the menu
  // destroyed, when another popup menu is open.
  bool Open(HMENU menu, UINT flags, int x, int y, DWORD shell_pid, HWND title_bar);
  OpenPopup* popup() const { return popup_.get(); }
  // Takes the answered menu away: true, with the place of the entry chosen among `entries`
  // (nullopt when it was dismissed). False, changing nothing, while no answered menu is open.
  bool Close(size_t entries, std::optional<size_t>* chosen);
  // Forgets an open menu without acting (the device boots again and its objects are gone).
  void Forget();

 private:
  static constexpr UINT kFirstCommand = 1;

  Shell& shell_;
  UINT done_message_;
  std::unique_ptr<OpenPopup> popup_;
  HMENU menu_ = nullptr;
};

}  // namespace shell
