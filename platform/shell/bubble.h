// The bubble a notification shows when it is added without SHNF_STRAIGHTTOTRAY: a box under
// the title bar with the notification's title and its text (the HTML's tags left out). It
// goes after the notification's duration, on a tap, or when the notification is removed.
#pragma once
#include <string>

#include "shell/notifications.h"
#include <windows.h>

namespace shell {

class Shell;

inline constexpr char16_t kBubbleClass[] = u"NotificationBubble";

class Bubble {
 public:
  explicit Bubble(Shell& shell) : shell_(shell) {}

  // Shows the bubble of a notification, in place of any other, in the shell's process.
  void Show(const Notification& notification, DWORD shell_pid);
  // Closes the bubble if it belongs to that notification.
  void CloseFor(const CLSID& clsid, DWORD id);
  void Close();
  HWND window() const { return window_; }

  // The bubble window's messages (its class's procedure hands them here).
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HWND window);

  Shell& shell_;
  HWND window_ = nullptr;
  CLSID clsid_{};
  DWORD id_ = 0;
  std::u16string title_;
  std::u16string text_;
};

// The readable text of a notification's HTML: tags left out, the common entities decoded.
std::u16string PlainTextOfHtml(const std::u16string& html);

}  // namespace shell
