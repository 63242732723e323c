// Letting the device settle as the runner promises: after each script line or window event,
// every program runs until it waits for input again, across soft resets too.
#pragma once

namespace device {
class Device;
}

namespace pocketpc {

// Settles the device; when the settle ended in a soft reset (one a program asked for runs in
// the kernel's settled hooks, and starts the StartUp folder's programs without running them),
// settles the new boot as well.
void SettleDevice(device::Device& device);

}  // namespace pocketpc
