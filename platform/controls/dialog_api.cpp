// The dialog functions of the API: making dialogs, reaching their controls, their texts,
// numbers and check marks, ending them, and tab navigation.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "controls/control_common.h"
#include "controls/dialog.h"
#include "kernel/text.h"
#include "wm/api_common.h"

using controls::DataOf;
using controls::DialogData;

namespace {

// A template built by the program itself has no known end; the device trusts it to be well
// formed, and so does the stand-in, up to this many bytes.
constexpr size_t kLargestTemplate = 64 * 1024;

// The bytes a template may occupy: up to the end of the module's resources when it lies in
// them (a template found with FindResourceW), so that a malformed one is never read past them.
std::span<const uint8_t> TemplateBytes(LPCDLGTEMPLATEW dialogTemplate) {
  auto start = reinterpret_cast<const uint8_t*>(dialogTemplate);
  auto address = reinterpret_cast<uintptr_t>(start);
  for (kernel::Object* o : wm::Kernel().handles().All(kernel::ObjectType::Module)) {
    auto* module = static_cast<kernel::Module*>(o);
    auto begin = reinterpret_cast<uintptr_t>(module->resources);
    if (module->resources && address >= begin && address < begin + module->resources_size)
      return {start, begin + module->resources_size - address};
  }
  return {start, kLargestTemplate};
}

std::u16string ToText(long long value) {
  return kernel::Utf16(std::to_string(value));
}

// The number in a control's text: blanks around it, a minus sign when signed, decimal digits.
// Anything else, or a number out of range, does not translate.
bool ParseNumber(const std::u16string& text, bool isSigned, long long* value) {
  size_t i = text.find_first_not_of(u' ');
  if (i == std::u16string::npos) return false;
  bool negative = false;
  if (isSigned && text[i] == u'-') {
    negative = true;
    ++i;
  }
  long long n = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
    n = n * 10 + (text[i] - u'0');
    if (n > static_cast<long long>(UINT_MAX) + 1) return false;
  }
  if (digits == 0 || text.find_first_not_of(u' ', i) != std::u16string::npos) return false;
  if (negative) n = -n;
  if (isSigned ? (n < INT_MIN || n > INT_MAX) : n > UINT_MAX) return false;
  *value = n;
  return true;
}

}  // namespace

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
  if (!dialogTemplate) {
    wm::Kernel().set_last_error(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (owner && !wm::CheckedWindow(owner)) return nullptr;
  std::optional<controls::DialogTemplate> parsed =
      controls::ParseDialogTemplate(TemplateBytes(dialogTemplate));
  if (!parsed) {
    wm::Kernel().set_last_error(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return controls::CreateDialogFromTemplate(*parsed, instance, owner, dialogProc, initParam);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
  HRSRC found = FindResourceW(instance, templateName, RT_DIALOG);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(instance, found);
  auto dialogTemplate = static_cast<LPCDLGTEMPLATEW>(loaded ? LockResource(loaded) : nullptr);
  if (!dialogTemplate) return nullptr;
  return CreateDialogIndirectParamW(instance, dialogTemplate, owner, dialogProc, initParam);
}

HWND GetDlgItem(HWND dialog, int id) {
  wm::Window* w = wm::CheckedWindow(dialog);
  if (!w) return nullptr;
  for (HWND child : w->children) {
    wm::Window* c = wm::Wm().Get(child);
    if (c && c->id == id) return child;
  }
  wm::Kernel().set_last_error(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  wm::Window* w = wm::CheckedWindow(window);
  return w && w->is_child() ? w->id : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    if (text && maxCount > 0) text[0] = 0;
    return 0;
  }
  return static_cast<UINT>(wm::Wm().Send(item, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  std::u16string text =
      isSigned ? ToText(static_cast<int>(value)) : ToText(static_cast<long long>(value));
  return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  int length = static_cast<int>(wm::Wm().Send(item, WM_GETTEXTLENGTH, 0, 0));
  std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
  int copied = static_cast<int>(
      wm::Wm().Send(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<size_t>(std::clamp(copied, 0, length)));
  long long value = 0;
  if (!ParseNumber(text, isSigned != FALSE, &value)) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? wm::Wm().Send(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  wm::Wm().Send(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(wm::Wm().Send(item, BM_GETCHECK, 0, 0)) : 0;
}

// A modeless dialog is hidden; its program destroys it when it likes.
BOOL EndDialog(HWND dialog, int result) {
  DialogData* data = DataOf<DialogData>(dialog);
  if (!data) {
    wm::Kernel().set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  data->result = result;
  data->ended = true;
  wm::Wm().Show(dialog, SW_HIDE);
  return TRUE;
}

// Only the tab key is the dialog manager's: it moves the focus to the next control that takes
// it, round to the first. Every other message is the program's to dispatch.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !DataOf<DialogData>(dialog)) return FALSE;
  if (msg->hwnd != dialog && !controls::IsDescendant(msg->hwnd, dialog)) return FALSE;
  bool tab_key = (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_TAB;
  bool tab_char = msg->message == WM_CHAR && msg->wParam == u'\t';
  if (!tab_key && !tab_char) return FALSE;
  if (!controls::FirstTabStop(dialog)) return FALSE;
  if (msg->message != WM_KEYDOWN) return TRUE;  // the rest of the tab key's messages
  wm::Window* d = wm::Wm().Get(dialog);
  const std::vector<HWND>& order = d->children;
  auto takes_focus = [](HWND h) {
    wm::Window* c = wm::Wm().Get(h);
    return c && (c->style & WS_TABSTOP) && c->visible() && !controls::IsDisabled(*c);
  };
  auto current = std::find(order.begin(), order.end(), wm::Wm().focus());
  size_t start = current == order.end() ? order.size() - 1 : current - order.begin();
  for (size_t step = 1; step <= order.size(); ++step) {
    HWND next = order[(start + step) % order.size()];
    if (takes_focus(next)) {
      controls::FocusControl(next);
      return TRUE;
    }
  }
  return FALSE;
}
