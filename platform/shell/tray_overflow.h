// The list of the tray icons the title bar has no room for, which a tap on the tray's more-sign
// opens below it: each hidden icon by its tip (else its owner's title), in tray order. Choosing
// one taps that icon, as a tap on it in the bar would. A list taller than the screen continues
// in a "More" submenu at its foot. Like the Start menu it is the shell's popup menu: nobody
// waits for it, and the title bar hears when it is chosen or dismissed.
// Unlike the device: the list shows the icons' tips only, not the icons themselves.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "shell/shell_menu.h"
#include "shell/tray.h"
#include <windows.h>

namespace shell {

class Shell;

// What the title bar's window hears once the list is chosen or dismissed.
inline constexpr UINT kTrayOverflowDone = WM_USER + 0x52;

class TrayOverflow {
 public:
  explicit TrayOverflow(Shell& shell) : shell_(shell), menu_(shell, kTrayOverflowDone) {}
  TrayOverflow(const TrayOverflow&) = delete;
  TrayOverflow& operator=(const TrayOverflow&) = delete;

  // Opens the list of `hidden` for the shell's process below the title bar, its right edge at
  // the more-sign's (screen coordinates), telling `title_bar` when it is done. False when there is
  // nothing to list or another popup menu is open.
  bool Open(DWORD shell_pid, HWND title_bar, const std::vector<TrayIcon>& hidden,
            const RECT& more_sign);
  OpenPopup* popup() { return menu_.popup(); }
  // The way to an icon's entry in the open list: the index of the "More" item at each level on
  // the way, then the entry's own index. Nullopt when the list is closed or lacks the icon.
  std::optional<std::vector<size_t>> PathTo(HWND owner, UINT id) const;
  // The command the entry of an icon chooses, if the open list holds it.
  std::optional<UINT> CommandOf(HWND owner, UINT id) const;
  // Takes the answered list away and taps the chosen icon, if it is still in the tray.
  void Finish();
  // Forgets an open list without acting (the device boots again and its objects are gone).
  void Forget();

 private:
  struct Entry {
    HWND owner = nullptr;
    UINT id = 0;
  };
  std::optional<size_t> EntryOf(HWND owner, UINT id) const;
  HMENU BuildMenu(const std::vector<TrayIcon>& hidden, size_t first, size_t per_level);

  Shell& shell_;
  ShellMenu menu_;
  std::vector<Entry> entries_;  // the command ShellMenu::CommandOf(i) taps entries_[i]
  size_t per_level_ = 0;        // entries a level of the list holds before its "More" item
};

}  // namespace shell
