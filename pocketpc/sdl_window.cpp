#include "pocketpc/sdl_window.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "kernel/kernel.h"
#include "kernel/text.h"
#include "hardware/hardware.h"
#include "input/input.h"
#include "pocketpc/outputs.h"
#include "pocketpc/stylus.h"
#include "pocketpc/script.h"
#include "pocketpc/session.h"
#include "pocketpc/settle.h"

namespace pocketpc {

namespace {

constexpr int kFrameMs = 16;

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL_Init and SDL_Quit around the window's life.
struct SdlVideo {
  bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  ~SdlVideo() { SDL_Quit(); }
};

class WindowLoop {
 public:
  WindowLoop(device::Device& device, int scale) : device_(device), scale_(scale) {}

  bool Open(std::ostream& err);
  void Run();

 private:
  void Handle(const SDL_Event& event);
  void OnMouseDown(const SDL_MouseButtonEvent& button);
  void OnMouseUp(const SDL_MouseButtonEvent& button);
  void Apply(StylusAct act);
  void OnKey(const SDL_KeyboardEvent& key);
  void OnText(const char* utf8);
  void CheckHold();
  void Settle() { SettleDevice(device_); }
  void Present();

  device::Device& device_;
  int scale_;
  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Renderer> renderer_;
  SdlPtr<SDL_Texture> texture_;
  int texture_width_ = 0;
  int texture_height_ = 0;
  Stylus stylus_;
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
    if (SDL_WaitEventTimeout(&event, kFrameMs)) {
      Handle(event);
      while (!quit_ && SDL_PollEvent(&event)) Handle(event);
    }
    if (quit_) break;
    uint64_t now = SDL_GetTicks64();
    device_.kernel().AdvanceTime(now - last);
    last = now;
    CheckHold();
    Present();
  }
}

void WindowLoop::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN: OnMouseDown(event.button); break;
    case SDL_MOUSEBUTTONUP: OnMouseUp(event.button); break;
    case SDL_KEYDOWN: OnKey(event.key); break;
    case SDL_TEXTINPUT: OnText(event.text.text); break;
    default: break;
  }
}

void WindowLoop::OnMouseDown(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  stylus_.Down({button.x / scale_, button.y / scale_}, SDL_GetTicks64());
}

void WindowLoop::OnMouseUp(const SDL_MouseButtonEvent& button) {
  if (button.button == SDL_BUTTON_LEFT) Apply(stylus_.Up(SDL_GetTicks64()));
}

void WindowLoop::CheckHold() {
  Apply(stylus_.Tick(SDL_GetTicks64()));
}

void WindowLoop::Apply(StylusAct act) {
  if (act == StylusAct::None) return;
  act == StylusAct::Tap ? device_.input().Tap(stylus_.point())
                        : device_.input().Hold(stylus_.point());
  Settle();
}

// Keys that have a name; characters arrive as text input.
void WindowLoop::OnKey(const SDL_KeyboardEvent& key) {
  static constexpr std::pair<SDL_Keycode, UINT> kKeys[] = {
      {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},      {SDLK_LEFT, VK_LEFT},
      {SDLK_RIGHT, VK_RIGHT},   {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},
  };
  if (key.keysym.sym == SDLK_F12) {
    if (key.repeat) return;
    device_.hardware().PressPowerButton();
    Settle();
    return;
  }
  for (auto [sdl, vk] : kKeys) {
    if (sdl != key.keysym.sym) continue;
    device_.input().Key(vk);
    Settle();
    return;
  }
}

// Each character is pressed on the keyboard when a key types it, else typed as text.
void WindowLoop::OnText(const char* utf8) {
  std::u16string text = kernel::Utf16(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
    if (UINT vk = pair ? 0 : CharacterKey(text[i]))
      device_.input().Key(vk);
    else
      device_.input().Text(text.substr(i, pair ? 2 : 1));
    Settle();
    if (pair) ++i;
  }
}

void WindowLoop::Present() {
  ScreenView screen = Screen(device_);
  if (screen.width != texture_width_ || screen.height != texture_height_) {
    // The screen turned (or this is the first frame): a texture and a window of the new size.
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height));
    texture_width_ = screen.width;
    texture_height_ = screen.height;
    SDL_SetWindowSize(window_.get(), screen.width * scale_, screen.height * scale_);
  }
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  if (!screen.dark && screen.pixels && texture_) {
    SDL_UpdateTexture(texture_.get(), nullptr, screen.pixels,
                      screen.stride * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_.get());
}

}  // namespace

bool DisplayNamed() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int RunWindow(const device::Options& device_options, int scale, std::ostream& err) {
  if (!DisplayNamed()) {
    err << kNoDisplayMessage << "\n";
    return 1;
  }
  SdlVideo video;
  if (!video.ok) {
    err << kNoDisplayMessage << "\n";
    return 1;
  }
  device::Options options = device_options;
  options.real_time = true;
  Session session(options);
  if (!session.velloran_pid()) {
    err << "pocketpc: cannot start Velloran (error " << session.start_error() << ")\n";
    return 1;
  }
  WindowLoop loop(session.device(), scale);
  if (!loop.Open(err)) return 1;
  loop.Run();
  return 0;
}

}  // namespace pocketpc
