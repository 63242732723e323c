#include "pocketpc/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "pocketpc/desktop_controls.h"
#include "pocketpc/outputs.h"
#include "pocketpc/session.h"
#include "pocketpc/window_fit.h"
#include "wm/wm.h"

namespace pocketpc {

namespace {

// The longest the window sleeps without an event or a device timer due: a safety net for a
// change of the screen that no timer announced, at the cost of one wake-up a second.
constexpr uint64_t kMaxSleepMs = 1000;
// Room the desktop's window manager takes for the window's frame and title bar.
constexpr int kWindowFrameAllowance = 48;

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL_Init and SDL_Quit around the window's life.
struct SdlVideo {
  SdlVideo() {
    // Only a driver that shows a window to a person: SDL would otherwise fall back to its
    // offscreen driver when no display answers, and the runner would run unseen until killed.
    // SDL_VIDEODRIVER set by the person still wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // The window shows one small texture, and only when the screen changed: SDL's software
    // renderer does that for less than a GL context (which, without a GPU, also starts
    // llvmpipe's threads). SDL_RENDER_DRIVER set by the person still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  ~SdlVideo() { SDL_Quit(); }
  bool ok = false;
};

// What the window shows now, to tell whether the device's screen changed since.
struct ShownFrame {
  bool valid = false;
  int boots = 0;  // a soft reset makes a new screen whose count of changes starts again
  uint64_t changes = 0;
  bool dark = false;
};

MouseButton ButtonOf(const SDL_MouseButtonEvent& button) {
  if (button.button == SDL_BUTTON_LEFT) return MouseButton::Left;
  if (button.button == SDL_BUTTON_RIGHT) return MouseButton::Right;
  return MouseButton::Other;
}

class WindowLoop {
 public:
  WindowLoop(device::Device& device, int scale)
      : device_(device), scale_(scale), controls_(device, scale) {}

  bool Open(std::ostream& err);
  void Run();

 private:
  void Handle(const SDL_Event& event);
  void OnWindowEvent(const SDL_WindowEvent& window);
  void OnWheel(const SDL_MouseWheelEvent& wheel);
  uint64_t SleepMs() const;
  void PresentIfChanged();
  void Resize(const ScreenView& screen);
  void Present(const ScreenView& screen);

  device::Device& device_;
  int scale_;
  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Renderer> renderer_;
  SdlPtr<SDL_Texture> texture_;
  int texture_width_ = 0;
  int texture_height_ = 0;
  ShownFrame shown_;
  DesktopControls controls_;
  bool quit_ = false;
};

bool WindowLoop::Open(std::ostream& err) {
  ScreenView screen = Screen(device_);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels when scaled
  window_.reset(SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 screen.width * scale_, screen.height * scale_, 0));
  if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) {
    err << "pocketpc: cannot open the window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_StartTextInput();
  return true;
}

void WindowLoop::Run() {
  uint64_t last = SDL_GetTicks64();
  while (!quit_) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(SleepMs()))) {
      Handle(event);
      while (!quit_ && SDL_PollEvent(&event)) Handle(event);
    }
    if (quit_) break;
    uint64_t now = SDL_GetTicks64();
    device_.kernel().AdvanceTime(now - last);
    last = now;
    controls_.Tick(now);
    PresentIfChanged();
  }
}

// Until the device's next timer falls due, or the stylus pressed now becomes a hold.
uint64_t WindowLoop::SleepMs() const {
  uint64_t now = device_.kernel().now();
  uint64_t sleep = kMaxSleepMs;
  if (std::optional<uint64_t> due = device_.wm().NextTimerDue(now))
    sleep = std::min(sleep, *due > now ? *due - now : 0);
  if (std::optional<uint64_t> hold = controls_.HoldDueIn(SDL_GetTicks64()))
    sleep = std::min(sleep, *hold);
  return sleep;
}

void WindowLoop::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
      controls_.ButtonDown(ButtonOf(event.button), event.button.x, event.button.y,
                           SDL_GetTicks64());
      break;
    case SDL_MOUSEBUTTONUP: controls_.ButtonUp(ButtonOf(event.button), SDL_GetTicks64()); break;
    case SDL_MOUSEWHEEL: OnWheel(event.wheel); break;
    case SDL_KEYDOWN: controls_.Key(event.key.keysym.sym, event.key.repeat != 0); break;
    case SDL_TEXTINPUT: controls_.Text(event.text.text); break;
    default: break;
  }
}

// The desktop lost what the window showed (uncovered, restored, resized): show it again.
void WindowLoop::OnWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: shown_.valid = false; break;
    default: break;
  }
}

void WindowLoop::OnWheel(const SDL_MouseWheelEvent& wheel) {
  int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);  // where the pointer is now, which older SDLs do not give
  controls_.Wheel(x, y, notches);
}

// An unchanged screen is not uploaded or presented again: that is what keeps an idle device
// from costing the host anything.
void WindowLoop::PresentIfChanged() {
  ScreenView screen = Screen(device_);
  ShownFrame now{true, device_.kernel().boots(), device_.gdi().changes(), screen.dark};
  bool resized = screen.width != texture_width_ || screen.height != texture_height_;
  if (!resized && shown_.valid && now.boots == shown_.boots && now.changes == shown_.changes &&
      now.dark == shown_.dark)
    return;
  if (resized) Resize(screen);
  Present(screen);
  shown_ = now;
}

// The screen turned (or this is the first frame): a texture and a window of the new size.
void WindowLoop::Resize(const ScreenView& screen) {
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                   SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height));
  texture_width_ = screen.width;
  texture_height_ = screen.height;
  SDL_SetWindowSize(window_.get(), screen.width * scale_, screen.height * scale_);
}

void WindowLoop::Present(const ScreenView& screen) {
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  if (!screen.dark && screen.pixels && texture_) {
    SDL_UpdateTexture(texture_.get(), nullptr, screen.pixels,
                      screen.stride * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_.get());
}

std::string NamedDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value)
      return std::string(name) + "=" + value;
  return "";
}

// The scale the person asked for, lowered when the window would not fit the desktop; says so.
int ScaleForDesktop(int wanted, const ScreenView& screen, std::ostream& err) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
  DesktopRoom room{usable.w, usable.h - kWindowFrameAllowance};
  int scale = FittingScale(wanted, screen.width, screen.height, room);
  if (scale != wanted)
    err << "pocketpc: at scale " << wanted << " the window (" << screen.width * wanted << "x"
        << screen.height * wanted << ") would not fit the desktop (" << usable.w << "x" << usable.h
        << "); using scale " << scale << "\n";
  return scale;
}

}  // namespace

bool DisplayNamed() {
  return !NamedDisplay().empty();
}

int RunWindow(const device::Options& device_options, int scale, ImageLock lock, std::ostream& err) {
  if (!DisplayNamed()) {
    err << kNoDisplayMessage << "\n";
    return 1;
  }
  SdlVideo video;
  if (!video.ok) {
    err << "No display answers at " << NamedDisplay() << " (" << SDL_GetError()
        << "): run with --headless (see README.md)\n";
    return 1;
  }
  device::Options options = device_options;
  options.real_time = true;
  Session session(options, std::move(lock));
  if (!session.velloran_pid()) {
    err << "pocketpc: cannot start Velloran (error " << session.start_error() << ")\n";
    return 1;
  }
  WindowLoop loop(session.device(), ScaleForDesktop(scale, Screen(session.device()), err));
  if (!loop.Open(err)) return 1;
  loop.Run();
  return 0;
}

}  // namespace pocketpc
