// The native programs linked into the runner, made known to a device's kernel.
#pragma once

namespace device {
class Device;
}

namespace pocketpc {

// The device file that starts Velloran (it names the native program "velloran").
inline constexpr char16_t kVelloranPath[] = u"\\Program Files\\Velloran\\Velloran.exe";

// Installs Velloran on a device before it boots: registers the native program "velloran" (its
// WinMain and its resources) and adds to the device's image the program file that names it,
// its folder, its Start-menu shortcut and its help file (\Windows\Velloran.htm).
void InstallPrograms(device::Device& device);

}  // namespace pocketpc
