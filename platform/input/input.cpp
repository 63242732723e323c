#include "input/input.h"

namespace input {

Input::Input(device::Device& device) : device_(device) {}
Input::~Input() = default;

}  // namespace input
