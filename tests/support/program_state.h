// Velloran's state on the calling thread, for the tests, benchmarks and fuzz targets that call
// the program's functions directly instead of starting a process of it.
#pragma once
#include <windows.h>

#include <memory>

#include "app/app_state.h"
#include "app/startup.h"
#include "kernel/kernel.h"
#include "pocketpc/programs.h"
#include "resources/velloran_resources.h"

// A module that holds Velloran's program file and resources, as a process of it holds; the
// kernel's handles own it.
inline HINSTANCE AddVelloranModule(kernel::Kernel& kernel) {
  auto module = std::make_unique<kernel::Module>();
  module->name = pocketpc::kVelloranPath;
  module->resources = kVelloranResources;
  module->resources_size = kVelloranResourcesSize;
  return kernel::FromValue<HINSTANCE>(kernel.handles().Add(std::move(module)));
}

// Returns AppState to its state at process start. It frees nothing.
inline void ResetAppState() {
  AppState = AppStateRecord();
}

// The calling thread's AppState as at the start of a Velloran process: zeroed, its names built,
// and Instance a module from AddVelloranModule.
inline void PrepareProgramState(kernel::Kernel& kernel) {
  ResetAppState();
  BuildNames();
  AppState.Instance = AddVelloranModule(kernel);
}
