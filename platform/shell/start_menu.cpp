#include "shell/start_menu.h"

#include <shellapi.h>

#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/text.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT kFirstCommand = 1;
constexpr int kMaxFolderDepth = 4;
constexpr char16_t kStartMenuFolder[] = u"\\Windows\\Start Menu";

struct FolderEntries {
  std::vector<std::u16string> shortcuts;  // file names
  std::vector<std::u16string> folders;
};

FolderEntries ListFolder(const std::u16string& folder) {
  FolderEntries found;
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW((folder + u"\\*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    std::u16string name = data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      found.folders.push_back(name);
    else if (name.size() > 4 && kernel::EqualsNoCase(name.substr(name.size() - 4), u".lnk"))
      found.shortcuts.push_back(name);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

void Append(HMENU menu, UINT flags, UINT id, const std::u16string& text, HMENU submenu = nullptr) {
  FindMenu(menu)->items.push_back(MenuItem{flags, id, text, submenu});
}

}  // namespace

UINT StartMenu::AddEntry(Entry entry) {
  entries_.push_back(std::move(entry));
  return kFirstCommand + static_cast<UINT>(entries_.size() - 1);
}

// A folder's shortcuts by name, then each subfolder that holds any as a submenu.
HMENU StartMenu::FolderMenu(const std::u16string& folder, int depth) {
  HMENU menu = NewMenu(true);
  FolderEntries found = ListFolder(folder);
  for (const std::u16string& name : found.shortcuts) {
    UINT id = AddEntry({Entry::Kind::Shortcut, folder + u"\\" + name});
    Append(menu, MF_STRING, id, name.substr(0, name.size() - 4));
  }
  if (depth >= kMaxFolderDepth) return menu;
  for (const std::u16string& name : found.folders) {
    HMENU submenu = FolderMenu(folder + u"\\" + name, depth + 1);
    if (FindMenu(submenu)->items.empty())
      DestroyMenuTree(submenu);
    else
      Append(menu, MF_POPUP, 0, name, submenu);
  }
  return menu;
}

bool StartMenu::Open(DWORD shell_pid, HWND title_bar) {
  if (device_.shell().open_popup()) return false;
  entries_.clear();
  menu_ = FolderMenu(kStartMenuFolder, 0);
  Append(menu_, MF_SEPARATOR, 0, u"");
  Append(menu_, MF_STRING, AddEntry({Entry::Kind::Settings, u""}), u"Settings");
  Append(menu_, MF_STRING, AddEntry({Entry::Kind::Help, u""}), u"Help");
  popup_ = std::make_unique<OpenPopup>();
  // The user's answer arrives on the driver's side; the shell acts on it in its own turn.
  popup_->on_done = [&wm = device_.wm(), title_bar] { wm.Post(title_bar, kStartMenuDone, 0, 0); };
  int below_title_bar = GetSystemMetrics(SM_CYCAPTION);
  if (!ShowPopup(*popup_, *FindMenu(menu_), 0, 0, below_title_bar, shell_pid)) {
    Forget();
    return false;
  }
  return true;
}

void StartMenu::Finish() {
  if (!popup_ || !popup_->done) return;
  std::optional<UINT> chosen = popup_->chosen;
  std::vector<Entry> entries = std::move(entries_);
  CloseOpenPopup(*popup_);
  DestroyMenuTree(menu_);
  Forget();
  if (chosen && *chosen >= kFirstCommand && *chosen - kFirstCommand < entries.size())
    Start(entries[*chosen - kFirstCommand]);
}

void StartMenu::Forget() {
  if (popup_ && device_.shell().open_popup() == popup_.get())
    device_.shell().set_open_popup(nullptr);
  popup_.reset();
  menu_ = nullptr;
  entries_.clear();
}

void StartMenu::Start(const Entry& entry) {
  switch (entry.kind) {
    case Entry::Kind::Shortcut: {
      SHELLEXECUTEINFO info{};
      info.cbSize = sizeof(info);
      info.lpVerb = u"open";
      info.lpFile = entry.path.c_str();
      ShellExecuteEx(&info);  // a broken shortcut starts nothing, as on the device
      return;
    }
    case Entry::Kind::Settings:
      device_.kernel().StartProcess(u"\\Windows\\ctlpnl.exe", u"");
      return;
    case Entry::Kind::Help:
      if (HWND foreground = device_.wm().foreground()) device_.wm().Post(foreground, WM_HELP, 0, 0);
      return;
  }
}

}  // namespace shell
