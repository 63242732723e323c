// The Start menu that a tap on the title bar's Start flag opens, drawn under the title bar:
// the shortcuts of \Windows\Start Menu (named without ".lnk"), then each of its subfolders as a
// submenu built the same way (Programs, and Games within it), a separator, "Settings" and
// "Help". It is the shell's popup menu: nobody waits for it; the shell hears when the user has
// chosen or dismissed it and then starts the entry as ShellExecuteEx would ("Settings" starts
// the control panel, "Help" sends WM_HELP with no HELPINFO to the foreground window).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/shell_menu.h"
#include <windows.h>

namespace shell {

class Shell;

// What the title bar's window hears once the Start menu is chosen or dismissed.
inline constexpr UINT kStartMenuDone = WM_USER + 0x51;

class StartMenu {
 public:
  explicit StartMenu(Shell& shell) : shell_(shell), menu_(shell, kStartMenuDone) {}
  StartMenu(const StartMenu&) = delete;
  StartMenu& operator=(const StartMenu&) = delete;

  // Opens the menu for the shell's process, telling `title_bar` when it is done; false when
  // another popup menu is open.
  bool Open(DWORD shell_pid, HWND title_bar);
  bool is_open() const { return menu_.popup() != nullptr; }
  // Takes the answered menu away and starts what was chosen.
  void Finish();
  // Forgets an open menu without acting (the device boots again and its objects are gone).
  void Forget();

 private:
  struct Entry {
    enum class Kind { Shortcut, Settings, Help } kind = Kind::Shortcut;
    std::u16string path;  // a shortcut's
  };
  HMENU FolderMenu(const std::u16string& folder, int depth);
  UINT AddEntry(Entry entry);
  void Start(const Entry& entry);

  Shell& shell_;
  ShellMenu menu_;
  std::vector<Entry> entries_;  // the command ShellMenu::CommandOf(i) starts entries_[i]
};

}  // namespace shell
