// A run without a window, on the virtual clock. Without a script, 3000 ms of device time pass
// after start-up so that start-up timers have fired; with one, time passes only by its `wait`
// lines. At the end the screenshot and the state dump are written, also after a script line
// that failed, so that they show where it stopped, and one line on `out` says what was written.
#pragma once
#include <ostream>

#include "device/device.h"
#include "pocketpc/image_lock.h"
#include "pocketpc/options.h"

namespace pocketpc {

// Device time that passes in a run without a script.
inline constexpr uint64_t kUnscriptedRunMs = 3000;

// Checks, before anything runs, that the folders the screenshot and the state dump go into
// exist (the runner makes no folders); false after saying which one is missing on `err`.
bool OutputFoldersExist(const Options& options, std::ostream& err);

// Runs on the image folder the lock holds. Returns the process's exit code: 0; 2 after
// "script line N: reason" on `err` when a line cannot be read or applied; 1 when the script
// cannot be read, Velloran cannot be started or an output file cannot be written.
int RunHeadless(const device::Options& device_options, const Options& options, ImageLock lock,
                std::ostream& out, std::ostream& err);

}  // namespace pocketpc
