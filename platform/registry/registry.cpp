#include "registry/registry.h"

namespace reg {

Registry::Registry(device::Device& device) : device_(device) {}
Registry::~Registry() = default;

void Registry::Load() {}

}  // namespace reg
