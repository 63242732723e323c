// The native programs linked into the runner, made known to a device's kernel.
#pragma once

namespace kernel {
class Kernel;
}

namespace pocketpc {

// The device file that starts Velloran (it names the native program "velloran").
inline constexpr char16_t kVelloranPath[] = u"\\Program Files\\Velloran\\Velloran.exe";

// Registers Velloran as the native program "velloran": its WinMain and its resources.
void RegisterPrograms(kernel::Kernel& kernel);

}  // namespace pocketpc
