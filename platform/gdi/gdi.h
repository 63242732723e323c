// GDI: the framebuffer, device contexts, brushes, pens, fonts, bitmaps and icons, and a record
// of what was drawn.
//
// Where the stand-in knowingly differs from the device:
// - every bitmap holds 32-bit colour (one made compatible with a fresh memory DC too);
// - pens wider than one pixel outline rectangles inside the figure and draw lines one pixel wide;
//   dashed pens draw solid;
// - BitBlt knows SRCCOPY only.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "gdi/draw_ops.h"
#include "gdi/fonts.h"
#include "gdi/surface.h"
#include "kernel/handles.h"
#include "kernel/hooks.h"
#include <windows.h>

namespace kernel {
class Kernel;
}

namespace gdi {

class Gdi {
 public:
  // Its objects live in the kernel's handle table, each owned by the process that made it.
  Gdi(kernel::Kernel& kernel, int width, int height);
  ~Gdi();
  Gdi(const Gdi&) = delete;
  Gdi& operator=(const Gdi&) = delete;

  kernel::HandleTable& handles() { return handles_; }
  // Adds a new object as the calling process's own: it goes when that process ends, as the
  // device reclaims what a program never deleted. Made on the driver, it is the device's.
  uint32_t AddOwned(std::unique_ptr<kernel::Object> object);

  // The screen's size in pixels, as it stands now (rotation swaps the two).
  int width() const { return screen_.width; }
  int height() const { return screen_.height; }

  // --- The framebuffer ---------------------------------------------------------------------
  // 0x00RRGGBB pixels, rows top first, `stride` pixels from one row to the next. The runner's
  // window only reads them.
  const uint32_t* pixels() const { return screen_.pixels.data(); }
  int stride() const { return screen_.width; }
  Surface& screen() { return screen_; }
  const Surface& screen() const { return screen_; }
  // Counts drawing on the screen, so that a viewer knows when to show it again.
  uint64_t changes() const { return changes_; }
  void ScreenChanged() { ++changes_; }
  // A new screen size (rotation): the contents are cleared, then the resized hooks run (every
  // window must paint again).
  void Resize(int width, int height);
  kernel::HookList<>& resized_hooks() { return resized_hooks_; }
  // The screen as an 8-bit RGB PNG file; false when it cannot be written.
  bool WritePng(const std::filesystem::path& path) const;

  // The scale a process runs at (see gdi/scale.h), decided once and kept.
  int ProcessScale(DWORD pid);

  // --- Objects -----------------------------------------------------------------------------
  // GetStockObject's objects by index; null for indices without one.
  HGDIOBJ StockObject(int index) const;
  // The shared brush of a system colour (index already stripped of its flag); null when out of
  // range.
  HBRUSH SysColorBrush(int index);
  // The 1 x 1 bitmap every memory DC starts with.
  HBITMAP DefaultBitmap() const { return default_bitmap_; }
  // The face behind a font handle as a DC of `dc_scale` draws it, realized at the font's own
  // scale (the DC's for stock fonts); the system font for null or stale handles.
  SizedFont& FontFor(HFONT font, int dc_scale = 1);
  // Icon handles alive now: what leak checks count.
  size_t LiveIcons() const;
  // Pens, brushes, fonts, bitmaps (stock objects left out) and device contexts alive now.
  size_t LiveGdiObjects() const;
  // Live objects by kind (stock objects left out), for the state dump.
  nlohmann::json DumpObjects() const;

  // --- The record of drawing -----------------------------------------------------------------
  const std::vector<DrawOp>& draw_ops() const { return record_.ops(); }
  void ClearDrawOps() { record_.Clear(); }
  void Record(DrawOp op) { record_.Add(std::move(op)); }

 private:
  void MakeStockObjects();

  kernel::Kernel& kernel_;
  kernel::HandleTable& handles_;
  Surface screen_;
  uint64_t changes_ = 0;
  kernel::HookList<> resized_hooks_;
  FontEngine fonts_;
  DrawRecord record_;
  std::array<HGDIOBJ, SYSTEM_FONT + 1> stock_{};
  std::array<HBRUSH, C_SYS_COLOR_TYPES> sys_brushes_{};
  HBITMAP default_bitmap_ = nullptr;
  std::unordered_map<DWORD, int> process_scales_;
};

}  // namespace gdi
