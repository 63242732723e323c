// The window manager: classes, windows, parent and owner, z-order, show state, activation and
// foreground, message queues, timers and painting requests.
#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kernel/handles.h"
#include "kernel/hooks.h"
#include "kernel/result.h"
#include "wm/region.h"
#include <windows.h>

namespace kernel {
class Kernel;
}
namespace gdi {
class Gdi;
}

namespace wm {

// What a window takes from its class; the stand-in keeps nothing else of a WNDCLASSW.
struct WindowClass {
  std::u16string name;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  int window_extra = 0;
  DWORD pid = 0;  // the process that registered it; 0 for the system's classes
};

// Data that a subsystem hangs on a window: a control's state, a dialog's, the menu bar's.
struct WindowExtension {
  virtual ~WindowExtension() = default;
};

struct Window : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Window;
  Window() : Object(kType) {}
  HWND hwnd() const { return kernel::FromValue<HWND>(handle); }

  std::u16string class_name;
  WNDPROC proc = nullptr;
  std::u16string title;
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT rect{};  // in screen coordinates
  int id = 0;   // child windows: the control id
  HWND parent = nullptr;
  HWND owner = nullptr;
  DWORD pid = 0;
  HINSTANCE instance = nullptr;
  bool minimized = false;
  bool enabled = true;
  // Set only by the window manager, which keeps its list of windows to paint with them.
  bool needs_paint = false;
  bool needs_erase = false;
  // How many times the window was validated (BeginPaint, ValidateRect): a paint handler that
  // validated itself keeps what it invalidated after that.
  uint32_t validations = 0;
  bool destroying = false;
  bool no_activate = false;  // shell bars: never become the active window
  // 2 for a window whose code speaks logical coordinates (a scaled program's, and the controls
  // it uses): its procedure hears them, and its DC doubles what it draws. 1 for the device's
  // own windows, which draw in the screen's pixels whichever process they serve.
  int scale = 1;
  HBRUSH background = nullptr;
  HFONT font = nullptr;
  LONG_PTR user_data = 0;
  // The class's window extra bytes, addressed by byte offset; a dialog keeps its DWLP_ values
  // here.
  std::vector<BYTE> extra;
  std::vector<HWND> children;  // z-order, top first
  SCROLLINFO vscroll{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  SCROLLINFO hscroll{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  std::unique_ptr<WindowExtension> extension;

  bool visible() const { return (style & WS_VISIBLE) != 0; }
  bool is_child() const { return (style & WS_CHILD) != 0; }
  bool topmost() const { return (ex_style & WS_EX_TOPMOST) != 0; }

  // A value of the extra bytes at a byte offset; false, and nothing read or written, when it
  // does not lie wholly inside them.
  template <class T>
  bool ReadExtra(size_t offset, T* value) const {
    if (offset > extra.size() || extra.size() - offset < sizeof(T)) return false;
    std::memcpy(value, extra.data() + offset, sizeof(T));
    return true;
  }
  template <class T>
  bool WriteExtra(size_t offset, const T& value) {
    if (offset > extra.size() || extra.size() - offset < sizeof(T)) return false;
    std::memcpy(extra.data() + offset, &value, sizeof(T));
    return true;
  }
};

struct CreateParams {
  DWORD ex_style = 0;
  std::u16string class_name;
  std::u16string title;
  DWORD style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;  // a parent for WS_CHILD, else the owner
  int id = 0;
  HINSTANCE instance = nullptr;
  LPVOID param = nullptr;
  bool no_activate = false;  // a visible top-level window that must not take activation
  int scale = 1;             // see Window::scale; the geometry above is in screen pixels
  // Runs on the new window before WM_CREATE (the dialog manager attaches its data here).
  std::function<void(Window&)> prepare;
};

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  uint32_t period = 0;
  uint64_t due = 0;
  TIMERPROC proc = nullptr;
  DWORD pid = 0;
};

// The operations a program's call can fail in the normal course of (a window that is gone, a
// class nobody registered) give a kernel::Result, which the API entry turns into its failure and
// last error; the window manager never sets a caller's last error itself.
struct ScrollBarParts;

class WindowManager {
 public:
  // Windows are objects of the kernel's handle table, and procedures run on their processes'
  // threads; the screen is the gdi's.
  WindowManager(kernel::Kernel& kernel, gdi::Gdi& gdi);
  ~WindowManager();
  // The screen the windows are drawn on.
  gdi::Gdi& gdi() const { return gdi_; }

  // --- Classes ---
  // Registers for the calling process; system classes (pid 0) are seen by every process.
  ATOM RegisterClass(const WindowClass& cls, DWORD pid);
  bool UnregisterClass(const std::u16string& name, DWORD pid);
  const WindowClass* FindClass(const std::u16string& name, DWORD pid) const;

