// The objects behind GDI handles. They hold plain data only (no FreeType state, no pointer into
// the Gdi), so they may outlive the subsystem inside the handle table.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/surface.h"
#include "kernel/handles.h"
#include <windows.h>

namespace gdi {

// Brushes, pens, fonts and bitmaps. Stock objects are shared by everyone and never destroyed.
struct GdiObject : kernel::Object {
  using kernel::Object::Object;
  bool stock = false;
};

struct Brush : GdiObject {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Brush;
  Brush() : GdiObject(kType) {}
  bool hollow = false;  // the null brush paints nothing
  COLORREF colour = 0;
  std::optional<Surface> pattern;  // a copy of the bitmap a pattern brush was made from
};

struct Pen : GdiObject {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Pen;
  Pen() : GdiObject(kType) {}
  bool hollow = false;  // PS_NULL
  int width = 1;
  COLORREF colour = 0;
};

struct Font : GdiObject {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Font;
  Font() : GdiObject(kType) {}
  LOGFONTW description{};
  FontKey key;
  bool underline = false;
  // The scale of the code that made it: a scaled program's font shows twice as high wherever
  // it is drawn (its own windows, the controls it gives it). 0 for the stock fonts, which take
  // the scale of the DC they are drawn through.
  int scale = 0;
};

struct Bitmap : GdiObject {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Bitmap;
  Bitmap() : GdiObject(kType) {}
  Surface surface;
};

// An icon's pixels, 0xAARRGGBB with rows top first. Never changed once made, so that icons
// drawn from one picture (the shell's, an image list's) share one copy.
using IconPixels = std::shared_ptr<const std::vector<uint32_t>>;

struct Icon : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Icon;
  Icon() : Object(kType) {}
  int width = 0;
  int height = 0;
  IconPixels argb;  // width * height of them, never null
  const std::vector<uint32_t>& pixels() const { return *argb; }
};

struct DeviceContext : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::DeviceContext;
  enum class Kind { Window, Screen, Memory };
  DeviceContext() : Object(kType) {}
  Kind kind = Kind::Screen;
  HWND window = nullptr;     // Kind::Window only
  bool window_gone = false;  // the window was destroyed since: the DC draws nowhere
  POINT origin{};            // where logical (0, 0) lies on the target
  // How many target pixels one logical unit covers: 2 on the windows of a program that runs
  // scaled on a VGA screen, whose drawing the device doubles.
  int scale = 1;
  // Window and screen DCs: the screen pixels they may change, fixed when the DC is made.
  // Memory DCs draw anywhere on their bitmap.
  std::vector<RECT> clip;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;  // memory DCs only
  COLORREF text_colour = 0;
  COLORREF bk_colour = 0xFFFFFF;
  int bk_mode = OPAQUE;
};

}  // namespace gdi
