// The file formats that the resource compiler takes: a 24-bit BMP file, and an ICO file whose
// images are 32-bit DIBs with alpha and the AND mask that older readers use.
#pragma once
#include <cstdint>
#include <vector>

#include "picture.h"

namespace picturegen {

std::vector<uint8_t> BmpFile(const Image& image);
std::vector<uint8_t> IcoFile(const std::vector<Image>& images);

}  // namespace picturegen
