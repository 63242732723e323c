#include "shell/tray_overflow.h"

#include <algorithm>
#include <string>

#include "kernel/text.h"
#include "shell/popup_layout.h"
#include "shell/shell.h"
#include "shell/title_bar.h"
#include "wm/wm.h"

namespace shell {

namespace {

// An entry's text: the icon's tip, else its owner's title, with '&' kept as written rather
// than read as a mnemonic.
std::u16string EntryText(const wm::WindowManager& wm, const TrayIcon& icon) {
  std::u16string text = icon.tip;
  if (text.empty())
    if (wm::Window* owner = wm.Get(icon.owner)) text = owner->title;
  if (text.empty()) text = u"Icon " + kernel::Utf16(std::to_string(icon.id));
  std::u16string escaped;
  for (char16_t c : text) {
    if (c == u'&') escaped.push_back(u'&');
    escaped.push_back(c);
  }
  return escaped;
}

// How many items a level of the list shows between the title bar and the screen's foot.
size_t RowsThatFit(HFONT font) {
  std::vector<MenuItem> one{MenuItem{MF_STRING, 0, u"x", nullptr}};
  SIZE size{};
  RECT item = LayoutPopupItems(font, one, &size).front();
  int item_height = item.bottom - item.top;
  int room = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION);
  int rows = (room - (size.cy - item_height)) / item_height;
  return static_cast<size_t>(std::max(rows, 2));
}

}  // namespace

// A level of the list from entry `first` on: all that is left when it fits, else `per_level`
// entries and a "More" submenu holding the rest.
HMENU TrayOverflow::BuildMenu(const std::vector<TrayIcon>& hidden, size_t first, size_t per_level) {
  Menus& menus = shell_.menus();
  HMENU menu = menus.New(true);
  Menu* items = menus.Find(menu);
  size_t left = hidden.size() - first;
  size_t shown = left <= per_level + 1 ? left : per_level;
  for (size_t i = first; i < first + shown; ++i)
    items->items.push_back(
        MenuItem{MF_STRING, ShellMenu::CommandOf(i), EntryText(shell_.wm(), hidden[i]), nullptr});
  if (first + shown < hidden.size()) {
    HMENU rest = BuildMenu(hidden, first + shown, per_level);
    menus.Find(menu)->items.push_back(MenuItem{MF_POPUP, 0, u"More", rest});
  }
  return menu;
}

bool TrayOverflow::Open(DWORD shell_pid, HWND title_bar, const std::vector<TrayIcon>& hidden,
                        const RECT& more_sign) {
  if (hidden.empty() || shell_.open_popup()) return false;
  entries_.clear();
  for (const TrayIcon& icon : hidden) entries_.push_back(Entry{icon.owner, icon.id});
  per_level_ = RowsThatFit(shell_.Font(false)) - 1;
  HMENU menu = BuildMenu(hidden, 0, per_level_);
  int below_title_bar = GetSystemMetrics(SM_CYCAPTION);
  if (!menu_.Open(menu, TPM_RIGHTALIGN, more_sign.right, below_title_bar, shell_pid, title_bar)) {
    entries_.clear();
    return false;
  }
  return true;
}

std::optional<size_t> TrayOverflow::EntryOf(HWND owner, UINT id) const {
  if (!menu_.popup()) return std::nullopt;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].owner == owner && entries_[i].id == id) return i;
  return std::nullopt;
}

std::optional<UINT> TrayOverflow::CommandOf(HWND owner, UINT id) const {
  std::optional<size_t> entry = EntryOf(owner, id);
  if (!entry) return std::nullopt;
  return ShellMenu::CommandOf(*entry);
}

std::optional<std::vector<size_t>> TrayOverflow::PathTo(HWND owner, UINT id) const {
  std::optional<size_t> entry = EntryOf(owner, id);
  if (!entry) return std::nullopt;
  // Mirrors BuildMenu: every level but the last holds per_level_ entries, then "More".
  std::vector<size_t> path;
  size_t first = 0, index = *entry;
  while (entries_.size() - first > per_level_ + 1 && index >= per_level_) {
    path.push_back(per_level_);
    first += per_level_;
    index -= per_level_;
  }
  path.push_back(index);
  return path;
}

void TrayOverflow::Finish() {
  std::optional<size_t> chosen;
  if (!menu_.Close(entries_.size(), &chosen)) return;
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  if (!chosen) return;
  const Entry& entry = entries[*chosen];
  // The icon may have gone, or changed, while the list was open: the tray as it is now counts.
  for (const TrayIcon& icon : shell_.tray().icons()) {
    if (icon.owner == entry.owner && icon.id == entry.id) {
      shell_.title_bar().TapTrayIcon(icon);
      return;
    }
  }
}

void TrayOverflow::Forget() {
  menu_.Forget();
  entries_.clear();
}

}  // namespace shell
