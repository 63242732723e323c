#include "pocketpc/programs.h"

#include <memory>

#include "app/app_state.h"
#include "app/startup.h"
#include "kernel/kernel.h"
#include "resources/velloran_resources.h"

namespace pocketpc {

void RegisterPrograms(kernel::Kernel& kernel) {
  kernel.RegisterNativeProgram({.name = "velloran",
                                .entry = &WinMain,
                                .resources = kVelloranResources,
                                .resources_size = kVelloranResourcesSize});
}

HINSTANCE AddVelloranModule(kernel::Kernel& kernel) {
  auto module = std::make_unique<kernel::Module>();
  module->name = kVelloranPath;
  module->resources = kVelloranResources;
  module->resources_size = kVelloranResourcesSize;
  return kernel::FromValue<HINSTANCE>(kernel.handles().Add(std::move(module)));
}

void PrepareProgramState(kernel::Kernel& kernel) {
  ResetAppState();
  BuildNames();
  AppState.Instance = AddVelloranModule(kernel);
}

}  // namespace pocketpc