  // --- Windows ---
  Window* Get(HWND window) const;  // null for stale or bad handles
  // Makes a window: its handle, or why none was made (no such class, a parent that is not a
  // window, WM_CREATE answered -1). A window destroyed while it was being made gives null and no
  // reason, as on the device.
  kernel::Result<HWND> TryCreate(const CreateParams& params, DWORD pid);
  // The same for the device's own windows, which need no reason: null when none was made.
  HWND Create(const CreateParams& params, DWORD pid);
  void DestroyWindowsOf(DWORD pid);           // the process ended: its windows go, no messages sent
  std::vector<HWND> TopLevelWindows() const;  // z-order, top first
  std::vector<HWND> WindowsOf(DWORD pid) const;
  // Destroy, Show and Move fail with ERROR_INVALID_WINDOW_HANDLE for a window that is gone. A
  // Result's truth is its success: Show's value is whether the window was visible before.
  kernel::Result<bool> Destroy(HWND window);  // true
  kernel::Result<bool> Show(HWND window, int command);
  kernel::Result<bool> Move(HWND window, const RECT& rect, bool repaint);  // true
  RECT ClientRect(HWND window) const;     // client coordinates: (0, 0, w, h)
  POINT ClientOrigin(HWND window) const;  // screen position of the client's (0, 0)
  // The part of a window's client area that shows on screen, in screen coordinates: clipped
  // to its parents and the screen, less the visible top-level windows above it.
  Region VisibleRegion(HWND window) const;
  // What shows of a rectangle of the screen that belongs to a window (its scroll bar, say):
  // clipped to the screen, less the visible top-level windows above the window.
  Region ScreenRegion(HWND window, const RECT& screen) const;
  // The visible, enabled window under a screen point: the deepest child of the top-most
  // top-level window that contains it.
  HWND WindowFromPoint(POINT screen) const;
  void BringToTop(HWND window);  // with its owned windows above it
  void SetBottom(HWND window);   // under every other top-level window
  bool SetTopmost(HWND window, bool topmost);
  HWND TopLevelOf(HWND window) const;
  // Calls a window's procedure on the thread of the process that owns it.
  LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // --- Activation ---
  HWND foreground() const { return foreground_; }
  HWND active() const { return active_; }
  HWND focus() const { return focus_; }
  // Makes a top-level window the active and foreground one: WM_ACTIVATE to the window that
  // loses it (WA_INACTIVE, lParam the new one) and to the new one (WA_ACTIVE), whose
  // DefWindowProc takes the focus; a focus that no one took is dropped.
  bool Activate(HWND window);
  // Brings the window's whole owner group forward (the owner restored, its owned windows above
  // it) and activates the window: SetForegroundWindow's "with owned windows" form.
  bool ActivateGroup(HWND window);
  HWND SetFocus(HWND window);
  // Run whenever the foreground window changes (to another window or to none), so that the
  // floors above (the shell's title bar) follow it at once without the window manager
  // knowing them.
  kernel::HookList<>& foreground_changed_hooks() { return foreground_changed_hooks_; }
  // Run whenever a window's text changes (SetWindowText), so that the title bar shows a new
  // title of the foreground window at once.
  kernel::HookList<>& text_changed_hooks() { return text_changed_hooks_; }

  // --- Messages ---
  // The procedure's answer; 0 for a window that is gone (SendMessageW tells the caller so).
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // True; null posts to the calling process's queue. Fails for a window that is gone.
  kernel::Result<bool> Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PostQuit(DWORD pid, int exit_code);
  // The next message for a process, as GetMessageW/PeekMessageW take it: posted messages
  // first, then WM_PAINT for windows that need painting, then due timers. Returns false when
  // there is none. *quit is set when the quit message is taken.
  bool TakeMessage(DWORD pid, HWND filter, UINT min, UINT max, bool remove, MSG* msg);
  bool HasMessage(DWORD pid) const;
  // The lowest pid, `from` or above, of a process that has a message waiting; nullopt when none
  // has. It looks only at the processes that were given something since they last had nothing.
  std::optional<DWORD> NextWaiting(DWORD from);
  LRESULT Dispatch(const MSG& msg);

  // --- Painting ---
  void Invalidate(HWND window, bool erase);
  void Validate(HWND window);
  // The window has had its WM_PAINT, and `validations` was its count before: a handler that
  // validated itself keeps what was invalidated since, to be painted next; one that did not is
  // validated now (its background may still want erasing), so that it is not asked forever.
  void Painted(HWND window, uint32_t validations);
  // Marks every visible window that overlaps a screen rectangle as needing paint.
  void InvalidateScreenRect(const RECT& screen);
  // Draws a WS_VSCROLL window's bar over what shows of it (scroll_bar.cpp).
  void PaintScrollBar(HWND window);
  // The parts of a window's vertical scroll bar, and the scroll requests a tap at a screen point
  // on it makes, with the device's bar width.
  ScrollBarParts VerticalBarParts(const Window& window) const;
  std::vector<WPARAM> VerticalBarTap(const Window& window, POINT screen) const;

