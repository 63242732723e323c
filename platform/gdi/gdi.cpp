#include "gdi/gdi.h"

namespace gdi {

Gdi::Gdi(device::Device& device, int width, int height)
    : device_(device), width_(width), height_(height) {}
Gdi::~Gdi() = default;

}  // namespace gdi
