#include "shell/shell.h"

#include "gdi/dc.h"
#include "kernel/kernel.h"
#include "shell/paint.h"
#include "shell/window_procs.h"
#include "wm/wm.h"

namespace shell {

namespace {
// Popups and boxes kept for the state dump: the newest ones, enough for any session.
constexpr size_t kMaxHistory = 1000;
}  // namespace

Shell::Shell(kernel::Kernel& kernel, gdi::Gdi& gdi, wm::WindowManager& wm)
    : kernel_(kernel), gdi_(gdi), wm_(wm) {
  RegisterClasses();
  // The title bar shows the new foreground program's title as soon as it comes forward, or
  // its title changes, not at its next look.
  foreground_hook_ =
      wm_.foreground_changed_hooks().Add([this] { title_bar_.ShownMayHaveChanged(); });
  text_hook_ = wm_.text_changed_hooks().Add([this] { title_bar_.ShownMayHaveChanged(); });
  // A process that ended without removing its tray icons or menu bars has lost its windows by
  // now: what the shell kept for them goes at once, not at the title bar's next look.
  process_ended_hook_ = kernel_.process_ended_hooks().Add([this](DWORD) {
    if (tray_.DropOrphans()) title_bar_.Changed();
    menu_bars_.DropDead();
  });
}

Shell::~Shell() {
  kernel_.process_ended_hooks().Remove(process_ended_hook_);
  wm_.foreground_changed_hooks().Remove(foreground_hook_);
  wm_.text_changed_hooks().Remove(text_hook_);
}

void Shell::RegisterClasses() {
  const struct {
    const char16_t* name;
    WNDPROC proc;
  } kClasses[] = {
      {kTitleBarClass, &TitleBarProc},   {kMenuBarClass, &MenuBarProc},
      {kPopupMenuClass, &PopupMenuProc}, {kMessageBoxClass, &MessageBoxProc},
      {kBubbleClass, &BubbleProc},       {kInputPanelClass, &InputPanelProc},
  };
  for (const auto& c : kClasses) {
    wm::WindowClass cls;
    cls.name = c.name;
    cls.proc = c.proc;
    wm_.RegisterClass(cls, 0);  // system classes: every process sees them
  }
}

void Shell::Boot() {
  // A boot after a soft reset starts from nothing: the programs that made these are gone.
  if (wm_.Get(title_bar_.window())) wm_.Destroy(title_bar_.window());
  bubble_.Close();
  start_menu_.Forget();
  menu_bars_.DropDead();
  menu_bars_.Clear();
  tray_.Clear();
  notifications_.Clear();
  popup_history_.clear();
  box_history_.clear();
  set_input_panel_shown(false);
  pid_ = kernel_.StartProcess(u"\\Windows\\shell32.exe", u"");
  title_bar_.Create(pid_);
}

std::shared_ptr<PopupRecord> Shell::RecordPopup(const std::vector<MenuItem>& items) {
  if (popup_history_.size() >= kMaxHistory) popup_history_.pop_front();
  popup_history_.push_back(std::make_shared<PopupRecord>(PopupRecord{items, std::nullopt}));
  return popup_history_.back();
}

std::shared_ptr<BoxRecord> Shell::RecordBox(BoxRecord record) {
  if (box_history_.size() >= kMaxHistory) box_history_.pop_front();
  box_history_.push_back(std::make_shared<BoxRecord>(std::move(record)));
  return box_history_.back();
}

OpenBox* Shell::FindBox(HWND window) {
  for (OpenBox* box : open_boxes_)
    if (box->window == window) return box;
  return nullptr;
}

HFONT Shell::Font(bool bold) {
  HFONT& font = fonts_[bold ? 1 : 0];
  if (!font) {
    LOGFONTW spec{};
    spec.lfHeight = -12 * paint::Scale();
    spec.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font = CreateFontIndirectW(&spec);
    gdi::KeepForDevice(gdi_,
                       font);  // shared by every program: it outlives the one that asked first
  }
  return font;
}

MenuBar* Shell::CurrentMenuBar() {
  menu_bars_.DropDead();
  wm::Window* foreground = wm_.Get(wm_.foreground());
  if (foreground)
    if (MenuBar* bar = menu_bars_.Newest(foreground->pid)) return bar;
  return menu_bars_.Newest(0);
}

}  // namespace shell