  // --- Timers ---
  // Answers the timer's id: the one given with a window, a new one without. Fails for a window
  // that is gone.
  kernel::Result<UINT_PTR> SetTimer(HWND window, UINT_PTR id, uint32_t period, TIMERPROC proc,
                                    DWORD pid);
  bool KillTimer(HWND window, UINT_PTR id, DWORD pid);
  // The earliest time after `after` at which a timer falls due.
  std::optional<uint64_t> NextTimerDue(uint64_t after) const;
  const std::vector<Timer>& timers() const { return timers_; }

 private:
  // --- The steps of Create (window_lifetime.cpp) ---
  // A new window of a class, not yet in the handle table.
  std::unique_ptr<Window> NewWindow(const CreateParams& params, const WindowClass& cls, DWORD pid,
                                    Window* parent) const;
  // Where a new window goes on the screen: CW_USEDEFAULT below the title bar and as large as
  // the rest of the screen, a child's place counted from its parent's client area.
  RECT InitialRect(const CreateParams& params, Window* parent) const;
  // Gives the new window its handle and its place among its siblings or the top-level windows.
  HWND Adopt(std::unique_ptr<Window> owned, Window* parent);
  LRESULT SendCreate(HWND window, const CreateParams& params);
  // WM_SIZE and WM_MOVE with a window's client size and place, as a new window hears them.
  void SendSizeAndPlace(HWND window);
  // A new visible window is shown as ShowWindow would show it.
  void ShowNewWindow(HWND window, bool child);

  // --- Destruction (window_lifetime.cpp) ---
  void DestroyTree(Window& window, bool send_messages);
  // The last of a window's destruction: it leaves its parent, the z-order, the focus, the
  // activation and the handle table.
  void Unlink(Window& window, bool send_messages);

  // --- Z-order (z_order.cpp) ---
  void InsertTopLevel(HWND window, bool topmost);
  void RemoveFromZOrder(HWND window);
  // A minimized top-level window goes behind the others, above the Today screen.
  void SendBehindOthers(HWND window);

  // --- Activation (activation.cpp) ---
  // A window that was active leaves (hidden, minimized, destroyed): the first window that can
  // takes activation, else none does and the leaving window is told.
  void ActivateNext(HWND leaving);
  // The focus window, if any, loses the focus to no window (WM_KILLFOCUS).
  void DropFocus();
  // Sets the active and foreground window and tells the hooks when the foreground changed.
  void SetForeground(HWND window);

  // --- Geometry (geometry.cpp) ---
  Region CutByWindowsAbove(HWND window, Region region) const;

  // --- Painting (paint_requests.cpp) ---
  // The furthest ancestor of a window (or the window itself) of its process that needs
  // painting: the one whose WM_PAINT comes first.
  Window* OutermostNeedingPaint(Window& window) const;
  void MarkNeedsPaint(Window& window, bool erase);
  void ClearNeedsPaint(Window& window);
  // The first window of a process whose WM_PAINT is due, as TakeMessage gives it.
  Window* FirstToPaint(DWORD pid, HWND filter);

  kernel::Kernel& kernel_;
  gdi::Gdi& gdi_;
  int process_ended_hook_ = 0;
  int screen_resized_hook_ = 0;
  std::map<std::pair<DWORD, std::u16string>, WindowClass> classes_;
  std::vector<HWND> z_order_;  // top-level windows, top first
  HWND foreground_ = nullptr;
  HWND active_ = nullptr;
  HWND focus_ = nullptr;
  kernel::HookList<> foreground_changed_hooks_;
  kernel::HookList<> text_changed_hooks_;
  struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int quit_code = 0;
  };
  std::map<DWORD, Queue> queues_;
  // Every process that may have a message waiting: each post, quit, paint request and due timer
  // adds its process; NextWaiting drops those found with nothing. So a tick asks only about the
  // processes that were given something, however many windows sit idle.
  std::set<DWORD> maybe_waiting_;
  void AddDueTimersToWaiting();
  // Per process, the windows that need painting, by handle slot: a tick of the message loop
  // looks at these rather than at every window, in the handle table's order.
  using PaintList = std::map<uint32_t, HWND>;
  std::map<DWORD, PaintList> to_paint_;
  std::vector<Timer> timers_;
  ATOM next_atom_ = 0xC000;
};

}  // namespace wm
