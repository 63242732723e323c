#include "pocketpc/headless.h"

#include "kernel/kernel.h"
#include "pocketpc/host_files.h"
#include "pocketpc/outputs.h"
#include "pocketpc/script.h"
#include "pocketpc/script_runner.h"
#include "pocketpc/session.h"
#include "pocketpc/settle.h"

namespace pocketpc {

namespace {

constexpr int kExitBadRun = 1;
constexpr int kExitScriptLine = 2;

void Report(std::ostream& err, const ScriptError& error) {
  err << "script line " << error.line << ": " << error.reason << "\n";
}

// Writes what the options ask for at the end of the run; false after reporting a failure.
bool WriteOutputs(device::Device& device, const Options& options, std::ostream& err) {
  bool ok = true;
  auto report = [&](const char* what, const std::filesystem::path& file,
                    const std::optional<std::string>& why) {
    if (!why) return;
    err << "pocketpc: cannot write the " << what << " to " << file.string() << ": " << *why << "\n";
    ok = false;
  };
  if (!options.screenshot.empty())
    report("screenshot", options.screenshot, WriteScreenshot(device, options.screenshot));
  if (!options.state.empty())
    report("state dump", options.state, WriteState(device, options.state));
  return ok;
}

}  // namespace

int RunHeadless(const device::Options& device_options, const Options& options, std::ostream& err) {
  ParsedScript script;
  if (!options.script.empty()) {
    std::string why;
    std::optional<std::string> text = ReadHostFile(options.script, why);
    if (!text) {
      err << "pocketpc: cannot read the script " << options.script.string() << ": " << why << "\n";
      return kExitBadRun;
    }
    script = ParseScript(*text);
    if (script.error) {  // nothing has run yet: the device is not even booted
      Report(err, *script.error);
      return kExitScriptLine;
    }
  }

  Session session(device_options);
  if (!session.velloran_pid()) {
    err << "pocketpc: cannot start Velloran (error " << session.start_error() << ")\n";
    return kExitBadRun;
  }
  int exit_code = 0;
  if (options.script.empty()) {
    session.device().kernel().AdvanceTime(kUnscriptedRunMs);
    SettleDevice(session.device());
  } else if (std::optional<ScriptError> failure = RunScript(session.device(), script.commands)) {
    Report(err, *failure);
    exit_code = kExitScriptLine;
  }
  if (!WriteOutputs(session.device(), options, err) && exit_code == 0) exit_code = kExitBadRun;
  return exit_code;
}

}  // namespace pocketpc
