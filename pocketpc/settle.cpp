#include "pocketpc/settle.h"

#include "device/device.h"
#include "kernel/kernel.h"

namespace pocketpc {

namespace {
// A program that resets the device at every boot would otherwise keep one line going forever;
// after this many boots in a row the line ends and the next one finds the device resetting.
constexpr int kMaxBootsPerSettle = 16;
}  // namespace

void SettleDevice(device::Device& device) {
  kernel::Kernel& kernel = device.kernel();  // the kernel outlives a soft reset
  for (int settles = 0; settles <= kMaxBootsPerSettle; ++settles) {
    int boots = kernel.boots();
    kernel.Settle();
    if (kernel.boots() == boots) return;
  }
}

}  // namespace pocketpc
