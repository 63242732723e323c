#include "resources/resources.h"

namespace res {

Resources::Resources(device::Device& device) : device_(device) {}
Resources::~Resources() = default;

}  // namespace res
