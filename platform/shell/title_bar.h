// The title bar across the top of the screen: the Start flag (a tap opens the Start menu), the
// foreground window's title, the notification icons, the tray icons and, for a dialog set up
// with a Done button, "ok". However many icons there are, the flag, the notifications and a
// readable part of the title keep their place: the tray shows its oldest icons as far as they
// fit and a more-sign whose list holds the rest.
// A new foreground window, and a new title of the foreground window, show at once (the window
// manager tells the shell); the bar also looks again every 250 ms of device time.
#pragma once
#include <string>
#include <vector>

#include "shell/notifications.h"
#include "shell/tray.h"
#include "shell/tray_overflow.h"
#include <windows.h>

namespace shell {

class Shell;

inline constexpr char16_t kTitleBarClass[] = u"HHTaskBar";

class TitleBar {
 public:
  explicit TitleBar(Shell& shell) : shell_(shell), overflow_(shell) {}

  // Makes the bar's window for the shell's process (forgetting an open list of hidden icons).
  void Create(DWORD shell_pid);
  HWND window() const { return window_; }

  // Asks for a repaint if the foreground window, its title or its Done button has changed.
  void Refresh();
  // Asks for a repaint if the foreground window or its title changed (the window manager's
  // hooks).
  void ShownMayHaveChanged();
  // Asks for a repaint: the shell changed the icons.
  void Changed();

  // Where everything sits, in client coordinates (the bar starts at the screen's corner). Left
  // to right: the Start flag, the title, the notifications, the tray icons that fit, the
  // more-sign and "ok". The title keeps room for its first kReadableLetters letters and an
  // ellipsis; a tray icon with no room gets an empty rectangle and is listed behind the
  // more-sign.
  struct Layout {
    RECT start{};
    RECT title{};
    RECT ok{};  // empty without a Done button
    HWND ok_dialog = nullptr;
    std::vector<RECT> notifications;  // one per notification, in order
    std::vector<RECT> tray;           // one per tray icon, in tray order
    RECT more{};                      // the more-sign; empty while every tray icon shows
  };
  static constexpr size_t kReadableLetters = 5;
  Layout ComputeLayout() const;
  // The tray icons the bar has no room for, in tray order.
  std::vector<TrayIcon> HiddenTrayIcons() const;
  // Opens the list of hidden tray icons below the more-sign; false when none are hidden or
  // another popup menu is open.
  bool OpenTrayOverflow();
  TrayOverflow& tray_overflow() { return overflow_; }
  // The window a tap at a point of the bar (client coordinates) reaches: a tray icon's owner, a
  // notification's sink, the dialog of the "ok" button; null where the bar acts alone.
  HWND ReceiverAt(POINT client) const;
  // The text the bar shows for the foreground window.
  std::u16string ShownTitle() const;
  // That text as it fits in `width` pixels: whole, or its start cut between letters followed by
  // "...".
  std::u16string TitleThatFits(int width) const;

  // A tap on a tray icon posts its owner the callback message with (id, WM_LBUTTONDOWN), then
  // (id, WM_LBUTTONUP).
  void TapTrayIcon(const TrayIcon& icon) const;
  // A tap on a notification icon sends its sink WM_NOTIFY (SHNN_ICONCLICKED, idFrom its id).
  void TapNotificationIcon(Notification notification, POINT screen) const;

  // The bar window's messages (its class's procedure hands them here).
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Shown {
    HWND foreground = nullptr;
    std::u16string title;
    HWND ok_dialog = nullptr;
    bool operator==(const Shown&) const = default;
  };
  Shown Current() const;
  HWND OkDialog() const;
  void Paint(HWND window);
  // What lies at a point of the bar: the Start flag, the "ok" button, or the index of a tray or
  // notification icon.
  struct Hit {
    enum class Kind { None, Start, Ok, Tray, Notification, More } kind = Kind::None;
    size_t index = 0;
  };
  Hit HitAt(const Layout& layout, POINT client) const;
  void OnTap(POINT client);

  bool IconAlive(HICON icon) const;

  Shell& shell_;
  HWND window_ = nullptr;
  Shown shown_;
  TrayOverflow overflow_;
};

}  // namespace shell
