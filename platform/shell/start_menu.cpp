#include "shell/start_menu.h"

#include <shellapi.h>

#include "kernel/kernel.h"
#include "kernel/text.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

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

void Append(Menus& menus, HMENU menu, UINT flags, UINT id, const std::u16string& text,
            HMENU submenu = nullptr) {
  menus.Find(menu)->items.push_back(MenuItem{flags, id, text, submenu});
}

}  // namespace

UINT StartMenu::AddEntry(Entry entry) {
  entries_.push_back(std::move(entry));
  return ShellMenu::CommandOf(entries_.size() - 1);
}

// A folder's shortcuts by name, then each subfolder that holds any as a submenu.
HMENU StartMenu::FolderMenu(const std::u16string& folder, int depth) {
  Menus& menus = shell_.menus();
  HMENU menu = menus.New(true);
  FolderEntries found = ListFolder(folder);
  for (const std::u16string& name : found.shortcuts) {
    UINT id = AddEntry({Entry::Kind::Shortcut, folder + u"\\" + name});
    Append(menus, menu, MF_STRING, id, name.substr(0, name.size() - 4));
  }
  if (depth >= kMaxFolderDepth) return menu;
  for (const std::u16string& name : found.folders) {
    HMENU submenu = FolderMenu(folder + u"\\" + name, depth + 1);
    if (menus.Find(submenu)->items.empty())
      menus.DestroyTree(submenu);
    else
      Append(menus, menu, MF_POPUP, 0, name, submenu);
  }
  return menu;
}

bool StartMenu::Open(DWORD shell_pid, HWND title_bar) {
  if (shell_.open_popup()) return false;
  entries_.clear();
  Menus& menus = shell_.menus();
  HMENU menu = FolderMenu(kStartMenuFolder, 0);
  Append(menus, menu, MF_SEPARATOR, 0, u"");
  Append(menus, menu, MF_STRING, AddEntry({Entry::Kind::Settings, u""}), u"Settings");
  Append(menus, menu, MF_STRING, AddEntry({Entry::Kind::Help, u""}), u"Help");
  int below_title_bar = GetSystemMetrics(SM_CYCAPTION);
  if (!menu_.Open(menu, 0, 0, below_title_bar, shell_pid, title_bar)) {
    entries_.clear();
    return false;
  }
  return true;
}

void StartMenu::Finish() {
  std::optional<size_t> chosen;
  if (!menu_.Close(entries_.size(), &chosen)) return;
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  if (chosen) Start(entries[*chosen]);
}

void StartMenu::Forget() {
  menu_.Forget();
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
    case Entry::Kind::Settings: shell_.kernel().StartProcess(u"\\Windows\\ctlpnl.exe", u""); return;
    case Entry::Kind::Help:
      if (HWND foreground = shell_.wm().foreground()) shell_.wm().Post(foreground, WM_HELP, 0, 0);
      return;
  }
}

}  // namespace shell
