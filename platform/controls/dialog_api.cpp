// The dialog functions of the API: making dialogs, reaching their controls, their texts,
// numbers and check marks, ending them, and tab navigation.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "controls/control_common.h"
#include "controls/controls.h"
#include "controls/dialog.h"
#include "kernel/api_guard.h"
#include "kernel/text.h"
#include "wm/api_common.h"

using controls::DataOf;
using controls::DialogData;
using kernel::Refuse;
using kernel::Require;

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

// The control `id` of a dialog; a dialog that is not a window, or has no such control, fails
// the call.
HWND RequireItem(HWND dialog, int id) {
  wm::Window& w = Require(wm::Wm().Get(dialog), ERROR_INVALID_WINDOW_HANDLE);
  for (HWND child : w.children) {
    wm::Window* c = wm::Wm().Get(child);
    if (c && c->id == id) return child;
  }
  Refuse(ERROR_CONTROL_ID_NOT_FOUND);
}

// Moves the focus from the dialog's focused control to the next one that takes it, round to the
// first; false when none does.
bool FocusNextTabStop(HWND dialog) {
  const std::vector<HWND>& order =
      Require(wm::Wm().Get(dialog), ERROR_INVALID_WINDOW_HANDLE).children;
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
      return true;
    }
  }
  return false;
}

}  // namespace

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
  return kernel::Guarded<HWND>(nullptr, [&] {
    if (!dialogTemplate) Refuse(ERROR_INVALID_PARAMETER);
    if (owner) Require(wm::Wm().Get(owner), ERROR_INVALID_WINDOW_HANDLE);
    std::optional<controls::DialogTemplate> parsed =
        controls::ParseDialogTemplate(TemplateBytes(dialogTemplate));
    if (!parsed) Refuse(ERROR_INVALID_PARAMETER);
    return wm::Dev().controls().CreateDialogFromTemplate(*parsed, instance, owner, dialogProc,
                                                         initParam);
  });
}

// Fails through the resource and dialog calls it makes, each of which sets its own last error.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
  return kernel::Guarded<HWND>(nullptr, [&]() -> HWND {
    HRSRC found = FindResourceW(instance, templateName, RT_DIALOG);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    auto dialogTemplate = static_cast<LPCDLGTEMPLATEW>(loaded ? LockResource(loaded) : nullptr);
    if (!dialogTemplate) return nullptr;
    return CreateDialogIndirectParamW(instance, dialogTemplate, owner, dialogProc, initParam);
  });
}

HWND GetDlgItem(HWND dialog, int id) {
  return kernel::Guarded<HWND>(nullptr, [&] { return RequireItem(dialog, id); });
}

// A top-level window has no control id: 0, with no error.
int GetDlgCtrlID(HWND window) {
  return kernel::Guarded(0, [&] {
    wm::Window& w = Require(wm::Wm().Get(window), ERROR_INVALID_WINDOW_HANDLE);
    return w.is_child() ? w.id : 0;
  });
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  return kernel::Guarded<BOOL>(FALSE,
                               [&] { return SetWindowTextW(RequireItem(dialog, id), text); });
}

// A failed call leaves an empty text in the buffer, not stale bytes.
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
  return kernel::Guarded<UINT>(0, [&] {
    if (text && maxCount > 0) text[0] = 0;
    HWND item = RequireItem(dialog, id);
    return wm::Wm().Send(item, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                         reinterpret_cast<LPARAM>(text));
  });
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    std::u16string text =
        isSigned ? ToText(static_cast<int>(value)) : ToText(static_cast<long long>(value));
    return SetWindowTextW(RequireItem(dialog, id), text.c_str());
  });
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  return kernel::Guarded<UINT>(0, [&]() -> UINT {
    if (translated) *translated = FALSE;
    HWND item = RequireItem(dialog, id);
    int length = static_cast<int>(wm::Wm().Send(item, WM_GETTEXTLENGTH, 0, 0));
    std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
    int copied = static_cast<int>(
        wm::Wm().Send(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(std::clamp(copied, 0, length)));
    long long value = 0;
    if (!ParseNumber(text, isSigned != FALSE, &value)) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(value);
  });
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded<LRESULT>(
      0, [&] { return wm::Wm().Send(RequireItem(dialog, id), message, wParam, lParam); });
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    wm::Wm().Send(RequireItem(dialog, id), BM_SETCHECK, check, 0);
    return TRUE;
  });
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return kernel::Guarded<UINT>(
      0, [&] { return wm::Wm().Send(RequireItem(dialog, id), BM_GETCHECK, 0, 0); });
}

// A modeless dialog is hidden; its program destroys it when it likes.
BOOL EndDialog(HWND dialog, int result) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    DialogData& data = Require(DataOf<DialogData>(dialog), ERROR_INVALID_WINDOW_HANDLE);
    data.result = result;
    data.ended = true;
    wm::Wm().Show(dialog, SW_HIDE);
    return TRUE;
  });
}

// Only the tab key is the dialog manager's: it moves the focus to the next control that takes
// it, round to the first. Every other message is the program's to dispatch, and a message the
// dialog does not take is no error.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  return kernel::Guarded<BOOL>(FALSE, [&] {
    if (!msg || !DataOf<DialogData>(dialog)) return FALSE;
    if (msg->hwnd != dialog && !controls::IsDescendant(msg->hwnd, dialog)) return FALSE;
    bool tab_key =
        (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_TAB;
    bool tab_char = msg->message == WM_CHAR && msg->wParam == u'\t';
    if (!tab_key && !tab_char) return FALSE;
    if (!controls::FirstTabStop(dialog)) return FALSE;
    if (msg->message != WM_KEYDOWN) return TRUE;  // the rest of the tab key's messages
    return FocusNextTabStop(dialog) ? TRUE : FALSE;
  });
}
