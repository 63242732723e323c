// Message boxes (MessageBoxW): a topmost box in the middle of the screen with the caption, the
// word-wrapped text, an icon for the MB_ICON bits and the buttons of the box's type; modal for
// the caller until a button is tapped. The owner is disabled while the box is open.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/result.h"
#include <windows.h>

namespace shell {

class Shell;

inline constexpr char16_t kMessageBoxClass[] = u"MessageBox";

// What the state dump keeps of every box shown.
struct BoxRecord {
  std::u16string text;
  std::u16string caption;
  UINT style = 0;
  std::optional<int> answer;  // unset while the box is open; 0 when it closed unanswered
};

struct OpenBox {
  HWND window = nullptr;
  RECT rect{};  // screen coordinates
  std::u16string text;
  std::u16string caption;
  HICON icon = nullptr;
  RECT caption_rect{}, text_rect{}, icon_rect{};  // client coordinates
  std::vector<int> buttons;                       // IDOK, IDCANCEL, ... in order
  std::vector<RECT> button_rects;                 // screen coordinates
  std::optional<int> answer;
  std::shared_ptr<BoxRecord> record;

  bool HasButton(int id) const;
  std::optional<int> ButtonAt(POINT screen) const;
};

// The buttons a box type shows, in order; empty for a type the device does not know.
std::vector<int> MessageBoxButtons(UINT type);
std::u16string MessageBoxButtonText(int id);

// Shows a box of the calling process over `owner` (null, or a live window, which is disabled
// while the box is open) and waits for the answer: the button's id, or 0 when the wait ended
// unanswered. Fails with ERROR_INVALID_PARAMETER for a type the device does not know.
kernel::Result<int> RunMessageBox(Shell& shell, HWND owner, std::u16string text,
                                  std::u16string caption, UINT type);

// A box window's messages (its class's procedure hands them here).
LRESULT MessageBoxMessage(Shell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace shell
