#include "shell/tray_overflow.h"

#include <algorithm>
#include <string>

#include "device/device.h"
#include "kernel/text.h"
#include "shell/popup_layout.h"
#include "shell/shell.h"
#include "shell/title_bar.h"
#include "wm/wm.h"

namespace shell {

namespace {

constexpr UINT kFirstHiddenIconCommand = 1;

// An entry's text: the icon's tip, else its owner's title, with '&' kept as written rather
// than read as a mnemonic.
std::u16string EntryText(const TrayIcon& icon) {
  std::u16string text = icon.tip;
  if (text.empty())
    if (wm::Window* owner = device::Device::Current().wm().Get(icon.owner)) text = owner->title;
  if (text.empty()) text = u"Icon " + kernel::Utf16(std::to_string(icon.id));
  std::u16string escaped;
  for (char16_t c : text) {
    if (c == u'&') escaped.push_back(u'&');
    escaped.push_back(c);
  }
  return escaped;
}

// How many items a level of the list shows between the title bar and the screen's foot.
size_t RowsThatFit() {
  std::vector<MenuItem> one{MenuItem{MF_STRING, 0, u"x", nullptr}};
  SIZE size{};
  RECT item = LayoutPopupItems(one, &size).front();
  int item_height = item.bottom - item.top;
  int room = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION);
  int rows = (room - (size.cy - item_height)) / item_height;
  return static_cast<size_t>(std::max(rows, 2));
}

}  // namespace

// A level of the list from entry `first` on: all that is left when it fits, else `per_level`
// entries and a "More" submenu holding the rest.
HMENU TrayOverflow::BuildMenu(const std::vector<TrayIcon>& hidden, size_t first, size_t per_level) {
  HMENU menu = NewMenu(true);
  Menu* items = FindMenu(menu);
  size_t left = hidden.size() - first;
  size_t shown = left <= per_level + 1 ? left : per_level;
  for (size_t i = first; i < first + shown; ++i)
    items->items.push_back(MenuItem{MF_STRING, kFirstHiddenIconCommand + static_cast<UINT>(i),
                                    EntryText(hidden[i]), nullptr});
  if (first + shown < hidden.size()) {
    HMENU rest = BuildMenu(hidden, first + shown, per_level);
    FindMenu(menu)->items.push_back(MenuItem{MF_POPUP, 0, u"More", rest});
  }
  return menu;
}

bool TrayOverflow::Open(DWORD shell_pid, HWND title_bar, const std::vector<TrayIcon>& hidden,
                        const RECT& more_sign) {
  if (hidden.empty() || device_.shell().open_popup()) return false;
  entries_.clear();
  for (const TrayIcon& icon : hidden) entries_.push_back(Entry{icon.owner, icon.id});
  per_level_ = RowsThatFit() - 1;
  menu_ = BuildMenu(hidden, 0, per_level_);
  popup_ = std::make_unique<OpenPopup>();
  // The user's answer arrives on the driver's side; the shell acts on it in its own turn.
  popup_->on_done = [&wm = device_.wm(), title_bar] {
    wm.Post(title_bar, kTrayOverflowDone, 0, 0);
  };
  int below_title_bar = GetSystemMetrics(SM_CYCAPTION);
  if (!ShowPopup(*popup_, *FindMenu(menu_), TPM_RIGHTALIGN, more_sign.right, below_title_bar,
                 shell_pid)) {
    DestroyMenuTree(menu_);
    Forget();
    return false;
  }
  return true;
}

std::optional<size_t> TrayOverflow::EntryOf(HWND owner, UINT id) const {
  if (!popup_) return std::nullopt;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].owner == owner && entries_[i].id == id) return i;
  return std::nullopt;
}

std::optional<UINT> TrayOverflow::CommandOf(HWND owner, UINT id) const {
  std::optional<size_t> entry = EntryOf(owner, id);
  if (!entry) return std::nullopt;
  return kFirstHiddenIconCommand + static_cast<UINT>(*entry);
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
  if (!popup_ || !popup_->done) return;
  std::optional<UINT> chosen = popup_->chosen;
  std::vector<Entry> entries = std::move(entries_);
  CloseOpenPopup(*popup_);
  DestroyMenuTree(menu_);
  Forget();
  if (!chosen || *chosen < kFirstHiddenIconCommand ||
      *chosen - kFirstHiddenIconCommand >= entries.size())
    return;
  const Entry& entry = entries[*chosen - kFirstHiddenIconCommand];
  // The icon may have gone, or changed, while the list was open: the tray as it is now counts.
  for (const TrayIcon& icon : device_.shell().tray().icons()) {
    if (icon.owner == entry.owner && icon.id == entry.id) {
      TitleBar::TapTrayIcon(icon);
      return;
    }
  }
}

void TrayOverflow::Forget() {
  if (popup_ && device_.shell().open_popup() == popup_.get())
    device_.shell().set_open_popup(nullptr);
  popup_.reset();
  menu_ = nullptr;
  entries_.clear();
}

}  // namespace shell
