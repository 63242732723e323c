#include "pocketpc/programs.h"

#include "kernel/kernel.h"
#include "resources/velloran_resources.h"

namespace pocketpc {

void RegisterPrograms(kernel::Kernel& kernel) {
  kernel.RegisterNativeProgram({.name = "velloran",
                                .entry = &WinMain,
                                .resources = kVelloranResources,
                                .resources_size = kVelloranResourcesSize});
}

}  // namespace pocketpc
