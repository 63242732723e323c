#include "shell/shell.h"

#include "device/device.h"
#include "gdi/api_common.h"
#include "kernel/kernel.h"
#include "shell/paint.h"
#include "wm/wm.h"

namespace shell {

namespace {
// Popups and boxes kept for the state dump: the newest ones, enough for any session.
constexpr size_t kMaxHistory = 1000;
}  // namespace

Shell::Shell(device::Device& device) : device_(device), title_bar_(device) {
  RegisterClasses();
  // The title bar shows the new foreground program's title as soon as it comes forward, or
  // its title changes, not at its next look.
  foreground_hook_ =
      device_.wm().foreground_changed_hooks().Add([this] { title_bar_.ShownMayHaveChanged(); });
  text_hook_ = device_.wm().text_changed_hooks().Add([this] { title_bar_.ShownMayHaveChanged(); });
  // A process that ended without removing its tray icons or menu bars has lost its windows by
  // now: what the shell kept for them goes at once, not at the title bar's next look.
  process_ended_hook_ = device_.kernel().process_ended_hooks().Add([this](DWORD) {
    if (tray_.DropOrphans()) title_bar_.Changed();
    menu_bars_.DropDead();
  });
}

Shell::~Shell() {
  device_.kernel().process_ended_hooks().Remove(process_ended_hook_);
  device_.wm().foreground_changed_hooks().Remove(foreground_hook_);
  device_.wm().text_changed_hooks().Remove(text_hook_);
}

void Shell::RegisterClasses() {
  const struct {
    const char16_t* name;
    WNDPROC proc;
  } kClasses[] = {
      {kTitleBarClass, &TitleBar::Proc}, {kMenuBarClass, &MenuBarProc},
      {kPopupMenuClass, &PopupMenuProc}, {kMessageBoxClass, &MessageBoxProc},
      {kBubbleClass, &Bubble::Proc},     {kInputPanelClass, &InputPanel::Proc},
  };
  for (const auto& c : kClasses) {
    wm::WindowClass cls;
    cls.name = c.name;
    cls.proc = c.proc;
    device_.wm().RegisterClass(cls, 0);  // system classes: every process sees them
  }
}

void Shell::Boot() {
  // A boot after a soft reset starts from nothing: the programs that made these are gone.
  wm::WindowManager& wm = device_.wm();
  if (wm.Get(title_bar_.window())) wm.Destroy(title_bar_.window());
  bubble_.Close();
  start_menu_.Forget();
  menu_bars_.DropDead();
  menu_bars_.Clear();
  tray_.Clear();
  notifications_.Clear();
  popup_history_.clear();
  box_history_.clear();
  set_input_panel_shown(false);
  pid_ = device_.kernel().StartProcess(u"\\Windows\\shell32.exe", u"");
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
    gdi::KeepForDevice(font);  // shared by every program: it outlives the one that asked first
  }
  return font;
}

MenuBar* Shell::CurrentMenuBar() {
  menu_bars_.DropDead();
  wm::Window* foreground = device_.wm().Get(device_.wm().foreground());
  if (foreground)
    if (MenuBar* bar = menu_bars_.Newest(foreground->pid)) return bar;
  return menu_bars_.Newest(0);
}

}  // namespace shell
