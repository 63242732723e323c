// The text form of a picture. One picture per file; '#' starts a comment line.
//
//   icon                          an icon: a 16 x 16 image and a 32 x 32 image
//   bitmap WIDTH HEIGHT           a bitmap of that size (24 bits per pixel, no transparency)
//   colour C RRGGBB               palette: the character C stands for that colour
//   colour C none                 ... or for a transparent pixel (icons, or a bitmap's gradient)
//   gradient horizontal|vertical RRGGBB RRGGBB
//                                 bitmaps only: a background running from the first colour
//                                 (left or top) to the second; transparent pixels show it
//   rows                          the following lines, up to "end", are rows of palette
//   ...                           characters, all of one length
//   end
//
// An icon has one rows block of 16 x 16 and may have a second of 32 x 32; without it the 32 x 32
// image is the 16 x 16 one doubled with smoothed edges. A bitmap's rows block may be smaller
// than the bitmap: it is then repeated across and down, like a brush.
#pragma once
#include <stdexcept>
#include <string>

#include "picture.h"

namespace picturegen {

// A fault in the text, with the line it was found on (0 when it concerns the whole file).
struct TextError : std::runtime_error {
  TextError(int line_number, const std::string& message)
      : std::runtime_error(message), line(line_number) {}
  int line;
};

// Throws TextError.
Picture ParsePictureText(const std::string& text);

}  // namespace picturegen
