// Where the title bar puts its parts, and which tray icons it has no room for.
#include <algorithm>
#include <string>

#include "shell/paint.h"
#include "shell/shell.h"
#include "shell/title_bar.h"

namespace shell {

namespace {

// How many of the tray's icons show, given the slots left after the notifications: all of
// them, or as many of the oldest as leave a slot for the more-sign.
size_t TrayIconsShown(size_t icons, size_t slots) {
  if (icons <= slots) return icons;
  return slots > 0 ? slots - 1 : 0;
}

constexpr UINT kTitleFormat = DT_SINGLELINE | DT_NOPREFIX;
constexpr char16_t kEllipsis[] = u"...";

int TitleWidth(HFONT font, const std::u16string& text) {
  return paint::MeasureText(text, kTitleFormat, font).cx;
}

// The width the title keeps however crowded the bar: all of it, or its first letters and the
// ellipsis that says it goes on.
int ReadableTitleWidth(HFONT font, const std::u16string& title) {
  int whole = TitleWidth(font, title);
  if (title.size() <= TitleBar::kReadableLetters) return whole;
  return std::min(whole, TitleWidth(font, title.substr(0, TitleBar::kReadableLetters) + kEllipsis));
}

}  // namespace

TitleBar::Layout TitleBar::ComputeLayout() const {
  Shell& shell = shell_;
  int s = paint::Scale();
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYCAPTION);
  int icon = GetSystemMetrics(SM_CXSMICON), slot = icon + 2 * s;
  Layout layout;
  layout.start = RECT{0, 0, height, height};
  int right = width;
  layout.ok_dialog = OkDialog();
  if (layout.ok_dialog) {
    layout.ok = RECT{right - 26 * s, 3 * s, right - 2 * s, height - 3 * s};
    right -= 28 * s;
  }
  // The title keeps a readable part; the icons share what is left, in whole slots.
  int title_left = layout.start.right + 2 * s;
  int title_keeps = ReadableTitleWidth(shell.Font(true), ShownTitle());
  size_t slots = static_cast<size_t>(std::max(right - title_left - title_keeps - 2 * s, 0) / slot);
  size_t notes = shell.notifications().all().size(), icons = shell.tray().icons().size();
  size_t notes_shown = std::min(notes, slots);
  // Past the notifications' room the tray still needs the more-sign to be reachable at all.
  if (icons > 0 && notes_shown == slots && notes_shown > 0) --notes_shown;
  size_t icons_shown = TrayIconsShown(icons, slots - notes_shown);

  // Placed from the right: the more-sign, the tray icons that show, then the notifications.
  int top = (height - icon) / 2;
  auto icon_in_slot = [&](int slot_left) {
    return RECT{slot_left + s, top, slot_left + s + icon, top + icon};
  };
  if (icons_shown < icons) {
    right -= slot;
    layout.more = RECT{right, top, right + slot, top + icon};
  }
  right -= static_cast<int>(icons_shown) * slot;
  layout.tray.assign(icons, RECT{});
  for (size_t i = 0; i < icons_shown; ++i)
    layout.tray[i] = icon_in_slot(right + static_cast<int>(i) * slot);
  right -= static_cast<int>(notes_shown) * slot;
  layout.notifications.assign(notes, RECT{});
  for (size_t i = 0; i < notes_shown; ++i)
    layout.notifications[i] = icon_in_slot(right + static_cast<int>(i) * slot);
  layout.title = RECT{title_left, 0, std::max(right - 2 * s, title_left), height};
  return layout;
}

std::u16string TitleBar::TitleThatFits(int width) const {
  std::u16string title = ShownTitle();
  HFONT font = shell_.Font(true);
  if (TitleWidth(font, title) <= width) return title;
  // The longest start of the title that fits with the ellipsis, cut between letters.
  size_t letters = title.size();
  while (letters > 0 && TitleWidth(font, title.substr(0, letters) + kEllipsis) > width) --letters;
  return title.substr(0, letters) + kEllipsis;
}

std::vector<TrayIcon> TitleBar::HiddenTrayIcons() const {
  std::vector<RECT> shown = ComputeLayout().tray;
  const std::vector<TrayIcon>& icons = shell_.tray().icons();
  std::vector<TrayIcon> hidden;
  for (size_t i = 0; i < icons.size() && i < shown.size(); ++i)
    if (shown[i].right <= shown[i].left) hidden.push_back(icons[i]);
  return hidden;
}

}  // namespace shell
