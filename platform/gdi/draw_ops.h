// A record of what programs drew, for tests: one entry per drawing call, in order, whether or
// not any pixel of it reached the screen (a covered or minimized window still records).
#pragma once
#include <string>
#include <vector>

#include <windows.h>

namespace gdi {

struct DrawOp {
  // "FillRect", "Rectangle", "Polyline", "SetPixel", "DrawText", "ExtTextOut", "DrawIcon",
  // "BitBlt", "ImageList_Draw".
  std::string op{};
  HWND window = nullptr;  // the DC's window; null for the screen and memory DCs
  RECT rect{};            // in the DC's logical (client) coordinates
  std::u16string text{};
  COLORREF colour = CLR_INVALID;  // the brush's colour (CLR_INVALID for patterns), text or pen
  UINT flags = 0;                 // DrawTextW's format, ExtTextOutW's options, DrawIconEx's flags
  HICON icon = nullptr;
  HBRUSH brush = nullptr;  // the brush a fill used, as the caller named it
  int image = -1;          // the image an image list drew
};

// Keeps at least the last kKeep operations and never more than twice that.
class DrawRecord {
 public:
  static constexpr size_t kKeep = 5000;
  void Add(DrawOp op) {
    if (ops_.size() >= 2 * kKeep) ops_.erase(ops_.begin(), ops_.end() - (kKeep - 1));
    ops_.push_back(std::move(op));
  }
  const std::vector<DrawOp>& ops() const { return ops_; }
  void Clear() { ops_.clear(); }

 private:
  std::vector<DrawOp> ops_;
};

}  // namespace gdi
