/*
 * Reports what the device holds for its programs now: live icons and GDI objects from the GDI,
 * image lists and windows counted in the kernel's handle table, and each running process's share
 * of the kernel's local heap.
 */
#include "device/resource_dump.h"

#include "device/device.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "kernel/text.h"

namespace device {

namespace {

nlohmann::json DumpHeaps(kernel::Kernel& kernel) {
  nlohmann::json out = nlohmann::json::array();
  for (kernel::Process* process : kernel.RunningProcesses()) {
    // Each running process gets an entry, so a leak shows as one pid's bytes or blocks growing
    // from one dump to the next.
    kernel::LocalHeap::Usage usage = kernel.heap().UsageOf(process->pid);
    out.push_back({{"pid", process->pid},
                   {"path", kernel::Utf8(process->path)},
                   {"bytes", usage.bytes},
                   {"blocks", usage.blocks}});
  }
  return out;
}

}  // namespace

nlohmann::json DumpResources(Device& device) {
  kernel::Kernel& kernel = device.kernel();
  const kernel::HandleTable& handles = kernel.handles();
  return {{"icons", device.gdi().LiveIcons()},
          {"gdi_objects", device.gdi().LiveGdiObjects()},
          {"image_lists", handles.Count(kernel::ObjectType::ImageList)},
          {"windows", handles.Count(kernel::ObjectType::Window)},
          {"heaps", DumpHeaps(kernel)}};
}

}  // namespace device
